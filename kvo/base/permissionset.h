// kvo/base/permissionset.h
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "kvo/autopointer.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/smartweakbody.h"
#include "kvo/identifiable.h"
#include "kvo/iid.h"
#include "kvo/permission.h"

namespace kvo::base {

class CompositePermissionSet;

// A named set of permissions that can be switched active or inactive.
class PermissionSet : public SmartWeakBody, public kvo::Identifiable, public kvo::NonCopyable, public kvo::NonAssignable
{
public:
    PermissionSet(const std::wstring& name, bool active);
    ~PermissionSet() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    const std::wstring& getName() const { return m_name; }
    const kvo::Iid& getIid() const { return m_iid; }
    bool isActive() const;
    // Switches the set and lets its owner recompute.
    virtual void setActive(bool active);

    // True when the set holds no permission.
    bool isEmpty() const;
    // True when the set is active and holds the permission active, and the permission is active.
    bool containsPermission(const kvo::Permission& permission) const;
    // This set when the name matches exactly, else empty.
    virtual SmartItem<PermissionSet> findPermissionSet(const std::wstring& name);
    // Recomputes the set from its members, recursively; a plain set has none.
    virtual void compose() {}

    CompositePermissionSet* getOwner() const { return m_owner; }
    void setOwner(CompositePermissionSet* owner) { m_owner = owner; }

    // Ordered by permission key; each a private copy.
    using Permissions = std::map<uint64_t, kvo::AutoPointer<kvo::Permission>>;

    // A copy of the permissions with their flags, taken under the set's lock.
    Permissions copyPermissions() const;

protected:
    Permissions m_permissions;

private:
    std::wstring m_name;
    bool m_active;
    kvo::Iid m_iid;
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

    // Adds a copy, keeping its active flag; a permission already held stays as it is.
    void addPermission(const kvo::Permission& permission);
};

} // namespace kvo::base
