// kvo/mch/cmm/clearancesettings.cpp
#include "kvo/mch/cmm/clearancesettings.h"

#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

uint32_t ClearanceSettings::getUid() const
{
    return Uid::ClearanceSettings;
}

bool ClearanceSettings::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ClearanceSettings || Structured::isSubclassOf(uid);
}

std::wstring ClearanceSettings::getClassName() const
{
    return L"ClearanceSettings";
}

// Meant for a record without these two elements, since it adds them rather than overwriting; the
// initialised mark comes last, once both are present.
void ClearanceSettings::initialize()
{
    addUInt(L"Selection", 0, kvo::Iid::none());
    addPositiveLength(L"Distance", 5.0, kvo::Iid::none());
    setInitialized();
}

// The copy gets its values from the source through the base constructor; initialize is not run on
// it.
base::SmartItem<base::Customizable> ClearanceSettings::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new ClearanceSettings(*this, info));
}

} // namespace kvo::mch::cmm
