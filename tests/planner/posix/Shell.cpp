// POSIX: the copied command line goes to /bin/sh as a user's terminal would take it; a
// cross-built twin runs under its emulator, named before it.

#include "tests/planner/PlannerFixture.h"

#include <sys/wait.h>

#include <cstdio>

std::string TwinPath()
{
    return ORVENLY_CLI;
}

ShellRun RunInShell(const std::string& commandLine)
{
    const std::string command = ORVENLY_CLI_LAUNCHER + commandLine + " 2>&1";
    ShellRun run{-1, {}};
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
