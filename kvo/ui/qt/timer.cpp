#include "kvo/ui/qt/timer.h"

#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/os/threadutil.h"
#include "kvo/ui/qt/messages.h"

namespace kvo::ui::qt {

namespace {

// Log readers know this failure by the line it has always been reported at.
constexpr int ReportedLine = 26;

} // namespace

void Timer::checkMainThread()
{
    if (!kvo::os::ThreadUtil::isMainThread())
        throw makeFatalException(msg::InternalError,
                                 LogLocation(&FNC_checkMainThread, &CLS_Timer, KVO_SOURCE_FILE, ReportedLine));
}

void Timer::singleShot(int msec, QObject* receiver, const char* member)
{
    checkMainThread();
    QTimer::singleShot(msec, receiver, member);
}

} // namespace kvo::ui::qt
