// kvo/dev/movementparametersctmchange.h
#pragma once

#include "kvo/base/settings/customizablechange.h"

namespace kvo::base {
class Event;
}

namespace kvo::dev {

// Tells which value of a MovementParametersCtm changed.
class MovementParametersCtmChange : public base::CustomizableChange
{
public:
    enum Kind : int { Velocity = 3, Acceleration = 4, Deceleration = 5 };

    MovementParametersCtmChange(const kvo::Iid& sender, const kvo::Iid& originator, int kind);
    MovementParametersCtmChange(const MovementParametersCtmChange& other) = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    MovementParametersCtmChange* createClone() const override;

    // The three kinds map to 0; any other goes to the base, which knows none.
    int translateModification(unsigned modification) const override;

    // True for a movement change: the move-settings records that hold movement parameters
    // consume it where it arrives.
    static bool isMovementChange(const base::Event& event);
};

} // namespace kvo::dev
