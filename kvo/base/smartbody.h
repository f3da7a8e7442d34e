// kvo/base/smartbody.h
#pragma once

#include <cstdint>

#include "kvo/os/mutex.h"

namespace kvo::base {

// The root of reference-counted bodies. The caller whose release() returns true deletes the body.
class SmartBodyBase
{
public:
    virtual ~SmartBodyBase() = default;

    // True when this call released the last reference.
    virtual bool release() = 0;
    virtual void addRef() = 0;
    virtual void lock() = 0;
    virtual bool tryLock() = 0;
    virtual void unlock() = 0;
    // A copy of the body, or null when the body cannot be copied.
    virtual SmartBodyBase* cloneBody() const { return nullptr; }
    // Released by its last owner and being destroyed: smart pointers treat it as null.
    virtual bool isDead() const { return false; }

    [[noreturn]] static void throwFatalExceptionForOverflowOfReferenceCounter();
    [[noreturn]] static void throwFatalExceptionForUnderflowOfReferenceCounter();
};

// The counter of a body, guarded by the lock M: kvo::os::Mutex (a section of its own) or
// MutexWrapper<kvo::os::Mutex> (a section owned by someone else).
template <typename M>
class SmartBodyTmpl : public SmartBodyBase
{
public:
    static constexpr uint32_t MaximumCount = 0xFFFFFFFE;

    SmartBodyTmpl() = default;
    // A copied body starts uncounted with a lock of its own.
    SmartBodyTmpl(const SmartBodyTmpl&) : SmartBodyBase() {}
    SmartBodyTmpl& operator=(const SmartBodyTmpl&) { return *this; }

    bool release() override
    {
        Guard guard(m_lock);
        if (m_count == 0)
            throwFatalExceptionForUnderflowOfReferenceCounter();
        --m_count;
        return m_count == 0;
    }

    void addRef() override
    {
        Guard guard(m_lock);
        if (m_count >= MaximumCount)
            throwFatalExceptionForOverflowOfReferenceCounter();
        m_referenced = 1;
        ++m_count;
    }

    void lock() override { m_lock.lock(); }
    bool tryLock() override { return m_lock.tryLock(); }
    void unlock() override { m_lock.unlock(); }

    bool isDead() const override
    {
        Guard guard(m_lock);
        return m_referenced != 0 && m_count == 0;
    }

    uint32_t getCount() const
    {
        Guard guard(m_lock);
        return m_count;
    }
    bool wasReferenced() const
    {
        Guard guard(m_lock);
        return m_referenced != 0;
    }

protected:
    // Leaves the lock on every way out, also when a fatal error is thrown.
    struct Guard
    {
        explicit Guard(M& lock) : m_held(lock) { m_held.lock(); }
        ~Guard() { m_held.unlock(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        M& m_held;
    };

    mutable M m_lock;
    uint32_t m_count = 0;
    uint32_t m_referenced = 0;
};

// A body with a critical section of its own.
using SmartBody = SmartBodyTmpl<os::Mutex>;

} // namespace kvo::base
