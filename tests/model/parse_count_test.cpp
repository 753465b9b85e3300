#include "model/parse_count.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvenly {
namespace {

struct ParseCase {
    std::string text;
    std::optional<std::int32_t> expected;
};

const ParseCase kCases[] = {
    {"14", 14},
    {"0", 0},
    {"007", 7},
    {" 14", 14},
    {"\t\n\v\f\r14", 14},
    {"+14", 14},
    {"-14", -14},
    {"  -0", 0},
    {"2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"000000000000000000002147483647", 2147483647},
    // Out of range, also where long has 64 bits.
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"4294967296", std::nullopt},
    {"9223372036854775808", std::nullopt},
    // Nothing that is not sign and digits.
    {"", std::nullopt},
    {" ", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"14 ", std::nullopt},
    {"14\n", std::nullopt},
    {"- 14", std::nullopt},
    {"+-14", std::nullopt},
    {"1.5", std::nullopt},
    {"1,000", std::nullopt},
    {"1e3", std::nullopt},
    {"0x10", std::nullopt},
    {"12abc", std::nullopt},
    {std::string("1\0" "4", 3), std::nullopt},
    {std::string("\0" "14", 3), std::nullopt},
    // White space and digits beyond ASCII: U+00A0, U+2003, U+3000, full-width and Arabic-Indic one.
    {"\xC2\xA0" "14", std::nullopt},
    {"\xE2\x80\x83" "14", std::nullopt},
    {"\xE3\x80\x80" "14", std::nullopt},
    {"\xEF\xBC\x91\xEF\xBC\x94", std::nullopt},
    {"\xD9\xA1", std::nullopt},
    {"14\xE2\x80\x8F", std::nullopt},
};

TEST(ParseCount, ParsesExactlyTheDecimalGrammar)
{
    for (const ParseCase& c : kCases)
        EXPECT_EQ(ParseCount(c.text), c.expected) << "text: \"" << c.text << '"';
}

TEST(ParseCountLongText, MegabyteOfDigitsIsOneLinearPass)
{
    const std::string zeros = std::string(1 << 20, '0') + "7";
    EXPECT_EQ(ParseCount(zeros), 7);
    EXPECT_EQ(ParseCount(std::string(1 << 20, '9')), std::nullopt);
    EXPECT_EQ(ParseCount(std::string(1 << 20, ' ')), std::nullopt);
}

} // namespace
} // namespace orvenly
