// kvo/base/compositepermissionset.h
#pragma once

#include <vector>

#include "kvo/base/permissionset.h"

namespace kvo::base {

// A set whose permissions are those of its active members combined with AND or OR.
class CompositePermissionSet : public PermissionSet
{
public:
    enum LogicalOperator { And = 1, Or = 2 };

    CompositePermissionSet(const std::wstring& name, int logicalOperator, bool active);
    // Detaches the members without recomputing.
    ~CompositePermissionSet() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    int getLogicalOperator() const { return m_logicalOperator; }

    // Keeps a reference (a dead set counts as none) and becomes the set's owner when it had
    // none. Nothing is recomputed.
    void addPermissionSet(PermissionSet* set);
    // Detaches every member and recomputes.
    void removeAllPermissionSets();
    // This set by its exact name, else the first member set found below it.
    SmartItem<PermissionSet> findPermissionSet(const std::wstring& name) override;
    // Composes every member, then recomputes the permissions from the active members and
    // reports what changed.
    void compose() override;
    // A member was switched: recomputes, and lets the owner recompute when something changed.
    void onMemberChanged();

protected:
    // The permissions whose state changed, each with its new flag (a removed one inactive).
    virtual void onPermissionsChanged(const Permissions& changed);

private:
    Permissions combineMembers() const;
    // True when a permission changed.
    bool recompute();
    void detachMembers();

    int m_logicalOperator;
    std::vector<SmartItem<PermissionSet>> m_members;
};

} // namespace kvo::base
