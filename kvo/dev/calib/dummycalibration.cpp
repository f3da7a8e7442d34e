// kvo/dev/calib/dummycalibration.cpp
#include "kvo/dev/calib/dummycalibration.h"

#include "kvo/dev/calib/compatiblecalibrationctm.h"
#include "kvo/dev/calib/uid.h"

namespace kvo::dev::calib {

// Fills the calibration interface with operations that do nothing, so code that expects a
// calibration can run without one. Positions pass through unchanged in both directions, and
// neither the archive nor a record is touched.
uint32_t DummyCalibration::getUid() const
{
    return Uid::DummyCalibration;
}

bool DummyCalibration::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::DummyCalibration || Calibration::isSubclassOf(uid);
}

std::wstring DummyCalibration::getClassName() const
{
    return L"DummyCalibration";
}

base::SmartItem<CompatibleCalibrationCtm> DummyCalibration::store(util::Archive&, const os::WindowsPath&)
{
    // An empty item, not an empty record: the caller has to test it before use.
    return base::SmartItem<CompatibleCalibrationCtm>();
}

// Any record is accepted, even one of another class, since its contents are not looked at.
void DummyCalibration::restore(const base::Customizable&, util::Archive&, const os::WindowsPath&) {}

void DummyCalibration::correct(const math::Vector3DBase&, math::Vector3DBase&) const {}

void DummyCalibration::correct(const math::Vector3DBase&, const math::Vector3DBase&, math::Vector3DBase&) const {}

void DummyCalibration::uncorrect(const math::Vector3DBase&, math::Vector3DBase&) const {}

void DummyCalibration::uncorrect(const math::Vector3DBase&, const math::Vector3DBase&, math::Vector3DBase&) const {}

} // namespace kvo::dev::calib
