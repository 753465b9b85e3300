#pragma once
// Text from a user's files or command line as messages and text tables show it: control
// characters escaped ("\n", "\t", "\x1b", "\u0085"), so that a name can neither break a line nor
// drive the terminal it is printed on. Text without them is unchanged, and escaped text is
// unchanged by a second pass.

#include <string>
#include <string_view>

namespace orvenly::planning {

std::string Printable(std::string_view text);

// The text escaped, in double quotes: how messages quote a name or a value given.
std::string Quoted(std::string_view text);

} // namespace orvenly::planning
