// kvo/exceptionassert.cpp
#include "kvo/exceptionassert.h"

#include "kvo/exception.h"
#include "kvo/log.h"
#include "kvo/messages.h"
#include "kvo/os/platform/debugger.h"

namespace kvo {

bool isDebuggerPresent() { return os::platform::isDebuggerAttached(); }

void ExceptionAssert::handleFailedAssertWithException(const LogFileLine& location, const char* expression)
{
    const Exception failure(LogText(msg::AssertFailed, expression),
                            LogLocation(LogScope{&FNC_handleFailedAssertWithException, &CLS_ExceptionAssert}, location),
                            LogType::Development, nullptr, LogImportance::High, std::wstring());
    // Where a debugger would be stopped, the failure is logged instead: nothing halts the process.
    if (isDebuggerPresent())
        Log::write(failure);
    throw failure;
}

} // namespace kvo
