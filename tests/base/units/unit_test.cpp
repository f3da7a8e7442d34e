#include "kvo/base/exitfunctions.h"
#include "kvo/base/units/fixedunitdefinition.h"
#include "kvo/base/units/quantity.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/base/units/unitreference.h"

#include "kvo/exception.h"
#include "kvo/translate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>
#include <string>

using kvo::base::FixedUnitDefinition;
using kvo::base::SmartItem;
using kvo::base::Unit;
using kvo::base::UnitDefinition;
using kvo::base::UnitReference;

namespace {

const std::wstring M = L"\uE000";

// Gives -1 when nothing is thrown and 0 for an exception from another catalogue. In this suite 103
// is expected for a unit that is not found and 64 for a quantity id outside 0 to 13.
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

} // namespace

TEST(UnitDefinition, CachedPerFourNumbers)
{
    // The arguments are row, quantity, precision and rounding. Changing just one of them, as in
    // the precision 3 and rounding 2 units below, gives another object.
    SmartItem<UnitDefinition> mm4 = UnitDefinition::getCached(13, 1, 4, 255);
    SmartItem<UnitDefinition> again = UnitDefinition::getCached(13, 1, 4, 255);
    SmartItem<UnitDefinition> mm3 = UnitDefinition::getCached(13, 1, 3, 255);
    SmartItem<UnitDefinition> rounded = UnitDefinition::getCached(13, 1, 4, 2);
    EXPECT_EQ(mm4.get(), again.get());
    EXPECT_NE(mm4.get(), mm3.get());
    EXPECT_NE(mm4.get(), rounded.get());
    // Different precisions share the one row object.
    EXPECT_EQ(&mm4->getSymbol(false), &mm3->getSymbol(false));
    EXPECT_EQ(mm3->getId(), 13);
    EXPECT_EQ(mm3->getPrecision(), 3);
    EXPECT_EQ(rounded->getRounding(), 2);
    EXPECT_FALSE(mm4->isReference());
}

TEST(UnitDefinition, PositiveLengthUsesLengthRowsUnderItsOwnId)
{
    // Quantity 8 reads the same millimeter row as quantity 1, hence the factor 0.001, but the
    // quantity is part of the cache key, so the two objects stay distinct.
    SmartItem<UnitDefinition> positive = UnitDefinition::getCached(13, 8, 4, 255);
    EXPECT_EQ(positive->getQuantityId(), 8);
    EXPECT_EQ(positive->getFactor(), 0.001);
    EXPECT_NE(positive.get(), UnitDefinition::getCached(13, 1, 4, 255).get());
}

TEST(UnitDefinition, SymbolsWithAndWithoutSeparator)
{
    const struct { short unit; short quantity; const wchar_t* plain; const wchar_t* separated; } cases[] = {
        {13, 1, L"\uE000mm", L"\uE000 mm"},
        {21, 5, L"\uE000\u00B0C", L"\uE000\u00B0C"},
        {21, 1, L"\uE000\"", L"\uE000\""},
        {23, 1, L"yd", L"\uE000 yd"},
        {1, 9, L"\uE000\u00B0", L"\uE000\u00B0"},
        {0, 3, L"\uE000s", L"\uE000 s"},
        {0, 0, L"\uE000", L"\uE000"},
    };
    for (const auto& c : cases) {
        SmartItem<UnitDefinition> unit = UnitDefinition::getCached(c.unit, c.quantity, 2, 255);
        EXPECT_EQ(unit->getSymbol(false), c.plain) << c.separated;
        EXPECT_EQ(unit->getSymbol(true), c.separated) << c.plain;
    }
}

TEST(UnitDefinition, NamesComeFromTheRow)
{
    SmartItem<UnitDefinition> inch = UnitDefinition::getCached(21, 1, 4, 255);
    EXPECT_EQ(inch->getUnitName(), L"inch");
    EXPECT_EQ(inch->getUnitsName(), L"inches");
    EXPECT_EQ(inch->getAbbreviation(), L"in");
    SmartItem<UnitDefinition> fahrenheit = UnitDefinition::getCached(22, 5, 2, 255);
    // A value reaches the base unit as x * factor + offset: 32 degrees Fahrenheit give 32 * 5/9 +
    // 255.3722 = 273.15 K.
    EXPECT_DOUBLE_EQ(fahrenheit->getFactor(), 5.0 / 9.0);
    EXPECT_NEAR(fahrenheit->getOffset(), 255.3722, 1e-4);
}

