// kvo/mch/cmm/focusmovesettingselm.cpp
#include "kvo/mch/cmm/focusmovesettingselm.h"

#include "kvo/geom/trg/videostyle.h"
#include "kvo/mch/cmm/focusmovesettings.h"
#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

// Turns the defaults of a temporary FocusMoveSettings into the stored elements of a new focus
// settings element, so that the default values are kept in that class alone.
uint32_t FocusMoveSettingsElm::getUid() const
{
    return Uid::FocusMoveSettingsElm;
}

bool FocusMoveSettingsElm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::FocusMoveSettingsElm || MoveSettingsElement::isSubclassOf(uid);
}

std::wstring FocusMoveSettingsElm::getClassName() const
{
    return L"FocusMoveSettingsElm";
}

void FocusMoveSettingsElm::initializeDefaults()
{
    const kvo::Iid none = kvo::Iid::none();
    // Needed only as the source of the values; it is released when this method returns.
    const base::SmartItem<FocusMoveSettings> settings(new FocusMoveSettings);
    addPositiveLength(L"Range", settings->getRange(), none);
    // The style belongs to the temporary settings, so the element takes a deep copy instead of
    // sharing it.
    addArray(L"Style", settings->getStyle().deepCopy(true, false), none);
    addMovement(L"Movement settings", settings->getMovementParameters());
    // Comes last, when range, style and movement are all in place.
    setActive(true);
}

base::SmartItem<base::Customizable> FocusMoveSettingsElm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new FocusMoveSettingsElm(*this, info));
}

std::wstring FocusMoveSettingsElm::getDefaultElementName_L() const
{
    return L"Focus Settings";
}

} // namespace kvo::mch::cmm
