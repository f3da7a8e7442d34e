// kvo/dev/calib/calibration.cpp
#include "kvo/dev/calib/calibration.h"

#include "kvo/dev/calib/uid.h"

namespace kvo::dev::calib {

// Gives the abstract calibration its type identity; isSubclassOf ends the chain here, accepting
// only its own id.
uint32_t Calibration::getUid() const
{
    return Uid::Calibration;
}

bool Calibration::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Calibration;
}

std::wstring Calibration::getClassName() const
{
    return L"Calibration";
}

} // namespace kvo::dev::calib
