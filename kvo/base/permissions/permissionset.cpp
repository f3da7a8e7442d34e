// kvo/base/permissions/permissionset.cpp
#include "kvo/base/permissions/permissionset.h"

#include "kvo/base/permissions/basepermissions.h"
#include "kvo/base/permissions/compositepermissionset.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/uid.h"
#include "kvo/stringconverter.h"

namespace kvo::base {

PermissionSet::PermissionSet(const std::wstring& name, bool active) : m_name(name), m_active(active) {}

// Without giving the shares back, groups still used by other sets would go on counting as shared
// and be copied needlessly before a write.
PermissionSet::~PermissionSet()
{
    releaseAllGroups();
}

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

void PermissionSet::setActive(bool active)
{
    if (m_active == active)
        return;
    // The flag changes even when there is no owner to tell. It is set before the notices, which
    // pass the new value on.
    m_active = active;
    if (!m_owner || !m_composed)
        return;
    // The owner is held for the update: a listener may drop the last other reference.
    SmartItem<CompositePermissionSet> owner(m_owner);
    owner->beginUpdate();
    // Both paths end the update that was begun; a failure is passed to endUpdate as false and the
    // exception goes on to the caller.
    try {
        for (const auto& entry : m_groups)
            owner->onMemberGroupChanged(*entry.second.group, m_active);
    } catch (...) {
        owner->endUpdate(false);
        throw;
    }
    owner->endUpdate(true);
}

SmartItem<PermissionSet> PermissionSet::findPermissionSet(const std::wstring& name)
{
    return name == m_name ? SmartItem<PermissionSet>(this) : SmartItem<PermissionSet>();
}

// A plain set has nothing to combine, so composing only sets the mark that lets setActive inform
// the owner.
void PermissionSet::compose()
{
    m_composed = true;
}

void PermissionSet::decompose()
{
    m_composed = false;
}

SmartItem<PermissionSet> PermissionSet::getExclusions() const
{
    return {};
}

// Flags play no part: a set whose permissions are all inactive is still not empty.
bool PermissionSet::isEmpty() const
{
    for (const auto& entry : m_groups)
        if (!entry.second.group->isEmpty())
            return false;
    return true;
}

bool PermissionSet::containsPermission(const kvo::Permission& permission) const
{
    if (!m_active)
        return false;
    const auto found = m_groups.find(permission.getGroupId());
    return found != m_groups.end() && found->second.active && found->second.group->contains(permission);
}

// The plain pointer doesn't keep the group alive, and the group may be in use by other sets too.
PermissionGroup* PermissionSet::getGroup(uint16_t groupId) const
{
    const auto found = m_groups.find(groupId);
    return found == m_groups.end() ? nullptr : found->second.group.get();
}

PermissionSet::GroupEntry* PermissionSet::getEntry(uint16_t groupId)
{
    const auto found = m_groups.find(groupId);
    return found == m_groups.end() ? nullptr : &found->second;
}

SmartItem<CompositePermissionSet> PermissionSet::getOwner() const
{
    return SmartItem<CompositePermissionSet>(m_owner);
}

// The expected owner guards against taking a set from another composite: passing null claims only
// a set without an owner, and a composite that passes itself lets go only of a set it still owns.
// The pointer holds no reference to the owner.
bool PermissionSet::setOwner(CompositePermissionSet* owner, CompositePermissionSet* expected)
{
    if (m_owner != expected)
        return false;
    m_owner = owner;
    return true;
}

// Replaces any group held under the same id, handing back its share first. Adding the same group
// again takes its count from 1 to 0 and back to 1, so it is not counted twice.
void PermissionSet::addGroup(PermissionGroup* group, bool active)
{
    GroupEntry& entry = m_groups[group->getGroupId()];
    if (entry.group)
        entry.group->releaseShare();
    entry.active = active;
    entry.group = SmartItem<PermissionGroup>(group);
    group->addShare();
}

// Copies on write: with two sets sharing a group, the old group's count falls from 2 to 1 and the
// copy's rises from 0 to 1. Fetch the group again after this call, because a pointer taken earlier
// may refer to the one left behind.
PermissionGroup& PermissionSet::getGroupForWrite(GroupEntry& entry)
{
    if (entry.group->isShared()) {
        SmartItem<PermissionGroup> copy(new PermissionGroup(*entry.group));
        // This must come before the next line, which makes the entry forget the old group.
        entry.group->releaseShare();
        entry.group = copy;
        copy->addShare();
        // An entry that was off becomes an active entry with every permission off. It grants as
        // little as before, but single permissions can now be switched on.
        if (!entry.active) {
            copy->setAllActive(false);
            entry.active = true;
        }
    }
    return *entry.group;
}

// The shares go back before the map is cleared, as clearing drops the references and may destroy
// the groups.
void PermissionSet::releaseAllGroups()
{
    for (auto& entry : m_groups)
        entry.second.group->releaseShare();
    m_groups.clear();
}

// Combines into a group already held under that id; otherwise it takes the group itself when
// sharing, or a private copy when not.
void PermissionSet::mergeGroup(PermissionGroup& group, bool share, bool active)
{
    const auto found = m_groups.find(group.getGroupId());
    if (found != m_groups.end()) {
        // Read before getGroupForWrite, which may switch the entry on.
        const bool entryActive = found->second.active;
        getGroupForWrite(found->second).unionWith(group, m_active && entryActive, active);
    } else if (share) {
        // A shared group's permissions can't be switched for this set alone, so the entry's flag
        // carries the state.
        addGroup(&group, active);
    } else {
        SmartItem<PermissionGroup> copy(new PermissionGroup(group));
        // A private copy can be changed, so the entry stays active and an inactive state is
        // written into each permission instead.
        addGroup(copy.get(), true);
        if (!active)
            copy->setAllActive(false);
    }
}

void PermissionSet::unionFrom(const PermissionSet& other, bool share)
{
    for (const auto& entry : other.m_groups)
        mergeGroup(*entry.second.group, share, other.m_active && entry.second.active);
    // Done after merging because mergeGroup reads this set's flag. Say this set is inactive with X
    // on, and the other active with X off: X becomes off. Switching first would count this side's
    // X and leave it on.
    if (other.m_active && !m_active)
        setActive(true);
}

void PermissionSet::intersectWith(const PermissionSet& other, PermissionSet* exclusions)
{
    // Nothing can be common with an empty set, so everything the other holds is excluded, as
    // copies. This set's flag and its empty groups stay as they are.
    if (isEmpty()) {
        if (exclusions)
            exclusions->unionFrom(other, false);
        return;
    }
    Groups result;
    auto mine = m_groups.begin();
    auto theirs = other.m_groups.begin();
    // Both maps ascend by group id and are walked together. With groups 1 and 2 here and 2 and 3
    // in the other, 1 and 3 are excluded and 2 goes into the result.
    while (mine != m_groups.end() || theirs != other.m_groups.end()) {
        if (theirs == other.m_groups.end() || (mine != m_groups.end() && mine->first < theirs->first)) {
            if (exclusions)
                exclusions->mergeGroup(*mine->second.group, false, mine->second.active);
            // This group won't reach the result, and dropping the old map later doesn't lower
            // share counts, so its share is given back here.
            mine->second.group->releaseShare();
            ++mine;
        } else if (mine == m_groups.end() || theirs->first < mine->first) {
            if (exclusions)
                exclusions->mergeGroup(*theirs->second.group, false, theirs->second.active);
            ++theirs;
        } else {
            GroupEntry& entry = mine->second;
            if (entry.group.get() == theirs->second.group.get()) {
                entry.active = other.m_active;
            } else {
                PermissionGroup* excluded = nullptr;
                if (exclusions) {
                    excluded = exclusions->getGroup(mine->first);
                    if (!excluded) {
                        SmartItem<PermissionGroup> made(new PermissionGroup(mine->first));
                        // The exclusions now hold the group, so the plain pointer outlives the
                        // local reference. The group may stay empty if nothing is excluded, which
                        // isEmpty allows for.
                        exclusions->addGroup(made.get(), true);
                        excluded = made.get();
                    }
                }
                const bool entryActive = entry.active;
                getGroupForWrite(entry).intersectWith(*theirs->second.group, excluded, entryActive,
                                                      theirs->second.active);
            }
            // The entry is copied without addShare because it takes over the share of the old
            // map's entry, which is dropped at the end.
            result.emplace(mine->first, entry);
            ++mine;
            ++theirs;
        }
    }
    // The two sets' own flags are combined here: only active with inactive needs a change, and an
    // inactive set is never switched on.
    if (m_active && !other.m_active)
        setActive(false);
    m_groups.swap(result);
}

void PermissionSet::dump(Writer& writer) const
{
    writer << "PermissionSet" << ", name = '" << m_name << "'"
           << ", isActive = " << StringConverter::boolToWString(m_active)
           << ", hasBeenComposed = " << StringConverter::boolToWString(m_composed)
           << ", hasOwner = " << StringConverter::boolToWString(m_owner != nullptr);
    for (const auto& entry : m_groups) {
        writer << "\r\n" << "- isActive = " << StringConverter::boolToWString(entry.second.active) << ", ";
        entry.second.group->dump(writer);
    }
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
    if (PermissionGroup* group = getGroup(permission.getGroupId())) {
        group->add(permission);
        return;
    }
    SmartItem<PermissionGroup> group(new PermissionGroup(permission.getGroupId()));
    group->add(permission);
    // The set takes its own reference and share, so the group lives on after the local one goes.
    addGroup(group.get(), true);
}

// The set comes back active, without an owner and not yet composed. It holds copies, so switching
// them leaves the permissions they were taken from alone.
SmartItem<MutablePermissionSet> createDefaultLogItemPermissionSet()
{
    SmartItem<MutablePermissionSet> set(new MutablePermissionSet(L"Default LogItem Permission Set", true));
    for (BasePermission id : {BasePermission::LogDiagnosticView, BasePermission::LogErrorView,
                              BasePermission::LogFailureView, BasePermission::LogInfoView,
                              BasePermission::LogInternalErrorView, BasePermission::LogWarningView})
        set->addPermission(getBasePermission(id));
    return set;
}

} // namespace kvo::base
