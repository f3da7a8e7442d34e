// kvo/base/typeinfolist.h
#pragma once

#include "kvo/base/typeinfo.h"

#include <vector>

namespace kvo::base {

// The kinds of value something may hold, as a list of type infos.
class TypeInfoList
{
public:
    void add(const TypeInfo& typeInfo) { m_typeInfos.push_back(typeInfo); }
    void clear() { m_typeInfos.clear(); }
    bool contains(const TypeInfo& typeInfo) const;

private:
    std::vector<TypeInfo> m_typeInfos;
};

} // namespace kvo::base
