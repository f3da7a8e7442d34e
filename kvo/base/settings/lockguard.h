// kvo/base/settings/lockguard.h
#pragma once

#include "kvo/autopointer.h"
#include "kvo/base/settings/deferrednotificationlist.h"
#include "kvo/identifiable.h"

namespace kvo::base {

class Lockable;
class ReadWriteLock;

// Holds a read of a lockable object for its scope; waits while another thread writes.
class ReadLockGuard : public NonCopyable, public NonAssignable
{
public:
    explicit ReadLockGuard(const Lockable& lockable);
    explicit ReadLockGuard(const Lockable* lockable);
    ~ReadLockGuard();

    // 1 a shared read, 2 the calling thread writes the object and the read is a nested write.
    int getMode() const { return m_mode; }

private:
    ReadWriteLock* m_lock;
    int m_mode;
};

// Holds the write of a lockable object for its scope. The outermost guard of a write owns the
// list of held-back notifications and delivers it after the unlock: in end(), which lets a
// failing delivery go on, or else in the destructor, which logs it (a destructor never throws).
class WriteLockGuard : public NonCopyable, public NonAssignable
{
public:
    explicit WriteLockGuard(Lockable& lockable);
    explicit WriteLockGuard(Lockable* lockable);
    ~WriteLockGuard();

    // Unlocks, then delivers the held-back notifications of an outermost guard. Once only.
    void end();

    bool ownsList() const { return !m_list.isNull(); }

private:
    // Unlocks and hands out the owned list (null when the guard owns none).
    DeferredNotificationList* release();

    Lockable* m_lockable;
    kvo::AutoPointer<DeferredNotificationList> m_list;
    bool m_ended = false;
};

} // namespace kvo::base
