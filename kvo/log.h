// kvo/log.h
#pragma once

#include "kvo/identifiable.h"

namespace kvo {

class LogItemBase;

// The receiver of written log items.
class LogHandler : public NonCopyable, public NonAssignable
{
public:
    virtual ~LogHandler() = default;
    virtual void handle(const LogItemBase& item) = 0;
};

// Writing log items to the process-wide handler, if one is installed.
class Log
{
public:
    // Internal errors (type 8) are written with diagnostics.
    static void write(const LogItemBase& item);
    // With diagnostics, the item is passed on as the cause of an "Internal error." item that
    // carries the diagnostic text (a logged assertion failure only when its stack-trace option is set).
    static void write(const LogItemBase& item, bool addDiagnostics);

    static LogHandler* getLogHandler();
    // Installs a handler (owned from then on, deleted at exit); null removes the current one.
    static void setLogHandler(LogHandler* handler);
};

} // namespace kvo
