/*
 * Describes a permission as text and compares permissions through one integer key, built from the
 * ids that the subclass supplies.
 */
#include "kvo/permission.h"

#include "kvo/logmessage.h"
#include "kvo/stringconverter.h"

namespace kvo {

std::wstring Permission::toWString() const
{
    return L"Permission" + (L", name = '" + getName() + L"'") + L", isActive = "
         + StringConverter::boolToWString(m_active) + L", group = " + StringConverter::uintToWString(getGroupId())
         + L", namespace = " + getNamespaceName(getNamespaceId()) + L", id = "
         + StringConverter::uintToWString(getId()) + L", description = '" + getDescription() + L"'";
}

uint64_t Permission::getKey() const
{
    // The ids are 16 bits wide, so the fields cannot overlap. Widening comes before the shift,
    // since an int cannot be shifted by 32.
    return static_cast<uint64_t>(getGroupId()) << 32 | static_cast<uint64_t>(getNamespaceId()) << 16 | getId();
}

bool Permission::isSame(const Permission& other) const
{
    return getKey() == other.getKey();
}

bool Permission::operator==(const Permission& other) const
{
    // An inactive permission is therefore unequal even to itself.
    return m_active && other.m_active && isSame(other);
}

} // namespace kvo
