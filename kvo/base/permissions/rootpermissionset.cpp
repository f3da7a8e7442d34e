// kvo/base/permissions/rootpermissionset.cpp
#include "kvo/base/permissions/rootpermissionset.h"

#include "kvo/base/uid.h"

namespace kvo::base {

// The pending batch must exist from the start, because the queue methods use it without a null
// test.
RootPermissionSet::RootPermissionSet() : CompositePermissionSet(L"Root", Or, true), m_pending(new Events) {}

RootPermissionSet::~RootPermissionSet()
{
    // The members' owner pointers must not reach this root's overrides once it is half gone.
    removeAllPermissionSets();
}

uint32_t RootPermissionSet::getUid() const
{
    return Uid::RootPermissionSet;
}

bool RootPermissionSet::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::RootPermissionSet || CompositePermissionSet::isSubclassOf(uid);
}

std::wstring RootPermissionSet::getClassName() const
{
    return L"RootPermissionSet";
}

// Creates the sender on first request. That request also turns on queueing for the group: changes
// made before it leave no event behind.
RootPermissionSet::Sender& RootPermissionSet::getEventSender(uint16_t groupId)
{
    kvo::AutoPointer<Sender>& sender = m_groupSenders[groupId];
    if (!sender)
        sender.reset(new Sender);
    return *sender;
}

RootPermissionSet::Sender& RootPermissionSet::getEventSender(const kvo::Permission& permission)
{
    kvo::AutoPointer<Sender>& sender = m_permissionSenders[permission.getKey()];
    if (!sender)
        sender.reset(new Sender);
    return *sender;
}

bool RootPermissionSet::isDelivering() const
{
    kvo::os::MutexLock guard(m_eventLock);
    return m_delivering;
}

void RootPermissionSet::queueGroupEvent(uint16_t groupId)
{
    if (m_groupSenders.count(groupId) == 0)
        return;
    kvo::os::MutexLock guard(m_eventLock);
    // Indexing makes an empty slot for a new group, so several changes in one batch still give one
    // event.
    SmartItem<PermissionEvent>& event = m_pending->groups[groupId];
    if (!event)
        event = SmartItem<PermissionEvent>(new PermissionEvent(groupId, getIid(), getIid()));
}

void RootPermissionSet::queuePermissionEvent(const kvo::Permission& permission, bool granted)
{
    if (m_permissionSenders.count(permission.getKey()) == 0)
        return;
    kvo::os::MutexLock guard(m_eventLock);
    SmartItem<PermissionEvent>& event = m_pending->permissions[permission.getKey()];
    if (event)
        return;   // the first change of an update is the one reported
    // The event derives Granted or Revoked from the flag of the permission it is given. Setting it
    // on a clone allows a Revoked event for a permission that is itself still active.
    kvo::AutoPointer<kvo::Permission> state = permission.clone();
    state->setActive(granted);
    event = SmartItem<PermissionEvent>(new PermissionEvent(*state, getIid(), getIid()));
}

void RootPermissionSet::onGroupChanged(PermissionGroup& group, bool active)
{
    queueGroupEvent(group.getGroupId());
    // For a group used by one set only, the group event queued above is all that is reported here.
    if (!group.isShared())
        return;
    // The group's permissions themselves did not change; what the root grants did. Each event
    // says so from the entry's new flag, not from the permission's unchanged one.
    for (const auto& entry : group.getPermissions())
        if (entry.second->isActive()) {
            queuePermissionEvent(*entry.second, active);
            queueGroupEvent(group.getGroupId());
        }
}

void RootPermissionSet::onPermissionChanged(PermissionGroup& group, kvo::Permission& permission)
{
    if (m_groupSenders.empty() && m_permissionSenders.empty())
        return;
    queuePermissionEvent(permission, permission.isActive());
    queueGroupEvent(group.getGroupId());
}

// Sends permission events first, then group events, each in ascending key order. If a send throws,
// the rest of the batch is not sent.
void RootPermissionSet::deliver(const Events& batch)
{
    for (const auto& entry : batch.permissions) {
        const auto sender = m_permissionSenders.find(entry.first);
        if (sender != m_permissionSenders.end())
            sender->second->send(*entry.second);
    }
    for (const auto& entry : batch.groups) {
        const auto sender = m_groupSenders.find(entry.first);
        if (sender != m_groupSenders.end())
            sender->second->send(*entry.second);
    }
}

// Batch and flag are cleared under one lock, so no other thread sees the delivering state without
// its batch.
void RootPermissionSet::endDelivery()
{
    kvo::os::MutexLock guard(m_eventLock);
    m_inDelivery.reset();
    m_delivering = false;
}

void RootPermissionSet::endUpdate(bool ok)
{
    // The base class finishes first, so listeners are called after its part of the update.
    CompositePermissionSet::endUpdate(ok);
    // Listeners may change permissions while being called. Those events land in the new pending
    // batch, and the next round sends them.
    for (;;) {
        {
            kvo::os::MutexLock guard(m_eventLock);
            // An update ended from within a listener returns here, leaving its events to the loop
            // already running, so deliveries don't nest.
            if (m_delivering || m_pending->isEmpty())
                return;
            m_delivering = true;
            // The batch is taken out under the lock but sent without it, since a listener that
            // queues events needs the same lock. Releasing leaves the pending pointer null, so a
            // new batch must follow at once.
            m_inDelivery.reset(m_pending.release());
            m_pending.reset(new Events);
        }
        // After a failed update the batch is dropped unsent.
        if (ok) {
            try {
                deliver(*m_inDelivery);
            } catch (...) {
                // Later updates must still deliver: leave the delivering state, then go on.
                endDelivery();
                throw;
            }
        }
        endDelivery();
    }
}

} // namespace kvo::base
