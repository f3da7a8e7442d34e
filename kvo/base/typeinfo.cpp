// kvo/base/typeinfo.cpp
#include "kvo/base/typeinfo.h"

namespace kvo::base {

bool TypeInfo::operator==(const TypeInfo& other) const
{
    constexpr int storableType = 161;
    // Type 161 with uid 0 equals nothing, itself included; testing this side is enough, since a
    // match needs equal fields.
    if (m_type == storableType && m_uid == 0)
        return false;
    return m_type == other.m_type && m_quantityId == other.m_quantityId && m_uid == other.m_uid;
}

} // namespace kvo::base
