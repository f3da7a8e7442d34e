// kvo/mch/cmm/patternofdistribution.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::mch::cmm {

// The point distributions of a touch settings element, one per feature shape: "Line",
// "Circle", "Plane", "Cylinder", "Cone" and "Sphere".
class PatternOfDistribution : public base::Structured
{
public:
    PatternOfDistribution() = default;
    PatternOfDistribution(const PatternOfDistribution& source, base::CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Appends a new, initialised record of each shape in the order above and marks the pattern
    // initialised.
    void initialize();

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
};

} // namespace kvo::mch::cmm
