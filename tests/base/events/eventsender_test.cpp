// An event sender used from two threads: one registers listeners while the other sends. Run under
// ThreadSanitizer (scripts/tsan.sh), the first registrations must not race with the sends.
#include "kvo/base/events/eventsender.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace kvo::base;

namespace {

struct Tick
{
    int value = 0;
};

class TickSender : public PublicEventSender<Tick>
{
};

class Counter
{
public:
    void onTick(Tick&) { m_ticks.fetch_add(1, std::memory_order_relaxed); }
    int ticks() const { return m_ticks.load(); }

private:
    std::atomic<int> m_ticks{0};
};

} // namespace

TEST(EventSenderThreads, ListenersAddedWhileAnotherThreadSendsAreAllReached)
{
    constexpr int Listeners = 50;
    // Fresh senders each round: the race is at the first registration, when the list is made.
    for (int round = 0; round < 20; ++round) {
        TickSender sender;
        std::vector<Counter> counters(Listeners);
        std::atomic<bool> started{false};
        std::atomic<bool> done{false};
        std::thread sending([&] {
            started = true;
            while (!done) {
                Tick tick;
                sender.send(tick);
            }
        });
        while (!started)
            std::this_thread::yield();
        for (Counter& counter : counters)
            sender.addListener(&counter, &Counter::onTick);
        done = true;
        sending.join();
        EXPECT_TRUE(sender.hasListeners());
        ASSERT_NE(sender.getSupport(), nullptr);
        EXPECT_EQ(sender.getSupport()->getEntryCount(), static_cast<std::size_t>(Listeners));
        // Every listener is reached by a send after its registration.
        Tick tick;
        sender.send(tick);
        for (const Counter& counter : counters)
            EXPECT_GE(counter.ticks(), 1);
    }
}

TEST(EventSenderThreads, FirstRegistrationsOnTwoThreadsMakeOneList)
{
    for (int round = 0; round < 20; ++round) {
        TickSender sender;
        Counter first;
        Counter second;
        std::thread other([&] { sender.addListener(&second, &Counter::onTick); });
        sender.addListener(&first, &Counter::onTick);
        other.join();
        EXPECT_EQ(sender.getSupport()->getEntryCount(), 2u);
        Tick tick;
        sender.send(tick);
        EXPECT_EQ(first.ticks(), 1);
        EXPECT_EQ(second.ticks(), 1);
    }
}
