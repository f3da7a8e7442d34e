// kvo/mch/cmm/linkmovesettingselement.cpp
#include "kvo/mch/cmm/linkmovesettingselement.h"

#include "kvo/dev/linkmovesettings.h"
#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

// Fills a new link-move element from a default-constructed dev::LinkMoveSettings, which is where
// the default tolerance and movement come from.
uint32_t LinkMoveSettingsElement::getUid() const
{
    return Uid::LinkMoveSettingsElement;
}

bool LinkMoveSettingsElement::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LinkMoveSettingsElement || MoveSettingsElement::isSubclassOf(uid);
}

std::wstring LinkMoveSettingsElement::getClassName() const
{
    return L"LinkMoveSettingsElement";
}

// Appends its elements, so it is for a new element; LinkSettingsCollection calls it from
// createElement() right after construction.
void LinkMoveSettingsElement::initializeDefaults()
{
    const base::SmartItem<dev::LinkMoveSettings> settings(new dev::LinkMoveSettings);
    addPositiveLength(L"tolerance", settings->getBlendingTolerance(), kvo::Iid::none());
    // The parameters are wrapped in a movement record of their own, whose changes come back
    // through MoveSettingsElement::onNotifyBack().
    addMovement(L"Movement settings", settings->getMovementParameters());
    setActive(true);
}

// The copy gets its contents through the copy constructor, without a call of initializeDefaults().
base::SmartItem<base::Customizable> LinkMoveSettingsElement::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new LinkMoveSettingsElement(*this, info));
}

std::wstring LinkMoveSettingsElement::getDefaultElementName_L() const
{
    return L"Link Move Settings";
}

} // namespace kvo::mch::cmm