TEST(UnitDefinition, DumpOfMillimeter)
{
    // Rounding 255 is printed as None, and the symbol line shows the form with separator. Numbers
    // keep a bare decimal point and a three-digit exponent, as in "1.e-003".
    const std::wstring expected =
        L"UnitDefinition\r\n"
        L"id ................. = 13\r\n"
        L"quantity ........... = 1 (\"Length\")\r\n"
        L"offset ............. = 0.\r\n"
        L"factor ............. = 1.e-003\r\n"
        L"precision .......... = 4\r\n"
        L"rounding ........... = None\r\n"
        L"symbol ............. = \"\uE000 mm\"\r\n"
        L"unitName ........... = \"millimeter\"\r\n"
        L"unitsName .......... = \"millimeters\"\r\n"
        L"abbreviation ....... = \"\uE000mm\"\r\n";
    EXPECT_EQ(UnitDefinition::getCached(13, 1, 4, 255)->dump(), expected);
}

TEST(UnitDefinition, DumpOfCelsiusWithZeroPrecisionAndNoPrecision)
{
    // Here 255 stands in the precision field and prints None, while rounding 0 is a real value and
    // prints 0. The offset is written with 17 significant digits, which is why 273.15 appears as
    // 273.14999999999998.
    const std::wstring expected =
        L"UnitDefinition\r\n"
        L"id ................. = 21\r\n"
        L"quantity ........... = 5 (\"Thermodynamic Temperature\")\r\n"
        L"offset ............. = 273.14999999999998\r\n"
        L"factor ............. = 1.\r\n"
        L"precision .......... = None\r\n"
        L"rounding ........... = 0\r\n"
        L"symbol ............. = \"\uE000\u00B0C\"\r\n"
        L"unitName ........... = \"Celsius\"\r\n"
        L"unitsName .......... = \"Celsius\"\r\n"
        L"abbreviation ....... = \"\uE000\u00B0C\"\r\n";
    EXPECT_EQ(UnitDefinition::getCached(21, 5, 255, 0)->dump(), expected);
}

TEST(UnitDefinition, RowOrQuantityOutsideTheTablesIsRefused)
{
    EXPECT_EQ(thrownMessage([] { UnitDefinition::getCached(27, 1, 4, 255); }), 103);
    EXPECT_EQ(thrownMessage([] { UnitDefinition::getCached(-1, 1, 4, 255); }), 103);
    // Row 0 is used successfully with other quantities, so the quantity 14 is what causes the
    // different number 64.
    EXPECT_EQ(thrownMessage([] { UnitDefinition::getCached(0, 14, 4, 255); }), 64);
    EXPECT_EQ(thrownMessage([] { FixedUnitDefinition::getCached(2, 13); }), 103);
}

TEST(UnitDefinition, CleanUpOfCachesKeepsHeldUnits)
{
    // The held unit survives the clean-up and keeps its address occupied, so the new address below
    // must belong to a newly made object.
    SmartItem<UnitDefinition> before = UnitDefinition::getCached(8, 1, 4, 255);
    UnitDefinition::cleanUpCaches();
    SmartItem<UnitDefinition> after = UnitDefinition::getCached(8, 1, 4, 255);
    EXPECT_NE(before.get(), after.get());
    EXPECT_EQ(before->getUnitName(), L"kilometer");
    EXPECT_EQ(after->getFactor(), 1000.0);
}

TEST(UnitReference, ForwardsToItsTarget)
{
    SmartItem<UnitDefinition> degree = UnitDefinition::getCached(1, 9, 2, 255);
    // No quantity is passed: the entry is filed under that of its target, so the lookup at the end
    // has to ask for quantity 9.
    SmartItem<UnitReference> reference = UnitReference::registerUnit(L"probe", degree.get());
    EXPECT_TRUE(reference->isReference());
    EXPECT_EQ(reference->getName(), L"probe");
    EXPECT_EQ(reference->getId(), 1);
    EXPECT_EQ(reference->getQuantityId(), 9);
    EXPECT_EQ(reference->getPrecision(), 2);
    EXPECT_EQ(reference->getRounding(), 255);
    // Comparing addresses shows that the reference returns the target's own string and not a copy.
    EXPECT_EQ(&reference->getSymbol(true), &degree->getSymbol(true));
    EXPECT_EQ(reference->getUnitName(), L"degree");
    EXPECT_EQ(reference->getFactor(), degree->getFactor());
    EXPECT_EQ(reference->getOffset(), 0.0);

    SmartItem<Unit> found = UnitReference::get(L"probe", 9);
    EXPECT_EQ(found.get(), reference.get());
}

TEST(UnitReference, RegisteringAgainReplacesTheEntryButNotHeldReferences)
{
    // Registering the same name again creates a new reference and leaves the old one aimed at its
    // first target, so holders of the old one still see "second".
    SmartItem<UnitReference> old =
        UnitReference::registerUnit(L"replaced", UnitDefinition::getCached(0, 3, 0, 255).get());
    UnitReference::registerUnit(L"replaced", UnitDefinition::getCached(21, 3, 0, 255).get());
    EXPECT_EQ(UnitReference::get(L"replaced", 3)->getUnitName(), L"minute");
    EXPECT_EQ(old->getUnitName(), L"second");
}

