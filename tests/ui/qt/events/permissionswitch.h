#pragma once

#include "kvo/base/permissions/metapermission.h"
#include "kvo/base/smartitem.h"

namespace kvo::base {
class MutablePermissionSet;
}

namespace kvo::ui::test {

// Installs, while it lives, a permission set that holds one test permission of the widget
// layer's namespace; switching the set on and off grants and revokes it.
class PermissionSwitch
{
public:
    explicit PermissionSwitch(bool granted);
    ~PermissionSwitch();
    PermissionSwitch(const PermissionSwitch&) = delete;
    PermissionSwitch& operator=(const PermissionSwitch&) = delete;

    void grant(bool granted);
    static kvo::base::MetaPermission permission();

private:
    kvo::base::SmartItem<kvo::base::MutablePermissionSet> m_set;
};

} // namespace kvo::ui::test
