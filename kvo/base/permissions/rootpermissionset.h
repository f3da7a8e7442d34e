// kvo/base/permissions/rootpermissionset.h
#pragma once

#include <cstdint>
#include <map>

#include "kvo/autopointer.h"
#include "kvo/base/events/eventsender.h"
#include "kvo/base/permissions/compositepermissionset.h"
#include "kvo/base/permissions/permissionevent.h"
#include "kvo/os/mutex.h"

namespace kvo::base {

// The process-wide root of the permission sets ("Root", Or, active): it answers whether a
// permission is granted and, after every update, tells the listeners of a permission or of a
// group what changed.
class RootPermissionSet : public CompositePermissionSet
{
public:
    using Sender = PublicEventSender<PermissionEvent>;

    RootPermissionSet();
    ~RootPermissionSet() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // The senders for a group id and for one permission, made on first request and kept as
    // long as the root.
    Sender& getEventSender(uint16_t groupId);
    Sender& getEventSender(const kvo::Permission& permission);

    // Delivers the events raised since the last delivery (drops them when ok is false).
    void endUpdate(bool ok) override;
    void onGroupChanged(PermissionGroup& group, bool active) override;
    void onPermissionChanged(PermissionGroup& group, kvo::Permission& permission) override;

    // True while a batch of events is being delivered.
    bool isDelivering() const;

private:
    struct Events
    {
        std::map<uint16_t, SmartItem<PermissionEvent>> groups;
        std::map<uint64_t, SmartItem<PermissionEvent>> permissions;
        bool isEmpty() const { return groups.empty() && permissions.empty(); }
    };

    void queueGroupEvent(uint16_t groupId);
    // The event carries `granted` as the permission's flag.
    void queuePermissionEvent(const kvo::Permission& permission, bool granted);
    void deliver(const Events& batch);
    void endDelivery();

    std::map<uint16_t, kvo::AutoPointer<Sender>> m_groupSenders;
    std::map<uint64_t, kvo::AutoPointer<Sender>> m_permissionSenders;
    kvo::AutoPointer<Events> m_pending;
    kvo::AutoPointer<Events> m_inDelivery;
    bool m_delivering = false;
    mutable kvo::os::Mutex m_eventLock;
};

} // namespace kvo::base
