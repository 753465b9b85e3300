// Amounts as typed, exact comparison with a double, and exact two-decimal arithmetic.

#include "planning/amount.h"
#include "planning/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvenly::planning {
namespace {

TEST(Amount, ReadsNumbersWithAnOptionalUnitInAnyCase)
{
    const struct {
        const char* text;
        const char* number;
        OutputUnit unit;
    } accepted[] = {
        {"100", "100", OutputUnit::Gb},      {"100TB", "100", OutputUnit::Tb},
        {" 100 tb ", "100", OutputUnit::Tb}, {"0.5 Gb", "0.5", OutputUnit::Gb},
        {".25", ".25", OutputUnit::Gb},      {"7.", "7.", OutputUnit::Gb},
        {"0001.000", "0001.000", OutputUnit::Gb},
    };
    for (const auto& row : accepted) {
        const std::optional<Amount> amount = ParseAmount(row.text, OutputUnit::Gb);
        ASSERT_TRUE(amount) << row.text;
        EXPECT_EQ(amount->number, row.number) << row.text;
        EXPECT_EQ(amount->unit, row.unit) << row.text;
    }
    // No unit takes the unit of the totals.
    EXPECT_EQ(ParseAmount("3", OutputUnit::Tb)->unit, OutputUnit::Tb);

    for (const char* text : {"", " ", "0", "0.000", "-5", "+5", "1e5", "1.2.3", "12 PB", "TB",
                             "1,5", "5 T B", "0x10", "inf", "nan"})
        EXPECT_FALSE(ParseAmount(text, OutputUnit::Gb)) << '"' << text << '"';
}

// Each wrong amount is told its own reason, quoting what was typed; the twin's option and a
// scenario read the whole text, the planner's field the number beside its chosen unit.
TEST(Amount, EachWrongAmountGetsItsOwnReasonQuotingTheText)
{
    const char* const aboveZero = "an amount above zero, such as 100TB, 512.5 GB or 40, not ";
    const char* const inDigits =
        "an amount in digits, without an exponent, such as 100TB, 512.5 GB or 40, not ";
    const struct {
        bool field;  // the planner's field, its unit (TB) chosen beside it
        const char* text;
        std::string problem;
    } rows[] = {
        {false, "", std::string(aboveZero) + "\"\""},
        {false, "0", std::string(aboveZero) + "\"0\""},
        {false, "-5", std::string(aboveZero) + "\"-5\""},
        {false, "abc", std::string(aboveZero) + "\"abc\""},
        {false, "100TBTB",
         "an amount with its unit once, such as 100TB or 512.5 GB, not \"100TBTB\""},
        {false, "100 gb TB",
         "an amount with its unit once, such as 100TB or 512.5 GB, not \"100 gb TB\""},
        {false, "1e30", std::string(inDigits) + "\"1e30\""},
        {false, "2.5E-3 TB", std::string(inDigits) + "\"2.5E-3 TB\""},
        {false, "1e400",
         "an amount in digits, not \"1e400\", which is too large for any count of disks"},
        {true, "100TB", "the number alone, as the unit (TB) is chosen beside it, not \"100TB\""},
        {true, " 5 gb", "the number alone, as the unit (TB) is chosen beside it, not \" 5 gb\""},
        {true, "-5", std::string(aboveZero) + "\"-5\""},
        {true, "0.00", std::string(aboveZero) + "\"0.00\""},
        {true, "1e30", std::string(inDigits) + "\"1e30\""},
        {true, "1E+400",
         "an amount in digits, not \"1E+400\", which is too large for any count of disks"},
    };
    for (const auto& row : rows) {
        const AmountRead read = row.field ? ReadAmountNumber(row.text, OutputUnit::Tb)
                                          : ReadAmount(row.text, OutputUnit::Gb);
        EXPECT_FALSE(read.amount) << row.text;
        EXPECT_EQ(read.problem, row.problem) << row.text;
    }

    // What reads reads as ParseAmount reads it, with no problem; the field in its chosen unit.
    const std::string nines(400, '9');
    for (const std::string& text :
         {std::string("100TB"), std::string(" 0.5 gb "), std::string("7."), nines}) {
        const AmountRead read = ReadAmount(text, OutputUnit::Gb);
        ASSERT_TRUE(read.amount) << text;
        EXPECT_EQ(read.amount->number, ParseAmount(text, OutputUnit::Gb)->number);
        EXPECT_EQ(read.problem, "");
    }
    const AmountRead field = ReadAmountNumber("512.5", OutputUnit::Tb);
    ASSERT_TRUE(field.amount);
    EXPECT_EQ(field.amount->unit, OutputUnit::Tb);
    EXPECT_EQ(AmountText(*field.amount), "512.5 TB");
}

// The threshold is the least double at or above the decimal, so that the comparison with a
// usable capacity is exact for amounts no double holds.
TEST(Amount, ReachesComparesExactly)
{
    const Amount tenth = *ParseAmount("0.1", OutputUnit::Gb);
    // 0.1 as a double is slightly above one tenth: it reaches, the double below does not.
    EXPECT_TRUE(Reaches(0.1, tenth));
    EXPECT_FALSE(Reaches(std::nextafter(0.1, 0.0), tenth));

    const Amount third = *ParseAmount("0.3", OutputUnit::Gb);
    // 0.3 as a double is slightly below three tenths, so it does not reach.
    EXPECT_FALSE(Reaches(0.3, third));
    EXPECT_TRUE(Reaches(std::nextafter(0.3, 1.0), third));

    // 1 TB is 1024 GB, exactly.
    const Amount terabyte = *ParseAmount("1 TB", OutputUnit::Gb);
    EXPECT_TRUE(Reaches(1024.0, terabyte));
    EXPECT_FALSE(Reaches(std::nextafter(1024.0, 0.0), terabyte));

    // Digits beyond every double are still an amount, which nothing reaches.
    const Amount huge = *ParseAmount(std::string(400, '9'), OutputUnit::Gb);
    EXPECT_TRUE(std::isinf(huge.threshold));
    EXPECT_FALSE(Reaches(std::numeric_limits<double>::max(), huge));
}

TEST(Decimal, ComparesADoubleWithADecimalExactly)
{
    EXPECT_EQ(CompareWithDecimal(0.5, "0.5"), 0);
    EXPECT_EQ(CompareWithDecimal(0.5, "0.50000000000000000001"), -1);
    EXPECT_EQ(CompareWithDecimal(0.1, "0.1"), 1);
    EXPECT_EQ(CompareWithDecimal(0.3, "0.3"), -1);
    EXPECT_EQ(CompareWithDecimal(-0.0, "0"), 0);
    EXPECT_EQ(CompareWithDecimal(-1.0, "0.5"), -1);
    EXPECT_EQ(CompareWithDecimal(1e300, std::string(300, '9')), 1);
}

TEST(Decimal, SubtractsTwoDecimalTextsExactly)
{
    const struct {
        const char* a;
        const char* b;
        const char* difference;
    } rows[] = {
        {"1008.00", "929.60", "78.40"},
        {"0.00", "0.01", "-0.01"},
        {"-0.00", "0.00", "0.00"},
        {"-201.86", "-454.18", "252.32"},
        {"5.00", "-5.00", "10.00"},
        // Far beyond what a double holds to the cent.
        {"8589934588000000000000.01", "0.02", "8589934587999999999999.99"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SubtractTwoDecimals(row.a, row.b), row.difference) << row.a << " - " << row.b;
}

} // namespace
} // namespace orvenly::planning
