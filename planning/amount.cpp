#include "planning/amount.h"

#include "planning/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace orvenly::planning {

namespace {

constexpr double kGigabytesPerTerabyte = 1024.0;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view upper)
{
    if (text.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A')
                                                        : text[i];
        if (c != upper[i])
            return false;
    }
    return true;
}

// Its unit where the text ends in one, with the text before it.
std::optional<OutputUnit> TakeUnit(std::string_view& text)
{
    if (text.size() < 2)
        return std::nullopt;
    const std::string_view suffix = text.substr(text.size() - 2);
    if (!EqualsIgnoringCase(suffix, "GB") && !EqualsIgnoringCase(suffix, "TB"))
        return std::nullopt;
    text = Trimmed(text.substr(0, text.size() - 2));
    return EqualsIgnoringCase(suffix, "TB") ? OutputUnit::Tb : OutputUnit::Gb;
}

bool DigitsOnly(std::string_view text)
{
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Digits with at most one point, then an exponent ("1e30", "2.5E-3"): whether the text is one,
// and whether its exponent is below zero.
bool IsExponentForm(std::string_view text, bool& negative)
{
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string_view::npos)
        return false;
    const std::string_view mantissa = text.substr(0, e);
    std::string_view exponent = text.substr(e + 1);
    negative = !exponent.empty() && exponent.front() == '-';
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-'))
        exponent.remove_prefix(1);
    return !exponent.empty() && DigitsOnly(exponent) &&
           mantissa.find_first_not_of("0123456789.") == std::string_view::npos &&
           mantissa.find_first_of("0123456789") != std::string_view::npos &&
           std::count(mantissa.begin(), mantissa.end(), '.') <= 1;
}

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

AmountRead Problem(const std::string& expected, std::string_view typed, const char* after = "")
{
    AmountRead read;
    read.problem = expected + ", not " + Quoted(typed) + after;
    return read;
}

// Why the text is not an amount, given that it is not one: `number` is the text without blanks
// around it and without one unit at its end.
AmountRead WhyNot(std::string_view typed, std::string_view number)
{
    if (TakeUnit(number))
        return Problem("an amount with its unit once, such as 100TB or 512.5 GB", typed);
    bool negative = false;
    if (IsExponentForm(number, negative)) {
        double value = 0;
        const std::from_chars_result read = std::from_chars(
            number.data(), number.data() + number.size(), value, std::chars_format::general);
        // Beyond every double: no count of disks reaches it, whatever their size.
        if (read.ec == std::errc::result_out_of_range && !negative)
            return Problem("an amount in digits", typed,
                           ", which is too large for any count of disks");
        return Problem("an amount in digits, without an exponent, such as 100TB, 512.5 GB or 40",
                       typed);
    }
    return Problem("an amount above zero, such as 100TB, 512.5 GB or 40", typed);
}

} // namespace

AmountRead ReadAmount(std::string_view text, OutputUnit defaultUnit)
{
    AmountRead read;
    read.amount = ParseAmount(text, defaultUnit);
    if (read.amount)
        return read;
    std::string_view number = Trimmed(text);
    TakeUnit(number);
    return WhyNot(text, number);
}

AmountRead ReadAmountNumber(std::string_view text, OutputUnit unit)
{
    std::string_view number = Trimmed(text);
    if (TakeUnit(number))
        return Problem(std::string("the number alone, as the unit (") +
                           (unit == OutputUnit::Tb ? "TB" : "GB") + ") is chosen beside it",
                       text);
    return ReadAmount(text, unit);
}

std::optional<Amount> ParseAmount(std::string_view text, OutputUnit defaultUnit)
{
    text = Trimmed(text);
    Amount amount;
    amount.unit = defaultUnit;
    if (text.size() >= 2) {
        const std::string_view suffix = text.substr(text.size() - 2);
        if (EqualsIgnoringCase(suffix, "GB") || EqualsIgnoringCase(suffix, "TB")) {
            amount.unit = EqualsIgnoringCase(suffix, "TB") ? OutputUnit::Tb : OutputUnit::Gb;
            text = Trimmed(text.substr(0, text.size() - 2));
        }
    }

    bool point = false;
    bool nonZero = false;
    std::size_t digits = 0;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            ++digits;
            nonZero = nonZero || c != '0';
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || !nonZero)
        return std::nullopt;
    amount.number = std::string(text);

    // The nearest double, then up to the next one when it lies below the amount.
    double nearest = 0;
    const std::from_chars_result read =
        std::from_chars(text.data(), text.data() + text.size(), nearest, std::chars_format::fixed);
    if (read.ec == std::errc::result_out_of_range || std::isinf(nearest)) {
        amount.threshold = std::numeric_limits<double>::infinity();
    } else {
        amount.threshold = CompareWithDecimal(nearest, amount.number) < 0
                               ? std::nextafter(nearest, std::numeric_limits<double>::infinity())
                               : nearest;
    }
    return amount;
}

bool Reaches(double usableGb, const Amount& amount)
{
    // Division by 1024 is exact, as the dialog's own scaling to TB is.
    const double inUnit = amount.unit == OutputUnit::Tb ? usableGb / kGigabytesPerTerabyte : usableGb;
    return inUnit >= amount.threshold;
}

std::string AmountText(const Amount& amount)
{
    return amount.number + (amount.unit == OutputUnit::Tb ? " TB" : " GB");
}

double AmountInGb(const Amount& amount)
{
    double value = 0;
    std::from_chars(amount.number.data(), amount.number.data() + amount.number.size(), value,
                    std::chars_format::fixed);
    return amount.unit == OutputUnit::Tb ? value * kGigabytesPerTerabyte : value;
}

} // namespace orvenly::planning
