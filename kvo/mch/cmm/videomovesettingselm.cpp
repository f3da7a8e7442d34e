// kvo/mch/cmm/videomovesettingselm.cpp
#include "kvo/mch/cmm/videomovesettingselm.h"

#include "kvo/geom/trg/videostyle.h"
#include "kvo/math/direction3dctm.h"
#include "kvo/mch/cmm/uid.h"
#include "kvo/mch/cmm/videomovesettings.h"

namespace kvo::mch::cmm {

// Gives a settings element its type identity and its named default properties. The start values
// are read from a newly built VideoMoveSettings, so the numbers are kept there and not repeated
// here. The subclass test accepts this element's own UID first and then whatever the base class
// accepts.
uint32_t VideoMoveSettingsElm::getUid() const
{
    return Uid::VideoMoveSettingsElm;
}

bool VideoMoveSettingsElm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::VideoMoveSettingsElm || MoveSettingsElement::isSubclassOf(uid);
}

std::wstring VideoMoveSettingsElm::getClassName() const
{
    return L"VideoMoveSettingsElm";
}

void VideoMoveSettingsElm::initializeDefaults()
{
    const kvo::Iid none = kvo::Iid::none();
    // Needed only as the source of the defaults; released when this method returns.
    const base::SmartItem<VideoMoveSettings> settings(new VideoMoveSettings);
    addPositiveLength(L"Approach distance", settings->getApproachDistance(), none);
    addBool(L"Use preferred direction", settings->isDirectional(), none);
    const base::SmartItem<math::Direction3DCtm> direction = math::Direction3DCtm::create(settings->getDirection());
    addArray(L"Preferred direction", base::SmartItem<base::Array>(direction.get()), none);
    // The style belongs to the temporary settings, so the element gets a deep copy.
    addArray(L"Style", settings->getStyle().deepCopy(true, false), none);
    addMovement(L"Movement settings", settings->getMovementParameters());
    setActive(true);
}

base::SmartItem<base::Customizable> VideoMoveSettingsElm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new VideoMoveSettingsElm(*this, info));
}

std::wstring VideoMoveSettingsElm::getDefaultElementName_L() const
{
    return L"Video Settings";
}

} // namespace kvo::mch::cmm
