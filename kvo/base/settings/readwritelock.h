// kvo/base/settings/readwritelock.h
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "kvo/identifiable.h"

namespace kvo::base {

// The reader/writer lock of a lockable object: many threads read at once, one thread writes and
// may lock again (for reading or writing) as often as it likes.
class ReadWriteLock : public NonCopyable, public NonAssignable
{
public:
    // Results of the try operations.
    enum : int { Refused = 0, SharedRead = 1, NestedWrite = 2 };

    ReadWriteLock() = default;

    // 0 refused (another thread writes), 1 shared read, 2 granted as a nested write of the caller.
    int tryLockRead();
    // 0 refused (another thread writes or shared reads are held), 2 write granted.
    int tryLockWrite();
    // Block until tryLockRead / tryLockWrite would succeed; the results are those of the try.
    int lockRead();
    void lockWrite();
    // Ends one granted write (also a read granted with mode 2).
    void unlockWrite();
    // Ends one shared read (mode 1).
    void unlockRead();

    // True when the calling thread holds the write lock.
    bool isWrittenByCurrentThread() const;
    // The nesting depth of the write (0 while nobody writes).
    int getWriteDepth() const;
    // The number of shared reads granted.
    int getReadCount() const;

private:
    int tryLockReadLocked();
    int tryLockWriteLocked();

    // Guards every decision; waiters sleep on the condition until a count changes.
    mutable std::mutex m_state;
    std::condition_variable m_changed;
    int m_readCount = 0;
    int m_writeDepth = 0;
    std::thread::id m_writer;
};

} // namespace kvo::base
