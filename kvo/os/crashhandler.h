// kvo/os/crashhandler.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kvo::os {

class WindowsPath;

// Guards the framework's threads: while one lives, a crash of the process (access violation,
// bus error, arithmetic fault, illegal instruction, abort) appends a report to the diagnostics
// log in the user's documents folder: time and build type, the active software modules, the
// fault, the registers, the stack trace and the operating system. The process then ends with the
// signal. A framework thread creates one at the start of its body and destroys it at its end.
class CrashHandler
{
public:
    // Prepares the report's fixed parts, installs the process-wide handler once and gives the
    // calling thread an alternate signal stack. Throws "Crash handler could not be installed."
    // when the system refuses the handler.
    CrashHandler();
    ~CrashHandler();
    CrashHandler(const CrashHandler&) = delete;
    CrashHandler& operator=(const CrashHandler&) = delete;

    // Once a handler is installed: takes a new list of the loaded modules for the reports.
    // Modules loaded after the last thread start (Qt's platform and image plugins, loaded when
    // the application's first window shows) would otherwise be reported as unknown.
    static void renewModuleSnapshot();

    // "<display name of the application's product> Diagnostics.log" in the documents folder.
    static WindowsPath getReportPath();
    // The name of a Windows exception code, "<UNKNOWN EXCEPTION>" for a code without one.
    static std::wstring getExceptionName(uint32_t code);

private:
    struct Body;
    std::unique_ptr<Body> m_body;
};

} // namespace kvo::os
