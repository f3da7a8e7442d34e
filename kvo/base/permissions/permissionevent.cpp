/*
 * Builds the events that report one permission's grant or loss, or a change somewhere in a group.
 * The constructor chosen fixes the kind; the one taking a permission reads its flag at that moment
 * and stores a clone, so later switches of the live permission don't alter the event. Copies,
 * including those from createClone, clone it again.
 */
#include "kvo/base/permissions/permissionevent.h"

#include "kvo/base/uid.h"

namespace kvo::base {

PermissionEvent::PermissionEvent(uint16_t groupId, const kvo::Iid& sender, const kvo::Iid& originator)
    : Notification(sender, originator), m_kind(GroupChanged), m_groupId(groupId)
{
}

// The group id stays 0 here, so ask the permission for its group.
PermissionEvent::PermissionEvent(const kvo::Permission& permission, const kvo::Iid& sender,
                                 const kvo::Iid& originator)
    : Notification(sender, originator), m_kind(permission.isActive() ? Granted : Revoked), m_groupId(0),
      m_permission(permission.clone())
{
}

// A group event holds no permission, hence the null test before cloning.
PermissionEvent::PermissionEvent(const PermissionEvent& other)
    : Notification(other), m_kind(other.m_kind), m_groupId(other.m_groupId),
      m_permission(other.m_permission ? other.m_permission->clone() : kvo::AutoPointer<kvo::Permission>())
{
}

uint32_t PermissionEvent::getUid() const
{
    return Uid::PermissionEvent;
}

bool PermissionEvent::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::PermissionEvent || Notification::isSubclassOf(uid);
}

std::wstring PermissionEvent::getClassName() const
{
    return L"PermissionEvent";
}

PermissionEvent* PermissionEvent::createClone() const
{
    return new PermissionEvent(*this);
}

} // namespace kvo::base
