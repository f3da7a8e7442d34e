/*
 * Exercises the six integer parameter kinds: reading text, showing numbers, range messages and the
 * stored form. A case builds a parameter with make or makeDefault, hands it text and compares the
 * returned code: 0 accepted, 1 below the minimum, 2 above the maximum, 3 unreadable. messageOf
 * turns a failure code into the text shown to the user. Cases with a unit use one centimetre
 * definition, so text is in centimetres while bounds and stored numbers are in millimetres.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/numbers/intparameter.h"
#include "kvo/base/parameters/numbers/longparameter.h"
#include "kvo/base/parameters/numbers/shortparameter.h"
#include "kvo/base/parameters/numbers/ucharparameter.h"
#include "kvo/base/parameters/numbers/uintparameter.h"
#include "kvo/base/parameters/numbers/ulongparameter.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/stringconverter.h"
#include "tests/base/parameters/parametertestsupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kvo::base;
using kvo::test::ParameterEventRecorder;
using kvo::test::thrownMessage;

namespace {

const kvo::Iid someone;
const SmartItem<Unit> noUnit;

// P cannot be deduced and has to be named by the caller. The bounds are taken as P::Number, so
// they reach the constructor in the kind's own type.
template <class P>
P make(int format, typename P::Number minimum, typename P::Number maximum, const SmartItem<Unit>& unit = noUnit)
{
    // The 0 after format is the default value. It may lie outside the bounds, as with 10 to 20,
    // and construction still succeeds.
    return P(L"n", L"Number", true, true, L"", L"", L"", unit, format, 0, minimum, maximum);
}

// Bounds equal to the type's own limits count as not set when a range message is built.
template <class P>
P makeDefault(int format)
{
    return make<P>(format, P::lowestNumber(), P::highestNumber());
}

// Reads text the way the table does and answers the code and the number read.
template <class P>
std::pair<int, int64_t> readBack(const P& parameter, const std::wstring& text)
{
    // The marker shows whether validateFormattedWString wrote a number: rows with a failure code
    // expect -999 to come back.
    int64_t number = -999;
    const int code = parameter.validateFormattedWString(text, number, parameter.getFormat(), true);
    return {code, number};
}

// Covers codes 1 to 3. The kind is checked with EXPECT because gtest's ASSERT macros need a
// function that returns void.
std::wstring messageOf(const Parameter& parameter, int code)
{
    std::wstring message;
    MessageKind kind;
    parameter.getEditValueValidationMessage(code, message, kind);
    EXPECT_EQ(kind, (MessageKind{2, 6, 0}));
    return message;
}

// A centimetre, shown with one decimal; values are stored in millimetres.
SmartItem<Unit> centimetre()
{
    // The cache answers the same object for the same arguments, so a test can compare units by
    // pointer.
    return UnitDefinition::getCached(12, 1, 1, 255);
}

} // namespace

TEST(IntegerParameter, UCharDecimalInputGivesItsCodes)
{
    const UCharParameter parameter = makeDefault<UCharParameter>(0);
    const struct
    {
        const wchar_t* text;
        int code;
        // Stays -999 where the code is not 0. Outer blanks are ignored, empty text is a format
        // error, and 1e2 passes as the whole number 100, whereas 1.5 is refused.
        int64_t number;
    } cases[] = {
        {L"256", 2, -999}, {L"-1", 1, -999}, {L"1.5", 3, -999}, {L"12abc", 3, -999},
        {L" 7 ", 0, 7},    {L"", 3, -999},   {L"1e2", 0, 100},  {L"255", 0, 255},
    };
    for (const auto& c : cases) {
        const auto result = readBack(parameter, c.text);
        EXPECT_EQ(result.first, c.code) << kvo::StringConverter::toString(c.text);
        EXPECT_EQ(result.second, c.number) << kvo::StringConverter::toString(c.text);
        EXPECT_EQ(parameter.validateEditValue(c.text), c.code);
    }
}

TEST(IntegerParameter, HexadecimalInputReadsEveryStyleAndNeverFails)
{
    const IntParameter parameter = makeDefault<IntParameter>(IntegerNumberParameter::HexFormat);
    for (const wchar_t* text : {L"0x1F", L"1FH", L"1F", L"0x1f", L" 1f "})
        EXPECT_EQ(readBack(parameter, text), std::make_pair(0, int64_t{31})) << kvo::StringConverter::toString(text);
    // Text without a readable digit still gives code 0 and writes 0, just as a typed 0 would.
    EXPECT_EQ(readBack(parameter, L"xyz"), std::make_pair(0, int64_t{0}));
    // All 32 bits set is -1 as a signed int, and the sign survives the widening to int64_t.
    EXPECT_EQ(readBack(parameter, L"FFFFFFFF"), std::make_pair(0, int64_t{-1}));

    // The low 16 bits taken as a signed value.
    const ShortParameter shortParameter = makeDefault<ShortParameter>(IntegerNumberParameter::HexPrefixFormat);
    EXPECT_EQ(readBack(shortParameter, L"FFFF"), std::make_pair(0, int64_t{-1}));
    // 0x10000 has just bit 16 set; dropping it leaves 0, and no range code is given.
    EXPECT_EQ(readBack(shortParameter, L"0x10000"), std::make_pair(0, int64_t{0}));
}

TEST(IntegerParameter, HexadecimalDisplayUsesTheTypesWidth)
{
    const ShortParameter shortParameter = makeDefault<ShortParameter>(IntegerNumberParameter::HexPrefixFormat);
    const LongParameter longParameter = makeDefault<LongParameter>(IntegerNumberParameter::HexSuffixFormat);
    // The second argument decides the form, not the format the parameter was built with: 0 is
    // decimal, 1 bare hexadecimal digits, 2 adds H, 3 puts 0x in front. Negative numbers show
    // their two's complement bits, four digits for a Short and eight for a Long.
    EXPECT_EQ(shortParameter.valueToFormattedWString(Short(-1), 3, true, true), L"0xFFFF");
    EXPECT_EQ(longParameter.valueToFormattedWString(Long(-1), 2, true, true), L"FFFFFFFFH");
    EXPECT_EQ(longParameter.valueToFormattedWString(Long(0), 1, true, true), L"0");
    EXPECT_EQ(longParameter.valueToFormattedWString(Long(0), 2, true, true), L"0H");
    EXPECT_EQ(longParameter.valueToFormattedWString(Long(0), 3, true, true), L"0x0");
    EXPECT_EQ(longParameter.valueToFormattedWString(Long(-12), 0, true, true), L"-12");
    EXPECT_EQ(longParameter.valueToFormattedWString(Long(-12), 7, true, true), L"-12");   // unknown: decimal

    SmartItem<Array> values(new Array);
    values->addShort(L"n", -1, someone);
    EXPECT_EQ(shortParameter.editValueToWString(*values, 0), L"0xFFFF");
    EXPECT_EQ(shortParameter.valueToWString(*values), L"0xFFFF");
}

// The first line follows the code, the second follows the bounds. A bound at the type's limit is
// left out: 0 for the minimum of upper, 4294967295 for the maximum of lower.
TEST(IntegerParameter, RangeMessagesShowTheBoundsThatAreSet)
{
    const IntParameter both = make<IntParameter>(0, 10, 20);
    EXPECT_EQ(both.validateEditValue(L"25"), 2);
    EXPECT_EQ(messageOf(both, 2), L"\uE000The specified value is too big.\nThe valid range is: 10 to 20");

    const ULongParameter upper = make<ULongParameter>(0, 0, 100);
    EXPECT_EQ(messageOf(upper, 2), L"\uE000The specified value is too big.\nThe value must be less than or equal to 100");
    const ULongParameter lower = make<ULongParameter>(0, 5, 4294967295u);
    EXPECT_EQ(messageOf(lower, 1),
              L"\uE000The specified value is too small.\nThe value must be greater than or equal to 5");

    EXPECT_EQ(messageOf(both, 3), L"The format of the specified value is invalid.");
    // These are neither range nor format failures, so asking for their text throws message 33.
    // Code 5 belongs to value lists and goes through getValueValidationMessage.
    for (int code : {0, 4, 5}) {
        std::wstring message;
        MessageKind kind;
        EXPECT_EQ(thrownMessage([&] { both.getEditValueValidationMessage(code, message, kind); }), 33) << code;
    }
}

// With neither bound set, the limit on the crossed side is shown: code 2 gives the type's highest
// number, code 1 its lowest.
TEST(IntegerParameter, WithoutBoundsTheMessageShowsTheTypesLimit)
{
    const UCharParameter parameter = makeDefault<UCharParameter>(0);
    EXPECT_EQ(parameter.validateEditValue(L"256"), 2);
    EXPECT_EQ(messageOf(parameter, 2),
              L"\uE000The specified value is too big.\nThe value must be less than or equal to 255");
    EXPECT_EQ(messageOf(parameter, 1),
              L"\uE000The specified value is too small.\nThe value must be greater than or equal to 0");
    // The limit follows the parameter's format: the lowest Short, -32768, has the bits 0x8000.
    const ShortParameter hex = makeDefault<ShortParameter>(IntegerNumberParameter::HexPrefixFormat);
    EXPECT_EQ(messageOf(hex, 1),
              L"\uE000The specified value is too small.\nThe value must be greater than or equal to 0x8000");
}

// Unreadable text is refused with or without the range check, and a refused text leaves the stored
// number as it was.
TEST(IntegerParameter, StoringChecksTheRangeOnlyWhenAsked)
{
    const IntParameter parameter = make<IntParameter>(0, 10, 20);
    SmartItem<Array> values(new Array);
    values->addInt(L"n", 15, someone);
    EXPECT_EQ(parameter.wstringToEditValue(L"25", *values, 0, true, someone), 2);
    EXPECT_EQ(parameter.wstringToEditValue(L"5", *values, 0, true, someone), 1);
    EXPECT_EQ(parameter.wstringToEditValue(L"x", *values, 0, false, someone), 3);
    EXPECT_EQ(values->getInt(L"n"), 15);
    EXPECT_EQ(parameter.setWStringValue(L"25", *values, false, someone), 0);
    EXPECT_EQ(values->getInt(L"n"), 25);
}

TEST(IntegerParameter, UnitTextIsReadInTheDisplayUnitAndStoredInTheDefault)
{
    IntParameter parameter = make<IntParameter>(0, -1000, 1000, centimetre());
    EXPECT_EQ(parameter.getDefaultValue()->getQuantityId(), 1);
    SmartItem<Array> values(new Array);
    parameter.createValues(*values, someone);
    EXPECT_EQ(parameter.setWStringValue(L"12cm", *values, true, someone), 0);
    EXPECT_EQ(values->getInt(L"n"), 120);
    EXPECT_EQ(values->getQuantityId(0), 1);
    EXPECT_EQ(parameter.valueToWString(*values), L"12cm");
    EXPECT_EQ(parameter.setWStringValue(L"12 cm", *values, true, someone), 3);
    // A number without unit text is taken in the display unit, so it is converted before it meets
    // the maximum of 1000.
    EXPECT_EQ(parameter.setWStringValue(L"200", *values, true, someone), 2);   // 2000 mm
    EXPECT_EQ(messageOf(parameter, 2), L"\uE000The specified value is too big.\nThe valid range is: -100cm to 100cm");
}

TEST(IntegerParameter, NumericPatternLaysOutTheNumberInTheDisplayUnit)
{
    const IntParameter source = make<IntParameter>(0, -1000, 1000, centimetre());
    // source is const, so the stored form comes from a copy. It holds the key numericFormat even
    // when no pattern was given.
    SmartItem<Array> stored = source.clone()->toArray();
    stored->setWString(L"numericFormat", L"0000", someone);
    IntParameter parameter;
    parameter.fromArray(*stored, false);
    EXPECT_EQ(parameter.getNumericFormat(), L"0000");
    EXPECT_EQ(parameter.valueToFormattedWString(Int(120), 0, true, true), L"0012cm");
    // With both flags off the pattern and the unit text go, but the conversion to centimetres
    // stays.
    EXPECT_EQ(parameter.valueToFormattedWString(Int(120), 0, false, false), L"12");
    // 12 in hexadecimal is C: the number is still converted, without pattern or unit text.
    EXPECT_EQ(parameter.valueToFormattedWString(Int(120), 1, false, true), L"C");   // only the decimal format
}

TEST(IntegerParameter, StoredFormRoundTripsWithItsOwnKeys)
{
    const ShortParameter source(L"s", L"Short", false, true, L"d", L"h", L"o", centimetre(), 2, 7, -5, 50);
    SmartItem<Array> stored = const_cast<ShortParameter&>(source).toArray();
    std::vector<std::wstring> keys;
    for (unsigned i = 0; i < stored->getSize(); ++i)
        keys.push_back(stored->getId(i));
    const std::vector<std::wstring> tail = {L"default", L"unit", L"format", L"numericFormat", L"minimum", L"maximum"};
    // With fewer than six keys, keys.end() - 6 would point before the start, so the test stops
    // here.
    ASSERT_GE(keys.size(), tail.size());
    EXPECT_EQ(std::vector<std::wstring>(keys.end() - 6, keys.end()), tail);
    EXPECT_EQ(stored->getType(L"minimum"), ValueTypeCode::Short);
    EXPECT_EQ(stored->getStorableUid(), 0x2000Au);

    ShortParameter read;
    ParameterEventRecorder recorder;
    read.addListener(&recorder, &ParameterEventRecorder::onChange);
    read.fromArray(*stored, true);
    EXPECT_EQ(read.getFormat(), 2);
    EXPECT_EQ(read.getMinimum(), -5);
    EXPECT_EQ(read.getMaximum(), 50);
    EXPECT_EQ(read.getUnit().get(), centimetre().get());
    EXPECT_FALSE(read.isEditable());
    ASSERT_EQ(recorder.events.size(), 1u);
    // This kind names itself as originator, whereas a plain Parameter sends Iid::null() after
    // reading.
    EXPECT_EQ(recorder.events[0].originator, read.getIid());

    stored->remove(L"numericFormat", someone);
    stored->remove(L"minimum", someone);
    ShortParameter broken;
    EXPECT_NE(thrownMessage([&] { broken.fromArray(*stored, false); }), 0);
}

TEST(IntegerParameter, KindsAnswerTheirIdentityAndCopyTheirState)
{
    const struct
    {
        SmartItem<Parameter> parameter;
        uint32_t uid;
        const wchar_t* name;
        int type;
    } cases[] = {
        {SmartItem<Parameter>(new ULongParameter), 0x2000E, L"ULongParameter", ValueTypeCode::ULong},
        {SmartItem<Parameter>(new UIntParameter), 0x2000D, L"UIntParameter", ValueTypeCode::UInt},
        {SmartItem<Parameter>(new UCharParameter), 0x2000C, L"UCharParameter", ValueTypeCode::UChar},
        {SmartItem<Parameter>(new ShortParameter), 0x2000A, L"ShortParameter", ValueTypeCode::Short},
        {SmartItem<Parameter>(new LongParameter), 0x20007, L"LongParameter", ValueTypeCode::Long},
        {SmartItem<Parameter>(new IntParameter), 0x20006, L"IntParameter", ValueTypeCode::Int},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.parameter->getUid(), c.uid);
        EXPECT_EQ(c.parameter->getClassName(), c.name);
        for (uint32_t uid : {c.uid, 0x20026u, 0x20024u, 0x20021u, 0x20013u})
            EXPECT_TRUE(c.parameter->isSubclassOf(uid)) << std::hex << uid;
        EXPECT_FALSE(c.parameter->isSubclassOf(0x20005));
        EXPECT_EQ(c.parameter->getDefaultValue()->getType(), c.type);
        // The qualified call reaches Storable's clone, which Parameter's clone hides. The copy
        // must still be of the concrete kind.
        SmartItem<Storable> copy = c.parameter->Storable::clone();
        EXPECT_EQ(copy->getUid(), c.uid);
    }
    UIntParameter parameter(L"u", L"U", true, true, L"", L"", L"", centimetre(), 0, 3, 1, 9);
    // Only a bare number is passed, yet the new default is stamped with the unit's quantity.
    parameter.setDefaultValue(5u, someone);
    EXPECT_EQ(parameter.getDefaultValue()->toUInt(false), 5u);
    EXPECT_EQ(parameter.getDefaultValue()->getQuantityId(), 1);
    SmartItem<Parameter> copy = parameter.clone();
    EXPECT_EQ(static_cast<UIntParameter&>(*copy).getMaximum(), 9u);
    EXPECT_EQ(copy->getDefaultValue()->toUInt(false), 5u);
}
