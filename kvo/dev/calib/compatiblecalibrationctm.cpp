// kvo/dev/calib/compatiblecalibrationctm.cpp
#include "kvo/dev/calib/compatiblecalibrationctm.h"

#include "kvo/dev/calib/uid.h"

namespace kvo::dev::calib {

// Gives the record its class identity and its copy operation; the data itself is kept by the base
// class.
uint32_t CompatibleCalibrationCtm::getUid() const
{
    return Uid::CompatibleCalibrationCtm;
}

bool CompatibleCalibrationCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::CompatibleCalibrationCtm || PropertiesCtm::isSubclassOf(uid);
}

std::wstring CompatibleCalibrationCtm::getClassName() const
{
    return L"CompatibleCalibrationCtm";
}

base::SmartItem<base::Customizable> CompatibleCalibrationCtm::createCopy(base::CopyInfo* info)
{
    // The class adds no fields, so the base constructor copies all there is, guided by info.
    return base::SmartItem<base::Customizable>(new CompatibleCalibrationCtm(*this, info));
}

} // namespace kvo::dev::calib
