// kvo/permissions.h
//
// The process-wide permission set: the root set, created before main and released at exit,
// into which the application installs the set in force.
#pragma once

#include <cstdint>
#include <string>

#include "kvo/base/permissions/permissioncontroller.h"
#include "kvo/base/permissions/rootpermissionset.h"

namespace kvo::base {
class MetaPermission;
}

namespace kvo {

class Permission;

// "ApplicationUse" (namespace 50, group 1, id 1): may start this application. Built active.
const base::MetaPermission& getApplicationUsePermission();

// Replaces the root's member sets by `set` (none when null) and recomputes the root.
void setPermissionSet(base::PermissionSet* set);
// True when the root grants the permission; false without root.
bool isPermitted(const Permission& permission);
// The root's senders of permission events for a group and for one permission.
base::RootPermissionSet::Sender& getPermissionEventSender(uint16_t groupId);
base::RootPermissionSet::Sender& getPermissionEventSender(const Permission& permission);
// A controller of the set of that name below the root; empty when there is none.
base::PermissionController getPermissionController(const std::wstring& setName);

// The root itself (empty before start-up initialisation and after the exit clean-up).
const base::SmartItem<base::RootPermissionSet>& getRootPermissionSet();

} // namespace kvo
