// kvo/os/threadutil.cpp
#include "kvo/os/threadutil.h"

#include "kvo/exception.h"
#include "kvo/os/messages.h"
#include "kvo/os/platform/lasterror.h"

#include <thread>

namespace kvo::os {

namespace {

// Set during static initialisation, on the thread that goes on to run main.
std::thread::id s_mainThreadId;
[[maybe_unused]] const bool s_mainThreadIdSet = (s_mainThreadId = std::this_thread::get_id(), true);

} // namespace

std::wstring getLastErrorText()
{
    return platform::systemErrorText(platform::getLastError());
}

bool ThreadUtil::isMainThread()
{
    if (s_mainThreadId == std::thread::id())
        throw makeException(msg::InternalError101, KVO_HERE(FNC_isMainThread, CLS_ThreadUtil));
    return std::this_thread::get_id() == s_mainThreadId;
}

} // namespace kvo::os
