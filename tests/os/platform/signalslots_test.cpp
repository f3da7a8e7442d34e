#include "kvo/os/platform/signalslots.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using kvo::os::platform::SignalSlots;

struct Numbers
{
    int values[64];
};

void fillWith(SignalSlots<Numbers>& slots, int value)
{
    slots.renew([value](Numbers& numbers) {
        for (int& number : numbers.values)
            number = value;
    });
}

TEST(SignalSlots, NothingIsPublishedBeforeTheFirstRenewal)
{
    SignalSlots<Numbers> slots;
    const SignalSlots<Numbers>::Reader reader(slots);
    EXPECT_EQ(reader.get(), nullptr);
}

TEST(SignalSlots, AReaderSeesTheLastRenewal)
{
    SignalSlots<Numbers> slots;
    for (int value = 1; value <= 3; ++value) {
        fillWith(slots, value);
        const SignalSlots<Numbers>::Reader reader(slots);
        ASSERT_NE(reader.get(), nullptr);
        EXPECT_EQ(reader.get()->values[0], value);
    }
}

// A crash report pins what it reads; threads that start meanwhile renew as often as they like,
// and the pinned publication stays whole until the reader lets go.
TEST(SignalSlots, RenewalsNeverWriteAPinnedSlot)
{
    SignalSlots<Numbers> slots;
    fillWith(slots, 1);
    std::atomic<int> renewalsStarted{0};
    std::atomic<int> renewalsDone{0};
    std::thread renewer;
    {
        const SignalSlots<Numbers>::Reader reader(slots);
        const Numbers* pinned = reader.get();
        ASSERT_NE(pinned, nullptr);
        renewer = std::thread([&] {
            for (int value = 2; value <= 5; ++value) {
                ++renewalsStarted;
                fillWith(slots, value);
                ++renewalsDone;
            }
        });
        // The first renewal fills the other slot; the second would fill the pinned one.
        while (renewalsStarted.load() < 2)
            std::this_thread::yield();
        for (int check = 0; check < 20000; ++check)
            for (int number : pinned->values)
                ASSERT_EQ(number, 1) << "after " << renewalsDone.load() << " renewals";
        EXPECT_EQ(renewalsDone.load(), 1);
        // Readers that come later see the newer publication.
        const SignalSlots<Numbers>::Reader later(slots);
        EXPECT_EQ(later.get()->values[0], 2);
    }
    renewer.join();
    const SignalSlots<Numbers>::Reader reader(slots);
    EXPECT_EQ(reader.get()->values[0], 5);
    EXPECT_EQ(reader.get()->values[63], 5);
}

} // namespace
