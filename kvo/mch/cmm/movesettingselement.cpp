// kvo/mch/cmm/movesettingselement.cpp
#include "kvo/mch/cmm/movesettingselement.h"

#include "kvo/cast.h"
#include "kvo/dev/movementparametersctm.h"
#include "kvo/dev/movementparametersctmchange.h"

namespace kvo::mch::cmm {

// Ends movement changes at the element by passing them to onMovementChange(), hands all other
// events to ListElement, and builds the movement records for the derived elements.
void MoveSettingsElement::onNotifyBack(base::Event* event)
{
    if (!dev::MovementParametersCtmChange::isMovementChange(*event)) {
        ListElement::onNotifyBack(event);
        return;
    }
    // Keeps the event referenced until the handler is done, even if it throws.
    base::SmartItem<base::Event> held(event);
    onMovementChange(*Cast::dynamicPointerCast<dev::MovementParametersCtmChange>(event));
}

void MoveSettingsElement::onMovementChange(const dev::MovementParametersCtmChange&) {}

void MoveSettingsElement::addMovement(const std::wstring& identifier, const dev::MovementParameters& parameters)
{
    base::SmartItem<dev::MovementParametersCtm> movement(new dev::MovementParametersCtm);
    // Filled before it is attached, so the element does not receive an unfilled record.
    movement->setMovementParameters(parameters);
    addArray(identifier, base::SmartItem<base::Array>(movement.get()), kvo::Iid::none());
}

} // namespace kvo::mch::cmm
