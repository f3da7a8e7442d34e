/*
 * Searches the list linearly with TypeInfo::operator==, so type 161 with uid 0 is not found even
 * after add.
 */
#include "kvo/base/typeinfolist.h"

#include <algorithm>

namespace kvo::base {

bool TypeInfoList::contains(const TypeInfo& typeInfo) const
{
    return std::find(m_typeInfos.begin(), m_typeInfos.end(), typeInfo) != m_typeInfos.end();
}

} // namespace kvo::base
