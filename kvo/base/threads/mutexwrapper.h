// kvo/base/threads/mutexwrapper.h
#pragma once

namespace kvo::base {

// The lock of a body whose critical section belongs to another object (its weak link).
template <typename M>
class MutexWrapper
{
public:
    MutexWrapper() = default;
    MutexWrapper(const MutexWrapper&) = delete;
    MutexWrapper& operator=(const MutexWrapper&) = delete;

    void setMutex(M* mutex) { m_mutex = mutex; }
    M* getMutex() const { return m_mutex; }

    void lock() { m_mutex->lock(); }
    bool tryLock() { return m_mutex->tryLock(); }
    void unlock() { m_mutex->unlock(); }

private:
    M* m_mutex = nullptr;
};

} // namespace kvo::base
