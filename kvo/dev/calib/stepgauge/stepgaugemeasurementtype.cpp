// kvo/dev/calib/stepgauge/stepgaugemeasurementtype.cpp
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementtype.h"

#include "kvo/base/logs/storablelogitem.h"
#include "kvo/base/parameters/numbers/uintparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/text/wstringparameter.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/units/unit.h"
#include "kvo/dev/calib/stepgauge/stepgaugevaluelists.h"
#include "kvo/dev/calib/uid.h"

#include <limits>

namespace kvo::dev::calib {

// Stores what a step-gauge run measures as four named elements and offers them as parameters.
// setValues fills a new record, turning the three enum values into internal names. The getters
// read one element under the read lock and turn the name back into its enum value.
// fillParameterSet_L reads the same elements directly and pairs each with its choice list. The key
// functions tie these paths together, as the same text names the stored element and the parameter.
uint32_t StepGaugeMeasurementType::getUid() const
{
    return Uid::StepGaugeMeasurementType;
}

bool StepGaugeMeasurementType::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StepGaugeMeasurementType || Structured::isSubclassOf(uid);
}

std::wstring StepGaugeMeasurementType::getClassName() const
{
    return L"StepGaugeMeasurementType";
}

const std::wstring& StepGaugeMeasurementType::keyDevice()
{
    static const std::wstring key = L"Device";
    return key;
}

const std::wstring& StepGaugeMeasurementType::keyCategory()
{
    static const std::wstring key = L"Category";
    return key;
}

const std::wstring& StepGaugeMeasurementType::keyDirection()
{
    static const std::wstring key = L"Direction";
    return key;
}

const std::wstring& StepGaugeMeasurementType::keyOffsetSteps()
{
    static const std::wstring key = L"Offset steps";
    return key;
}

base::SmartItem<base::Customizable> StepGaugeMeasurementType::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new StepGaugeMeasurementType(*this, info));
}

void StepGaugeMeasurementType::setValues(MeasurementDeviceType::Enum device, StepGaugeMeasurementCategory::Enum category,
                                         StepGaugeMeasurementDirection::Enum direction, unsigned int offsetSteps)
{
    const kvo::Iid none = kvo::Iid::none();
    // Names are stored in place of numbers, so renumbering an enum leaves stored records readable,
    // while changing an internal name does not.
    addWString(keyDevice(), MeasurementDeviceType::toInternalWString(device), none);
    addWString(keyCategory(), StepGaugeMeasurementCategory::toInternalWString(category), none);
    addWString(keyDirection(), StepGaugeMeasurementDirection::toInternalWString(direction), none);
    addUInt(keyOffsetSteps(), offsetSteps, none);
    // Follows the four adds, so the record is not marked while an element is still to come.
    setInitialized();
}

std::wstring StepGaugeMeasurementType::readText(const std::wstring& key) const
{
    // The returned string is built before the guard is destroyed, so callers convert the name to
    // an enum value after the lock is released.
    base::ReadLockGuard guard(*this);
    return const_cast<StepGaugeMeasurementType*>(this)->getWString(key);
}

MeasurementDeviceType::Enum StepGaugeMeasurementType::getDevice() const
{
    // Each getter takes the lock for itself. Calling getDevice and then getCategory can therefore
    // combine two states if the record changes in between.
    return MeasurementDeviceType::fromInternalWString(readText(keyDevice()));
}

StepGaugeMeasurementCategory::Enum StepGaugeMeasurementType::getCategory() const
{
    return StepGaugeMeasurementCategory::fromInternalWString(readText(keyCategory()));
}

StepGaugeMeasurementDirection::Enum StepGaugeMeasurementType::getDirection() const
{
    return StepGaugeMeasurementDirection::fromInternalWString(readText(keyDirection()));
}

unsigned int StepGaugeMeasurementType::getOffsetSteps() const
{
    // readText handles text elements only, so this number needs its own guard.
    base::ReadLockGuard guard(*this);
    return const_cast<StepGaugeMeasurementType*>(this)->getUInt(keyOffsetSteps());
}

// Takes no lock, unlike the getters, so the caller has to make sure that the record does not
// change during the call.
void StepGaugeMeasurementType::fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                                                  const kvo::Iid& originator) const
{
    auto& self = const_cast<StepGaugeMeasurementType&>(*this);
    // Covers the three text parameters, which differ only in key, name, description and choice
    // list. The current value passed on is the stored internal name, which is also what the list
    // holds as its value; the display name serves only as the list entry's identifier.
    const auto addText = [&](const std::wstring& key, const wchar_t* name, const wchar_t* description,
                             const base::SmartItem<base::Array>& valueList) {
        set.addParameter(base::SmartItem<base::Parameter>(new base::WStringParameter(
                             key, base::addDevPrefix(name), options.isEditable(), options.isVisible(),
                             base::addDevPrefix(description), std::wstring(), std::wstring(), self.getWString(key),
                             base::StringParameterBase::NoLimit, false, base::CharacterCaseProperty::None, valueList)),
                         originator);
    };
    addText(keyDevice(), L"Device", L"Calibration deviceType.", getDeviceValueList());
    addText(keyDirection(), L"Direction", L"Calibration direction.", getDirectionValueList());
    // The bounds accept 0 to 4294967295, while the choice list offers just 0 to 4. The empty
    // SmartItem means that no unit is passed, as the offset is a number of steps.
    set.addParameter(base::SmartItem<base::Parameter>(new base::UIntParameter(
                         keyOffsetSteps(), base::addDevPrefix(L"Offset steps"), options.isEditable(),
                         options.isVisible(), base::addDevPrefix(L"The offset of step gauge."), std::wstring(),
                         std::wstring(), base::SmartItem<base::Unit>(), base::IntegerNumberParameter::DecimalFormat,
                         self.getUInt(keyOffsetSteps()), 0, std::numeric_limits<uint32_t>::max(),
                         getOffsetStepsValueList())),
                     originator);
    // Category is added last here but stored second by setValues. The two orders need not agree,
    // because elements are found by key.
    addText(keyCategory(), L"Category", L"Type of calibration.", getCategoryValueList());
}

} // namespace kvo::dev::calib
