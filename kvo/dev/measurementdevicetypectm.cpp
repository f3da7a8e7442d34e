// kvo/dev/measurementdevicetypectm.cpp
#include "kvo/dev/measurementdevicetypectm.h"

#include "kvo/dev/uid.h"

namespace kvo::dev {

// Gives the stored measuring-device record its own uid and name, and a copy of its own class.
uint32_t MeasurementDeviceTypeCtm::getUid() const
{
    return Uid::MeasurementDeviceTypeCtm;
}

bool MeasurementDeviceTypeCtm::isSubclassOf(uint32_t uid) const
{
    // The class's own uid is tested first and the base asked after it, so the record also answers
    // to the uids that Customizable accepts.
    return uid == Uid::MeasurementDeviceTypeCtm || Customizable::isSubclassOf(uid);
}

std::wstring MeasurementDeviceTypeCtm::getClassName() const
{
    return L"MeasurementDeviceTypeCtm";
}

base::SmartItem<base::Customizable> MeasurementDeviceTypeCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new MeasurementDeviceTypeCtm(*this, info));
}

} // namespace kvo::dev
