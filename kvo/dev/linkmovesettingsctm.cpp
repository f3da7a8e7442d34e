// kvo/dev/linkmovesettingsctm.cpp
#include "kvo/dev/linkmovesettingsctm.h"

#include "kvo/dev/movementparametersctmchange.h"
#include "kvo/dev/uid.h"

namespace kvo::dev {

// Gives the stored link-move record its class identity and its copy, and ends the journey of
// movement changes that come back through it. Events of any other class pass on to Structured
// unchanged.
uint32_t LinkMoveSettingsCtm::getUid() const
{
    return Uid::LinkMoveSettingsCtm;
}

bool LinkMoveSettingsCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LinkMoveSettingsCtm || Structured::isSubclassOf(uid);
}

std::wstring LinkMoveSettingsCtm::getClassName() const
{
    return L"LinkMoveSettingsCtm";
}

// The event is dereferenced at once for the class test, so it must not be null.
void LinkMoveSettingsCtm::onNotifyBack(base::Event* event)
{
    if (MovementParametersCtmChange::isMovementChange(*event))
        return;
    Structured::onNotifyBack(event);
}

base::SmartItem<base::Customizable> LinkMoveSettingsCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new LinkMoveSettingsCtm(*this, info));
}

} // namespace kvo::dev
