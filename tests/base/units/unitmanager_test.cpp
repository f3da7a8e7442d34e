/*
 * Tests conversion between units and the choice of a default and a display unit for each quantity.
 * A conversion goes through the base unit of the quantity by factor and offset, and needs both
 * units to have the same quantity id. The default unit is not always that base unit: lengths
 * convert to millimeters, temperatures to kelvin. Units are fetched by set name and quantity, and
 * a failed lookup is reported from the reference registry below the manager.
 */
#include "kvo/base/units/unitmanager.h"

#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/exception.h"

#include <gtest/gtest.h>

#include <cmath>

using kvo::base::SmartItem;
using kvo::base::Unit;
using kvo::base::UnitDefinition;
using kvo::base::UnitManager;

namespace {

// Returns 0 for an exception from another catalogue and -1 for none. The numbers expected here are
// 29 for incompatible quantities, 64 for an invalid quantity id and 103 for an unknown set name.
template <typename Call>
int thrownMessage(Call call)
{
    try {
        call();
    } catch (const kvo::Exception& e) {
        if (!e.getMessage() || !e.getMessage()->ns || e.getMessage()->ns->id != 2)
            return 0;
        return e.getMessage()->number;
    }
    return -1;
}

// Precision 4 and rounding 255 are arbitrary here, since a conversion depends on row and quantity.
SmartItem<UnitDefinition> unit(short unitId, short quantityId)
{
    return UnitDefinition::getCached(unitId, quantityId, 4, 255);
}

} // namespace

TEST(UnitManagerConvert, BetweenUnitsOfOneQuantity)
{
    // Millimeters to inches: 25.4 * 0.001 / 0.0254 = 1. Fahrenheit to kelvin also needs the
    // offset: 212 * 5/9 + 255.3722 = 373.15.
    const struct { double x; short quantity; short from; short to; double expected; } cases[] = {
        {25.4, 1, 13, 21, 1.0},          // mm -> in
        {1.0, 1, 0, 13, 1000.0},         // m -> mm
        {1.0, 1, 24, 13, 1609344.0},     // mile -> mm
        {12.0, 1, 21, 22, 1.0},          // in -> ft
        {20.0, 5, 21, 0, 293.15},        // degree Celsius -> K
        {300.0, 5, 0, 21, 26.85},        // K -> degree Celsius
        {32.0, 5, 22, 21, 0.0},          // degree Fahrenheit -> degree Celsius
        {212.0, 5, 22, 0, 373.15},       // degree Fahrenheit -> K
        {180.0, 9, 1, 0, M_PI},          // degree -> rad
        {2.0, 3, 22, 21, 120.0},         // h -> min
        {50.0, 12, 1, 2, 500.0},         // percent -> per mill
    };
    for (const auto& c : cases)
        EXPECT_NEAR(UnitManager::convert(c.x, *unit(c.from, c.quantity), *unit(c.to, c.quantity)),
                    c.expected, 1e-9 * std::max(1.0, std::fabs(c.expected)))
            << c.x << " quantity " << c.quantity << " row " << c.from << " -> " << c.to;
}

TEST(UnitManagerConvert, SameRowIsReturnedBitForBit)
{
    // This sum is not exactly 0.3 in binary. Adding and subtracting the offset 273.15 could change
    // its last bits, so the exact comparison shows that equal rows skip the arithmetic, even
    // though the two units differ in precision and rounding.
    const double x = 0.1 + 0.2;
    const SmartItem<UnitDefinition> celsius2 = UnitDefinition::getCached(21, 5, 2, 255);
    const SmartItem<UnitDefinition> celsius7 = UnitDefinition::getCached(21, 5, 7, 3);
    EXPECT_EQ(UnitManager::convert(x, *celsius2, *celsius7), x);
}

TEST(UnitManagerConvert, DifferentQuantitiesThrowIncompatibleQuantities)
{
    // Both are the same millimeter row, but quantities 1 and 8 count as different, so even this
    // conversion is refused.
    EXPECT_EQ(thrownMessage([] { UnitManager::convert(1.0, *unit(13, 1), *unit(13, 8)); }), 29);
    EXPECT_EQ(thrownMessage([] { UnitManager::convert(1.0, *unit(0, 3), *unit(0, 2)); }), 29);
}

TEST(UnitManagerConvert, ToDefaultUnit)
{
    // 2 km are 2000 m, and the default length unit is the millimeter, hence 2e6.
    EXPECT_DOUBLE_EQ(UnitManager::convertToDefaultUnit(2.0, *unit(8, 1)), 2e6);
    EXPECT_DOUBLE_EQ(UnitManager::convertToDefaultUnit(20.0, *unit(21, 5)), 293.15);
    EXPECT_DOUBLE_EQ(UnitManager::convertToDefaultUnit(90.0, *unit(1, 9)), M_PI / 2);
    EXPECT_EQ(UnitManager::convertToDefaultUnit(7.5, *unit(0, 0)), 7.5);
}

