#include "model/parse_count.h"

namespace orvenly {

namespace {

constexpr bool IsAsciiSpace(char c) noexcept
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool IsAsciiDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

} // namespace

bool TryParseCount(std::string_view text, std::int32_t& value) noexcept
{
    const char* position = text.data();
    const char* const end = position + text.size();
    while (position != end && IsAsciiSpace(*position))
        ++position;

    bool negative = false;
    if (position != end && (*position == '+' || *position == '-')) {
        negative = *position == '-';
        ++position;
    }
    if (position == end)
        return false;

    // Leading zeros never change the value; past them, more than ten characters are either not
    // all digits or too large, so even a megabyte of text is rejected at once.
    while (position != end && *position == '0')
        ++position;
    constexpr std::ptrdiff_t kMostSignificantDigits = 10;
    if (end - position > kMostSignificantDigits)
        return false;

    std::int64_t magnitude = 0;
    for (; position != end; ++position) {
        if (!IsAsciiDigit(*position))
            return false;
        magnitude = magnitude * 10 + (*position - '0');
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
        return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

} // namespace orvenly
