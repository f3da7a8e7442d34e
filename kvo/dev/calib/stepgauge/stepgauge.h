// kvo/dev/calib/stepgauge/stepgauge.h
#pragma once

#include "kvo/base/collections/element.h"

namespace kvo::dev::calib {

// A step gauge of the collection: its identity ("StepGauge Info"), its geometry in millimetres,
// its base temperature in kelvin and one calibrated value per distance ("Calibrated Values").
class StepGauge : public base::Element
{
public:
    StepGauge() = default;
    StepGauge(const StepGauge& source, base::CopyInfo* info) : Element(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    static const std::wstring& keyStepGaugeInfo();
    static const std::wstring& keyNumberOfDistances();
    static const std::wstring& keyGaugeIncrementalDistance();
    static const std::wstring& keyBaseTemperature();
    static const std::wstring& keyCalibratedValues();

    // Gives a new, empty gauge all its elements: a Custom gauge with one distance.
    void setDefaults();
    // With the write lock held: sets "Number of Distances" and grows "Calibrated Values" by
    // j × "Gauge Incremental Distance" for each new j, or shrinks it from the end.
    void setNumberOfDistances(unsigned int count, const kvo::Iid& originator);

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    // "Step Gauge".
    std::wstring getDefaultElementName_L() const override;
};

} // namespace kvo::dev::calib
