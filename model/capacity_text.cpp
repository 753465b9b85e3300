#include "capacity_text.h"

#include <charconv>
#include <system_error>

namespace orvenly {

namespace {

constexpr double kGigabytesPerTerabyte = 1024.0;
constexpr int kDecimals = 2;
// Room for any double in fixed notation with two decimals.
constexpr std::size_t kLongestNumber = 400;

} // namespace

std::string FormatCapacity(double gigabytes, OutputUnit unit)
{
    const bool terabytes = unit == OutputUnit::Tb;
    // Division by a power of two is exact, like the multiplication by 1/1024 it stands for.
    const double value = terabytes ? gigabytes / kGigabytesPerTerabyte : gigabytes;

    // to_chars rounds the exact binary value like printf in the "C" locale, whatever the
    // process locale says about decimal separators.
    char digits[kLongestNumber];
    const std::to_chars_result result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, kDecimals);
    std::string text(digits, result.ec == std::errc() ? result.ptr : digits);
    text += terabytes ? " TB" : " GB";
    return text;
}

} // namespace orvenly
