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
    struct ClassWord {
        std::string_view word;
        DiskClass diskClass;
    };
    // The words in the order they are looked for, worked out once from the class table.
    static constexpr auto kWords = [] {
        std::array<ClassWord, kDiskClasses.size()> words{};
        const auto order = ClassesByWordRank();
        for (std::size_t i = 0; i < words.size(); ++i)
            words[i] = {kDiskClasses[static_cast<std::size_t>(order[i])].word, order[i]};
        return words;
    }();
    for (const ClassWord& entry : kWords) {
        if (ContainsIgnoringCase(diskName, entry.word))
            return entry.diskClass;
    }
    return kDiskClassUnknown;
}

} // namespace orvenly
