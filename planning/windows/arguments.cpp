// Windows hands main() its arguments in the ANSI code page, where most of the world's letters
// are lost; the UTF-16 command line has them all.

#include "planning/arguments.h"

// mingw's C++ library defines it already once any of its headers is in.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

namespace orvenly::planning {

namespace {

std::string Utf8(const wchar_t* wide)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string text(static_cast<std::size_t>(size - 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    return text;
}

} // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(Utf8(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void PrepareConsole()
{
    // Only a console needs telling; a pipe or a file takes the bytes as they are.
    ::SetConsoleOutputCP(CP_UTF8);
}

} // namespace orvenly::planning
