#pragma once

#include <string>
#include <vector>

namespace kvo::test {

// How a helper process ended and what it wrote to its standard output.
struct ProcessResult
{
    bool started = false;
    int exitCode = -1;   // when it returned
    int signal = 0;      // when a signal ended it
    std::string output;
};

// Runs a program with the arguments, in this process's environment with the given
// "NAME=value" entries added or replaced, and waits for it. No shell is involved.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});

} // namespace kvo::test
