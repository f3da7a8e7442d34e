// kvo/log.cpp
#include "kvo/log.h"

#include <memory>

#include "kvo/debugoptions.h"
#include "kvo/exception.h"
#include "kvo/messages.h"
#include "kvo/notranslate.h"

namespace kvo {

namespace {

// Set, if at all, during start-up; read without a lock.
std::unique_ptr<LogHandler>& installedHandler()
{
    static std::unique_ptr<LogHandler> handler;
    return handler;
}

} // namespace

LogHandler* Log::getLogHandler() { return installedHandler().get(); }

void Log::setLogHandler(LogHandler* handler) { installedHandler().reset(handler); }

void Log::write(const LogItemBase& item)
{
    write(item, item.getType() == LogType::InternalError);
}

void Log::write(const LogItemBase& item, bool addDiagnostics)
{
    // A logged assertion failure carries no stack trace unless its option asks for one.
    const bool plainAssertion =
        !debug::assertsLogWithStackTrace &&
        item.matchesAll(&msg::AssertFailed, &FNC_handleFailedAssertWithLog, &CLS_Assert, nullptr, 0, 0);
    if (addDiagnostics && !plainAssertion) {
        const LogItem wrapper(item, LogText(msg::InternalError17), KVO_HERE(FNC_write, CLS_Log),
                              LogType::InternalError, new LogDataWString(toNoTranslateText(getDiagnosticText())),
                              LogImportance::Normal, std::wstring());
        write(wrapper, false);
        return;
    }
    if (LogHandler* handler = getLogHandler())
        handler->handle(item);
}

} // namespace kvo
