// kvo/mch/cmm/movesettingselement.h
#pragma once

#include "kvo/base/collections/element.h"

namespace kvo::dev {
class MovementParameters;
class MovementParametersCtmChange;
} // namespace kvo::dev

namespace kvo::mch::cmm {

// The base of the touch, video, link and focus move-settings elements: named sets of settings
// that hold their movements as MovementParametersCtm sub-records. A movement change arriving
// from a sub-record ends at the element.
class MoveSettingsElement : public base::ListElement
{
public:
    MoveSettingsElement() = default;
    MoveSettingsElement(const MoveSettingsElement& source, base::CopyInfo* info) : ListElement(source, info) {}

    bool getKindFlag() const override { return true; }

    // Appends the elements of new settings with their defaults, without notification, and marks
    // the element initialised.
    virtual void initializeDefaults() = 0;

    void onNotifyBack(base::Event* event) override;

protected:
    // A movement change from the sub-record at the change's path; nothing by default.
    virtual void onMovementChange(const dev::MovementParametersCtmChange& change);

    // Appends a new movement record filled with the parameters.
    void addMovement(const std::wstring& identifier, const dev::MovementParameters& parameters);
};

} // namespace kvo::mch::cmm
