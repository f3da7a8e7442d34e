/*
 * Checks a parameter for floating-point numbers: reading text, checking the range, showing values
 * with a unit, wording the messages and storing the parameter itself. Text is parsed leniently,
 * then checked against the bounds if the caller asks, and only then written to the values Array.
 * Numbers and bounds are kept in millimetres for the centimetre unit used here, and are converted
 * only for display and input. The result codes are 0 for accepted, 1 for too small and 2 for too
 * big, and the same codes select the message.
 */
#include "kvo/base/parameters/numbers/doubleparameter.h"

#include "kvo/base/array/array.h"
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

// The default value is 0.0 and the unit is empty unless given. NoMinimum and NoMaximum leave a
// side open.
DoubleParameter make(double minimum, double maximum, wchar_t separator = L'.',
                     const SmartItem<Unit>& unit = SmartItem<Unit>())
{
    return DoubleParameter(L"d", L"Double", true, true, L"", L"", L"", unit, 0.0, minimum, maximum,
                           SmartItem<Array>(), separator);
}

// Reads the text into a values Array without the range check and answers the number stored.
double stored(const DoubleParameter& parameter, const std::wstring& text)
{
    SmartItem<Array> values(new Array);
    // The entry must carry the parameter's identifier "d". The start value -7.0 is not expected by
    // any test, so text that was not written at all cannot pass as a result of 0.
    values->addDouble(L"d", -7.0, someone);
    EXPECT_EQ(parameter.wstringToEditValue(text, *values, 0, false, someone), 0);
    return values->getDouble(L"d");
}

std::wstring messageOf(const DoubleParameter& parameter, int code)
{
    std::wstring message;
    MessageKind kind;
    parameter.getEditValueValidationMessage(code, message, kind);
    // The kind must be the same for both codes, too small and too big, so it is checked here once
    // for every message test.
    EXPECT_EQ(kind, (MessageKind{2, 6, 0}));
    return message;
}

SmartItem<Unit> centimetre(unsigned char precision)
{
    // Equal arguments give the same cached instance, which lets the tests compare units by
    // pointer.
    return UnitDefinition::getCached(12, 1, precision, 255);
}

} // namespace

TEST(DoubleParameter, ReadsTextLenientlyWithItsDecimalSeparator)
{
    const DoubleParameter comma = make(DoubleParameter::NoMinimum, DoubleParameter::NoMaximum, L',');
    const DoubleParameter point = make(DoubleParameter::NoMinimum, DoubleParameter::NoMaximum);
    // A comma parameter accepts the point as well, but not the other way round: with the point as
    // separator, "1,5" is read up to the comma and gives 1.
    EXPECT_DOUBLE_EQ(stored(comma, L"1,5"), 1.5);
    EXPECT_DOUBLE_EQ(stored(comma, L"1.5"), 1.5);
    EXPECT_DOUBLE_EQ(stored(point, L"1,5"), 1.0);
    EXPECT_DOUBLE_EQ(stored(point, L"abc"), 0.0);
    EXPECT_DOUBLE_EQ(stored(point, L""), 0.0);
    EXPECT_DOUBLE_EQ(stored(point, L"1.#INF"), 0.0);   // infinities read as 0
    EXPECT_EQ(point.validateEditValue(L"abc"), 0);
    EXPECT_EQ(point.validateEditValue(L"-1e308"), 0);
    EXPECT_EQ(point.validateEditValue(L"1e308"), 0);
}

