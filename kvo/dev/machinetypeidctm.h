// kvo/dev/machinetypeidctm.h
#pragma once

#include "kvo/base/settings/customizable.h"

namespace kvo::dev {

// The stored machine type; its elements are those of the stored tree.
class MachineTypeIdCtm : public base::Customizable
{
public:
    MachineTypeIdCtm() = default;
    MachineTypeIdCtm(const MachineTypeIdCtm& source, base::CopyInfo* info) : Customizable(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
};

} // namespace kvo::dev
