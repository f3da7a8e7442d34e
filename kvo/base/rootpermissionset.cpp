/*
 * Hands out event senders for permissions and groups and uses them to report changes.
 * getEventSender makes a sender on first request and returns the same one afterwards.
 * onPermissionsChanged then searches those maps for each changed permission and its group, so
 * changes nobody has asked a sender for raise no event.
 */
#include "kvo/base/rootpermissionset.h"

#include <set>

#include "kvo/base/uid.h"

namespace kvo::base {

RootPermissionSet::RootPermissionSet()
    : CompositePermissionSet(L"Root", Or, true)
{
}

uint32_t RootPermissionSet::getUid() const
{
    return Uid::RootPermissionSet;
}

bool RootPermissionSet::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::RootPermissionSet || CompositePermissionSet::isSubclassOf(uid);
}

std::wstring RootPermissionSet::getClassName() const
{
    return L"RootPermissionSet";
}

RootPermissionSet::Sender& RootPermissionSet::getEventSender(uint16_t groupId)
{
    kvo::AutoPointer<Sender>& sender = m_groupSenders[groupId];
    if (!sender)
        sender.reset(new Sender);
    return *sender;
}

RootPermissionSet::Sender& RootPermissionSet::getEventSender(const kvo::Permission& permission)
{
    kvo::AutoPointer<Sender>& sender = m_permissionSenders[permission.getKey()];
    if (!sender)
        sender.reset(new Sender);
    return *sender;
}

void RootPermissionSet::onPermissionsChanged(const Permissions& changed)
{
    // A set, so that three changed permissions of one group lead to a single group event.
    std::set<uint16_t> groups;
    for (const auto& entry : changed) {
        groups.insert(entry.second->getGroup());
        // Uses find because operator[], as in getEventSender, would leave an empty pointer in the
        // map for each changed permission.
        const auto sender = m_permissionSenders.find(entry.first);
        if (sender != m_permissionSenders.end()) {
            SmartItem<PermissionEvent> event(new PermissionEvent(*entry.second, getIid(), getIid()));
            sender->second->send(*event);
        }
    }
    for (uint16_t group : groups) {
        const auto sender = m_groupSenders.find(group);
        if (sender != m_groupSenders.end()) {
            SmartItem<PermissionEvent> event(new PermissionEvent(group, getIid(), getIid()));
            sender->second->send(*event);
        }
    }
}

} // namespace kvo::base
