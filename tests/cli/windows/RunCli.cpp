// Windows: the program is started with CreateProcess, each argument quoted the way the C
// runtime splits a command line, and its output read through a pipe in text mode, as a script
// would see it. A relative ORVENLY_CLI is found from the test program's own folder.

#include "tests/cli/RunCli.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

std::wstring Wide(const std::string& utf8)
{
    if (utf8.empty())
        return std::wstring();
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
    return wide;
}

// Quotes an argument so that CommandLineToArgvW and the C runtime give it back unchanged:
// backslashes double only where a quote follows them.
std::wstring Quoted(const std::wstring& argument)
{
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"')
            quoted.append(backslashes * 2 + 1, L'\\');
        else
            quoted.append(backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

std::wstring ProgramPath()
{
    const std::wstring program = Wide(ORVENLY_CLI);
    const bool relative = program.size() < 2 || (program[1] != L':' && program[0] != L'\\');
    if (!relative)
        return program;
    wchar_t self[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder(self, length);
    folder.erase(folder.find_last_of(L"\\/") + 1);
    return folder + program;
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

std::string CliPath()
{
    std::wstring path = ProgramPath();
    for (wchar_t& c : path)
        c = c == L'/' ? L'\\' : c;
    return Utf8(path);
}

namespace {

// Starts `commandLine` (`application`, where given, is the program itself) with both its
// streams read through one pipe, and waits for it.
CliRun Run(const wchar_t* application, std::wstring commandLine)
{
    CliRun run{-1, {}};
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return run;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    // A test program of the windowed kind has no console to lend the program it starts, and
    // Wine would open one in a window of its own, which takes the keyboard from the window
    // under test.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;  // both streams, as "2>&1" would
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(application, commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        return run;
    }

    // Text mode turns the program's CR LF into the LF a test compares with.
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(readEnd), _O_RDONLY | _O_TEXT);
    if (FILE* pipe = descriptor >= 0 ? _fdopen(descriptor, "r") : nullptr) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            run.out.append(buffer, got);
        std::fclose(pipe);
    } else {
        CloseHandle(readEnd);
    }

    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    if (GetExitCodeProcess(process.hProcess, &status))
        run.status = static_cast<int>(status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

} // namespace

CliRun RunShellLine(const std::string& commandLine)
{
    // As _wpopen runs it: the prompt drops the outer pair of quotes and runs the line between
    // them as it is.
    return Run(nullptr, L"cmd.exe /c \"" + Wide(commandLine) + L" 2>&1\"");
}

CliRun RunCli(const std::vector<std::string>& arguments)
{
    const std::wstring program = ProgramPath();
    std::wstring commandLine = Quoted(program);
    for (const std::string& argument : arguments)
        commandLine += L" " + Quoted(Wide(argument));
    return Run(program.c_str(), commandLine);
}
