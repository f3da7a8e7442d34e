// kvo/os/platform/signalslots.h
#pragma once

#include <atomic>
#include <mutex>

namespace kvo::os::platform {

// Data that a signal handler reads while other threads may renew it: two slots, one of them
// published. A renewal fills the other slot under a lock and then publishes it; the handler reads
// the published slot without locking. T is a trivial type, so that a static instance is ready
// before any code runs.
template <typename T>
class SignalSlots
{
public:
    // Fills the unpublished slot with fill(slot), then publishes it.
    template <typename Fill>
    void renew(Fill fill)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const int next = m_published.load() == 0 ? 1 : 0;
        fill(m_slots[next]);
        m_published.store(next);
    }

    // The published slot, null before the first renewal. Signal-safe.
    const T* published() const
    {
        const int current = m_published.load();
        return current < 0 ? nullptr : &m_slots[current];
    }

private:
    std::mutex m_lock;
    std::atomic<int> m_published{-1};
    T m_slots[2]{};
};

} // namespace kvo::os::platform
