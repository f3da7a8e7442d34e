// kvo/base/logsequence.h
#pragma once

#include "kvo/base/smartbody.h"
#include "kvo/base/smartitem.h"
#include "kvo/iid.h"
#include "kvo/os/mutex.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace kvo {
class LogItemBase;
}

namespace kvo::base {

class LogHistory;

// Walks the items of a sequence in one direction.
class LogSequenceIterator
{
public:
    explicit LogSequenceIterator(bool newestFirst) : m_newestFirst(newestFirst) {}
    // Virtual because makeIterator() hands iterators out as pointers to this base class.
    virtual ~LogSequenceIterator() = default;

    virtual bool isAtEnd() const = 0;
    virtual void advance() = 0;
    // Call it only while isAtEnd() is false; LogHistoryIterator indexes without a check. The item
    // still belongs to the sequence, and in a LogHistory a later clear(), or an add() at full
    // capacity, can delete it.
    virtual const kvo::LogItemBase& getCurrent() const = 0;

    LogSequenceIterator& operator++()
    {
        // Stepping at the end does nothing, whereas a direct advance() has no such guard in
        // LogHistoryIterator.
        if (!isAtEnd())
            advance();
        return *this;
    }
    bool isNewestFirst() const { return m_newestFirst; }

private:
    bool m_newestFirst;
};

// A named sequence in which log items are collected.
class LogSequence : public SmartBody
{
public:
    LogSequence() = default;
    LogSequence(const LogSequence&) = delete;
    LogSequence& operator=(const LogSequence&) = delete;

    // Public so that a caller can hold the lock over several steps, such as a whole walk, as
    // iterators take no lock themselves.
    virtual void lockSequence() = 0;
    virtual void unlockSequence() = 0;
    virtual std::unique_ptr<LogSequenceIterator> makeIterator(bool newestFirst) = 0;
    virtual void clear(const kvo::Iid& originator) = 0;
    virtual uint32_t getCount() const = 0;
    // Stores the item; no notification.
    virtual bool add(const kvo::LogItemBase& item) = 0;

    // Stores the item under the lock.
    bool addItem(const kvo::LogItemBase& item, const kvo::Iid& originator);

    const kvo::Iid& getIid() const { return m_iid; }
    const std::wstring& getName() const { return m_name; }
    void setName(const std::wstring& name) { m_name = name; }

private:
    kvo::Iid m_iid;
    std::wstring m_name;
};

// The newest items of a sequence, at most its capacity, newest first.
class LogHistory : public LogSequence
{
public:
    explicit LogHistory(uint32_t capacity);
    ~LogHistory() override;

    void lockSequence() override { m_sequenceLock.lock(); }
    void unlockSequence() override { m_sequenceLock.unlock(); }
    std::unique_ptr<LogSequenceIterator> makeIterator(bool newestFirst) override;
    void clear(const kvo::Iid& originator) override;
    uint32_t getCount() const override;
    bool add(const kvo::LogItemBase& item) override;

    uint32_t getCapacity() const { return m_capacity; }

private:
    friend class LogHistoryIterator;

    // Owned items, newest at the front.
    std::deque<kvo::LogItemBase*> m_items;
    // Mutable because the const getCount() has to lock it.
    mutable kvo::os::Mutex m_sequenceLock;
    // Fixed at construction; with 0 an add() reports success but keeps nothing.
    uint32_t m_capacity;
};

} // namespace kvo::base
