#pragma once
// Reads a whole field as a signed 32-bit decimal integer, the same way on every platform and in
// every locale.

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvenly {

// Accepts optional leading ASCII white space (codes 9 to 13 and 32), an optional '+' or '-', and
// one or more ASCII digits up to the end of the text, within the signed 32-bit range. Anything else
// (a trailing blank, a decimal point, a non-ASCII byte, an embedded NUL, ...) is empty.
bool TryParseCount(std::string_view text, std::int32_t& value) noexcept;

inline std::optional<std::int32_t> ParseCount(std::string_view text) noexcept
{
    std::int32_t value = 0;
    if (!TryParseCount(text, value))
        return std::nullopt;
    return value;
}

} // namespace orvenly
