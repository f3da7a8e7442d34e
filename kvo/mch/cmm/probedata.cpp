// kvo/mch/cmm/probedata.cpp
#include "kvo/mch/cmm/probedata.h"

#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

// Gives stored probe data a class identity of its own, with a subclass test that falls back to
// Structured and copies that are again ProbeData.
uint32_t ProbeData::getUid() const
{
    return Uid::ProbeData;
}

bool ProbeData::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ProbeData || Structured::isSubclassOf(uid);
}

std::wstring ProbeData::getClassName() const
{
    return L"ProbeData";
}

base::SmartItem<base::Customizable> ProbeData::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new ProbeData(*this, info));
}

} // namespace kvo::mch::cmm
