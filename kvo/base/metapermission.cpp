// kvo/base/metapermission.cpp
#include "kvo/base/metapermission.h"

#include "kvo/stringconverter.h"

namespace kvo::base {

// Answers name and copy requests from the descriptor, dereferenced unchecked, so it must be set.
std::wstring MetaPermission::getName() const
{
    return kvo::StringConverter::toWString(m_descriptor->name);
}

kvo::AutoPointer<kvo::Permission> MetaPermission::clone() const
{
    // Passes the current active state along with the descriptor.
    return kvo::AutoPointer<kvo::Permission>(new MetaPermission(*m_descriptor, isActive()));
}

} // namespace kvo::base
