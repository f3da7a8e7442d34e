// kvo/mch/cmm/focusmovesettingselm.h
#pragma once

#include "kvo/mch/cmm/movesettingselement.h"

namespace kvo::mch::cmm {

// A named set of focus move settings: the search "Range", the display "Style" and the
// "Movement settings".
class FocusMoveSettingsElm : public MoveSettingsElement
{
public:
    FocusMoveSettingsElm() = default;
    FocusMoveSettingsElm(const FocusMoveSettingsElm& source, base::CopyInfo* info) : MoveSettingsElement(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void initializeDefaults() override;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    std::wstring getDefaultElementName_L() const override;
};

} // namespace kvo::mch::cmm