TEST(UnitManagerUnits, DefaultAndDisplayUnitsPerQuantity)
{
    // Default and display unit differ in two rows: temperature is stored in kelvin but shown in
    // Celsius, and angle is stored in radians but shown in degrees.
    const struct { short quantity; short defaultId; unsigned char defaultPrecision;
                   short displayId; unsigned char displayPrecision; const wchar_t* displayName; } cases[] = {
        {0, 0, 0, 0, 0, L"\uE000"},
        {1, 13, 4, 13, 4, L"millimeter"},
        {2, 0, 4, 0, 4, L"\uE000gram"},
        {3, 0, 0, 0, 0, L"second"},
        {4, 0, 2, 0, 2, L"\uE000ampere"},
        {5, 0, 2, 21, 2, L"Celsius"},
        {6, 0, 4, 0, 4, L"\uE000mole"},
        {7, 0, 4, 0, 4, L"\uE000candela"},
        {8, 13, 4, 13, 4, L"millimeter"},
        {9, 0, 2, 1, 2, L"degree"},
        {10, 1, 1, 1, 1, L"millimeter per second"},
        {11, 1, 1, 1, 1, L"millimeter per squared second"},
        {12, 0, 2, 0, 2, L"\uE0001"},
        {13, 0, 0, 0, 0, L"\uE000"},
    };
    for (const auto& c : cases) {
        SmartItem<Unit> stored = UnitManager::getDefaultUnit(c.quantity);
        SmartItem<Unit> shown = UnitManager::getDisplayUnit(c.quantity);
        // The manager hands out a named reference, not the definition itself; the numbers checked
        // below are those of its target.
        EXPECT_TRUE(stored->isReference());
        EXPECT_EQ(stored->getQuantityId(), c.quantity);
        EXPECT_EQ(stored->getId(), c.defaultId) << c.quantity;
        EXPECT_EQ(stored->getPrecision(), c.defaultPrecision) << c.quantity;
        EXPECT_EQ(stored->getRounding(), 255) << c.quantity;
        EXPECT_EQ(shown->getQuantityId(), c.quantity);
        EXPECT_EQ(shown->getId(), c.displayId) << c.quantity;
        EXPECT_EQ(shown->getPrecision(), c.displayPrecision) << c.quantity;
        EXPECT_EQ(shown->getRounding(), 255) << c.quantity;
        EXPECT_EQ(shown->getUnitName(), c.displayName) << c.quantity;
    }
    // The set name "default" leads to the same units as getDefaultUnit: row 0 for both angle and
    // temperature.
    EXPECT_EQ(UnitManager::getUnit(L"default", 9)->getUnitName(), L"radian");
    EXPECT_EQ(UnitManager::getUnit(L"default", 5)->getUnitName(), L"kelvin");
}

TEST(UnitManagerUnits, UnknownQuantityOrSetName)
{
    // The name is valid here, so the quantity causes the failure; in the next two calls it is the
    // name, which is compared with case.
    EXPECT_EQ(thrownMessage([] { UnitManager::getUnit(L"default", 14); }), 64);
    EXPECT_EQ(thrownMessage([] { UnitManager::getUnit(L"shown", 1); }), 103);
    EXPECT_EQ(thrownMessage([] { UnitManager::getUnit(L"Default", 1); }), 103);
}

TEST(UnitManagerUnits, UnknownSetMessagesRender)
{
    try {
        UnitManager::getUnit(L"shown", 1);
        FAIL() << "no exception";
    } catch (const kvo::Exception& e) {
        EXPECT_EQ(std::wstring(e.getMessage()->text), L"\uE000Unit not found.");
        // The lookup fails inside the reference registry, so the exception names that source and
        // not the manager, unlike the conversion error below.
        EXPECT_STREQ(e.getFile(), "kvo/base/unitreference");
    }
    try {
        UnitManager::convert(1.0, *unit(0, 1), *unit(0, 9));
        FAIL() << "no exception";
    } catch (const kvo::Exception& e) {
        EXPECT_EQ(std::wstring(e.getMessage()->text), L"Incompatible quantities.");
        EXPECT_STREQ(e.getFile(), "kvo/base/unitmanager");
        EXPECT_STREQ(e.getFunction()->name, "FNC_convert");
        EXPECT_STREQ(e.getClass()->name, "CLS_UnitManager");
    }
}
