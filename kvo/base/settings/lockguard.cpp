// kvo/base/settings/lockguard.cpp
#include "kvo/base/settings/lockguard.h"

#include <new>

#include "kvo/base/messages.h"
#include "kvo/base/settings/lockable.h"
#include "kvo/log.h"
#include "kvo/logitem.h"

namespace kvo::base {

// Turns the lock of a Lockable into scopes. A read guard keeps the mode it was granted so that it
// can undo exactly that; a write guard also hangs a notification list on the object when none is
// there yet. Writes nested inside find that list and add no second one. Both end() and the
// destructor go through release(), so delivery starts after this guard has given back its write.
ReadLockGuard::ReadLockGuard(const Lockable& lockable) : ReadLockGuard(&lockable) {}

ReadLockGuard::ReadLockGuard(const Lockable* lockable)
    // Reading a const object still changes the state of its lock.
    : m_lock(const_cast<ReadWriteLock*>(lockable->getLock())), m_mode(m_lock->lockRead())
{
}

ReadLockGuard::~ReadLockGuard()
{
    // A read granted inside this thread's own write raised the write depth, say from 1 to 2, so
    // only unlockWrite() brings it back to 1.
    if (m_mode == ReadWriteLock::SharedRead)
        m_lock->unlockRead();
    else
        m_lock->unlockWrite();
}

WriteLockGuard::WriteLockGuard(Lockable& lockable) : WriteLockGuard(&lockable) {}

WriteLockGuard::WriteLockGuard(Lockable* lockable) : m_lockable(lockable)
{
    m_lockable->getLock()->lockWrite();
    if (m_lockable->getDeferredNotifications())
        return;   // an outer write of this thread collects the notifications
    DeferredNotificationList* list = new (std::nothrow) DeferredNotificationList;
    if (!list) {
        // A constructor that throws gets no destructor call, so the lock is given back by hand.
        m_lockable->getLock()->unlockWrite();
        kvo::AutoPointerBase::throwFatalExceptionForInvalidAutoPointer();
    }
    m_list.reset(list);
    m_lockable->setDeferredNotifications(list);
}

DeferredNotificationList* WriteLockGuard::release()
{
    m_ended = true;
    // Detached while the lock is still held: after the unlock another thread's write could find
    // this list and take it for that of an outer guard.
    if (m_list)
        m_lockable->clearDeferredNotifications();
    m_lockable->getLock()->unlockWrite();
    return m_list.release();
}

void WriteLockGuard::end()
{
    if (m_ended)
        return;
    kvo::AutoPointer<DeferredNotificationList> list(release());
    if (list)
        list->deliver();
}

WriteLockGuard::~WriteLockGuard()
{
    if (m_ended)
        return;
    kvo::AutoPointer<DeferredNotificationList> list(release());
    if (!list)
        return;
    try {
        list->deliver();
    } catch (const kvo::LogItemBase& item) {
        kvo::Log::write(item);
    } catch (...) {
        kvo::LogItem item(kvo::LogText(msg::Unknown), KVO_HERE(FNC_deliver, CLS_WriteLockGuard),
                          kvo::LogType::Error, nullptr, kvo::LogImportance::Normal, std::wstring());
        kvo::Log::write(item);
    }
}

} // namespace kvo::base
