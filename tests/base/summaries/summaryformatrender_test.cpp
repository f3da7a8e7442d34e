/*
 * Renders summary formats against a real parameter set and compares the finished text. render()
 * looks up each parameter by identifier, takes its value from the given array or, on null, from
 * the bound one, and fills the numbered template. Many cases turn on groups: parameters and unit
 * arguments share a group id, and the mode set by addGroup() decides whether the unit stands at
 * every value, once at the unit argument, or both. The other tests cover translation, the limit of
 * nine, failures, the search for one editable parameter and passwords.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/parameters/boolparameter.h"
#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/numbers/longparameter.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/text/wstringparameter.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/translate.h"

#include <gtest/gtest.h>

#include <string>

using namespace kvo::base;

namespace {

const kvo::Iid none = kvo::Iid::none();

// Unit ids of the length table: millimetre (the stored unit), micrometre.
constexpr short Millimetre = 13;
constexpr short Micrometre = 14;
constexpr short Length = 1;
constexpr short Angle = 9;
constexpr short Degree = 1;

// Both ids are short and the unit comes first, so a swapped pair would still compile.
SmartItem<Unit> unit(short unitId, short quantityId)
{
    return UnitDefinition::getCached(unitId, quantityId, 2, Unit::None);
}

// A parameter set bound to its values; numbers are stored in the default unit.
class Fixture
{
public:
    // The array is bound while still empty; set and fixture refer to the same one, so values added
    // later are seen by render().
    Fixture() : m_values(new Array()) { m_set.setValues(m_values, false, none); }

    Fixture& number(const std::wstring& identifier, double value, const SmartItem<Unit>& shownIn,
                    bool editable = true)
    {
        m_set.addParameter(SmartItem<Parameter>(new DoubleParameter(identifier, identifier, editable, true, L"", L"",
                                                                    L"", shownIn, 0.0, -1e300, 1e300)),
                           none);
        // The value is not converted here; shownIn matters only for display.
        m_values->addDouble(identifier, value, none);
        return *this;
    }

    ParameterSet& set() { return m_set; }
    Array& values() { return *m_values; }

private:
    ParameterSet m_set;
    SmartItem<Array> m_values;
};

// The bracketed coordinates of one length group with the unit behind the bracket.
SummaryFormat& coordinates(SummaryFormat& format, int groupMode)
{
    // Argument numbers follow the order of the calls: X, Y and Z are %1 to %3, the separator is %4
    // and the unit %5, so a new order needs a new template. The empty separator is rendered as a
    // comma.
    return format.addParameter(L"X", 1)
        .addParameter(L"Y", 1)
        .addParameter(L"Z", 1)
        .addListSeparator(L"")
        .addUnit(1, 0)
        .addGroup(1, groupMode);
}

const std::wstring coordinateText = kvo::toNoTranslateText(L"(%1%4%2%4%3)%5");

} // namespace

TEST(SummaryFormatRender, CoordinatesOfOneUnitShowTheUnitOnceBehindTheBracket)
{
    Fixture fixture;
    fixture.number(L"X", 1, unit(Millimetre, Length)).number(L"Y", 2, unit(Millimetre, Length))
        .number(L"Z", 3.5, unit(Millimetre, Length));
    SummaryFormat format(coordinateText);
    coordinates(format, 1);
    EXPECT_EQ(format.render(fixture.set(), nullptr), L"(1.00,2.00,3.50)mm");
}

TEST(SummaryFormatRender, CoordinatesOfMixedUnitsCarryTheirUnitsAndTheFirstFollowsTheBracket)
{
    Fixture fixture;
    // X is stored as 1 mm but shown in micrometres, hence 1000.00. The units no longer agree, so
    // each value keeps its own, and mode 1 still fills %5 with the first one.
    fixture.number(L"X", 1, unit(Micrometre, Length)).number(L"Y", 2, unit(Millimetre, Length))
        .number(L"Z", 3, unit(Millimetre, Length));
    SummaryFormat format(coordinateText);
    coordinates(format, 1);
    EXPECT_EQ(format.render(fixture.set(), nullptr), L"(1000.00\u00B5m,2.00mm,3.00mm)\u00B5m");
}

TEST(SummaryFormatRender, GroupModesDecideWhereTheUnitIsShown)
{
    // Modes 1 and 2 part ways only when units differ: mode 1 repeats the first number's unit at
    // %5, mode 2 leaves %5 empty. Mode 0 leaves it empty although all units agree.
    const struct { int groupMode; bool mixed; const wchar_t* text; } cases[] = {
        {0, false, L"(1.00mm,2.00mm,3.00mm)"},              // every value with its unit
        {2, false, L"(1.00,2.00,3.00)mm"},                  // one shared unit: shown once
        {2, true, L"(1000.00\u00B5m,2.00mm,3.00mm)"},       // units differ: each value, no common unit
        {1, true, L"(1000.00\u00B5m,2.00mm,3.00mm)\u00B5m"},
    };
    for (const auto& c : cases) {
        Fixture fixture;
        fixture.number(L"X", 1, unit(c.mixed ? Micrometre : Millimetre, Length))
            .number(L"Y", 2, unit(Millimetre, Length)).number(L"Z", 3, unit(Millimetre, Length));
        SummaryFormat format(coordinateText);
        coordinates(format, c.groupMode);
        EXPECT_EQ(format.render(fixture.set(), nullptr), c.text) << c.groupMode << " " << c.mixed;
    }
}

TEST(SummaryFormatRender, NumbersOfDifferentQuantitiesKeepTheFirstNumbersUnit)
{
    Fixture fixture;
    // A length and an angle in one group do not count as mixed units: neither value gets a unit,
    // and %3 names only the millimetres of the first. Zero reads the same in degrees as in the
    // stored unit, so no conversion enters the expected text.
    fixture.number(L"X", 1, unit(Millimetre, Length)).number(L"A", 0, unit(Degree, Angle));
    SummaryFormat format(kvo::toNoTranslateText(L"%1 %2 %3"));
    format.addParameter(L"X", 1).addParameter(L"A", 1).addUnit(1, 0).addGroup(1, 2);
    EXPECT_EQ(format.render(fixture.set(), nullptr), L"1.00 0.00 mm");
}

TEST(SummaryFormatRender, TheFirstRegistrationOfAGroupHolds)
{
    Fixture fixture;
    fixture.number(L"X", 1, unit(Millimetre, Length));
    SummaryFormat format(kvo::toNoTranslateText(L"%1|%2"));
    // If the second mode replaced the first, the text would be "1.00|mm".
    format.addParameter(L"X", 1).addUnit(1, 0).addGroup(1, 0).addGroup(1, 2);
    EXPECT_EQ(format.render(fixture.set(), nullptr), L"1.00mm|");
}

TEST(SummaryFormatRender, UnitModesOfTheUnitArgument)
{
    Fixture fixture;
    fixture.number(L"X", 1, unit(Millimetre, Length));
    SummaryFormat format(kvo::toNoTranslateText(L"%1|%2|%3|%4|%5|%6"));
    // Group 2 shares one unit: mode 0 and mode 1 name it, mode 7 never does. Group 1 shows a unit
    // per value, so it collects none: even mode 1 names the unit of ids 0 and 0, which has no name.
    format.addParameter(L"X", 2).addUnit(2, 0).addUnit(2, 1).addUnit(2, 7).addUnit(1, 1).addUnit(3, 0);
    // Groups may be registered after the arguments that name them. Group 3 never is, and its unit
    // argument, %6, stays empty.
    format.addGroup(1, 0).addGroup(2, 2);
    EXPECT_EQ(format.render(fixture.set(), nullptr), L"1.00|mm|mm|||");
}

TEST(SummaryFormatRender, AnUnregisteredGroupShowsEachValueWithItsUnit)
{
    Fixture fixture;
    fixture.number(L"X", 1, unit(Millimetre, Length)).number(L"Y", 2, unit(Millimetre, Length));
    SummaryFormat format;
    // Without a registered mode, group 5 acts as in mode 0: units stand at the values, and the
    // trailing unit argument adds nothing.
    format.addParameter(L"X", 5).addListSeparator(L"; ").addParameter(L"Y", 5).addUnit(5, 0);
    EXPECT_EQ(format.render(fixture.set(), nullptr), L"1.00mm; 2.00mm");
}

TEST(SummaryFormatRender, EmptyTemplateIsNeverTranslated)
{
    Fixture fixture;
    fixture.number(L"A", 1, unit(Millimetre, Length)).number(L"B", 2, unit(Millimetre, Length));
    // "%1%2" is what the empty template amounts to for two arguments. With this entry in place, a
    // lookup would turn the whole summary into "translated".
    kvo::getTranslationTable()[L"%1%2"] = L"translated";
    SummaryFormat format;
    format.addParameter(L"A", 0).addParameter(L"B", 0);
    const std::wstring text = format.render(fixture.set(), nullptr);
    kvo::getTranslationTable().erase(L"%1%2");
    EXPECT_EQ(text, L"1.00mm2.00mm");
}

TEST(SummaryFormatRender, TenArgumentsShowTheFirstNine)
{
    Fixture fixture;
    SummaryFormat format;
    for (int i = 0; i < 10; ++i) {
        const std::wstring identifier = L"P" + std::to_wstring(i);
        // The unit of ids 0 and 0 has no name, so the values run together: 0.00, 1.00 and so on up
        // to 8.00. The tenth argument is counted, but rendering drops it.
        fixture.number(identifier, i, unit(0, 0));
        format.addParameter(identifier, 0);
        EXPECT_EQ(format.getNumberOfArguments(), unsigned(i + 1));
    }
    EXPECT_EQ(format.render(fixture.set(), nullptr), L"0.001.002.003.004.005.006.007.008.00");
}

TEST(SummaryFormatRender, TakesTheGivenValuesBeforeTheBoundOnes)
{
    Fixture fixture;
    fixture.number(L"X", 1, unit(Millimetre, Length));
    // This array holds just a value; the parameter and its unit still come from the set.
    SmartItem<Array> other(new Array());
    other->addDouble(L"X", 7, none);
    SummaryFormat format;
    format.addParameter(L"X", 1).addGroup(1, 2).addUnit(1, 0);
    EXPECT_EQ(format.render(fixture.set(), other.get()), L"7.00mm");
    // Rendering again with null gives the bound 1, so the array passed before has not replaced it.
    EXPECT_EQ(format.render(fixture.set(), nullptr), L"1.00mm");
}

TEST(SummaryFormatRender, ChoicesAreTranslatedAndIntegersFormatted)
{
    Fixture fixture;
    fixture.set().addParameter(SmartItem<Parameter>(new BoolParameter(L"B", L"B", true, true, L"", L"", L"",
                                                                      L"off", L"on", false)),
                               none);
    // True selects the second text, "on", which then goes through the table and becomes "an".
    fixture.values().addBool(L"B", true, none);
    fixture.set().addParameter(
        SmartItem<Parameter>(new LongParameter(L"L", L"L", true, true, L"", L"", L"", SmartItem<Unit>(),
                                               IntegerNumberParameter::HexPrefixFormat, 0, -100, 100)),
        none);
    // 31 is 1 * 16 + 15, so the prefixed hexadecimal format gives 0x1F.
    fixture.values().addLong(L"L", 31, none);
    kvo::getTranslationTable()[L"on"] = L"an";
    SummaryFormat format(kvo::toNoTranslateText(L"%1 %2"));
    format.addParameter(L"B", 0).addParameter(L"L", 0);
    const std::wstring text = format.render(fixture.set(), nullptr);
    kvo::getTranslationTable().erase(L"on");
    EXPECT_EQ(text, L"an 0x1F");
}

TEST(SummaryFormatRender, AParameterTheSetLacksIsAFatalError)
{
    Fixture fixture;
    SummaryFormat format;
    // An unknown identifier is accepted here; it is noticed only once a set is searched for it.
    format.addParameter(L"missing", 0);
    EXPECT_THROW(format.render(fixture.set(), nullptr), kvo::FatalException);
    std::wstring identifier;
    EXPECT_THROW(format.getSingleEditableParameter(fixture.set(), identifier), kvo::FatalException);
}

TEST(SummaryFormatRender, AValueNotInTheListPassesTheParametersException)
{
    Fixture fixture;
    fixture.set().addParameter(SmartItem<Parameter>(new LongParameter(
                                   L"L", L"L", true, true, L"", L"", L"", SmartItem<Unit>(), 0, 0, 0, 10,
                                   SmartItem<Array>(new Array()))),
                               none);
    // The list offers only 1 while the bound value is 2. render() does not catch what the
    // parameter throws, so its callers must expect an exception for such a value.
    fixture.set().getParameter(L"L")->getValueList()->addLong(L"one", 1, none);
    fixture.values().addLong(L"L", 2, none);
    SummaryFormat format;
    format.addParameter(L"L", 0);
    EXPECT_THROW(format.render(fixture.set(), nullptr), kvo::Exception);
}

TEST(SummaryFormatRender, SingleEditableParameterOnlyWhenExactlyOneIs)
{
    // Neither two editable parameters nor none give an answer, and the identifier then stays
    // empty.
    const struct { bool xEditable; bool yEditable; bool single; const wchar_t* identifier; } cases[] = {
        {false, true, true, L"Y"},
        {true, false, true, L"X"},
        {true, true, false, L""},
        {false, false, false, L""},
    };
    for (const auto& c : cases) {
        Fixture fixture;
        fixture.number(L"X", 1, unit(0, 0), c.xEditable).number(L"Y", 2, unit(0, 0), c.yEditable);
        SummaryFormat format;
        format.addParameter(L"X", 0).addListSeparator(L"").addParameter(L"Y", 0);
        std::wstring identifier;
        EXPECT_EQ(format.getSingleEditableParameter(fixture.set(), identifier), c.single);
        EXPECT_EQ(identifier, c.identifier);
    }
}

TEST(SummaryFormatRender, APasswordNeverAppears)
{
    Fixture fixture;
    fixture.set().addParameter(SmartItem<Parameter>(new WStringParameter(L"P", L"P", true, true, L"", L"", L"",
                                                                         L"", StringParameterBase::NoLimit, true, 0,
                                                                         SmartItem<Array>())),
                               none);
    fixture.values().addWString(L"P", L"secret", none);
    SummaryFormat format(kvo::toNoTranslateText(L"[%1]"));
    format.addParameter(L"P", 0);
    const std::wstring text = format.render(fixture.set(), nullptr);
    // The exact mask is left open: the value must not show, yet the brackets must not be empty.
    EXPECT_EQ(text.find(L"secret"), std::wstring::npos) << text;
    EXPECT_NE(text, L"[]");
}
