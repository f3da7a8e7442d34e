// kvo/mch/cmm/lensdata.cpp
#include "kvo/mch/cmm/lensdata.h"

#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

// Supplies the identity of the lens record and the copying of it.
uint32_t LensData::getUid() const
{
    return Uid::LensData;
}

// Asks the base class as well, so the uids that Structured accepts also give true.
bool LensData::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LensData || Structured::isSubclassOf(uid);
}

std::wstring LensData::getClassName() const
{
    return L"LensData";
}

base::SmartItem<base::Customizable> LensData::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new LensData(*this, info));
}

} // namespace kvo::mch::cmm
