// kvo/os/threadutil.cpp
#include "kvo/os/threadutil.h"

#include "kvo/exception.h"
#include "kvo/os/messages.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/platform/threads.h"

namespace kvo::os {

namespace {

// Set during static initialisation, on the thread that goes on to run main.
ThreadId s_mainThreadId = 0;
[[maybe_unused]] const bool s_mainThreadIdSet = (s_mainThreadId = getCurrentThreadId(), true);

} // namespace

std::wstring getLastErrorText()
{
    return platform::systemErrorText(platform::getLastError());
}

bool ThreadUtil::isMainThread()
{
    if (s_mainThreadId == 0)
        throw makeException(msg::InternalError101, KVO_HERE(FNC_isMainThread, CLS_ThreadUtil));
    return getCurrentThreadId() == s_mainThreadId;
}

} // namespace kvo::os
