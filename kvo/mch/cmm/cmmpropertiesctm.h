// kvo/mch/cmm/cmmpropertiesctm.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::mch::cmm {

class CmmProperties;

// The stored CMM properties ("cmm.xml"): "Accuracy", "Type", "SerialNumberSuffix", the
// sub-records "Capability" and "Service", and the availability and equipment flags. Its elements
// are those of the stored tree.
class CmmPropertiesCtm : public base::Structured
{
public:
    CmmPropertiesCtm() = default;
    CmmPropertiesCtm(const CmmPropertiesCtm& source, base::CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Fills the live properties and ends with one change event. A missing or damaged element
    // stops it with a kvo::Exception; what was copied before stays in the target.
    void copyTo(CmmProperties& target);

    // While active and not being written: a change of "Capability"/"Touch" (or "Video") makes the
    // touch probe (or video device) unavailable, and a change of "SerialNumber"/"Serial Suffix"
    // is copied into "SerialNumberSuffix".
    void onNotifyBack(base::Event* event) override;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;

private:
    void keepInStep(const std::wstring& record, const std::wstring& element);
};

} // namespace kvo::mch::cmm
