// kvo/mch/cmm/touchsettingselement.cpp
#include "kvo/mch/cmm/touchsettingselement.h"

#include "kvo/base/settings/lockguard.h"
#include "kvo/dev/movementparametersctm.h"
#include "kvo/dev/movementparametersctmchange.h"
#include "kvo/dev/subrecord.h"
#include "kvo/exception.h"
#include "kvo/log.h"
#include "kvo/logitem.h"
#include "kvo/logtext.h"
#include "kvo/mch/cmm/clearancesettings.h"
#include "kvo/mch/cmm/messages.h"
#include "kvo/mch/cmm/patternofdistribution.h"
#include "kvo/mch/cmm/touchsettings.h"
#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

namespace {

// The source lines the catalogue gives for the four warnings.
constexpr int LineOfSafetyDistanceTooShort = 297;
constexpr int LineOfHalfSafetyDistance = 304;
constexpr int LineOfMaterialDistanceTooShort = 323;
constexpr int LineOfHalfMaterialDistance = 330;

// The location names checkAcceleration as the origin of each warning, so only that method should
// call this. The line number tells the four cases apart.
void warn(const LogMessage& message, int line)
{
    const LogItem warning(LogText(message),
                          LogLocation(&FNC_checkAcceleration, &CLS_TouchSettingsElement, KVO_SOURCE_FILE, line),
                          LogType::Warning, nullptr, LogImportance::Normal, std::wstring());
    Log::write(warning);
}

} // namespace

uint32_t TouchSettingsElement::getUid() const
{
    return Uid::TouchSettingsElement;
}

bool TouchSettingsElement::isSubclassOf(uint32_t uid) const
{
    // Answers for this class first and then asks the base class, so the uids of the ancestors are
    // accepted too.
    return uid == Uid::TouchSettingsElement || MoveSettingsElement::isSubclassOf(uid);
}

std::wstring TouchSettingsElement::getClassName() const
{
    return L"TouchSettingsElement";
}

// The string is built on the first call and lives until the program ends, so the returned
// reference can be kept. The same key serves for storing, reading and comparing, which keeps the
// three in step.
const std::wstring& TouchSettingsElement::keySafetyDistance()
{
    static const std::wstring key = L"SafetyDistance";
    return key;
}

const std::wstring& TouchSettingsElement::keyMaterialDistance()
{
    static const std::wstring key = L"MaterialDistance";
    return key;
}

const std::wstring& TouchSettingsElement::keyTouchMovement()
{
    static const std::wstring key = L"TouchMovement";
    return key;
}

const std::wstring& TouchSettingsElement::keyBackOffMovement()
{
    static const std::wstring key = L"BackOffMovement";
    return key;
}

void TouchSettingsElement::initializeDefaults()
{
    const kvo::Iid none = kvo::Iid::none();
    // A temporary object supplies the values, so the defaults are kept in TouchSettings alone and
    // not repeated here.
    const base::SmartItem<TouchSettings> settings(new TouchSettings);
    addPositiveLength(keySafetyDistance(), settings->getSafetyDistance(), none);
    addPositiveLength(keyMaterialDistance(), settings->getMaterialDistance(), none);
    addBool(L"PreTouch", settings->isPreTouch(), none);
    addUInt(L"Number", settings->getNumber(), none);
    addMovement(keyTouchMovement(), settings->getTouchMovement());
    addMovement(keyBackOffMovement(), settings->getBackOffMovement());
    base::SmartItem<ClearanceSettings> clearance(new ClearanceSettings);
    clearance->initialize();
    // The second SmartItem is made from the raw pointer and shares the object with the first,
    // which relies on the reference count being kept in the object itself.
    addArray(L"ClearanceMovement", base::SmartItem<base::Array>(clearance.get()), none);
    base::SmartItem<PatternOfDistribution> pattern(new PatternOfDistribution);
    pattern->initialize();
    addArray(L"Distribution", base::SmartItem<base::Array>(pattern.get()), none);
    // Activated last, because afterSet and onMovementChange run their checks only on an active
    // element. A check during the filling would look for distances or a touch movement that are
    // not there yet.
    setActive(true);
}

