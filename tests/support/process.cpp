/*
 * Starts child processes for tests and reports how they ended. runProcess and
 * killProcessWhenItReports share run, which spawns the program with its standard output in a pipe,
 * reads that output to its end or to its first byte, and then collects the exit code or signal.
 * killChildOnceItReports forks the test process instead, so that the work can be a function, and
 * kills the child once the work is done.
 */
#include "tests/support/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

extern char** environ;

namespace kvo::test {

namespace {

// Starts the program with its standard output into a pipe; the pipe's read end, or -1.
int spawn(const std::string& program, const std::vector<std::string>& arguments,
          const std::vector<std::string>& environment, pid_t& child)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        // Keeps the equals sign, so "LC_ALL=" replaces just that variable and not one whose name
        // merely begins the same way.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        bool replaced = false;
        for (const std::string& added : environment)
            replaced = replaced || added.compare(0, name.size(), name) == 0;
        if (!replaced)
            variables.push_back(variable);
    }
    variables.insert(variables.end(), environment.begin(), environment.end());

    // By convention the first argument is the program itself. The pointers refer to the caller's
    // strings, which outlive the call.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Built only once variables is complete, since a later push_back could move the strings these
    // pointers refer to.
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // Returns an error number instead of setting errno, hence the comparison with 0 below. The
    // path is used as given, without a search through PATH.
    const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return -1;
    }
    return pipeEnds[0];
}

// Reads up to `limit` bytes of the output (all of it without a limit).
void readOutput(int output, std::string& text, size_t limit)
{
    char buffer[4096];
    while (text.size() < limit) {
        // Never asks for more than is left of the limit, so a limit of 1 takes exactly one byte
        // and leaves the rest in the pipe.
        const ssize_t got = ::read(output, buffer, std::min(sizeof buffer, limit - text.size()));
        if (got > 0)
            text.append(buffer, static_cast<size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
}

void wait(pid_t child, ProcessResult& result)
{
    // Sets the exit code or the signal, not both; the other field keeps its default.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
}

// Runs the program to its end, or (killOnReport) until its first byte of output, then kills it.
ProcessResult run(const std::string& program, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment, bool killOnReport)
{
    ProcessResult result;
    pid_t child = 0;
    const int output = spawn(program, arguments, environment, child);
    if (output < 0)
        return result;
    result.started = true;
    // With one byte as the limit, this blocks until the program reports or ends.
    readOutput(output, result.output, killOnReport ? 1 : std::string::npos);
    // A program that ended without any output is not killed, so its own exit code reaches the
    // caller.
    if (killOnReport && !result.output.empty())
        ::kill(child, SIGKILL);
    wait(child, result);
    ::close(output);
    return result;
}

} // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment)
{
    return run(program, arguments, environment, false);
}

ProcessResult killProcessWhenItReports(const std::string& program, const std::vector<std::string>& arguments,
                                       const std::vector<std::string>& environment)
{
    return run(program, arguments, environment, true);
}

// True only if the work finished and SIGKILL then ended the child; a child that exits or crashes
// during the work gives false.
bool killChildOnceItReports(const std::function<void()>& work)
{
    int report[2];
    if (::pipe(report) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::close(report[0]);
        work();
        const char byte = 'w';
        if (::write(report[1], &byte, 1) != 1)
            ::_exit(1);
        // Keeps the child alive with everything it holds, so that it dies by the kill, without
        // destructors or exit handlers.
        for (;;)
            ::pause();
    }
    ::close(report[1]);
    char byte = 0;
    // Blocks until the byte arrives or the child ends, which closes the last write end and makes
    // read return 0.
    const bool reported = ::read(report[0], &byte, 1) == 1;
    ::close(report[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    // Until this call collects it, an ended child keeps its process id, so the kill above cannot
    // reach another process.
    return ::waitpid(child, &status, 0) == child && reported && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace kvo::test
