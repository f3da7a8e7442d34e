// kvo/base/permissions/compositepermissionset.cpp
#include "kvo/base/permissions/compositepermissionset.h"

#include "kvo/base/storage/writer.h"
#include "kvo/base/uid.h"

namespace kvo::base {

// Combines the permissions of member sets into one result, by intersection for And and by union
// otherwise. compose() builds the result from the members' groups; after that, a member reports
// single changes to its owner, which recomputes the permission concerned and passes a real change
// on to its own owner. Composites can therefore be nested, with changes climbing level by level.
// Adding a member does not update the result, so compose() has to follow.
CompositePermissionSet::CompositePermissionSet(const std::wstring& name, int logicalOperator, bool active)
    : PermissionSet(name, active), m_logicalOperator(logicalOperator)
{
}

CompositePermissionSet::~CompositePermissionSet()
{
    // Members are reference counted and may outlive this set, so their link back to it has to be
    // cut here.
    removeAllPermissionSets();
}

uint32_t CompositePermissionSet::getUid() const
{
    return Uid::CompositePermissionSet;
}

bool CompositePermissionSet::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::CompositePermissionSet || PermissionSet::isSubclassOf(uid);
}

std::wstring CompositePermissionSet::getClassName() const
{
    return L"CompositePermissionSet";
}

void CompositePermissionSet::addPermissionSet(PermissionSet* set)
{
    // The reference is taken before the null test; a null set is ignored.
    SmartItem<PermissionSet> member(set);
    if (!member)
        return;
    member->setOwner(this, nullptr);
    m_members.push_back(member);
}

void CompositePermissionSet::removeAllPermissionSets()
{
    std::vector<SmartItem<PermissionSet>> members;
    // The members are moved to a local list first. The set is thus already empty while they are
    // detached, and the list keeps them alive until the loop ends.
    members.swap(m_members);
    for (const SmartItem<PermissionSet>& member : members)
        member->setOwner(nullptr, this);
    decompose();
}

SmartItem<PermissionSet> CompositePermissionSet::findPermissionSet(const std::wstring& name)
{
    // The set's own name comes before those of its members, which are searched depth first in the
    // order they were added. With duplicate names, the first match wins.
    if (name == getName())
        return SmartItem<PermissionSet>(this);
    for (const SmartItem<PermissionSet>& member : m_members)
        if (SmartItem<PermissionSet> found = member->findPermissionSet(name))
            return found;
    return {};
}

SmartItem<PermissionSet> CompositePermissionSet::getExclusions() const
{
    return m_exclusions;
}

void CompositePermissionSet::compose()
{
    releaseAllGroups();
    m_exclusions.reset();
    setComposed(false);   // no incremental updates reach the owner while the result is rebuilt
    // Without members the set stays empty and is not marked as composed.
    if (m_members.empty())
        return;
    SmartItem<PermissionSet> exclusions(new MutablePermissionSet(getName(), true));
    bool first = true;
    for (const SmartItem<PermissionSet>& member : m_members) {
        // A member's groups are read just below, so a nested composite has to build its own result
        // first.
        member->compose();
        // The first member is always united, as intersecting with the still empty result would
        // leave nothing. For members {a, b} and {b, c}, And starts with {a, b} and ends with {b},
        // while Or gives {a, b, c}.
        if (m_logicalOperator == And && !first)
            intersectWith(*member, exclusions.get());
        else
            unionFrom(*member, true);
        first = false;
        // Exclusions of members add up under either operator.
        if (SmartItem<PermissionSet> memberExclusions = member->getExclusions())
            exclusions->unionFrom(*memberExclusions, true);
    }
    // An empty collection is dropped, so a null result from getExclusions means that there are no
    // exclusions.
    if (!exclusions->isEmpty())
        m_exclusions = exclusions;
    setComposed(true);
}

void CompositePermissionSet::decompose()
{
    releaseAllGroups();
    m_exclusions.reset();
    setComposed(false);
}

void CompositePermissionSet::beginUpdate()
{
    // Each call also raises the depth of all owners above, so every beginUpdate needs its
    // endUpdate, with the owner unchanged in between.
    ++m_updateDepth;
    if (CompositePermissionSet* owner = getOwnerPointer())
        owner->beginUpdate();
}

void CompositePermissionSet::endUpdate(bool ok)
{
    --m_updateDepth;
    if (CompositePermissionSet* owner = getOwnerPointer())
        owner->endUpdate(ok);
}

