// kvo/mch/cmm/videomovesettingselm.h
#pragma once

#include "kvo/mch/cmm/movesettingselement.h"

namespace kvo::mch::cmm {

// A named set of video move settings: "Approach distance", "Use preferred direction",
// "Preferred direction", the display "Style" and the "Movement settings".
class VideoMoveSettingsElm : public MoveSettingsElement
{
public:
    VideoMoveSettingsElm() = default;
    VideoMoveSettingsElm(const VideoMoveSettingsElm& source, base::CopyInfo* info) : MoveSettingsElement(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void initializeDefaults() override;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    std::wstring getDefaultElementName_L() const override;
};

} // namespace kvo::mch::cmm
