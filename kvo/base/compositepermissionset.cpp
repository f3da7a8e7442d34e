/*
 * Merges the permissions of several member sets into one result and reports what changed. Members
 * can be composites too, so sets form a tree in which onMemberChanged() passes a change up through
 * the owners. combineMembers() builds a fresh result from copies, and recompute() compares it with
 * m_permissions and swaps it in under m_lock. Adding a member doesn't update the result; that
 * takes a later compose() or onMemberChanged().
 */
#include "kvo/base/compositepermissionset.h"

#include "kvo/base/uid.h"

namespace kvo::base {

CompositePermissionSet::CompositePermissionSet(const std::wstring& name, int logicalOperator, bool active)
    : PermissionSet(name, active), m_logicalOperator(logicalOperator)
{
}

CompositePermissionSet::~CompositePermissionSet()
{
    // Members may outlive this set, so their owner pointers to it must be cleared.
    detachMembers();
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
    SmartItem<PermissionSet> member(set);
    if (!member)
        return;
    // A member that already has an owner keeps it, so a set shared by two composites belongs to
    // the first.
    if (!member->getOwner())
        member->setOwner(this);
    m_members.push_back(member);
}

void CompositePermissionSet::removeAllPermissionSets()
{
    detachMembers();
    compose();
}

void CompositePermissionSet::detachMembers()
{
    for (const SmartItem<PermissionSet>& member : m_members)
        if (member->getOwner() == this)
            member->setOwner(nullptr);
    m_members.clear();
}

// Checks its own name first, then searches the members depth-first in the order they were added;
// the first match wins.
SmartItem<PermissionSet> CompositePermissionSet::findPermissionSet(const std::wstring& name)
{
    if (name == getName())
        return SmartItem<PermissionSet>(this);
    for (const SmartItem<PermissionSet>& member : m_members) {
        SmartItem<PermissionSet> found = member->findPermissionSet(name);
        if (found)
            return found;
    }
    return {};
}

// Inactive members are skipped and don't empty an And result. Take A with read and write active,
// and B with read inactive: And leaves only read, inactive; otherwise both stay, active. The first
// active member always fills the empty result through the second branch.
CompositePermissionSet::Permissions CompositePermissionSet::combineMembers() const
{
    Permissions combined;
    bool first = true;
    for (const SmartItem<PermissionSet>& member : m_members) {
        if (!member->isActive())
            continue;
        Permissions permissions = member->copyPermissions();
        if (m_logicalOperator == And && !first) {
            // Only what both hold stays, active where both are.
            for (auto it = combined.begin(); it != combined.end();) {
                const auto other = permissions.find(it->first);
                if (other == permissions.end()) {
                    it = combined.erase(it);
                    continue;
                }
                it->second->setActive(it->second->isActive() && other->second->isActive());
                ++it;
            }
        } else {
            for (auto& entry : permissions) {
                const auto held = combined.find(entry.first);
                if (held == combined.end())
                    combined.emplace(entry.first, std::move(entry.second));
                else if (entry.second->isActive())
                    held->second->setActive(true);
            }
        }
        first = false;
    }
    return combined;
}

void CompositePermissionSet::compose()
{
    for (const SmartItem<PermissionSet>& member : m_members)
        member->compose();
    recompute();
}

void CompositePermissionSet::onMemberChanged()
{
    // A result that stayed the same stops the climb, so owners further up do no work.
    if (recompute())
        if (CompositePermissionSet* owner = getOwner())
            owner->onMemberChanged();
}

bool CompositePermissionSet::recompute()
{
    // The members are read before m_lock is taken, so their code doesn't run under this set's
    // lock.
    Permissions combined = combineMembers();
    Permissions changed;
    {
        Guard guard(m_lock);
        for (const auto& entry : combined) {
            const auto old = m_permissions.find(entry.first);
            if (old == m_permissions.end() || old->second->isActive() != entry.second->isActive())
                changed.emplace(entry.first, entry.second->clone());
        }
        for (const auto& entry : m_permissions) {
            // A permission that vanished is reported as an inactive copy, but only if it was
            // active before.
            if (combined.count(entry.first) == 0 && entry.second->isActive()) {
                kvo::AutoPointer<kvo::Permission> removed = entry.second->clone();
                removed->setActive(false);
                changed.emplace(entry.first, std::move(removed));
            }
        }
        // The old permissions end up in combined and are destroyed after the lock is released.
        m_permissions.swap(combined);
    }
    if (changed.empty())
        return false;
    onPermissionsChanged(changed);
    return true;
}

void CompositePermissionSet::onPermissionsChanged(const Permissions&)
{
}

} // namespace kvo::base
