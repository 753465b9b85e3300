#include "model/decimal_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace orvenly {

namespace {

constexpr int kDecimals = 2;
constexpr long double kCentsPerUnit = 100.0L;
// Beyond this the cents no longer fit a 64-bit integer.
constexpr long double kLargestCents = 9.0e18L;
// Room for any double in fixed notation with two decimals.
constexpr std::size_t kLongestFixed = 400;

} // namespace

void AppendTwoDecimalsPortable(std::string& text, double value)
{
    char digits[kLongestFixed];
    const std::to_chars_result result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, kDecimals);
    if (result.ec == std::errc())
        text.append(digits, static_cast<std::size_t>(result.ptr - digits));
}

void AppendTwoDecimals(std::string& text, double value)
{
    if constexpr (std::numeric_limits<long double>::digits >= 64) {
        // 53 significant bits times the 5 of 100 fit the 64-bit significand: the product is
        // exact, and rounding it to an integer in the default mode is round-half-even on the
        // exact value, which is what printf does.
        const long double cents = static_cast<long double>(value) * kCentsPerUnit;
        if (std::fabs(cents) < kLargestCents) {
            // Rounds in the default mode, nearest with ties to even.
            const long long rounded = std::llrint(cents);
            const unsigned long long magnitude =
                rounded < 0 ? 0ULL - static_cast<unsigned long long>(rounded)
                            : static_cast<unsigned long long>(rounded);
            char digits[32];
            char* end = digits;
            if (std::signbit(value))
                *end++ = '-';
            end = std::to_chars(end, digits + sizeof digits - 3, magnitude / 100).ptr;
            const auto hundredths = static_cast<unsigned>(magnitude % 100);
            *end++ = '.';
            *end++ = static_cast<char>('0' + hundredths / 10);
            *end++ = static_cast<char>('0' + hundredths % 10);
            text.append(digits, static_cast<std::size_t>(end - digits));
            return;
        }
    }
    AppendTwoDecimalsPortable(text, value);
}

} // namespace orvenly
