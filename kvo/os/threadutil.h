// kvo/os/threadutil.h
#pragma once

#include <string>

namespace kvo::os {

// The system's text for the calling thread's last error; empty when the system has none.
std::wstring getLastErrorText();

// Tells the program's main thread (the one that runs the start-up code and main) from others.
class ThreadUtil
{
public:
    // Throws "Internal error." when called before the main thread's id is known.
    static bool isMainThread();
};

} // namespace kvo::os