TEST(UnitReference, LookupFailures)
{
    // With "probe" present under quantity 2, the first two lookups can fail only by name, which is
    // case-sensitive. The last two use the right name with a quantity outside the range.
    UnitReference::registerUnit(L"probe", UnitDefinition::getCached(0, 2, 4, 255).get());
    EXPECT_EQ(thrownMessage([] { UnitReference::get(L"Probe", 2); }), 103);
    EXPECT_EQ(thrownMessage([] { UnitReference::get(L"other", 2); }), 103);
    EXPECT_EQ(thrownMessage([] { UnitReference::get(L"probe", 14); }), 64);
    EXPECT_EQ(thrownMessage([] { UnitReference::get(L"probe", -1); }), 64);
}

TEST(UnitReference, DumpNamesItselfAndItsTarget)
{
    SmartItem<UnitDefinition> gram = UnitDefinition::getCached(0, 2, 4, 255);
    SmartItem<UnitReference> reference = UnitReference::registerUnit(L"dumped", gram.get());
    // The target's complete dump follows the arrow, so the expected text is built from gram's own
    // dump.
    EXPECT_EQ(reference->dump(), L"UnitReference\r\n"
                                 L"name ............... = \"dumped\"\r\n"
                                 L"unit ............... = ---> " + gram->dump());
    // 16 is the length of "UnitDefinition" plus the two line-end characters; the target's own dump
    // begins without an arrow.
    EXPECT_EQ(gram->dump().substr(0, 16), L"UnitDefinition\r\n");
}

TEST(UnitReference, ReferenceToAReference)
{
    SmartItem<UnitReference> inner =
        UnitReference::registerUnit(L"inner", UnitDefinition::getCached(24, 1, 4, 255).get());
    SmartItem<UnitReference> outer = UnitReference::registerUnit(L"outer", inner.get());
    EXPECT_EQ(outer->getFactor(), 1609.344);
    EXPECT_EQ(outer->getUnitsName(), L"miles");
    // The position found must equal the length of the outer header, which proves that the inner
    // dump starts directly after "unit ... = ".
    EXPECT_EQ(outer->dump().find(L"---> UnitReference\r\nname ............... = \"inner\""),
              std::wstring(L"UnitReference\r\nname ............... = \"outer\"\r\nunit ............... = ").size());
}

TEST(FixedUnitDefinition, TranslatesSeparatorAndSymbolOnceWhenMade)
{
    // This is the live table of the process, so the entries added here are erased again before the
    // checks, and later tests do not see them.
    std::map<std::wstring, std::wstring>& table = kvo::getTranslationTable();
    table[L"yd"] = L"Yd";
    table[L"\uE000 "] = L"not used"; // a marked separator is never looked up
    // create makes a new object each time, so the translation in force at this moment is used; a
    // cached unit could carry an older text.
    SmartItem<FixedUnitDefinition> yard(FixedUnitDefinition::create(23, 1));
    // yard was made before this change and keeps "Yd"; later is made after it and gets "YD".
    table[L"yd"] = L"YD";
    SmartItem<FixedUnitDefinition> later(FixedUnitDefinition::create(23, 1));
    table.erase(L"yd");
    table.erase(L"\uE000 ");
    EXPECT_EQ(yard->getSymbolWithSeparator(), L"\uE000 Yd");
    EXPECT_EQ(later->getSymbolWithSeparator(), L"\uE000 YD");
    EXPECT_EQ(yard->getSymbol(), L"yd"); // the plain symbol is kept as stored
    EXPECT_EQ(yard->getQuantity()->getId(), 1);
}

TEST(UnitReference, NullTargetIsFatal)
{
    UnitReference::registerUnit(L"zero", UnitDefinition::getCached(0, 0, 0, 255).get());
    EXPECT_THROW(UnitReference::registerUnit(L"null", nullptr), kvo::FatalException);
    // The refused registration must leave no entry behind, so the name is still not found.
    EXPECT_EQ(thrownMessage([] { UnitReference::get(L"null", 0); }), 103);
}

TEST(UnitDefinition, CachesAndRegistryRegisterTheirCleanUps)
{
    // Fills both the definition cache and the reference registry, so that each has had cause to
    // register its clean-up.
    UnitReference::registerUnit(L"probe", UnitDefinition::getCached(0, 4, 2, 255).get());
    const std::vector<kvo::base::ExitFunction> functions = kvo::base::getExitFunctions();
    for (kvo::base::ExitFunction cleanUp : {&UnitDefinition::cleanUpCaches, &UnitReference::cleanUpRegistry})
        EXPECT_NE(std::find(functions.begin(), functions.end(), cleanUp), functions.end());
}
