#include "kvo/base/units/unitmanager.h"

#include "kvo/base/messages.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/base/units/unitreference.h"
#include "kvo/exception.h"

#include <string>

namespace kvo::base {

namespace {

struct UnitRow
{
    short unitId;
    unsigned char precision;
};

struct UnitSets
{
    UnitRow defaultRow;
    UnitRow displayRow;
};

// Per quantity id 0..13: the rows of its stored ("default") and shown ("display") unit.
const UnitSets unitSets[] = {
    {{0, 0}, {0, 0}},   // Unknown
    {{13, 4}, {13, 4}}, // Length: millimeter
    {{0, 4}, {0, 4}},   // Mass: gram
    {{0, 0}, {0, 0}},   // Time: second
    {{0, 2}, {0, 2}},   // Electric Current: ampere
    {{0, 2}, {21, 2}},  // Thermodynamic Temperature: kelvin, shown in Celsius
    {{0, 4}, {0, 4}},   // Amount of Substance: mole
    {{0, 4}, {0, 4}},   // Luminous Intensity: candela
    {{13, 4}, {13, 4}}, // Positive Length: millimeter
    {{0, 2}, {1, 2}},   // Angle: radian, shown in degree
    {{1, 1}, {1, 1}},   // Velocity: millimeter per second
    {{1, 1}, {1, 1}},   // Acceleration: millimeter per squared second
    {{0, 2}, {0, 2}},   // Multiplier: 1
    {{0, 0}, {0, 0}},   // Counter
};

// Set once all references are registered; a failure on the way leaves it unset.
bool registered = false;

void registerUnitSets()
{
    for (short quantityId = 0; quantityId <= 13; ++quantityId) {
        const UnitSets& sets = unitSets[quantityId];
        SmartItem<UnitDefinition> defaultUnit = UnitDefinition::getCached(
            sets.defaultRow.unitId, quantityId, sets.defaultRow.precision, Unit::None);
        UnitReference::registerUnit(L"default", defaultUnit.get());
        SmartItem<UnitDefinition> displayUnit = defaultUnit;
        if (quantityId == 5 || quantityId == 9)
            displayUnit = UnitDefinition::getCached(sets.displayRow.unitId, quantityId,
                                                    sets.displayRow.precision, Unit::None);
        UnitReference::registerUnit(L"display", displayUnit.get());
    }
    registered = true;
}

} // namespace

double UnitManager::convert(double x, const Unit& from, const Unit& to)
{
    if (from.getQuantityId() != to.getQuantityId())
        throw makeException(msg::IncompatibleQuantities, KVO_HERE(FNC_convert, CLS_UnitManager));
    if (from.getId() == to.getId())
        return x;
    double t = from.getFactor() * x;
    t = from.getOffset() + t;
    t = t - to.getOffset();
    return t / to.getFactor();
}

double UnitManager::convertToDefaultUnit(double x, const Unit& unit)
{
    const short quantityId = unit.getQuantityId();
    if (quantityId == 0)
        return x;
    return convert(x, unit, *getDefaultUnit(quantityId));
}

SmartItem<Unit> UnitManager::getUnit(const wchar_t* setName, short quantityId)
{
    if (!registered)
        registerUnitSets();
    return UnitReference::get(std::wstring(setName), quantityId);
}

SmartItem<Unit> UnitManager::getDefaultUnit(short quantityId)
{
    return getUnit(L"default", quantityId);
}

SmartItem<Unit> UnitManager::getDisplayUnit(short quantityId)
{
    return getUnit(L"display", quantityId);
}

} // namespace kvo::base
