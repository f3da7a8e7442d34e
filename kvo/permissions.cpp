#include "kvo/permissions.h"

#include "kvo/base/exitfunctions.h"
#include "kvo/base/permissions/metapermission.h"
#include "kvo/permission.h"

namespace kvo {

namespace {

using RootItem = base::SmartItem<base::RootPermissionSet>;

void releaseRoot();

RootItem* createRoot()
{
    RootItem* root = new RootItem(new base::RootPermissionSet);
    base::registerExitFunctionUnlocked(&releaseRoot, 0);
    return root;
}

// Made on first use, before main at the latest, and released by the exit clean-up, never by a
// static destructor: the root's event senders hold the event-posting thread, whose own statics
// may already be gone when static destructors run. Read without a lock.
RootItem& rootItem()
{
    static RootItem* const root = createRoot();
    return *root;
}

void releaseRoot()
{
    rootItem().reset();
}

[[maybe_unused]] const bool rootBuilt = (rootItem(), true);

const base::PermissionDescriptor applicationUse{"ApplicationUse", 50, 1, 1, L"Can start this application"};

} // namespace

const base::MetaPermission& getApplicationUsePermission()
{
    static const base::MetaPermission* const permission = new base::MetaPermission(applicationUse, true);
    return *permission;
}

namespace {
[[maybe_unused]] const bool applicationUseBuilt = (getApplicationUsePermission(), true);
} // namespace

const base::SmartItem<base::RootPermissionSet>& getRootPermissionSet()
{
    return rootItem();
}

void setPermissionSet(base::PermissionSet* set)
{
    base::RootPermissionSet& root = *getRootPermissionSet();
    // Also when the installed sets grant nothing: they must not stay members beside the new one.
    if (!root.isEmpty() || !root.getPermissionSets().empty())
        root.removeAllPermissionSets();
    if (!set)
        return;
    root.addPermissionSet(set);
    root.compose();
}

bool isPermitted(const Permission& permission)
{
    const RootItem& root = getRootPermissionSet();
    return root && root->containsPermission(permission);
}

base::RootPermissionSet::Sender& getPermissionEventSender(uint16_t groupId)
{
    return getRootPermissionSet()->getEventSender(groupId);
}

base::RootPermissionSet::Sender& getPermissionEventSender(const Permission& permission)
{
    return getRootPermissionSet()->getEventSender(permission);
}

base::PermissionController getPermissionController(const std::wstring& setName)
{
    return base::PermissionController(getRootPermissionSet()->findPermissionSet(setName));
}

} // namespace kvo
