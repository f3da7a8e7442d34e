#pragma once

#include <functional>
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

// Runs a program as runProcess does until it writes its first byte to its standard output: then
// it is killed with SIGKILL at once (signal 9 in the result, the byte as the output). A program
// that ends without writing is waited for.
ProcessResult killProcessWhenItReports(const std::string& program, const std::vector<std::string>& arguments,
                                       const std::vector<std::string>& environment = {});

// Runs the work in a forked child of this process, which then reports and waits; once it has
// reported it is killed with SIGKILL, as a writer killed in the middle of its file. True when the
// child reported and died of the signal; a child whose work fails (it calls _exit) never reports.
bool killChildOnceItReports(const std::function<void()>& work);

} // namespace kvo::test
