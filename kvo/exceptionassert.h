// kvo/exceptionassert.h
#pragma once

#include "kvo/loglocation.h"

namespace kvo {

// True when a debugger is attached to the process.
bool isDebuggerPresent();

// Failed assertions of framework code.
class ExceptionAssert
{
public:
    // Throws the development exception "Assert failed: <expression>". With a debugger attached,
    // the failure is also written to the log (the process is never stopped).
    [[noreturn]] static void handleFailedAssertWithException(const LogFileLine& location, const char* expression);
};

} // namespace kvo

// Throws a development exception when the condition does not hold: KVO_ASSERT(nullptr != pointer);
#define KVO_ASSERT(condition)                                                                          \
    do {                                                                                               \
        if (!(condition))                                                                              \
            ::kvo::ExceptionAssert::handleFailedAssertWithException(::kvo::LogFileLine{KVO_SOURCE_FILE, __LINE__}, \
                                                                    #condition);                       \
    } while (false)
