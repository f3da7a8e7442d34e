// kvo/base/permissions/permissionset.h
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "kvo/base/permissions/permissiongroup.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/smartweakbody.h"
#include "kvo/identifiable.h"
#include "kvo/iid.h"
#include "kvo/permission.h"

namespace kvo::base {

class CompositePermissionSet;
class Writer;

// A named set of permission groups that can be switched active or inactive.
class PermissionSet : public SmartWeakBody, public kvo::Identifiable, public kvo::NonCopyable, public kvo::NonAssignable
{
public:
    struct GroupEntry
    {
        bool active = true;
        SmartItem<PermissionGroup> group;
    };
    // By group id, ascending.
    using Groups = std::map<uint16_t, GroupEntry>;

    PermissionSet(const std::wstring& name, bool active);
    ~PermissionSet() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    const std::wstring& getName() const { return m_name; }
    const kvo::Iid& getIid() const { return m_iid; }
    bool isActive() const { return m_active; }
    bool isComposed() const { return m_composed; }

    // Switches the set; a composed member tells its owner, which updates incrementally.
    virtual void setActive(bool active);
    // This set when the name matches exactly, else empty.
    virtual SmartItem<PermissionSet> findPermissionSet(const std::wstring& name);
    virtual void compose();
    virtual void decompose();
    virtual void dump(Writer& writer) const;
    // The permissions dropped by composing; empty for a plain set.
    virtual SmartItem<PermissionSet> getExclusions() const;

    // True when every group is empty (also without groups).
    bool isEmpty() const;
    // The set is active, its entry for the permission's group is active and the group contains it.
    bool containsPermission(const kvo::Permission& permission) const;
    PermissionGroup* getGroup(uint16_t groupId) const;
    const Groups& getGroups() const { return m_groups; }

    SmartItem<CompositePermissionSet> getOwner() const;
    CompositePermissionSet* getOwnerPointer() const { return m_owner; }
    // Replaces the owner only when it is the expected one; true when it was replaced.
    bool setOwner(CompositePermissionSet* owner, CompositePermissionSet* expected);

protected:
    // Composites combine their members' and exclusions' groups.
    friend class CompositePermissionSet;

    GroupEntry* getEntry(uint16_t groupId);
    void addGroup(PermissionGroup* group, bool active);
    // The entry's group, copied first when other sets share it.
    PermissionGroup& getGroupForWrite(GroupEntry& entry);
    void releaseAllGroups();
    void mergeGroup(PermissionGroup& group, bool share, bool active);
    void unionFrom(const PermissionSet& other, bool share);
    void intersectWith(const PermissionSet& other, PermissionSet* exclusions);
    void setComposed(bool composed) { m_composed = composed; }

private:
    kvo::Iid m_iid;
    Groups m_groups;
    std::wstring m_name;
    bool m_active;
    bool m_composed = false;
    CompositePermissionSet* m_owner = nullptr;
};

// The set that code fills with permissions before it is composed.
class MutablePermissionSet : public PermissionSet
{
public:
    MutablePermissionSet(const std::wstring& name, bool active) : PermissionSet(name, active) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Adds a copy with its flag to the permission's group; a permission already held stays.
    void addPermission(const kvo::Permission& permission);
};

// "Default LogItem Permission Set": the views of diagnostic, error, failure, info, internal
// error and warning log items.
SmartItem<MutablePermissionSet> createDefaultLogItemPermissionSet();

} // namespace kvo::base
