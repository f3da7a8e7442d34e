// kvo/base/settings/lockable.h
#pragma once

#include "kvo/base/settings/readwritelock.h"
#include "kvo/identifiable.h"

namespace kvo::base {

class DeferredNotificationList;

// An object guarded by its own reader/writer lock. Public operations of derived classes take the
// lock through ReadLockGuard or WriteLockGuard and call an implementation ending in _L or _W.
class Lockable : public kvo::NonAssignable
{
public:
    Lockable() = default;
    // A copy gets a fresh lock and no pending list.
    Lockable(const Lockable&) {}
    virtual ~Lockable() = default;

    virtual ReadWriteLock* getLock() { return &m_lock; }
    virtual const ReadWriteLock* getLock() const { return &m_lock; }

    // The list of the write (guard, transaction, deep copy or initialisation) in progress, or null.
    DeferredNotificationList* getDeferredNotifications() const { return m_deferredNotifications; }
    void setDeferredNotifications(DeferredNotificationList* list) { m_deferredNotifications = list; }
    void clearDeferredNotifications() { m_deferredNotifications = nullptr; }

    // True when the calling thread writes this object.
    bool isWrittenByCurrentThread() const { return getLock()->isWrittenByCurrentThread(); }

private:
    mutable ReadWriteLock m_lock;
    DeferredNotificationList* m_deferredNotifications = nullptr;
};

// A lockable object with the flag that switches value checks and change notifications on.
class Modifiable : public Lockable
{
public:
    Modifiable() = default;
    Modifiable(const Modifiable& other) : Lockable(other), m_active(other.m_active) {}

    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

private:
    bool m_active = false;
};

// The base of classes that take the lock of other lockable objects.
class LockableFriend
{
public:
    virtual ~LockableFriend() = default;
};

} // namespace kvo::base
