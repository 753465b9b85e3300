#include "tests/cli/RunCli.h"

#include <sys/wait.h>

#include <cstdio>

namespace {

// Single quotes keep every argument as it is, blanks and all.
std::string Quoted(const std::string& argument)
{
    std::string quoted = "'";
    for (char c : argument)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

CliRun RunCli(const std::vector<std::string>& arguments)
{
    // Empty, or the emulator that runs a cross-built twin (already quoted for the shell).
    std::string command = ORVENLY_CLI_LAUNCHER + Quoted(ORVENLY_CLI);
    for (const std::string& argument : arguments)
        command += " " + Quoted(argument);
    return RunShellLine(command);
}

std::string CliPath()
{
    return ORVENLY_CLI;
}

CliRun RunShellLine(const std::string& commandLine)
{
    const std::string command = commandLine + " 2>&1";
    CliRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
