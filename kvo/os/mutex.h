// kvo/os/mutex.h
#pragma once

#include <mutex>

namespace kvo::os {

// A critical section: a recursive mutex that the owning thread may enter again.
class Mutex
{
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock() { m_mutex.lock(); }
    bool tryLock() { return m_mutex.try_lock(); }
    void unlock() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

// Enters a critical section for the lifetime of the guard, and leaves it on every path out.
class MutexLock
{
public:
    explicit MutexLock(Mutex& mutex) : m_mutex(&mutex) { m_mutex->lock(); }
    explicit MutexLock(Mutex* mutex) : m_mutex(mutex) { m_mutex->lock(); }
    ~MutexLock() { m_mutex->unlock(); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    Mutex* m_mutex;
};

} // namespace kvo::os
