// kvo/dev/movementparametersctmchange.cpp
#include "kvo/dev/movementparametersctmchange.h"

#include "kvo/base/events/event.h"
#include "kvo/dev/uid.h"

namespace kvo::dev {

// Defines the event that tells which of the three movement values changed, with the kind carried
// as the modification number of CustomizableChange. MovementParametersCtm posts it, and receivers
// recognise it with isMovementChange, which compares uids and needs no cast.
MovementParametersCtmChange::MovementParametersCtmChange(const kvo::Iid& sender, const kvo::Iid& originator,
                                                         int kind)
    : CustomizableChange(sender, originator, kind)
{
}

uint32_t MovementParametersCtmChange::getUid() const
{
    return Uid::MovementParametersCtmChange;
}

bool MovementParametersCtmChange::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::MovementParametersCtmChange || CustomizableChange::isSubclassOf(uid);
}

std::wstring MovementParametersCtmChange::getClassName() const
{
    return L"MovementParametersCtmChange";
}

// Sender, originator and kind come along through the copy constructor. The new object is returned
// as a raw pointer, so the caller has to take charge of it.
MovementParametersCtmChange* MovementParametersCtmChange::createClone() const
{
    return new MovementParametersCtmChange(*this);
}

int MovementParametersCtmChange::translateModification(unsigned modification) const
{
    // The three kinds are consecutive, so a range test covers them: 4 gives 0, while 6 goes to the
    // base. A kind added after Deceleration needs the upper bound moved.
    if (modification >= Velocity && modification <= Deceleration)
        return 0;
    return CustomizableChange::translateModification(modification);
}

bool MovementParametersCtmChange::isMovementChange(const base::Event& event)
{
    // Asks isSubclassOf, so a class derived from this change counts as well.
    return event.isSubclassOf(Uid::MovementParametersCtmChange);
}

} // namespace kvo::dev
