// kvo/base/logsequence.cpp
#include "kvo/base/logsequence.h"

#include "kvo/logitem.h"

namespace kvo::base {

// Wraps the virtual add() in the sequence's own lock, so a subclass's add() needs no locking of
// its own when called from here.
bool LogSequence::addItem(const kvo::LogItemBase& item, const kvo::Iid&)
{
    lockSequence();
    bool added = false;
    try {
        added = add(item);
    } catch (...) {
        // Cloning or storing can throw; without this unlock the sequence would stay locked for the
        // next caller.
        unlockSequence();
        throw;
    }
    unlockSequence();
    return added;
}

class LogHistoryIterator : public LogSequenceIterator
{
public:
    LogHistoryIterator(LogHistory* history, bool newestFirst)
        : LogSequenceIterator(newestFirst), m_history(history)
    {
    }

    bool isAtEnd() const override { return m_position >= m_history->m_items.size(); }
    void advance() override { ++m_position; }
    const kvo::LogItemBase& getCurrent() const override
    {
        const auto& items = m_history->m_items;
        // With three items, position 0 reads items[0], the newest, or items[2], the oldest, when
        // walking the other way.
        return isNewestFirst() ? *items[m_position] : *items[items.size() - 1 - m_position];
    }

private:
    SmartItem<LogHistory> m_history;   // keeps the history alive while iterating
    size_t m_position = 0;
};

LogHistory::LogHistory(uint32_t capacity)
    : m_capacity(capacity)
{
}

LogHistory::~LogHistory()
{
    // The deque holds plain pointers that the history owns, so they are deleted by hand.
    for (kvo::LogItemBase* item : m_items)
        delete item;
}

std::unique_ptr<LogSequenceIterator> LogHistory::makeIterator(bool newestFirst)
{
    return std::make_unique<LogHistoryIterator>(this, newestFirst);
}

void LogHistory::clear(const kvo::Iid&)
{
    kvo::os::MutexLock guard(m_sequenceLock);
    for (kvo::LogItemBase* item : m_items)
        delete item;
    m_items.clear();
}

uint32_t LogHistory::getCount() const
{
    kvo::os::MutexLock guard(m_sequenceLock);
    return static_cast<uint32_t>(m_items.size());
}

bool LogHistory::add(const kvo::LogItemBase& item)
{
    // Cloned before anything is removed, so a clone that throws leaves the history as it was.
    std::unique_ptr<kvo::LogItemBase> copy(kvo::LogItemBase::cloneLogItem(item));
    if (m_capacity == 0)
        return true;
    // At capacity 3 with three items, the back one, the oldest, makes room.
    if (m_items.size() >= m_capacity) {
        delete m_items.back();
        m_items.pop_back();
    }
    m_items.push_front(copy.release());
    return true;
}

} // namespace kvo::base
