// kvo/base/permissions/permissioncontroller.h
#pragma once

#include "kvo/base/permissions/permissionset.h"

namespace kvo::base {

// Switches one permission set on or off; it keeps the set alive.
class PermissionController
{
public:
    PermissionController() = default;
    explicit PermissionController(const SmartItem<PermissionSet>& set) : m_set(set) {}
    PermissionController(const PermissionController& other) = default;
    PermissionController& operator=(const PermissionController& other) = default;
    virtual ~PermissionController() = default;

    bool isValid() const { return m_set.isValid(); }
    const SmartItem<PermissionSet>& getPermissionSet() const { return m_set; }
    // An empty controller is a fatal error.
    void setActive(bool active) { m_set->setActive(active); }

private:
    SmartItem<PermissionSet> m_set;
};

} // namespace kvo::base
