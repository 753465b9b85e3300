#include "planning/amount.h"

#include "planning/decimal.h"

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

} // namespace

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
