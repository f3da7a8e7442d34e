/*
 * Pins down the blocking rules of two primitives: an event that stays set until it is reset, and a
 * counter with a ceiling. The single-threaded cases poll with a timeout of zero and return at
 * once. The threaded ones wait without a timeout, so a lost wake-up shows as a hang in join, not
 * as a failed check.
 */
#include "kvo/os/platform/syncevent.h"

#include <gtest/gtest.h>

#include <thread>

using kvo::os::ManualResetEvent;
using kvo::os::Semaphore;

TEST(ManualResetEvent, StaysSignalledUntilReset)
{
    ManualResetEvent event(false);
    EXPECT_FALSE(event.wait(0));
    event.set();
    EXPECT_TRUE(event.wait(0));
    EXPECT_TRUE(event.wait(0));   // a wait does not consume the signal
    event.reset();
    EXPECT_FALSE(event.isSignalled());
    EXPECT_FALSE(event.wait(0));
}

TEST(ManualResetEvent, WakesEveryWaiter)
{
    ManualResetEvent event(false);
    ManualResetEvent firstDone(false);
    ManualResetEvent secondDone(false);
    std::thread first([&] { event.wait(); firstDone.set(); });
    std::thread second([&] { event.wait(); secondDone.set(); });
    // Holds under any scheduling: the first thread sets this only after event, which is still
    // unset here.
    EXPECT_FALSE(firstDone.isSignalled());
    event.set();
    first.join();
    second.join();
    EXPECT_TRUE(firstDone.isSignalled());
    EXPECT_TRUE(secondDone.isSignalled());
}

TEST(Semaphore, CountsReleasesAndRefusesBeyondMaximum)
{
    Semaphore semaphore(0, 2);
    EXPECT_FALSE(semaphore.wait(0));
    EXPECT_TRUE(semaphore.release());
    EXPECT_TRUE(semaphore.release());
    EXPECT_FALSE(semaphore.release());   // would pass the maximum
    EXPECT_EQ(semaphore.getCount(), 2u);
    EXPECT_TRUE(semaphore.wait(0));
    EXPECT_TRUE(semaphore.wait(0));
    EXPECT_FALSE(semaphore.wait(0));
}

TEST(Semaphore, WaiterTakesReleaseFromOtherThread)
{
    Semaphore semaphore(0, 0x7FFFFFF);
    std::thread waiter([&] { semaphore.wait(); });
    // May come before the waiter blocks; the count keeps it until then.
    semaphore.release();
    waiter.join();
    EXPECT_EQ(semaphore.getCount(), 0u);
}
