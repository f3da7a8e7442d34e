// kvo/base/logs/logsequence.h
#pragma once

#include "kvo/base/events/changeeventsender.h"
#include "kvo/base/storage/storable.h"
#include "kvo/iid.h"
#include "kvo/logitemfilter.h"
#include "kvo/os/mutex.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace kvo {
class LogItemBase;
}

namespace kvo::base {

// Walks the items of a sequence in one direction, skipping those its filter rejects.
class LogSequenceIterator
{
public:
    LogSequenceIterator(bool newestFirst, std::unique_ptr<kvo::LogItemFilter> filter);
    virtual ~LogSequenceIterator();
    LogSequenceIterator(const LogSequenceIterator&) = delete;
    LogSequenceIterator& operator=(const LogSequenceIterator&) = delete;

    virtual bool isAtEnd() const = 0;
    virtual void advance() = 0;
    // The item itself, not a copy.
    virtual const kvo::LogItemBase& getCurrent() const = 0;

    LogSequenceIterator& operator++();
    // Advances while the current item is rejected by a filter that has patterns.
    void skipRejected();
    bool isNewestFirst() const { return m_newestFirst; }

private:
    bool m_newestFirst;
    std::unique_ptr<kvo::LogItemFilter> m_filter;
};

// A named, stored sequence in which log items are collected. Its own re-entrant lock guards
// the items; change events are sent while it is held.
class LogSequence : public Storable, public ChangeEventSender
{
public:
    LogSequence();
    ~LogSequence() override;
    LogSequence(const LogSequence&) = delete;
    LogSequence& operator=(const LogSequence&) = delete;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // Sequences are not cloned: an empty item.
    SmartItem<Storable> createClone() const override;

    // The sequence's lock (not the reference counter's).
    void lock() override = 0;
    void unlock() override = 0;
    // The iterator refers to this sequence, which must outlive it.
    virtual std::unique_ptr<LogSequenceIterator> makeIterator(bool newestFirst,
                                                              std::unique_ptr<kvo::LogItemFilter> filter) = 0;
    virtual void clear(const kvo::Iid& originator) = 0;
    // Passes every item to the target's addItem.
    virtual void copyTo(LogSequence& target, const kvo::Iid& originator) = 0;
    virtual void moveTo(LogSequence& target, const kvo::Iid& originator);
    virtual uint32_t getCount() const = 0;
    // Stores the item: no filter, no notification.
    virtual bool add(const kvo::LogItemBase& item) = 0;
    // True without a filter or when the filter matches.
    virtual bool accepts(const kvo::LogItemBase& item) const;

    // Under the lock: false when the item is not accepted; else stores it, sends a change and
    // answers whether a new item was kept (a summary that counted a repeat keeps none).
    bool addItem(const kvo::LogItemBase& item, const kvo::Iid& originator);
    std::unique_ptr<LogSequenceIterator> makeIterator(bool newestFirst) { return makeIterator(newestFirst, nullptr); }
    // An iterator that shows only the log types the current user may see.
    std::unique_ptr<LogSequenceIterator> createIterator(bool newestFirst);
    const kvo::LogItemFilter* getFilter();
    void setFilter(std::unique_ptr<kvo::LogItemFilter> filter);

    const kvo::Iid& getIid() const { return m_iid; }
    const std::wstring& getName() const { return m_name; }
    void setName(const std::wstring& name) { m_name = name; }

    // "Name" and "LogItems" (every item, oldest first, unfiltered).
    void fillArray(Array& array) override;
    // Replaces all items by the stored ones, added in stored order.
    void fromArray(const Array& array, bool notify) override;

protected:
    // The change event of the sequences: flags with bit 1, index -1, empty texts.
    void sendSequenceChange(const kvo::Iid& originator);
    // For code that holds the lock.
    const kvo::LogItemFilter* getFilterUnlocked() const { return m_filter.get(); }

private:
    kvo::Iid m_iid;
    std::unique_ptr<kvo::LogItemFilter> m_filter;
    std::wstring m_name;
};

// Unlocks a sequence that the caller locked, when the scope ends.
class LogSequenceLockGuard
{
public:
    explicit LogSequenceLockGuard(LogSequence& sequence) : m_sequence(sequence) {}
    ~LogSequenceLockGuard() { m_sequence.unlock(); }
    LogSequenceLockGuard(const LogSequenceLockGuard&) = delete;
    LogSequenceLockGuard& operator=(const LogSequenceLockGuard&) = delete;

private:
    LogSequence& m_sequence;
};

// The newest items, at most the capacity, newest first.
class LogHistory : public LogSequence
{
public:
    explicit LogHistory(uint32_t capacity);
    ~LogHistory() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void lock() override { m_sequenceLock.lock(); }
    bool tryLock() override { return m_sequenceLock.tryLock(); }
    void unlock() override { m_sequenceLock.unlock(); }
    using LogSequence::makeIterator;
    std::unique_ptr<LogSequenceIterator> makeIterator(bool newestFirst,
                                                      std::unique_ptr<kvo::LogItemFilter> filter) override;
    void clear(const kvo::Iid& originator) override;
    // From the newest to the oldest: into another history they arrive in reverse order.
    void copyTo(LogSequence& target, const kvo::Iid& originator) override;
    uint32_t getCount() const override;
    bool add(const kvo::LogItemBase& item) override;

    uint32_t getCapacity() const { return m_capacity; }

protected:
    // Stores a clone at the front, dropping the oldest item when full.
    void pushNewest(const kvo::LogItemBase& item);

    std::deque<kvo::LogItemBase*> m_items;   // owned, newest at the front

private:
    friend class LogHistoryIterator;

    mutable kvo::os::Mutex m_sequenceLock;
    uint32_t m_capacity;
};

// A history that counts a repeated item instead of keeping another copy.
class LogSummary : public LogHistory
{
public:
    explicit LogSummary(uint32_t capacity);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // False when a matching item was counted and moved to the front instead.
    bool add(const kvo::LogItemBase& item) override;
};

// A history of the items its filter lets through; without a filter it takes none.
class LogInteractive : public LogHistory
{
public:
    explicit LogInteractive(uint32_t capacity);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    bool accepts(const kvo::LogItemBase& item) const override;
};

// The filter of the log types the current user may see (mode Any); Fatal Error always.
std::unique_ptr<kvo::LogItemFilter> createLogItemTypeFilter();

} // namespace kvo::base
