// kvo/mch/cmm/clearancesettings.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::mch::cmm {

// The clearance movement of a touch settings element: a selection code "Selection" and the
// clearance "Distance" (a positive length).
class ClearanceSettings : public base::Structured
{
public:
    ClearanceSettings() = default;
    ClearanceSettings(const ClearanceSettings& source, base::CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Appends "Selection" 0 and "Distance" 5.0 and marks the record initialised.
    void initialize();

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
};

} // namespace kvo::mch::cmm
