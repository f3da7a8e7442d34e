// kvo/dev/calib/stepgauge/stepgaugeinfoctm.h
#pragma once

#include <memory>

#include "kvo/base/settings/customizable.h"

namespace kvo::dev::calib {

struct StepGaugeInfo;

// The stored identity of a step gauge: "Brand" (internal name), "Serial Number", "Certificate
// Number" and "Video Orientation Up".
class StepGaugeInfoCtm : public base::Customizable
{
public:
    StepGaugeInfoCtm() = default;
    StepGaugeInfoCtm(const StepGaugeInfoCtm& source, base::CopyInfo* info) : Customizable(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    static const std::wstring& keyBrand();
    static const std::wstring& keySerialNumber();
    static const std::wstring& keyCertificateNumber();
    static const std::wstring& keyVideoOrientationUp();

    // Appends the four elements to a new, empty record without notification and marks it
    // initialised. A brand without internal name fails before anything is appended.
    void setInfo(const StepGaugeInfo& info);
    // Under the read lock; a missing element or an unknown brand fails.
    std::unique_ptr<StepGaugeInfo> getInfo() const;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
};

} // namespace kvo::dev::calib
