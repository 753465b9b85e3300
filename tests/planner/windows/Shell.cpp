// Windows: the copied command line goes to the command prompt, cmd.exe, as a user would paste
// it there; the twin is found from the test program's own folder.

#include "tests/planner/PlannerFixture.h"

#include <windows.h>

#include <cstdio>

namespace {

std::wstring Wide(const std::string& utf8)
{
    if (utf8.empty())
        return std::wstring();
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

std::string Utf8(const std::wstring& wide)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                        length, nullptr, nullptr);
    return text;
}

} // namespace

std::string TwinPath()
{
    wchar_t self[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    path.erase(path.find_last_of(L"\\/") + 1);
    path += Wide(ORVENLY_CLI);
    for (wchar_t& c : path)
        c = c == L'/' ? L'\\' : c;
    return Utf8(path);
}

ShellRun RunInShell(const std::string& commandLine)
{
    // The prompt drops the outer pair of quotes and runs the line between them as it is.
    const std::wstring command = L"\"" + Wide(commandLine) + L" 2>&1\"";
    ShellRun run{-1, {}};
    FILE* pipe = _wpopen(command.c_str(), L"rt");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, got);
    run.status = _pclose(pipe);
    return run;
}