TEST(DoubleParameter, RangeCheckHasAnAbsoluteToleranceAndRefusesNaN)
{
    const DoubleParameter ten = make(0.0, 10.0);
    EXPECT_EQ(ten.validateEditValue(L"10.001"), 2);
    EXPECT_EQ(ten.validateEditValue(L"-0.001"), 1);
    EXPECT_EQ(ten.validateEditValue(L"10"), 0);
    // With both bounds at 0 only the tolerance is left to measure. A deviation of 1e-16 passes and
    // 1e-15 does not, so the limit lies between them, on either side of the range.
    const DoubleParameter zero = make(0.0, 0.0);
    EXPECT_EQ(zero.checkRange(1e-16), 0);
    EXPECT_EQ(zero.checkRange(-1e-16), 0);
    EXPECT_EQ(zero.checkRange(1e-15), 2);
    EXPECT_EQ(zero.checkRange(-1e-15), 1);
    const DoubleParameter open = make(DoubleParameter::NoMinimum, DoubleParameter::NoMaximum);
    EXPECT_EQ(open.checkRange(std::numeric_limits<double>::max()), 0);
    // NaN compares false with every bound, so a check that only looks for values outside the range
    // would let it through, even without bounds.
    EXPECT_NE(open.checkRange(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_NE(open.validateEditValue(L"1.#QNAN"), 0);
}

TEST(DoubleParameter, StoringChecksTheRangeOnlyWhenAsked)
{
    const DoubleParameter parameter = make(0.0, 10.0);
    SmartItem<Array> values(new Array);
    values->addDouble(L"d", 5.0, someone);
    // With the check on, 11 is refused as too big and the old 5.0 stays. The same text without the
    // check is stored even though it exceeds the maximum.
    EXPECT_EQ(parameter.wstringToEditValue(L"11", *values, 0, true, someone), 2);
    EXPECT_DOUBLE_EQ(values->getDouble(L"d"), 5.0);
    EXPECT_EQ(parameter.wstringToEditValue(L"11", *values, 0, false, someone), 0);
    EXPECT_DOUBLE_EQ(values->getDouble(L"d"), 11.0);
}

TEST(DoubleParameter, ShowsTheUnitsDecimalsAndSeparator)
{
    // Without a unit, two decimals are shown; the separator is the parameter's own.
    EXPECT_EQ(make(0, 1).doubleToWString(Double(3), true), L"3.00");
    EXPECT_EQ(make(0, 1, L',').doubleToWString(Double(3), true), L"3,00");

    DoubleParameter parameter = make(DoubleParameter::NoMinimum, DoubleParameter::NoMaximum, L'.', centimetre(1));
    SmartItem<Array> values(new Array);
    parameter.createValues(*values, someone);
    EXPECT_EQ(values->getQuantityId(0), 1);
    // The text is taken in the parameter's unit: 2.5 cm times 10 gives the 25.0 checked below, and
    // showing it again divides by 10 and appends the unit without a space.
    EXPECT_EQ(parameter.setWStringValue(L"2.5", *values, true, someone), 0);
    EXPECT_DOUBLE_EQ(values->getDouble(L"d"), 25.0);   // stored in millimetres
    EXPECT_EQ(parameter.valueToWString(*values), L"2.5cm");
}

TEST(DoubleParameter, MessagesShowOnlyTheBoundsThatAreSet)
{
    EXPECT_EQ(messageOf(make(0.0, DoubleParameter::NoMaximum), 1),
              L"\uE000The specified value is too small.\nThe value must be greater than or equal to 0.00");
    // The bounds 0 and 10 are millimetres, so with this unit they read 0,0cm and 1,0cm. Having
    // both bounds gives the range wording; a single one gives the one-sided wording above.
    EXPECT_EQ(messageOf(make(0.0, 10.0, L',', centimetre(1)), 2),
              L"\uE000The specified value is too big.\nThe valid range is: 0,0cm to 1,0cm");
    std::wstring message;
    MessageKind kind;
    // Only 1 and 2 have a message; asking for another code such as 3 throws.
    EXPECT_EQ(thrownMessage([&] { make(0, 1).getEditValueValidationMessage(3, message, kind); }), 33);
    // Without bounds the limit is shown rather than an empty bound.
    const std::wstring open = messageOf(make(DoubleParameter::NoMinimum, DoubleParameter::NoMaximum), 2);
    // Only the leading digits of the largest double are searched for. Finding them exactly at the
    // length of the first line shows that the limit follows directly, with no text in between.
    EXPECT_EQ(open.find(L"The value must be less than or equal to 1797693134862315"),
              std::wstring(L"\uE000The specified value is too big.\n").size());
}

TEST(DoubleParameter, SetPrecisionReplacesTheUnitOnlyWhenItChanges)
{
    DoubleParameter parameter = make(0, 1, L'.', centimetre(1));
    ParameterEventRecorder recorder;
    parameter.addListener(&recorder, &ParameterEventRecorder::onChange);
    // The precision is already 1, so nothing is replaced and no listener is told.
    parameter.setPrecision(1, someone);
    EXPECT_TRUE(recorder.events.empty());
    parameter.setPrecision(3, someone);
    // The new unit comes from the cache as well, so it is the same object that centimetre(3)
    // returns.
    EXPECT_EQ(parameter.getUnit().get(), centimetre(3).get());
    EXPECT_EQ(parameter.getPrecision(), 3);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].texts[1], L"unit");
}

TEST(DoubleParameter, StoredFormRoundTripsAndTheFactoryFormIsOpen)
{
    DoubleParameter source = make(-1.0, 2.0, L',', centimetre(2));
    SmartItem<Array> stored = source.toArray();
    EXPECT_EQ(stored->getId(stored->getSize() - 1), L"decimalSeparator");
    EXPECT_EQ(stored->getType(L"decimalSeparator"), ValueTypeCode::WChar);
    // A parameter built without arguments is open and has a precision of 2; reading must replace
    // these values with the stored ones.
    DoubleParameter read;
    EXPECT_EQ(read.getPrecision(), 2);
    EXPECT_EQ(read.getMinimum(), DoubleParameter::NoMinimum);
    read.fromArray(*stored, false);
    EXPECT_EQ(read.getMinimum(), -1.0);
    EXPECT_EQ(read.getMaximum(), 2.0);
    EXPECT_EQ(read.getDecimalSeparator(), L',');
    EXPECT_EQ(read.getUnit().get(), centimetre(2).get());
    EXPECT_EQ(read.getUid(), 0x20005u);
    EXPECT_TRUE(read.isSubclassOf(0x20024));
    EXPECT_EQ(read.clone()->getClassName(), L"DoubleParameter");

    // Without "unit" the parameter has none and shows two decimals.
    stored->remove(L"unit", someone);
    read.fromArray(*stored, false);
    EXPECT_FALSE(read.hasUnit());
    EXPECT_EQ(read.doubleToWString(Double(1), true), L"1,00");
}
