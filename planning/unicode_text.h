#pragma once
// Names as a user reads and compares them, the same on every system: one Unicode library
// decides case, compatibility forms and how many columns a character takes on a terminal.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvenly::planning {

// The name with full Unicode case folding and compatibility normalisation (NFKC_Casefold), so
// "ΔΊΣΚΟΣ" and "Δίσκος", fullwidth "ＳＳＤ" and "ssd", "Ÿ" and "ÿ" fold alike. Empty when the text
// is not UTF-8.
std::optional<std::string> FoldedText(std::string_view text);

// How many terminal columns the text takes: two for wide and fullwidth characters (CJK,
// fullwidth Latin, most emoji), none for combining marks and other zero-width characters. A byte
// that is not UTF-8 counts as one column.
std::size_t DisplayWidth(std::string_view text);

} // namespace orvenly::planning
