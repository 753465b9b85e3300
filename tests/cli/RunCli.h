#pragma once
// Runs orvenly-cli with arguments and collects what it printed and its exit status.

#include <string>
#include <vector>

struct CliRun {
    int status;
    std::string out;
};

CliRun RunCli(const std::vector<std::string>& arguments);
