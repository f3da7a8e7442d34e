// kvo/os/platform/crashhandler.h
#pragma once

namespace kvo::os {

// Guards a framework thread's worker against crashes while it lives.
class CrashHandler
{
public:
    CrashHandler();
    ~CrashHandler();
    CrashHandler(const CrashHandler&) = delete;
    CrashHandler& operator=(const CrashHandler&) = delete;
};

} // namespace kvo::os
