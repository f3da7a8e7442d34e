// kvo/dev/calib/stepgauge/stepgauge.cpp
#include "kvo/dev/calib/stepgauge/stepgauge.h"

#include "kvo/base/settings/lockguard.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"
#include "kvo/dev/calib/stepgauge/stepgaugeinfo.h"
#include "kvo/dev/calib/stepgauge/stepgaugeinfoctm.h"
#include "kvo/dev/calib/uid.h"

namespace kvo::dev::calib {

namespace {

// Defines the step gauge element: its identity, its keys and the tree of values that a new gauge
// starts with. setDefaults adds the entries and then calls setNumberOfDistances, which keeps the
// list of calibrated values as long as the stored number of distances. That call has to come last,
// as it reads the count, the list and the increment from the tree.
constexpr short QuantityLength = 1;
constexpr short QuantityTemperature = 5;
constexpr short Millimetre = 13;
constexpr unsigned char CalibratedValueDecimals = 5;

// The geometry of a gauge, in the order a new gauge gets it.
const wchar_t* const lengthKeys[] = {
    L"X Offset",
    L"Y Offset",
    L"Z Offset",
    L"Gauge Incremental Distance",
    L"Minimum Radius",
    L"Maximum Radius",
    L"Gauge Radius",
    L"Casing Bevel Offset",
    L"Casing Offset Number Side",
    L"Casing Offset Bessel Side",
    L"Casing Text Label Begin",
    L"Casing Text Label End",
};

} // namespace

uint32_t StepGauge::getUid() const
{
    return Uid::StepGauge;
}

bool StepGauge::isSubclassOf(uint32_t uid) const
{
    // Accepts its own number first and leaves all others to Element, which answers for the classes
    // above.
    return uid == Uid::StepGauge || Element::isSubclassOf(uid);
}

std::wstring StepGauge::getClassName() const
{
    return L"StepGauge";
}

// The key functions each return a reference to a static string, which stays valid until exit.
const std::wstring& StepGauge::keyStepGaugeInfo()
{
    static const std::wstring key = L"StepGauge Info";
    return key;
}

const std::wstring& StepGauge::keyNumberOfDistances()
{
    static const std::wstring key = L"Number of Distances";
    return key;
}

const std::wstring& StepGauge::keyGaugeIncrementalDistance()
{
    static const std::wstring key = L"Gauge Incremental Distance";
    return key;
}

const std::wstring& StepGauge::keyBaseTemperature()
{
    static const std::wstring key = L"Base temperature";
    return key;
}

const std::wstring& StepGauge::keyCalibratedValues()
{
    static const std::wstring key = L"Calibrated Values";
    return key;
}

base::SmartItem<base::Customizable> StepGauge::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new StepGauge(*this, info));
}

std::wstring StepGauge::getDefaultElementName_L() const
{
    return L"Step Gauge";
}

// Builds the whole tree with no originator. The lengths start at 0.0, the increment among them, so
// the one calibrated value made at the end is 0.0 too.
void StepGauge::setDefaults()
{
    const kvo::Iid none = kvo::Iid::none();
    base::SmartItem<StepGaugeInfoCtm> info(new StepGaugeInfoCtm);
    info->setInfo(StepGaugeInfo(StepGaugeBrand::Custom, std::wstring(), std::wstring(), false));
    addArray(keyStepGaugeInfo(), base::SmartItem<base::Array>(info.get()), none);
    addUInt(keyNumberOfDistances(), 1, none);
    addDouble(L"Linear Thermal Expansion Coefficient", 0.0, none);
    // Also adds the entry that keyGaugeIncrementalDistance reads back, so both spellings of that
    // key must stay the same.
    for (const wchar_t* key : lengthKeys)
        addLength(key, 0.0, none);
    const base::SmartItem<base::UnitDefinition> celsius = base::UnitDefinition::getCached(
        CalibratingEnvironmentInfo::Celsius, QuantityTemperature, base::Unit::None, base::Unit::None);
    addDouble(keyBaseTemperature(), 0.0, *celsius, none);
    base::SmartItem<base::Array> values(new base::Array);
    values->disableIdentifierCheck();   // its entries are anonymous
    addArray(keyCalibratedValues(), values, none);
    setActive(true);

    base::WriteLockGuard guard(*this);
    // The count is 1 already, but the list is still empty; this call adds its first entry.
    setNumberOfDistances(1, none);
    guard.end();
}

// Adjusts the list at its end only, so values already there are kept, even if the increment has
// changed since. It takes no lock itself; setDefaults calls it under a write guard.
void StepGauge::setNumberOfDistances(unsigned int count, const kvo::Iid& originator)
{
    setUIntAndNotify(keyNumberOfDistances(), count, originator);
    const base::SmartItem<base::Array> values = getArray(keyCalibratedValues());
    const unsigned size = values->getSize();
    const double increment = getDouble(keyGaugeIncrementalDistance());
    const base::SmartItem<base::UnitDefinition> millimetre =
        base::UnitDefinition::getCached(Millimetre, QuantityLength, CalibratedValueDecimals, base::Unit::None);
    // With size 1, count 4 and an increment of 20.0 this appends 20.0, 40.0 and 60.0.
    for (unsigned j = size; j < count; ++j)
        values->addDouble(static_cast<double>(j) * increment, *millimetre, originator);
    // Removes from the back so that the remaining indices stay valid: going from 4 to 2 removes
    // index 3, then 2. As i is above count, i - 1 cannot wrap, and a count of 0 empties the list.
    for (unsigned i = size; i > count; --i)
        values->remove(i - 1, originator);
}

} // namespace kvo::dev::calib
