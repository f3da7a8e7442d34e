// kvo/dev/calib/stepgauge/stepgaugecollection.h
#pragma once

#include "kvo/base/collections/collection.h"

namespace kvo::dev::calib {

// The step gauges of a machine: it may be empty and has a default element; new elements are
// StepGauges with their defaults.
class StepGaugeCollection : public base::Collection
{
public:
    StepGaugeCollection();
    StepGaugeCollection(const StepGaugeCollection& source, base::CopyInfo* info);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    base::SmartItem<base::Element> createElement() override;
    int getElementUid() override;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
};

} // namespace kvo::dev::calib
