#pragma once
// The command line and the console as UTF-8 on every system: model names, amounts and file
// paths outside ASCII ("José") reach the twin as they were typed.

#include <string>
#include <vector>

namespace orvenly::planning {

// The arguments, program name first, as UTF-8.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Lets a console show the UTF-8 the twin writes.
void PrepareConsole();

} // namespace orvenly::planning