void CompositePermissionSet::onGroupChanged(PermissionGroup& group, bool active)
{
    // An inactive set tells its owner nothing.
    if (isActive())
        if (CompositePermissionSet* owner = getOwnerPointer())
            owner->onMemberGroupChanged(group, active);
}

void CompositePermissionSet::onPermissionChanged(PermissionGroup& group, kvo::Permission& permission)
{
    if (isActive())
        if (CompositePermissionSet* owner = getOwnerPointer())
            owner->onMemberPermissionChanged(group, permission);
}

void CompositePermissionSet::onMemberGroupChanged(PermissionGroup& memberGroup, bool active)
{
    GroupEntry* found = getEntry(memberGroup.getGroupId());
    // A group that the composed result lacks is ignored here; only composing brings in new groups.
    if (!found)
        return;
    GroupEntry& entry = *found;
    PermissionGroup& own = *entry.group;
    // The result can hold the member's very group object instead of one of its own. Its
    // permissions then need no recomputing, and only the entry's active flag has to follow.
    if (&own == &memberGroup) {
        if (entry.active != active) {
            entry.active = active;
            onGroupChanged(own, active);
        }
        return;
    }
    // Held while permissions are recomputed: a listener may recompose this set.
    SmartItem<PermissionGroup> keep(&own);
    for (const auto& permission : own.getPermissions())
        recomputePermission(memberGroup, own, *permission.second, active);
}

void CompositePermissionSet::onMemberPermissionChanged(PermissionGroup& memberGroup, kvo::Permission& permission)
{
    GroupEntry* found = getEntry(permission.getGroupId());
    if (!found)
        return;
    PermissionGroup& own = *found->group;
    if (&own == &memberGroup) {
        if (found->active)
            onPermissionChanged(own, permission);
        return;
    }
    // The member's permission is a different object from the one in this result, so the matching
    // one is looked up and recomputed.
    if (kvo::Permission* mine = own.find(permission))
        recomputePermission(memberGroup, own, *mine, permission.isActive());
}

void CompositePermissionSet::recomputePermission(PermissionGroup& memberGroup, PermissionGroup& ownGroup,
                                                 kvo::Permission& permission, bool newFlag)
{
    // A permission that already has the wanted state ends the matter, so no needless change climbs
    // to the owner.
    if (permission.isActive() == newFlag)
        return;
    const uint16_t groupId = permission.getGroupId();
    if (m_logicalOperator == And) {
        // Under And, switching on needs the consent of the other members, while switching off
        // needs no check because one refusal is enough.
        if (newFlag) {
            // The result's permission is still inactive here, so the other members are asked about
            // an active copy of it.
            kvo::AutoPointer<kvo::Permission> wanted = permission.clone();
            wanted->setActive(true);
            for (const SmartItem<PermissionSet>& member : m_members) {
                // The member that reported the change is skipped; its new state is already known
                // from the flag.
                if (member->getGroup(groupId) == &memberGroup)
                    continue;
                if (!member->containsPermission(*wanted))
                    return;
            }
        }
    } else if (m_logicalOperator == Or) {
        if (newFlag) {
            // Only a member that holds the permission active grants it.
            const kvo::Permission* held = memberGroup.find(permission);
            if (!held || !held->isActive())
                return;
        } else {
            // Under Or, a permission goes off only when no other member still grants it. If A and
            // B both grant p and A withdraws it, p stays on because of B; once B withdraws it too,
            // p goes off.
            for (const SmartItem<PermissionSet>& member : m_members) {
                PermissionGroup* group = member->getGroup(groupId);
                if (group && group != &memberGroup && group->has(permission) && member->containsPermission(permission))
                    return;
            }
        }
    } else {
        return;
    }
    // The flag is set before the owner is told, because the owner reads the new state from this
    // permission.
    permission.setActive(newFlag);
    onPermissionChanged(ownGroup, permission);
}

void CompositePermissionSet::dump(Writer& writer) const
{
    writer << "CompositePermissionSet" << ", logOp = " << (m_logicalOperator == And ? "And" : "Or") << "\r\n";
    PermissionSet::dump(writer);
    writer << "\r\n";
    if (m_exclusions) {
        writer << "* Exclusions:" << "\r\n";
        m_exclusions->dump(writer);
    } else {
        writer << "* No Exclusions";
    }
    writer << "\r\n";
    if (m_members.empty()) {
        writer << "* No Permission Sets";
        return;
    }
    writer << "* Permission Sets:";
    for (const SmartItem<PermissionSet>& member : m_members) {
        writer << "\r\n";
        // A nested composite writes its own exclusions and members here, so the output covers the
        // whole tree.
        member->dump(writer);
    }
}

} // namespace kvo::base
