/*
 * Installs a log handler for as long as a LogCapture lives and collects what is logged, for tests
 * to read through entries(). One mutex guards the list, so other threads may log meanwhile. At the
 * end the handler is set to null; one that was set before is not put back.
 */
#pragma once

#include "kvo/log.h"
#include "kvo/logitem.h"
#include "kvo/os/mutex.h"

#include <string>
#include <vector>

namespace kvo::test {

// Collects the messages of written log items (and of their causes) while it lives.
class LogCapture
{
public:
    struct Entry
    {
        const kvo::LogMessage* message;
        const kvo::LogMessage* causeMessage;
        int type;
        std::wstring text;   // with its arguments
    };

    // Installed in the body, when m_lock and m_entries already exist, since an item may arrive at
    // once.
    LogCapture() : m_handler(new Handler(*this)) { kvo::Log::setLogHandler(m_handler); }
    ~LogCapture() { kvo::Log::setLogHandler(nullptr); }
    // The handler refers to this very object, so it must not be copied.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Returns a copy, so the caller can read it without the lock.
    std::vector<Entry> entries()
    {
        kvo::os::MutexLock guard(m_lock);
        return m_entries;
    }

private:
    class Handler : public kvo::LogHandler
    {
    public:
        explicit Handler(LogCapture& capture) : m_capture(capture) {}
        void handle(const kvo::LogItemBase& item) override
        {
            kvo::os::MutexLock guard(m_capture.m_lock);
            m_capture.m_entries.push_back(
                {item.getMessage(), item.getCause() ? item.getCause()->getMessage() : nullptr, item.getType(),
                 item.getText()});
        }

    private:
        LogCapture& m_capture;
    };

    Handler* m_handler;
    kvo::os::Mutex m_lock;
    std::vector<Entry> m_entries;
};

} // namespace kvo::test
