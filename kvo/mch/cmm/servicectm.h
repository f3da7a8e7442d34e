// kvo/mch/cmm/servicectm.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::mch::cmm {

class CmmProperties;

// The service overrides of a machine's measuring devices: the Bools "Touch" and "Video".
class ServiceCtm : public base::Structured
{
public:
    ServiceCtm() = default;
    ServiceCtm(const ServiceCtm& source, base::CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Sets the target's touch service, then its video service.
    void copyTo(CmmProperties& target);

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
};

} // namespace kvo::mch::cmm
