// kvo/mch/cmm/probedata.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::mch::cmm {

// The stored data of a stylus probe; its content is whatever the stored tree holds.
class ProbeData : public base::Structured
{
public:
    ProbeData() = default;
    ProbeData(const ProbeData& source, base::CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

protected:
    // A copy of this class: the base's copy would be a plain Structured, which cloning refuses.
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
};

} // namespace kvo::mch::cmm
