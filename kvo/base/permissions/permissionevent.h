// kvo/base/permissions/permissionevent.h
#pragma once

#include <cstdint>

#include "kvo/autopointer.h"
#include "kvo/base/events/notification.h"
#include "kvo/permission.h"

namespace kvo::base {

// Tells that a permission was granted or revoked, or that something in a group changed.
class PermissionEvent : public Notification
{
public:
    enum Kind { Granted = 0, Revoked = 1, GroupChanged = 2 };

    PermissionEvent(uint16_t groupId, const kvo::Iid& sender, const kvo::Iid& originator);
    PermissionEvent(const kvo::Permission& permission, const kvo::Iid& sender, const kvo::Iid& originator);
    PermissionEvent(const PermissionEvent& other);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    PermissionEvent* createClone() const override;

    int getKind() const { return m_kind; }
    uint16_t getGroupId() const { return m_groupId; }
    // The changed permission; null for a group event.
    const kvo::Permission* getPermission() const { return m_permission.get(); }

private:
    int m_kind;
    uint16_t m_groupId;
    kvo::AutoPointer<kvo::Permission> m_permission;
};

} // namespace kvo::base
