/*
 * Checks the read/write lock, its guards and the deferred notifications that go with a write. The
 * outermost WriteLockGuard owns a list; notifications raised under it or under nested guards
 * collect there and are delivered in order once the object is unlocked. Record notes the state it
 * finds on delivery, and can throw or write again from inside the handler. The tests with several
 * threads are ordered by promises, so they depend on no timing.
 */
#include "kvo/base/messages.h"
#include "kvo/base/settings/lockable.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/exception.h"

#include "tests/base/logcapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace kvo::base;

namespace {

// A lockable object whose notifications record the lock state they find on delivery.
class Record : public Lockable
{
public:
    struct Seen
    {
        int value;
        int writeDepth;
        bool hadList;
    };

    // Must be called while the object is written, because getDeferredNotifications() is null
    // otherwise. The value is bound into the functor now, and notify runs later with it. The
    // functor keeps a pointer to this record, so the record has to outlive the delivery.
    void raise(int value)
    {
        getDeferredNotifications()->append(new FunctorWrapper1<Record, void, int>(
            kvo::AutoPointer<Functor1<void, int>>(makeNormalFunctor(this, &Record::notify).release()), value));
    }

    void notify(int value)
    {
        // Recorded before the throw, so a failing value still appears in m_seen.
        m_seen.push_back({value, getLock()->getWriteDepth(), getDeferredNotifications() != nullptr});
        if (value == m_throwOn)
            throw kvo::makeException(msg::Unknown, KVO_HERE(FNC_deliver, CLS_WriteLockGuard));
        // The nested write raises ten times the value, for example 20 for 2. That differs from
        // m_rewriteOn, so the handler does not trigger itself again.
        if (value == m_rewriteOn) {
            WriteLockGuard guard(*this);
            raise(value * 10);
            guard.end();
        }
    }

    std::vector<Seen> m_seen;
    // The tests raise positive values, so -1 keeps both reactions switched off.
    int m_throwOn = -1;
    int m_rewriteOn = -1;
};

std::vector<int> values(const std::vector<Record::Seen>& seen)
{
    std::vector<int> result;
    for (const auto& s : seen)
        result.push_back(s.value);
    return result;
}

} // namespace

// The answer is 1 for a shared read, 2 when the calling thread already writes, and 0 when another
// thread does. A caller needs it to know which unlock belongs to its read.
TEST(ReadWriteLock, TryLockReadAnswersByWhoWrites)
{
    ReadWriteLock lock;
    EXPECT_EQ(lock.tryLockRead(), 1);
    lock.unlockRead();

    lock.lockWrite();
    EXPECT_EQ(lock.tryLockRead(), 2);   // the writer reads as a nested write
    EXPECT_EQ(lock.getWriteDepth(), 2);
    // Gives back the level taken by the nested read, which counts as a write. The depth falls from
    // 2 to 1, so the lock is still held when the other thread tries.
    lock.unlockWrite();

    // Starting at -1 tells a thread that never tried from one that was refused with 0.
    int fromOtherThread = -1;
    int writeFromOtherThread = -1;
    std::thread other([&] {
        fromOtherThread = lock.tryLockRead();
        writeFromOtherThread = lock.tryLockWrite();
    });
    other.join();
    EXPECT_EQ(fromOtherThread, 0);
    EXPECT_EQ(writeFromOtherThread, 0);
    lock.unlockWrite();
    EXPECT_EQ(lock.getWriteDepth(), 0);
}

TEST(ReadWriteLock, WriteIsRefusedWhileSharedReadsAreHeld)
{
    ReadWriteLock lock;
    ASSERT_EQ(lock.tryLockRead(), 1);
    // A read is not upgraded, even for the thread that holds it. The read must be released before
    // the write can succeed.
    EXPECT_EQ(lock.tryLockWrite(), 0);
    lock.unlockRead();
    EXPECT_EQ(lock.tryLockWrite(), 2);
    EXPECT_EQ(lock.tryLockWrite(), 2);   // writes nest
    lock.unlockWrite();
    lock.unlockWrite();
    EXPECT_EQ(lock.tryLockRead(), 1);
    lock.unlockRead();
}

