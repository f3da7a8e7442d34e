// kvo/os/platform/signalslots.h
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace kvo::os::platform {

// Data that a signal handler reads while other threads may renew it: two slots, one of them
// published. A renewal fills the other slot under a lock and then publishes it; a reader pins
// the published slot without locking, and no renewal writes a pinned slot: a renewal that
// finds its slot still pinned by a reader of an older publication waits until the reader lets
// go. A crash report therefore reads one whole publication however many threads start
// meanwhile. T is a trivial type, so that a static instance is ready before any code runs.
template <typename T>
class SignalSlots
{
public:
    // The published slot, pinned while the reader lives; null before the first renewal.
    // Signal-safe. A reader never renews the same slots.
    class Reader
    {
    public:
        explicit Reader(const SignalSlots& slots) : m_slots(slots), m_slot(slots.pin()) {}
        ~Reader()
        {
            if (m_slot >= 0)
                m_slots.m_readers[m_slot].fetch_sub(1);
        }
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        const T* get() const { return m_slot < 0 ? nullptr : &m_slots.m_slots[m_slot]; }

    private:
        const SignalSlots& m_slots;
        const int m_slot;
    };

    // Fills the unpublished slot with fill(slot), then publishes it.
    template <typename Fill>
    void renew(Fill fill)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const int next = m_published.load() == 0 ? 1 : 0;
        // Only a reader that pinned this slot before the last publication can hold it; it is
        // short, or a crash report that ends the process.
        while (m_readers[next].load() != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        fill(m_slots[next]);
        m_published.store(next);
    }

private:
    // Counts a reader on the published slot; -1 before the first renewal. A renewal that
    // publishes between the two loads sends the reader round again, so a slot counted here is
    // whole and no renewal is filling it.
    int pin() const
    {
        for (;;) {
            const int current = m_published.load();
            if (current < 0)
                return -1;
            m_readers[current].fetch_add(1);
            if (m_published.load() == current)
                return current;
            m_readers[current].fetch_sub(1);
        }
    }

    std::mutex m_lock;
    std::atomic<int> m_published{-1};
    mutable std::atomic<int> m_readers[2]{};
    T m_slots[2]{};
};

} // namespace kvo::os::platform
