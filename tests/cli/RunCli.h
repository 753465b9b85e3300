#pragma once
// Runs orvenly-cli with arguments and collects what it printed and its exit status; or runs a
// whole command line through the platform's shell, as a user pastes one there.

#include <string>
#include <vector>

struct CliRun {
    int status;
    std::string out;
};

CliRun RunCli(const std::vector<std::string>& arguments);

// The twin's path, as a command line that starts it names it.
std::string CliPath();

// A command line through /bin/sh or the command prompt, both output streams collected. Where
// the twin runs under an emulator, a line that starts it must name the emulator first
// (ORVENLY_CLI_LAUNCHER).
CliRun RunShellLine(const std::string& commandLine);
