// kvo/dev/calib/stepgauge/stepgaugemeasurementtype.h
#pragma once

#include "kvo/base/settings/structured.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementenums.h"
#include "kvo/dev/measurementdevicetype.h"

namespace kvo::dev::calib {

// What a step-gauge run measures: "Device", "Category" and "Direction" (internal names) and
// "Offset steps".
class StepGaugeMeasurementType : public base::Structured
{
public:
    StepGaugeMeasurementType() = default;
    StepGaugeMeasurementType(const StepGaugeMeasurementType& source, base::CopyInfo* info) : Structured(source, info)
    {
    }

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    static const std::wstring& keyDevice();
    static const std::wstring& keyCategory();
    static const std::wstring& keyDirection();
    static const std::wstring& keyOffsetSteps();

    // Appends the four elements to a new, empty record without notification and marks it
    // initialised.
    void setValues(MeasurementDeviceType::Enum device, StepGaugeMeasurementCategory::Enum category,
                   StepGaugeMeasurementDirection::Enum direction, unsigned int offsetSteps);

    // Under the read lock; a missing element or an unknown name fails.
    MeasurementDeviceType::Enum getDevice() const;
    StepGaugeMeasurementCategory::Enum getCategory() const;
    StepGaugeMeasurementDirection::Enum getDirection() const;
    unsigned int getOffsetSteps() const;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    // "Device", "Direction", "Offset steps" and "Category" with their choice lists.
    void fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                            const kvo::Iid& originator) const override;

private:
    std::wstring readText(const std::wstring& key) const;
};

} // namespace kvo::dev::calib