TEST(LockGuards, TwoReadersHoldTheLockAtOnce)
{
    Record record;
    std::promise<void> firstReads;
    std::promise<void> secondRead;
    int secondMode = 0;
    int readersSeen = 0;

    // The first thread keeps its read until the second has one too. If reads excluded each other,
    // the second would block and the test would hang instead of failing.
    std::thread first([&] {
        ReadLockGuard guard(record);
        firstReads.set_value();
        secondRead.get_future().wait();   // still reading while the second thread reads
    });
    std::thread second([&] {
        firstReads.get_future().wait();
        ReadLockGuard guard(record);
        secondMode = guard.getMode();
        // Must be read before secondRead is set, because the first thread may drop its read right
        // after that.
        readersSeen = record.getLock()->getReadCount();
        secondRead.set_value();
    });
    first.join();
    second.join();
    EXPECT_EQ(secondMode, 1);
    EXPECT_EQ(readersSeen, 2);
    EXPECT_EQ(record.getLock()->getReadCount(), 0);
}

TEST(LockGuards, WritingThreadReadsAndWritesAgain)
{
    Record record;
    {
        WriteLockGuard outer(record);
        EXPECT_TRUE(outer.ownsList());
        {
            // The depth goes 1, 2, 3 as the guards nest. At the end of the block the inner write
            // and then the read give back one level each, so the read guard must release a write
            // level here.
            ReadLockGuard read(record);
            EXPECT_EQ(read.getMode(), 2);
            EXPECT_EQ(record.getLock()->getWriteDepth(), 2);
            WriteLockGuard inner(record);
            EXPECT_FALSE(inner.ownsList());
            EXPECT_EQ(record.getLock()->getWriteDepth(), 3);
        }
        EXPECT_EQ(record.getLock()->getWriteDepth(), 1);   // still written until the outer guard ends
        EXPECT_TRUE(record.isWrittenByCurrentThread());
    }
    EXPECT_EQ(record.getLock()->getWriteDepth(), 0);
    EXPECT_EQ(record.getDeferredNotifications(), nullptr);
}

TEST(LockGuards, NestedWritesDeliverOnceInOrderAfterTheOutermostUnlock)
{
    Record record;
    {
        // The nested guards own no list, so all five values go into the list of this guard, in the
        // order raised.
        WriteLockGuard first(record);
        record.raise(1);
        {
            WriteLockGuard second(record);
            record.raise(2);
            {
                WriteLockGuard third(record);
                record.raise(3);
            }
            record.raise(4);
        }
        EXPECT_TRUE(record.m_seen.empty());   // nothing while the object is written
        record.raise(5);
        // Unlocks and delivers. The guard is still in scope, and its destructor must not deliver
        // again: exactly five values are expected after the block.
        first.end();
        EXPECT_EQ(record.getDeferredNotifications(), nullptr);
    }
    ASSERT_EQ(values(record.m_seen), (std::vector<int>{1, 2, 3, 4, 5}));
    for (const auto& seen : record.m_seen) {
        EXPECT_EQ(seen.writeDepth, 0) << seen.value;   // delivered unlocked
        EXPECT_FALSE(seen.hadList) << seen.value;
    }
}

TEST(LockGuards, DestructorDeliversWhenEndWasNotCalled)
{
    Record record;
    {
        WriteLockGuard guard(record);
        record.raise(7);
    }
    EXPECT_EQ(values(record.m_seen), (std::vector<int>{7}));
}

TEST(LockGuards, HandlerWritesTheSameObjectDuringDelivery)
{
    Record record;
    record.m_rewriteOn = 2;
    WriteLockGuard guard(record);
    record.raise(1);
    record.raise(2);
    record.raise(3);
    // The list is taken off the object before delivery starts, so the handler's guard gets a list
    // of its own. It delivers 20 while 3 is still waiting in the outer one.
    guard.end();
    // The handler's write is a new outermost write: its notification goes out when it ends.
    EXPECT_EQ(values(record.m_seen), (std::vector<int>{1, 2, 20, 3}));
    EXPECT_EQ(record.getLock()->getWriteDepth(), 0);
}

