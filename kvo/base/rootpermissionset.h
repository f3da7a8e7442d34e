// kvo/base/rootpermissionset.h
#pragma once

#include <cstdint>
#include <map>

#include "kvo/autopointer.h"
#include "kvo/base/compositepermissionset.h"
#include "kvo/base/eventsender.h"
#include "kvo/base/permissionevent.h"

namespace kvo::base {

// The process-wide root of the permission sets ("Root", OR, active): it answers whether a
// permission is granted and tells listeners when permissions change.
class RootPermissionSet : public CompositePermissionSet
{
public:
    using Sender = PublicEventSender<PermissionEvent>;

    RootPermissionSet();

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // The senders for a group id and for one permission, made on first request and kept as
    // long as the root.
    Sender& getEventSender(uint16_t groupId);
    Sender& getEventSender(const kvo::Permission& permission);

protected:
    // Sends the permission events in key order, then one event per changed group.
    void onPermissionsChanged(const Permissions& changed) override;

private:
    std::map<uint16_t, kvo::AutoPointer<Sender>> m_groupSenders;
    std::map<uint64_t, kvo::AutoPointer<Sender>> m_permissionSenders;
};

} // namespace kvo::base
