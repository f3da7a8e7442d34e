// kvo/base/settings/readwritelock.cpp
#include "kvo/base/settings/readwritelock.h"

namespace kvo::base {

// The grant rules are kept in one place under one mutex; blocked readers and writers wait on a
// condition instead of polling.

int ReadWriteLock::tryLockReadLocked()
{
    if (m_writeDepth == 0) {
        ++m_readCount;
        return SharedRead;
    }
    if (m_writer == std::this_thread::get_id()) {
        ++m_writeDepth;
        return NestedWrite;
    }
    return Refused;
}

int ReadWriteLock::tryLockWriteLocked()
{
    const std::thread::id self = std::this_thread::get_id();
    if (m_writeDepth > 0) {
        if (m_writer != self)
            return Refused;
        ++m_writeDepth;
        return NestedWrite;
    }
    if (m_readCount > 0)
        return Refused;
    m_writer = self;
    m_writeDepth = 1;
    return NestedWrite;
}

int ReadWriteLock::tryLockRead()
{
    std::lock_guard<std::mutex> lock(m_state);
    return tryLockReadLocked();
}

int ReadWriteLock::tryLockWrite()
{
    std::lock_guard<std::mutex> lock(m_state);
    return tryLockWriteLocked();
}

int ReadWriteLock::lockRead()
{
    std::unique_lock<std::mutex> lock(m_state);
    int mode = Refused;
    m_changed.wait(lock, [&] { return (mode = tryLockReadLocked()) != Refused; });
    return mode;
}

void ReadWriteLock::lockWrite()
{
    // A thread that holds a shared read and asks for the write waits for ever, as the design says.
    std::unique_lock<std::mutex> lock(m_state);
    m_changed.wait(lock, [&] { return tryLockWriteLocked() != Refused; });
}

void ReadWriteLock::unlockWrite()
{
    {
        std::lock_guard<std::mutex> lock(m_state);
        if (m_writeDepth <= 0 || m_writer != std::this_thread::get_id())
            return;   // not granted to this thread: nothing to end
        if (--m_writeDepth > 0)
            return;
        m_writer = std::thread::id();
    }
    m_changed.notify_all();
}

void ReadWriteLock::unlockRead()
{
    {
        std::lock_guard<std::mutex> lock(m_state);
        if (m_readCount <= 0)
            return;
        if (--m_readCount > 0)
            return;
    }
    m_changed.notify_all();
}

bool ReadWriteLock::isWrittenByCurrentThread() const
{
    std::lock_guard<std::mutex> lock(m_state);
    return m_writeDepth > 0 && m_writer == std::this_thread::get_id();
}

int ReadWriteLock::getWriteDepth() const
{
    std::lock_guard<std::mutex> lock(m_state);
    return m_writeDepth;
}

int ReadWriteLock::getReadCount() const
{
    std::lock_guard<std::mutex> lock(m_state);
    return m_readCount;
}

} // namespace kvo::base