TEST(LockGuards, FailingDeliveryStopsAndLeavesTheObjectUnlocked)
{
    Record record;
    record.m_throwOn = 2;
    WriteLockGuard guard(record);
    record.raise(1);
    record.raise(2);
    record.raise(3);
    EXPECT_THROW(guard.end(), kvo::Exception);
    EXPECT_EQ(values(record.m_seen), (std::vector<int>{1, 2}));   // 3 is dropped unsent
    EXPECT_EQ(record.getLock()->getWriteDepth(), 0);
    EXPECT_EQ(record.getDeferredNotifications(), nullptr);
    // The ended guard is still in scope, so ownsList() is what shows that this is a new outermost
    // write and not a nested one.
    WriteLockGuard again(record);   // free again
    EXPECT_TRUE(again.ownsList());
}

TEST(LockGuards, FailingDeliveryInTheDestructorIsLogged)
{
    // An exception that leaves a destructor would normally end the program, so the failure goes to
    // the log instead. The capture must exist before the guard ends.
    kvo::test::LogCapture capture;
    Record record;
    record.m_throwOn = 1;
    {
        WriteLockGuard guard(record);
        record.raise(1);
        record.raise(2);
    }
    EXPECT_EQ(values(record.m_seen), (std::vector<int>{1}));
    const auto entries = capture.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, &msg::Unknown);
    EXPECT_EQ(record.getLock()->getWriteDepth(), 0);
}

TEST(LockGuards, ReadOfAnotherThreadWaitsForTheWriteToEnd)
{
    Record record;
    std::atomic<bool> writeEnded{false};
    std::promise<void> writing;
    std::promise<void> refused;
    int tried = -1;
    bool sawEndedWrite = false;

    std::thread writer([&] {
        // The inner guard has already ended when the reader is let in. The refusal of its
        // tryLockRead thus shows that ending a nested write does not free the lock.
        WriteLockGuard outer(record);
        {
            WriteLockGuard inner(record);
        }
        writing.set_value();
        refused.get_future().wait();
        // Set while the outer guard still holds the lock, so a reader that got in too early could
        // see false.
        writeEnded = true;
    });
    std::thread reader([&] {
        writing.get_future().wait();
        tried = record.getLock()->tryLockRead();
        refused.set_value();
        ReadLockGuard guard(record);   // blocks until the writer's outer guard has ended
        sawEndedWrite = writeEnded;
    });
    writer.join();
    reader.join();
    EXPECT_EQ(tried, 0);
    EXPECT_TRUE(sawEndedWrite);
}

TEST(LockGuards, WriteOfAnotherThreadWaitsForTheLastReader)
{
    Record record;
    std::atomic<int> readersLeft{2};
    std::promise<void> reading;
    std::promise<void> refused;
    int tried = -1;
    int readersAtWrite = -1;

    // One thread holds two reads. It sets readersLeft to 0 before either guard ends, so a writer
    // that finds 0 has waited for the reads.
    std::thread readers([&] {
        ReadLockGuard first(record);
        ReadLockGuard second(record);
        reading.set_value();
        refused.get_future().wait();
        readersLeft = 0;
    });
    std::thread writer([&] {
        reading.get_future().wait();
        tried = record.getLock()->tryLockWrite();
        refused.set_value();
        WriteLockGuard guard(record);
        readersAtWrite = readersLeft;
    });
    readers.join();
    writer.join();
    EXPECT_EQ(tried, 0);
    EXPECT_EQ(readersAtWrite, 0);
}

TEST(Lockable, CopyHasAFreshLockAndModifiableKeepsItsFlag)
{
    Modifiable original;
    original.setActive(true);
    // The original is being written while it is copied. Its depth of 1 and its list must not show
    // up in the copy, but the active flag must.
    WriteLockGuard guard(original);
    Modifiable copy(original);
    EXPECT_TRUE(copy.isActive());
    EXPECT_EQ(copy.getLock()->getWriteDepth(), 0);
    EXPECT_EQ(copy.getDeferredNotifications(), nullptr);
    EXPECT_FALSE(Modifiable().isActive());
}
