// kvo/mch/cmm/linkmovesettingselement.h
#pragma once

#include "kvo/mch/cmm/movesettingselement.h"

namespace kvo::mch::cmm {

// A named set of link-move settings: the blending "tolerance" and the "Movement settings".
class LinkMoveSettingsElement : public MoveSettingsElement
{
public:
    LinkMoveSettingsElement() = default;
    LinkMoveSettingsElement(const LinkMoveSettingsElement& source, base::CopyInfo* info)
        : MoveSettingsElement(source, info)
    {
    }

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void initializeDefaults() override;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    std::wstring getDefaultElementName_L() const override;
};

} // namespace kvo::mch::cmm
