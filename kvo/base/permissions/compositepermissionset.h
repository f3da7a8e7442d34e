// kvo/base/permissions/compositepermissionset.h
#pragma once

#include <vector>

#include "kvo/base/permissions/permissionset.h"

namespace kvo::base {

// A set whose permissions combine its member sets with And or Or. Composing shares the members'
// groups; switching a member afterwards updates the result permission by permission.
class CompositePermissionSet : public PermissionSet
{
public:
    enum LogicalOperator { And = 1, Or = 2 };

    CompositePermissionSet(const std::wstring& name, int logicalOperator, bool active);
    ~CompositePermissionSet() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    int getLogicalOperator() const { return m_logicalOperator; }
    int getUpdateDepth() const { return m_updateDepth; }
    const std::vector<SmartItem<PermissionSet>>& getPermissionSets() const { return m_members; }

    // Appends the member and becomes its owner when it had none; nothing is recomposed.
    void addPermissionSet(PermissionSet* set);
    // Lets go of every member (and of the ownership of those it owns), then decomposes.
    void removeAllPermissionSets();

    SmartItem<PermissionSet> findPermissionSet(const std::wstring& name) override;
    void compose() override;
    void decompose() override;
    void dump(Writer& writer) const override;
    SmartItem<PermissionSet> getExclusions() const override;

    virtual void beginUpdate();
    virtual void endUpdate(bool ok);
    // A group or a permission of this composite changed: passed up to the owner.
    virtual void onGroupChanged(PermissionGroup& group, bool active);
    virtual void onPermissionChanged(PermissionGroup& group, kvo::Permission& permission);

    // Called by a member that was switched or changed.
    void onMemberGroupChanged(PermissionGroup& memberGroup, bool active);
    void onMemberPermissionChanged(PermissionGroup& memberGroup, kvo::Permission& permission);

private:
    void recomputePermission(PermissionGroup& memberGroup, PermissionGroup& ownGroup, kvo::Permission& permission,
                             bool newFlag);

    std::vector<SmartItem<PermissionSet>> m_members;
    SmartItem<PermissionSet> m_exclusions;
    int m_logicalOperator;
    int m_updateDepth = 0;
};

} // namespace kvo::base
