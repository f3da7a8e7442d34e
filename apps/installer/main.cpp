// The installer's process entry: the work itself is kvo::app::installer::runInstaller.
#include "kvo/app/installer/programentry.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/windowspath.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Index 0 holds the program's own name, as in argv.
    const std::vector<std::string> arguments(argv, argv + argc);
    try {
        return kvo::app::installer::runInstaller(arguments, kvo::os::FileSystem::getApplicationPath());
    } catch (...) {
        // std::current_exception() yields the exception only while this handler is active, so the
        // report comes before the return.
        kvo::app::installer::reportFailure(std::current_exception());
        return kvo::app::installer::FailureExitCode;
    }
}
