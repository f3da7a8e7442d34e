// kvo/os/platform/debugger.cpp
#include "kvo/os/platform/debugger.h"

#include <fstream>
#include <string>

namespace kvo::os::platform {

// Linux names the tracing process in /proc/self/status; 0 means none.
bool isDebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 10, "TracerPid:") == 0) {
            for (size_t i = 10; i < line.size(); ++i)
                if (line[i] >= '1' && line[i] <= '9')
                    return true;
            return false;
        }
    }
    return false;
}

} // namespace kvo::os::platform
