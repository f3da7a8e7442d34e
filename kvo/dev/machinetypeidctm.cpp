// kvo/dev/machinetypeidctm.cpp
#include "kvo/dev/machinetypeidctm.h"

#include "kvo/dev/uid.h"

namespace kvo::dev {

// Gives the stored machine-type record its identity among the settings classes: its own uid and
// name, a class test that falls back to Customizable, and a copy of its own class.
uint32_t MachineTypeIdCtm::getUid() const
{
    return Uid::MachineTypeIdCtm;
}

bool MachineTypeIdCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::MachineTypeIdCtm || Customizable::isSubclassOf(uid);
}

std::wstring MachineTypeIdCtm::getClassName() const
{
    return L"MachineTypeIdCtm";
}

base::SmartItem<base::Customizable> MachineTypeIdCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new MachineTypeIdCtm(*this, info));
}

} // namespace kvo::dev
