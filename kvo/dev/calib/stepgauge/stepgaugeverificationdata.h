// kvo/dev/calib/stepgauge/stepgaugeverificationdata.h
#pragma once

#include "kvo/dev/calib/stepgauge/stepgaugebasedatatmpl.h"
#include "kvo/dev/calib/stepgauge/stepgaugeverification.h"

namespace kvo::dev::calib {

// A verification run on a step gauge and its measured distances.
class StepGaugeVerificationData : public StepGaugeBaseDataTmpl<StepGaugeVerification>
{
public:
    StepGaugeVerificationData() = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // Shares the measurement type and the measurements.
    base::SmartItem<base::Storable> createClone() const override;

private:
    StepGaugeVerificationData(const StepGaugeVerificationData& source) = default;
};

} // namespace kvo::dev::calib
