#include "planning/decimal.h"

#include "model/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace orvenly::planning {

namespace {

// A magnitude as decimal digits, most significant first, with a fixed number of them after the
// point; compared and subtracted digit by digit.
struct Decimal {
    bool negative = false;
    std::string whole;     // no leading zeros ("" for zero)
    std::string fraction;  // trailing zeros kept
};

Decimal Parse(std::string_view text)
{
    Decimal number;
    if (!text.empty() && text.front() == '-') {
        number.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    while (!whole.empty() && whole.front() == '0')
        whole.remove_prefix(1);
    number.whole = std::string(whole);
    if (point != std::string_view::npos)
        number.fraction = std::string(text.substr(point + 1));
    return number;
}

// Both magnitudes padded to the same shape: compares as strings.
void Align(Decimal& a, Decimal& b)
{
    const std::size_t whole = std::max(a.whole.size(), b.whole.size());
    const std::size_t fraction = std::max(a.fraction.size(), b.fraction.size());
    for (Decimal* number : {&a, &b}) {
        number->whole.insert(0, whole - number->whole.size(), '0');
        number->fraction.append(fraction - number->fraction.size(), '0');
    }
}

int CompareMagnitudes(Decimal a, Decimal b)
{
    Align(a, b);
    const int order = (a.whole + a.fraction).compare(b.whole + b.fraction);
    return (order > 0) - (order < 0);
}

// |a| - |b| for aligned digit strings with |a| >= |b|.
std::string SubtractDigits(const std::string& a, const std::string& b)
{
    std::string result(a.size(), '0');
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        int digit = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = digit < 0;
        result[i] = static_cast<char>('0' + digit + 10 * borrow);
    }
    return result;
}

std::string AddDigits(const std::string& a, const std::string& b)
{
    std::string result(a.size(), '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const int digit = (a[i] - '0') + (b[i] - '0') + carry;
        carry = digit >= 10;
        result[i] = static_cast<char>('0' + digit % 10);
    }
    return carry ? "1" + result : result;
}

} // namespace

std::string TwoDecimals(double value)
{
    std::string text;
    AppendTwoDecimals(text, value);
    return text;
}

std::string SubtractTwoDecimals(std::string_view aText, std::string_view bText)
{
    Decimal a = Parse(aText);
    Decimal b = Parse(bText);
    b.negative = !b.negative;  // a + (-b)
    Align(a, b);
    const std::string digitsA = a.whole + a.fraction;
    const std::string digitsB = b.whole + b.fraction;

    std::string digits;
    bool negative = false;
    if (a.negative == b.negative) {
        digits = AddDigits(digitsA, digitsB);
        negative = a.negative;
    } else if (digitsA >= digitsB) {
        digits = SubtractDigits(digitsA, digitsB);
        negative = a.negative;
    } else {
        digits = SubtractDigits(digitsB, digitsA);
        negative = b.negative;
    }

    const std::size_t fraction = a.fraction.size();
    std::string whole = digits.substr(0, digits.size() - fraction);
    const std::size_t first = whole.find_first_not_of('0');
    whole = first == std::string::npos ? "0" : whole.substr(first);
    const std::string cents = digits.substr(digits.size() - fraction);
    const bool zero = whole == "0" && cents.find_first_not_of('0') == std::string::npos;
    return (negative && !zero ? "-" : "") + whole + (fraction ? "." + cents : "");
}

int CompareWithDecimal(double value, std::string_view decimal)
{
    if (std::isinf(value))
        return value > 0 ? 1 : -1;
    // Every double's decimal expansion ends within 1074 places after the point, so this writes
    // it exactly.
    constexpr int kAllPlaces = 1074;
    char digits[kAllPlaces + 400];
    const std::to_chars_result written = std::to_chars(
        digits, digits + sizeof digits, value, std::chars_format::fixed, kAllPlaces);
    const Decimal exact = Parse(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
    const Decimal other = Parse(decimal);
    const int magnitudes = CompareMagnitudes(exact, other);
    if (!exact.negative)
        return magnitudes;
    // A negative value is below every non-negative decimal but "-0".
    return magnitudes == 0 && exact.whole.empty() &&
                   exact.fraction.find_first_not_of('0') == std::string::npos
               ? 0
               : -1;
}

double NumberShown(std::string_view text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace orvenly::planning
