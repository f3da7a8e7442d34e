// kvo/dev/calib/stepgauge/stepgaugeinfo.h
#pragma once

#include <string>

#include "kvo/dev/calib/stepgauge/stepgaugebrand.h"

namespace kvo::dev::calib {

// The identity of a step gauge; a plain value. The default record's brand (3) names no maker,
// so it cannot be stored until the brand is set.
struct StepGaugeInfo
{
    static constexpr StepGaugeBrand::Enum NoBrand = static_cast<StepGaugeBrand::Enum>(3);

    StepGaugeInfo() = default;
    StepGaugeInfo(StepGaugeBrand::Enum brand_, const std::wstring& serialNumber_,
                  const std::wstring& certificateNumber_, bool videoOrientationUp_)
        : brand(brand_)
        , serialNumber(serialNumber_)
        , certificateNumber(certificateNumber_)
        , videoOrientationUp(videoOrientationUp_)
    {
    }

    StepGaugeBrand::Enum brand = NoBrand;
    std::wstring serialNumber;
    std::wstring certificateNumber;
    bool videoOrientationUp = false;
};

} // namespace kvo::dev::calib
