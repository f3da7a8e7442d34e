// kvo/base/settings/customizablepaths.cpp: the type information and display path of settings objects.
#include "kvo/base/settings/customizable.h"

#include "kvo/base/array/displaypath.h"
#include "kvo/base/parameters/typeinfo.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/values/valuetype.h"

namespace kvo::base {

TypeInfoList Customizable::getTypeInfoList() const
{
    ReadLockGuard guard(*this);
    return getTypeInfoList_L();
}

TypeInfoList Customizable::getTypeInfoList_L() const
{
    if (!getOwner())
        return TypeInfoList();
    // getUid is virtual, so the entry carries the identifier of the derived class.
    return TypeInfoList(TypeInfo(getUid(), ValueTypeCode::Array));
}

DisplayName Customizable::getDisplayName() const
{
    ReadLockGuard guard(*this);
    return getDisplayName_L();
}

DisplayName Customizable::getDisplayName_L() const
{
    return DisplayName(std::wstring());
}

void Customizable::determineDisplayPath(DisplayPath& path, const PathNode* base)
{
    ReadLockGuard guard(*this);
    determineDisplayPath_L(path, base);
}

void Customizable::determineDisplayPath_L(DisplayPath& path, const PathNode* base)
{
    // Uses the _L form because determineDisplayPath already holds the read guard.
    const DisplayName name = getDisplayName_L();
    if (!name.isEmpty())
        path.prepend(name);
    // The qualified call goes on with the Array part; the virtual one would come back here without
    // end.
    Array::determineDisplayPath(path, base);
}

unsigned Customizable::getOwnIndex() const
{
    ReadLockGuard guard(*this);
    // Qualified for the same reason: an unqualified call would be this method again.
    return Array::getOwnIndex();
}

} // namespace kvo::base
