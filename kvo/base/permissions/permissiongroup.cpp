// kvo/base/permissions/permissiongroup.cpp
#include "kvo/base/permissions/permissiongroup.h"

#include "kvo/base/storage/writer.h"
#include "kvo/base/uid.h"
#include "kvo/stringconverter.h"

namespace kvo::base {

PermissionGroup::PermissionGroup(uint16_t groupId) : m_groupId(groupId) {}

// Cloning each permission lets the copy be switched without touching the sets that use the source.
// The share count starts at 0, so whoever puts the copy in a set must call addShare.
PermissionGroup::PermissionGroup(const PermissionGroup& other)
    : SmartBody(), kvo::Identifiable(other), m_groupId(other.m_groupId)
{
    for (const auto& entry : other.m_permissions)
        m_permissions.emplace(entry.first, entry.second->clone());
}

uint32_t PermissionGroup::getUid() const
{
    return Uid::PermissionGroup;
}

bool PermissionGroup::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::PermissionGroup;
}

std::wstring PermissionGroup::getClassName() const
{
    return L"PermissionGroup";
}

// The count stops at 0 and only tells how many set entries use the group; reaching 0 deletes
// nothing, as lifetime belongs to the smart references.
void PermissionGroup::releaseShare()
{
    if (m_shareCount > 0)
        --m_shareCount;
}

// This overwrites the single flags, so the earlier mix of active and inactive can't be restored
// afterwards.
void PermissionGroup::setAllActive(bool active)
{
    for (auto& entry : m_permissions)
        entry.second->setActive(active);
}

kvo::Permission* PermissionGroup::find(const kvo::Permission& permission) const
{
    const auto found = m_permissions.find(permission.getKey());
    return found == m_permissions.end() ? nullptr : found->second.get();
}

bool PermissionGroup::contains(const kvo::Permission& permission) const
{
    const kvo::Permission* stored = find(permission);
    return stored && *stored == permission;
}

bool PermissionGroup::has(const kvo::Permission& permission) const
{
    return find(permission) != nullptr;
}

// A held permission keeps its own flag: adding an active one over an inactive one returns the
// inactive one unchanged.
kvo::Permission& PermissionGroup::add(const kvo::Permission& permission)
{
    if (kvo::Permission* stored = find(permission))
        return *stored;
    kvo::AutoPointer<kvo::Permission> copy = permission.clone();
    // The reference is taken before the move empties the pointer; it stays valid because the map
    // then owns the same object.
    kvo::Permission& added = *copy;
    m_permissions.emplace(permission.getKey(), std::move(copy));
    return added;
}

void PermissionGroup::unionWith(const PermissionGroup& other, bool a, bool b)
{
    for (const auto& entry : other.m_permissions) {
        const kvo::Permission& theirs = *entry.second;
        if (kvo::Permission* mine = find(theirs)) {
            // Each side counts only with its own switch: with a true, b false, mine inactive and
            // theirs active, the result is inactive.
            const bool active = (a && mine->isActive()) || (b && theirs.isActive());
            if (mine->isActive() != active)
                mine->setActive(active);
        } else {
            m_permissions.emplace(entry.first, theirs.clone());
        }
    }
}

// Walks both maps in step, which works because both are in ascending key order. With keys 1 and 3
// here and 2 and 3 in the other, 1 and 2 go to the exclusions and 3 stays.
void PermissionGroup::intersectWith(const PermissionGroup& other, PermissionGroup* exclusions, bool a, bool b)
{
    auto mine = m_permissions.begin();
    auto theirs = other.m_permissions.begin();
    while (mine != m_permissions.end()) {
        if (theirs == other.m_permissions.end() || mine->first < theirs->first) {
            // The permission is moved, not cloned, since its entry is erased next. One already
            // excluded under that key is kept and this one is dropped.
            if (exclusions && !exclusions->has(*mine->second))
                exclusions->m_permissions.emplace(mine->first, std::move(mine->second));
            // Erasing invalidates the iterator, so the walk goes on from the one that erase
            // returns.
            mine = m_permissions.erase(mine);
        } else if (mine->first == theirs->first) {
            kvo::Permission& q = *mine->second;
            const bool active = a && q.isActive() && b && theirs->second->isActive();
            if (q.isActive() != active)
                q.setActive(active);
            ++mine;
            ++theirs;
        } else {
            // The other group is const and stays whole, so its permission is cloned into the
            // exclusions.
            if (exclusions)
                exclusions->add(*theirs->second);
            ++theirs;
        }
    }
    // The loop above ends once this group is used up, so what is left in the other is held by one
    // side only. If this group was empty from the start, that is everything the other holds.
    if (exclusions)
        for (; theirs != other.m_permissions.end(); ++theirs)
            exclusions->add(*theirs->second);
}

void PermissionGroup::dump(Writer& writer) const
{
    writer << "PermissionGroup" << ", group = " << StringConverter::uintToWString(m_groupId)
           << ", shareCount = " << StringConverter::intToWString(m_shareCount)
           << ", address = " << StringConverter::pointerToHexWString(this);
    if (m_permissions.empty()) {
        writer << "  [**Empty**]";
        return;
    }
    writer << "\r\n" << "  Permissions:";
    for (const auto& entry : m_permissions)
        writer << "\r\n" << "  - " << entry.second->toWString();
}

} // namespace kvo::base
