// kvo/os/platform/syncevent.h
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace kvo::os {

// Waiting without a time limit.
constexpr uint32_t INFINITE_WAIT = 0xFFFFFFFF;

// A manual-reset event: stays signalled once set until it is reset; every waiter wakes up.
class ManualResetEvent
{
public:
    explicit ManualResetEvent(bool signalled);
    ManualResetEvent(const ManualResetEvent&) = delete;
    ManualResetEvent& operator=(const ManualResetEvent&) = delete;

    void set();
    void reset();
    bool isSignalled() const;

    // Waits until the event is signalled; false when the time (milliseconds) ran out first.
    bool wait(uint32_t timeoutMs = INFINITE_WAIT) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_condition;
    bool m_signalled;
};

// A counting semaphore with a maximum count.
class Semaphore
{
public:
    Semaphore(uint32_t initialCount, uint32_t maximumCount);
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Adds count to the semaphore; false (and no change) when the maximum would be exceeded.
    bool release(uint32_t count = 1);

    // Waits until the count is above 0 and takes one; false when the time ran out first.
    bool wait(uint32_t timeoutMs = INFINITE_WAIT);

    uint32_t getCount() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    uint32_t m_count;
    const uint32_t m_maximumCount;
};

} // namespace kvo::os
