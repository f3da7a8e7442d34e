// kvo/mch/cmm/capabilityctm.cpp
#include "kvo/mch/cmm/capabilityctm.h"

#include "kvo/mch/cmm/cmmproperties.h"
#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

uint32_t CapabilityCtm::getUid() const
{
    return Uid::CapabilityCtm;
}

bool CapabilityCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::CapabilityCtm || Structured::isSubclassOf(uid);
}

std::wstring CapabilityCtm::getClassName() const
{
    return L"CapabilityCtm";
}

// The target's serial number has to be set before this call: its setters ignore false while that
// number does not match its type. An accepted false also clears the matching availability flag, so
// availability must be copied afterwards.
void CapabilityCtm::copyTo(CmmProperties& target)
{
    target.setTouchCapability(getBool(L"Touch"));
    target.setVideoCapability(getBool(L"Video"));
}

base::SmartItem<base::Customizable> CapabilityCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new CapabilityCtm(*this, info));
}

} // namespace kvo::mch::cmm
