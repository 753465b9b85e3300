#include "model/disk_catalogue.h"


namespace orvenly {

namespace {

constexpr char ToAsciiUpper(char c) noexcept
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether the upper-cased text contains the (upper-case) word.
bool ContainsIgnoringCase(std::string_view text, std::string_view word) noexcept
{
    for (std::size_t start = 0; start + word.size() <= text.size(); ++start) {
        std::size_t matched = 0;
        while (matched < word.size() && ToAsciiUpper(text[start + matched]) == word[matched])
            ++matched;
        if (matched == word.size())
            return true;
    }
    return false;
}

} // namespace

DiskClass DiskClassOf(std::string_view diskName)
{
    static constexpr auto kOrder = ClassesByWordRank();
    for (const DiskClass diskClass : kOrder) {
        if (ContainsIgnoringCase(diskName, kDiskClasses[static_cast<std::size_t>(diskClass)].word))
            return diskClass;
    }
    return kDiskClassUnknown;
}

} // namespace orvenly
