// kvo/base/logs/defaultloghandler.h
#pragma once

#include "kvo/base/storage/storable.h"
#include "kvo/log.h"
#include "kvo/os/mutex.h"

namespace kvo::base {

class LogHistory;
class LogInteractive;
class LogSummary;

// Feeds every logged item to a history, a summary and a notices list.
class DefaultLogHandler : public Storable, public kvo::LogHandler
{
public:
    // "History", "Summary" and "Notices", each of capacity 2000.
    DefaultLogHandler();
    ~DefaultLogHandler() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // Not cloned: an empty item.
    SmartItem<Storable> createClone() const override;

    // Adds the item to the history, the summary and the notices, in this order.
    void handle(const kvo::LogItemBase& item) override;

    SmartItem<LogHistory> getHistory() const;
    SmartItem<LogSummary> getSummary() const;
    SmartItem<LogInteractive> getNotices() const;

    // "History" and "Summary"; the notices are not stored.
    void fillArray(Array& array) override;
    // Reads both sequences and empties the notices.
    void fromArray(const Array& array, bool notify) override;

private:
    kvo::os::Mutex m_handlerLock;
    SmartItem<LogHistory> m_history;
    SmartItem<LogSummary> m_summary;
    SmartItem<LogInteractive> m_notices;
};

// The process-wide log handler form of a default log handler.
class DefaultLogHandlerWrapper : public kvo::LogHandler
{
public:
    explicit DefaultLogHandlerWrapper(const SmartItem<DefaultLogHandler>& handler) : m_handler(handler) {}

    void handle(const kvo::LogItemBase& item) override;
    const SmartItem<DefaultLogHandler>& getHandler() const { return m_handler; }

private:
    SmartItem<DefaultLogHandler> m_handler;
};

// The process-wide holder of a default handler: empty unless an application fills it; released
// at exit.
SmartItem<DefaultLogHandler>& getDefaultLogHandlerHolder();

} // namespace kvo::base
