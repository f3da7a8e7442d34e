/*
 * Checks what number parameters share whatever their number type: the range message, the unit and
 * the conversion for display. PlainNumberParameter supplies just enough overrides to create an
 * object. The unit cases follow one link in particular: the default value carries the quantity id
 * of the unit, so changing the unit also changes the default and can send a second event.
 */
#include "kvo/base/parameters/numbers/numberparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/base/values/scalarvalues.h"
#include "tests/base/parameters/parametertestsupport.h"

#include <gtest/gtest.h>

using namespace kvo::base;
using kvo::test::ParameterEventRecorder;
using kvo::test::thrownMessage;

namespace {

const kvo::Iid someone;

// The least number kind: the text is the value's own text form.
class PlainNumberParameter : public NumberParameter
{
public:
    // The default argument is evaluated at each call, so every parameter gets its own Double. The
    // constructor passes value on unstamped: its quantity id is not taken from unit.
    explicit PlainNumberParameter(const SmartItem<Unit>& unit = SmartItem<Unit>(), ValueType* value = new Double(1))
        : NumberParameter(L"n", L"n", true, true, L"", L"", L"", unit, value, SmartItem<Array>())
    {
    }
    SmartItem<Parameter> clone() const override { return SmartItem<Parameter>(new PlainNumberParameter(*this)); }
    std::wstring editValueToWString(Array& values, unsigned index) const override
    {
        return values.getValue(index)->toWString();
    }
    // This and the two overrides below answer fixed results, since no test here reads or writes
    // text through them.
    int validateEditValue(const std::wstring&) const override { return 0; }
    void getEditValueValidationMessage(int, std::wstring&, MessageKind&) const override {}
    int wstringToEditValue(const std::wstring&, Array&, unsigned, bool, const kvo::Iid&) const override { return 0; }
};

SmartItem<Unit> unitOf(short unitId, short quantityId, unsigned char precision)
{
    return UnitDefinition::getCached(unitId, quantityId, precision, 255);
}

} // namespace

TEST(NumberParameter, RangeMessageHasTheFirstLineByCodeAndTheBoundsThatAreGiven)
{
    const struct
    {
        int code;
        // Bounds arrive as finished text; an empty one means that side has no bound.
        const wchar_t* minimum;
        const wchar_t* maximum;
        const wchar_t* message;
    } cases[] = {
        {2, L"1", L"10", L"\uE000The specified value is too big.\nThe valid range is: 1 to 10"},
        {1, L"5", L"", L"\uE000The specified value is too small.\nThe value must be greater than or equal to 5"},
        {2, L"", L"100", L"\uE000The specified value is too big.\nThe value must be less than or equal to 100"},
    };
    for (const auto& c : cases) {
        std::wstring message;
        MessageKind kind;
        NumberParameter::getValidationRangeMessage(c.code, message, kind, c.minimum, c.maximum, CLS_IntParameter);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(kind, (MessageKind{2, 6, 0}));
    }
    for (int code : {0, 3, 4}) {
        // Shows that the code is checked before message is written. Code 3, a format error, is no
        // range failure and throws too.
        std::wstring message = L"untouched";
        MessageKind kind;
        EXPECT_EQ(thrownMessage([&] {
                      NumberParameter::getValidationRangeMessage(code, message, kind, L"1", L"2", CLS_IntParameter);
                  }),
                  33);
        EXPECT_EQ(message, L"untouched");
    }
}

TEST(NumberParameter, SetUnitSendsItsEventAndRestampsTheDefault)
{
    Double* value = new Double(1);
    // Without this the default would go from quantity 0 to 1 in the first setUnit and send a
    // second event, breaking the count of 1.
    value->setQuantityId(1);   // the kinds stamp their defaults themselves
    PlainNumberParameter parameter(unitOf(13, 1, 4), value);
    ParameterEventRecorder recorder;
    parameter.addListener(&recorder, &ParameterEventRecorder::onChange);

    parameter.setUnit(parameter.getUnit(), someone);   // the same unit: still announced
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].texts[1], L"unit");

    // Two changes, two events: the unit first, then the default whose quantity drops from 1 to 0.
    parameter.setUnit(SmartItem<Unit>(), someone);     // unitless: the default loses its quantity
    EXPECT_FALSE(parameter.hasUnit());
    EXPECT_EQ(parameter.getUnitQuantityId(), 0);
    EXPECT_EQ(parameter.getDefaultValue()->getQuantityId(), 0);
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[1].texts[1], L"unit");
    EXPECT_EQ(recorder.events[2].texts[1], L"default");

    // Iid::none() silences the unit's event, but not the one for the default, whose quantity goes
    // from 0 to 5.
    parameter.setUnit(unitOf(9, 5, 2), kvo::Iid::none());   // silent, but the quantity follows
    EXPECT_EQ(parameter.getDefaultValue()->getQuantityId(), 5);
    EXPECT_EQ(recorder.events.size(), 4u);   // only the default's own event, zero originator
    EXPECT_EQ(recorder.events[3].originator, kvo::Iid::null());
}

TEST(NumberParameter, StoredUnitReadsBackToTheSharedDefinition)
{
    PlainNumberParameter parameter(unitOf(3, 1, 4));
    SmartItem<Array> stored = parameter.toArray();
    SmartItem<Array> unit = stored->getArray(L"unit");
    EXPECT_EQ(unit->getId(0), L"unitId");
    EXPECT_EQ(unit->getId(3), L"rounding");
    EXPECT_EQ(unit->getType(L"unitId"), ValueTypeCode::Short);
    EXPECT_EQ(unit->getType(L"precision"), ValueTypeCode::UChar);

    PlainNumberParameter read;
    read.fromArray(*stored, false);
    // Reading looks the unit up by its stored fields instead of building another, hence the equal
    // pointers.
    EXPECT_EQ(read.getUnit().get(), unitOf(3, 1, 4).get());

    PlainNumberParameter unitless;
    SmartItem<Array> plain = unitless.toArray();
    EXPECT_FALSE(plain->contains(L"unit"));
    // read still holds the unit from before; a missing key has to clear it.
    read.fromArray(*plain, false);
    EXPECT_FALSE(read.hasUnit());
}

TEST(NumberParameter, ConvertsFromTheDefaultUnitForDisplay)
{
    // Ten millimetres make a centimetre, so 25 becomes 2.5; the unit with ids 0 and 0 leaves the
    // number alone.
    EXPECT_DOUBLE_EQ(NumberParameter::convertFromDefaultUnit(25.0, *unitOf(12, 1, 2)), 2.5);   // mm to cm
    EXPECT_DOUBLE_EQ(NumberParameter::convertFromDefaultUnit(25.0, *unitOf(0, 0, 2)), 25.0);
}
