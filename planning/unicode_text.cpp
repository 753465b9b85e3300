#include "planning/unicode_text.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace orvenly::planning {

std::optional<std::string> FoldedText(std::string_view text)
{
    if (text.empty())
        return std::string();
    utf8proc_uint8_t* folded = nullptr;
    // NFKC_Casefold: compatibility decomposition, case folding, default ignorables dropped,
    // composed again.
    const auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPAT |
                                                        UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD |
                                                        UTF8PROC_IGNORE);
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                     static_cast<utf8proc_ssize_t>(text.size()), &folded, options);
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(folded, &std::free);
    if (length < 0)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(folded), static_cast<std::size_t>(length));
}

std::size_t DisplayWidth(std::string_view text)
{
    std::size_t width = 0;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t codepoint = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &codepoint);
        if (used <= 0) {
            // Not UTF-8: the byte stands for itself, as a terminal would show a replacement.
            ++width;
            ++bytes;
            --left;
            continue;
        }
        width += static_cast<std::size_t>(utf8proc_charwidth(codepoint));
        bytes += used;
        left -= used;
    }
    return width;
}

} // namespace orvenly::planning
