// kvo/os/platform/syncevent.cpp
#include "kvo/os/platform/syncevent.h"

#include <chrono>

namespace kvo::os {

namespace {

template <class Predicate>
bool waitFor(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
             uint32_t timeoutMs, Predicate predicate)
{
    if (timeoutMs == INFINITE_WAIT) {
        condition.wait(lock, predicate);
        return true;
    }
    return condition.wait_for(lock, std::chrono::milliseconds(timeoutMs), predicate);
}

} // namespace

ManualResetEvent::ManualResetEvent(bool signalled)
    : m_signalled(signalled)
{
}

void ManualResetEvent::set()
{
    // Notified under the lock: a waiter that wakes may destroy the event at once.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_signalled = true;
    m_condition.notify_all();
}

void ManualResetEvent::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_signalled = false;
}

bool ManualResetEvent::isSignalled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_signalled;
}

bool ManualResetEvent::wait(uint32_t timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return waitFor(m_condition, lock, timeoutMs, [this] { return m_signalled; });
}

Semaphore::Semaphore(uint32_t initialCount, uint32_t maximumCount)
    : m_count(initialCount)
    , m_maximumCount(maximumCount)
{
}

bool Semaphore::release(uint32_t count)
{
    // Notified under the lock: a waiter that wakes may destroy the semaphore at once.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (count > m_maximumCount - m_count)   // as ReleaseSemaphore: the count never passes the maximum
        return false;
    m_count += count;
    if (count == 1)
        m_condition.notify_one();
    else
        m_condition.notify_all();
    return true;
}

bool Semaphore::wait(uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!waitFor(m_condition, lock, timeoutMs, [this] { return m_count > 0; }))
        return false;
    --m_count;
    return true;
}

uint32_t Semaphore::getCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_count;
}

} // namespace kvo::os
