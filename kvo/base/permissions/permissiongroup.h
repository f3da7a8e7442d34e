// kvo/base/permissions/permissiongroup.h
#pragma once

#include <cstdint>
#include <map>

#include "kvo/autopointer.h"
#include "kvo/base/smartbody.h"
#include "kvo/base/smartitem.h"
#include "kvo/identifiable.h"
#include "kvo/permission.h"

namespace kvo::base {

class Writer;

// The permissions of one group, shared by the permission sets that use it (copied before one of
// them changes it while others share it).
class PermissionGroup : public SmartBody, public kvo::Identifiable
{
public:
    // Ordered by permission key (group, then namespace and id); one permission per key.
    using Permissions = std::map<uint64_t, kvo::AutoPointer<kvo::Permission>>;

    explicit PermissionGroup(uint16_t groupId);
    // Clones every permission with its flag; the copy is not shared.
    PermissionGroup(const PermissionGroup& other);
    PermissionGroup& operator=(const PermissionGroup&) = delete;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    uint16_t getGroupId() const { return m_groupId; }
    int getShareCount() const { return m_shareCount; }
    bool isShared() const { return m_shareCount > 1; }
    void addShare() { ++m_shareCount; }
    void releaseShare();
    bool isEmpty() const { return m_permissions.empty(); }
    size_t getSize() const { return m_permissions.size(); }

    void setAllActive(bool active);
    // The stored permission that is the same permission, or null.
    kvo::Permission* find(const kvo::Permission& permission) const;
    // A stored permission matches it: held, and both active.
    bool contains(const kvo::Permission& permission) const;
    // The same permission is held, whatever the flags.
    bool has(const kvo::Permission& permission) const;
    // The stored permission; a clone (with its flag) is inserted when none is held.
    kvo::Permission& add(const kvo::Permission& permission);

    // Adds what only the other holds; a held permission becomes (a and active) or (b and the
    // other's active).
    void unionWith(const PermissionGroup& other, bool a, bool b);
    // Keeps only what both hold, active where a, b and both flags are; everything held by one
    // side only goes into the exclusions (when given).
    void intersectWith(const PermissionGroup& other, PermissionGroup* exclusions, bool a, bool b);

    void dump(Writer& writer) const;

    const Permissions& getPermissions() const { return m_permissions; }

private:
    uint16_t m_groupId;
    Permissions m_permissions;
    int m_shareCount = 0;
};

// Walks the permissions of a group in order; holds the group while it walks.
class PermissionGroupConstIterator
{
public:
    explicit PermissionGroupConstIterator(const SmartItem<PermissionGroup>& group)
        : m_group(group), m_position(group->getPermissions().begin()) {}

    bool isEnd() const { return m_position == m_group->getPermissions().end(); }
    const kvo::Permission& operator*() const { return *m_position->second; }
    const kvo::Permission* operator->() const { return m_position->second.get(); }
    PermissionGroupConstIterator& operator++()
    {
        ++m_position;
        return *this;
    }

private:
    SmartItem<PermissionGroup> m_group;
    PermissionGroup::Permissions::const_iterator m_position;
};

// The same, giving the permissions for change.
class PermissionGroupIterator
{
public:
    explicit PermissionGroupIterator(const SmartItem<PermissionGroup>& group)
        : m_group(group), m_position(group->getPermissions().begin()) {}

    bool isEnd() const { return m_position == m_group->getPermissions().end(); }
    kvo::Permission& operator*() const { return *m_position->second; }
    kvo::Permission* operator->() const { return m_position->second.get(); }
    PermissionGroupIterator& operator++()
    {
        ++m_position;
        return *this;
    }

private:
    SmartItem<PermissionGroup> m_group;
    PermissionGroup::Permissions::const_iterator m_position;
};

} // namespace kvo::base