void TouchSettingsElement::checkAcceleration(CheckedDistance checked)
{
    const bool safety = checked == CheckedDistance::Safety;
    // Held over all the reads, so that distance, velocity and rate belong to the same state.
    // onMovementChange already holds a read lock when it calls this method, so the lock has to
    // allow nested reading.
    base::ReadLockGuard guard(*this);
    const base::SmartItem<dev::MovementParametersCtm> movement = dev::getSubRecord<dev::MovementParametersCtm>(
        *this, keyTouchMovement(), L"MovementParametersCtm", msg::UnexpectedRecordClass,
        KVO_HERE(FNC_checkAcceleration, CLS_TouchSettingsElement));
    const double distance = getDouble(safety ? keySafetyDistance() : keyMaterialDistance());
    const double velocity = movement->getVelocity();
    // Reaching the velocity before contact depends on the acceleration, stopping in the material
    // on the deceleration.
    const double rate = safety ? movement->getAcceleration() : movement->getDeceleration();
    // IEEE arithmetic on purpose: a rate of 0 needs an infinite distance, and 0 / 0 (NaN) warns
    // nothing.
    const double needed = velocity * velocity / (2.0 * rate);
    // With velocity 20 and rate 100 the movement needs 400 / 200 = 2.0. A distance of 1.5 is too
    // short, 2.5 is enough but its half, 1.25, is not, and 4.0 gives no warning because its half
    // just equals 2.0. At most one warning is logged per call.
    if (distance < needed) {
        if (safety)
            warn(msg::TouchVelocityNotReachedWithinSafetyDistance, LineOfSafetyDistanceTooShort);
        else
            warn(msg::MaterialDistanceTooShortToStop, LineOfMaterialDistanceTooShort);
    } else if (needed > distance / 2.0) {
        if (safety)
            warn(msg::TouchVelocityNotReachedWithinHalfSafetyDistance, LineOfHalfSafetyDistance);
        else
            warn(msg::MachineNotStoppedWithinHalfMaterialDistance, LineOfHalfMaterialDistance);
    }
}

void TouchSettingsElement::afterSet(unsigned index, const kvo::Iid& originator)
{
    // An element without an identifier cannot be one of the two distances, so hasId is asked
    // before getId.
    if (isActive() && hasId(index)) {
        const std::wstring identifier = getId(index);
        if (identifier == keySafetyDistance())
            checkAcceleration(CheckedDistance::Safety);
        else if (identifier == keyMaterialDistance())
            checkAcceleration(CheckedDistance::Material);
    }
    // Runs in every case, also for an inactive element or another identifier. The check only logs
    // and never holds back the change.
    MoveSettingsElement::afterSet(index, originator);
}

void TouchSettingsElement::onMovementChange(const dev::MovementParametersCtmChange& change)
{
    if (!isActive())
        return;
    const base::WStringPath* path = change.getPath();
    // Only a change directly in the touch movement counts. The back-off movement and deeper paths
    // do not enter the calculation.
    if (!path || path->getSize() != 1 || path->getComponent(0) != keyTouchMovement())
        return;
    // Keeps the values unchanged between the two checks that a new velocity causes.
    base::ReadLockGuard guard(*this);
    switch (change.getModification()) {
    // The velocity enters both calculations, so a single change can log two warnings, one for each
    // distance.
    case dev::MovementParametersCtmChange::Velocity:
        checkAcceleration(CheckedDistance::Safety);
        checkAcceleration(CheckedDistance::Material);
        break;
    case dev::MovementParametersCtmChange::Acceleration:
        checkAcceleration(CheckedDistance::Safety);
        break;
    case dev::MovementParametersCtmChange::Deceleration:
        checkAcceleration(CheckedDistance::Material);
        break;
    // Other modifications do not alter any value that checkAcceleration reads from the movement.
    default:
        break;
    }
}

base::SmartItem<base::Customizable> TouchSettingsElement::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new TouchSettingsElement(*this, info));
}

std::wstring TouchSettingsElement::getDefaultElementName_L() const
{
    return L"Touch Settings";
}

} // namespace kvo::mch::cmm
