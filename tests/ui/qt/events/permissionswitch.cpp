/*
 * Makes a permission set with one test permission current for the lifetime of an object and
 * toggles it in place, so switching needs no second installation.
 */
#include "tests/ui/qt/events/permissionswitch.h"

#include "kvo/base/permissions/permissionset.h"
#include "kvo/permissions.h"

namespace kvo::ui::test {

namespace {

const kvo::base::PermissionDescriptor testPermission{"SwitchedTest", 10, 91, 1, L"switched in tests"};

} // namespace

PermissionSwitch::PermissionSwitch(bool granted)
    : m_set(new kvo::base::MutablePermissionSet(L"switched", granted))
{
    m_set->addPermission(permission());
    kvo::setPermissionSet(m_set.get());
}

PermissionSwitch::~PermissionSwitch()
{
    // The member m_set is destroyed after this body, so the global pointer is cleared first.
    kvo::setPermissionSet(nullptr);
}

void PermissionSwitch::grant(bool granted)
{
    m_set->setActive(granted);
}

kvo::base::MetaPermission PermissionSwitch::permission()
{
    return kvo::base::MetaPermission(testPermission, true);
}

} // namespace kvo::ui::test
