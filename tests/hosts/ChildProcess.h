#pragma once

#include <string>
#include <vector>

// Runs a program (absolute path, no shell) with extra environment entries
// ("NAME=value", added to or replacing the test's own) and collects what it
// writes to stdout and stderr together.
struct ChildResult
{
    int exitCode = -1; // -1 when it could not run or did not exit normally
    std::string output;
};

ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {});
