// kvo/dev/calib/stepgauge/stepgaugeverificationdata.cpp
#include "kvo/dev/calib/stepgauge/stepgaugeverificationdata.h"

#include "kvo/dev/calib/uid.h"

namespace kvo::dev::calib {

// Gives the verification run its runtime identity, that is its uid, its class name and a subclass
// test that falls back to the template base, and lets it be cloned; handling of the measurements
// is inherited from that base.
uint32_t StepGaugeVerificationData::getUid() const
{
    return Uid::StepGaugeVerificationData;
}

bool StepGaugeVerificationData::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StepGaugeVerificationData || StepGaugeBaseDataTmpl::isSubclassOf(uid);
}

std::wstring StepGaugeVerificationData::getClassName() const
{
    return L"StepGaugeVerificationData";
}

base::SmartItem<base::Storable> StepGaugeVerificationData::createClone() const
{
    return base::SmartItem<base::Storable>(new StepGaugeVerificationData(*this));
}

} // namespace kvo::dev::calib
