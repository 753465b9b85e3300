// POSIX systems hand a program its arguments as the bytes typed, UTF-8 on any current desktop.

#include "planning/arguments.h"

namespace orvenly::planning {

std::vector<std::string> Utf8Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

void PrepareConsole() {}

} // namespace orvenly::planning
