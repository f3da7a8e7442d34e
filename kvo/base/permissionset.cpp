/*
 * Keeps a named set of permissions, mapped by getKey(), together with an active flag; m_lock
 * guards both. Questions are answered from the map and the flag under that lock. A real change of
 * the flag is passed on to the owner, while adding a permission tells the owner nothing.
 * Permissions go in and out as clones.
 */
#include "kvo/base/permissionset.h"

#include "kvo/base/compositepermissionset.h"
#include "kvo/base/uid.h"

namespace kvo::base {

PermissionSet::PermissionSet(const std::wstring& name, bool active)
    : m_name(name), m_active(active)
{
}

PermissionSet::~PermissionSet() = default;

uint32_t PermissionSet::getUid() const
{
    return Uid::PermissionSet;
}

bool PermissionSet::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::PermissionSet;
}

std::wstring PermissionSet::getClassName() const
{
    return L"PermissionSet";
}

bool PermissionSet::isActive() const
{
    Guard guard(m_lock);
    return m_active;
}

void PermissionSet::setActive(bool active)
{
    {
        // The inner block ends the lock before the owner is called, so the owner can read this set
        // back through isActive or copyPermissions, which take m_lock themselves.
        Guard guard(m_lock);
        if (m_active == active)
            return;
        m_active = active;
    }
    if (m_owner)
        m_owner->onMemberChanged();
}

bool PermissionSet::isEmpty() const
{
    Guard guard(m_lock);
    return m_permissions.empty();
}

bool PermissionSet::containsPermission(const kvo::Permission& permission) const
{
    Guard guard(m_lock);
    if (!m_active)
        return false;
    // The key only finds the candidate; an entry that compares unequal to the argument counts as
    // not held.
    const auto found = m_permissions.find(permission.getKey());
    return found != m_permissions.end() && *found->second == permission;
}

SmartItem<PermissionSet> PermissionSet::findPermissionSet(const std::wstring& name)
{
    return name == m_name ? SmartItem<PermissionSet>(this) : SmartItem<PermissionSet>();
}

PermissionSet::Permissions PermissionSet::copyPermissions() const
{
    Guard guard(m_lock);
    Permissions copy;
    for (const auto& entry : m_permissions)
        copy.emplace(entry.first, entry.second->clone());
    return copy;
}

uint32_t MutablePermissionSet::getUid() const
{
    return Uid::MutablePermissionSet;
}

bool MutablePermissionSet::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::MutablePermissionSet || PermissionSet::isSubclassOf(uid);
}

std::wstring MutablePermissionSet::getClassName() const
{
    return L"MutablePermissionSet";
}

void MutablePermissionSet::addPermission(const kvo::Permission& permission)
{
    Guard guard(m_lock);
    // Looked up first, so no clone is made for a key that emplace would refuse.
    if (m_permissions.count(permission.getKey()) == 0)
        m_permissions.emplace(permission.getKey(), permission.clone());
}

} // namespace kvo::base
