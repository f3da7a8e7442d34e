// kvo/os/platform/crashsignals.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvo::os::platform {

// What a crash report holds besides the fault itself. It is prepared before any crash, since
// the signal handler may only copy prepared bytes; texts are UTF-8.
struct CrashReportSetup
{
    // The folder the reports go to, held open (a descriptor of the caller's, -1 for no reports),
    // and the report file's name in it. The handler opens the file there without following a
    // link and without blocking, and writes only to a regular file of the process's own user
    // with one name.
    int reportFolder = -1;
    std::string reportName;
    std::string moduleLines;      // one line per active software module, each ended by "\r\n"
    std::string executableName;   // base name of the running executable
    std::string osIdentifier;
    char buildType = 'R';         // the last character of the first line: 'R' release, 'D' debug
};

// Stores the setup (replacing an earlier one; the folder through a descriptor of its own) and
// installs, once per process, the handler of
// SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT: it appends one report to the file, then lets
// the signal end the process with its default action. False when a handler cannot be installed.
bool installCrashSignals(const CrashReportSetup& setup);

// Takes a new snapshot of the loaded modules for the reports, once the handler is installed;
// for modules loaded after the last installCrashSignals. Not for a signal handler.
void renewCrashModules();

// An alternate signal stack for the calling thread while the object lives, so that a stack
// overflow can still be reported; the thread's earlier alternate stack is put back at the end.
class AlternateSignalStack
{
public:
    AlternateSignalStack();
    ~AlternateSignalStack();
    AlternateSignalStack(const AlternateSignalStack&) = delete;
    AlternateSignalStack& operator=(const AlternateSignalStack&) = delete;

    bool isInstalled() const { return m_installed; }

private:
    void* m_memory = nullptr;
    size_t m_size = 0;
    void* m_previousBase = nullptr;
    size_t m_previousSize = 0;
    int m_previousFlags = 0;
    bool m_installed = false;
};

// The Windows exception code that stands for a signal and its si_code; 0 for none.
uint32_t exceptionCodeOfSignal(int signal, int code);
// The name of a Windows exception code, "<UNKNOWN EXCEPTION>" for a code without one.
const char* exceptionName(uint32_t code);

} // namespace kvo::os::platform
