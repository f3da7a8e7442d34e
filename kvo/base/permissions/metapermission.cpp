// kvo/base/permissions/metapermission.cpp
#include "kvo/base/permissions/metapermission.h"

#include "kvo/autopointer.h"
#include "kvo/stringconverter.h"

namespace kvo::base {

std::wstring MetaPermission::getName() const
{
    return kvo::StringConverter::toWString(m_descriptor->name);
}

// The copy reads the same descriptor through a pointer, so the descriptor must outlive both; each
// keeps its own flag.
kvo::AutoPointer<kvo::Permission> MetaPermission::clone() const
{
    return kvo::AutoPointer<kvo::Permission>(new MetaPermission(*m_descriptor, isActive()));
}

std::vector<MetaPermission>* makeDeclaredPermissions(const PermissionDescriptor* descriptors, std::size_t count)
{
    auto* made = new std::vector<MetaPermission>;
    made->reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        made->emplace_back(descriptors[i], true);
    return made;
}

// Ids are compared as getId cuts them to 16 bits, so a descriptor id of 0x10005 is found as 5. The
// first match wins, whatever its namespace or group.
const MetaPermission& findDeclaredPermission(const std::vector<MetaPermission>& permissions, uint16_t id)
{
    for (const MetaPermission& permission : permissions)
        if (permission.getId() == id)
            return permission;
    kvo::AutoPointerBase::throwFatalExceptionForInvalidAutoPointer();
}

} // namespace kvo::base
