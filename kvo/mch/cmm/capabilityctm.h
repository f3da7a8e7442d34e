// kvo/mch/cmm/capabilityctm.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::mch::cmm {

class CmmProperties;

// The stored capabilities of a machine: the Bools "Touch" and "Video".
class CapabilityCtm : public base::Structured
{
public:
    CapabilityCtm() = default;
    CapabilityCtm(const CapabilityCtm& source, base::CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Sets the target's touch capability, then its video capability.
    void copyTo(CmmProperties& target);

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
};

} // namespace kvo::mch::cmm
