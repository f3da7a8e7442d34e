// kvo/mch/cmm/touchsettingselement.h
#pragma once

#include "kvo/mch/cmm/movesettingselement.h"

namespace kvo::mch::cmm {

// A named set of touch settings: "SafetyDistance", "MaterialDistance", "PreTouch", "Number",
// the movements "TouchMovement" and "BackOffMovement", the clearance "ClearanceMovement" and the
// point distributions "Distribution". While active it warns when the touch movement cannot reach
// its velocity within the safety distance or stop within the material distance.
class TouchSettingsElement : public MoveSettingsElement
{
public:
    // Which distance checkAcceleration checks.
    enum class CheckedDistance { Safety, Material };

    TouchSettingsElement() = default;
    TouchSettingsElement(const TouchSettingsElement& source, base::CopyInfo* info) : MoveSettingsElement(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void initializeDefaults() override;

    // Logs a warning (messages 66 to 69) when the distance the touch movement needs to reach its
    // velocity (safety) or to stop (material) is longer than the distance, or longer than its
    // half. Changes nothing; missing elements fail as the Array getters do.
    void checkAcceleration(CheckedDistance distance);

    // A changed distance is checked before the base handling.
    void afterSet(unsigned index, const kvo::Iid& originator) override;

    static const std::wstring& keySafetyDistance();
    static const std::wstring& keyMaterialDistance();
    static const std::wstring& keyTouchMovement();
    static const std::wstring& keyBackOffMovement();

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    std::wstring getDefaultElementName_L() const override;
    // A change of "TouchMovement" is checked: the velocity against both distances, the
    // acceleration against the safety distance, the deceleration against the material distance.
    void onMovementChange(const dev::MovementParametersCtmChange& change) override;
};

} // namespace kvo::mch::cmm
