/*
 * Exercises the typed readers and writers of Array and the Array forms of single values. Most
 * tests build a small Array and then check either the value read or the exact message, function
 * and class of the exception raised. The conversion mode is state of the Array, so a call to
 * setTypeConversionMode governs the reads after it until the next such call. The last tests go the
 * other way and turn Int, Double, Char, Nil and ArrayValue objects into Arrays and back.
 */
#include "tests/base/arraytestsupport.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/typeinfo.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/values/stringvalues.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kvo::base;
using kvo::test::ChangeRecorder;
using kvo::test::thrownBy;

namespace {

// Passed as the last argument of the changing calls. Changes whose events a recorder checks are
// made with null, the others with none.
const kvo::Iid null = kvo::Iid::null();
const kvo::Iid none = kvo::Iid::none();

// Returns a unit of quantity 1, the id that getQuantityId reports below once a number has been
// stored in such a unit.
SmartItem<UnitDefinition> lengthUnit(short unitId)
{
    return UnitDefinition::getCached(unitId, 1, 4, 255);
}

// The expected results fix the scale of both units: 3 of the first is stored as 3000 and 2.0 of
// the second as 50.8, so the stored default unit is a thousandth of the first.
constexpr short meter = 0;
constexpr short inch = 21;

} // namespace

TEST(ArrayTypedGetters, ConversionModesDecideHowADoubleIsReadAsInt)
{
    const SmartItem<Array> array(new Array);
    array->addDouble(L"d", 2.5, none);

    array->setTypeConversionMode(Array::Strict, none);
    // In Strict the mismatch of types is itself the error, so the exception has no cause.
    kvo::Exception error = thrownBy([&] { array->getInt(L"d"); });
    EXPECT_TRUE(error.matchesAll(&msg::IncompatibleTypes, &FNC_getInt, &CLS_Array, nullptr, 0, 0));
    EXPECT_EQ(error.getCause(), nullptr);

    array->setTypeConversionMode(Array::Convert, none);
    // Convert wraps the failure: the outer exception names the getter, its cause tells that the
    // value could not be converted. The element is the same one, read by index this time.
    error = thrownBy([&] { array->getInt(0u); });
    EXPECT_TRUE(error.matchesAll(&msg::ErrorGettingValue, &FNC_getInt, &CLS_Array, nullptr, 0, 0));
    ASSERT_NE(error.getCause(), nullptr);
    EXPECT_TRUE(error.getCause()->matchesAll(&msg::CanNotConvert, nullptr, nullptr, nullptr, 0, 0));

    array->setTypeConversionMode(Array::Force, none);
    EXPECT_EQ(array->getInt(L"d"), 2);

    array->setTypeConversionMode(7, none);   // any other mode reads like Convert
    EXPECT_TRUE(thrownBy([&] { array->getInt(L"d"); }).matchesAll(&msg::ErrorGettingValue, nullptr, nullptr,
                                                                   nullptr, 0, 0));
    // Reading a Double as double needs no conversion, so mode 7 does not matter, and the forced
    // read before has not altered the stored 2.5.
    EXPECT_DOUBLE_EQ(array->getDouble(L"d"), 2.5);
}

TEST(ArrayTypedGetters, DefaultsIdentifiersAndIndexes)
{
    const SmartItem<Array> array(new Array);
    array->addInt(L"i", 7, none);
    array->addString(L"s", "text", none);
    EXPECT_TRUE(array->getBool(L"x", true));
    // The default counts only when no element has the identifier: x is missing and gives 3, while
    // i exists and gives its 7.
    EXPECT_EQ(array->getInt(L"x", 3), 3);
    EXPECT_EQ(array->getInt(L"i", 3), 7);
    EXPECT_EQ(array->getWString(L"x", L"dflt"), L"dflt");
    EXPECT_EQ(array->getWString(L"i"), L"7");
    EXPECT_EQ(array->getString(1u), "text");

    const kvo::Exception missing = thrownBy([&] { array->getInt(L"[0]"); });   // identifiers only
    EXPECT_TRUE(missing.matchesAll(&msg::ItemNotFound, &FNC_getInt, &CLS_Array, nullptr, 0, 0));
    EXPECT_TRUE(thrownBy([&] { array->getDouble(5u); })
                    .matchesAll(&msg::IndexOutOfRange, &FNC_getDouble, nullptr, nullptr, 0, 0));

    array->setTypeConversionMode(Array::Strict, none);
    // A default does not hide a wrong type: s exists, so Strict raises instead of returning true.
    EXPECT_TRUE(thrownBy([&] { array->getBool(L"s", true); })
                    .matchesAll(&msg::IncompatibleTypes, &FNC_getBool, nullptr, nullptr, 0, 0));
    // Unlike getInt above, getType does accept an index written as text, and [1] is the second
    // element, s.
    EXPECT_EQ(array->getType(L"[1]"), ValueTypeCode::String);
    EXPECT_EQ(array->getType(0u), ValueTypeCode::Int);
}

TEST(ArrayTypedGetters, GetArrayReturnsTheVeryNestedArray)
{
    const SmartItem<Array> array(new Array);
    const SmartItem<Array> nested(new Array);
    array->addArray(L"n", nested, none);
    const SmartItem<Array> read = array->getArray(L"n");
    EXPECT_EQ(read.get(), nested.get());
    // Added through the returned handle and seen through the outer Array, which proves that no
    // copy was made.
    read->addInt(1, none);
    EXPECT_EQ(array->getArray(0u)->getSize(), 1u);
    EXPECT_EQ(array->getArray(L"none", nullptr).get(), nullptr);

    // A scalar gives its one-element Array form, except in the strict mode.
    array->addInt(L"i", 1, none);
    EXPECT_EQ(array->getArray(L"i")->getInt(0u), 1);
    array->setTypeConversionMode(Array::Strict, none);
    const kvo::Exception error = thrownBy([&] { array->getArray(L"i"); });
    EXPECT_TRUE(error.matchesAll(&msg::IncompatibleTypes, &FNC_getArray, nullptr, nullptr, 0, 0));

    // A shallow clone of the value shares the Array, a deep clone copies it.
    const ArrayValue value(nested);
    std::unique_ptr<ValueType> shallow(value.clone(false, true, nullptr));
    std::unique_ptr<ValueType> deep(value.clone(true, true, nullptr));
    EXPECT_EQ(shallow->toArray(false).get(), nested.get());
    EXPECT_NE(deep->toArray(false).get(), nested.get());
    // The deep copy grows to two elements while nested keeps the one added through read, so a
    // change of either no longer shows in the other.
    deep->toArray(false)->addInt(2, none);
    EXPECT_EQ(nested->getSize(), 1u);
    EXPECT_EQ(deep->toArray(false)->getSize(), 2u);
    EXPECT_EQ(value.compare(*shallow), 0);
    EXPECT_EQ(value.compare(*deep), -21);
}

TEST(ArrayTypedSetters, SetterReplacesTheValueAndSendsValue)
{
    ChangeRecorder recorder;
    const SmartItem<Array> array(new Array);
    array->addDouble(1.5, none);
    // Listening starts after the first element is added, so only the event of setInt is recorded.
    recorder.listenTo(*array);
    // The element takes the type of the setter, Double becoming Int, yet this is announced as a
    // single Value change and not as a Type change.
    array->setInt(0, 5, null);
    EXPECT_EQ(array->getType(0u), ValueTypeCode::Int);
    EXPECT_EQ(recorder.kinds(), std::vector<int>{ArrayChange::Value});
}

TEST(ArrayTypedSetters, NumbersInAUnitAreStoredInTheDefaultUnit)
{
    const SmartItem<Array> array(new Array);
    array->addInt(0, none);
    array->setInt(0, 3, *lengthUnit(meter), none);
    EXPECT_EQ(array->getInt(0u), 3000);
    EXPECT_EQ(array->getQuantityId(0u), 1);

    // 3 inches are 76.2 in the default unit, which an Int cannot hold exactly. The setter raises
    // before it stores anything, so the earlier 3000 is still there.
    const kvo::Exception error = thrownBy([&] { array->setInt(0, 3, *lengthUnit(inch), none); });
    EXPECT_TRUE(error.matchesAll(&msg::IncompatibleConversionResult, &FNC_setInt, &CLS_Array, nullptr, 0, 0));
    ASSERT_NE(error.getCause(), nullptr);
    EXPECT_EQ(array->getInt(0u), 3000);

    array->addDouble(L"d", 2.0, *lengthUnit(inch), none);
    // 2.0 inches times 25.4 gives 50.8. Reading back in inches converts again, hence the tolerance
    // in the next check.
    EXPECT_DOUBLE_EQ(array->getDouble(1u), 50.8);
    EXPECT_NEAR(array->getDouble(L"d", *lengthUnit(inch)), 2.0, 1e-12);
    // The second argument makes this a unit of quantity 5, and a value of quantity 1 cannot be
    // expressed in it.
    EXPECT_TRUE(thrownBy([&] { array->getDouble(L"d", *UnitDefinition::getCached(0, 5, 4, 255)); })
                    .matchesAll(&msg::IncompatibleQuantities, &FNC_getDouble, nullptr, nullptr, 0, 0));
}

TEST(ArrayTypedReaders, FlagsUsedAndTypeInfo)
{
    const SmartItem<Array> array(new Array);
    array->addInt(L"a", 1, none);
    EXPECT_TRUE(array->isUsed(L"a"));
    array->setUsed(L"a", false, none);
    EXPECT_FALSE(array->isUsed(L"a"));
    EXPECT_EQ(array->getFlags(0) & 4, 0);
    EXPECT_TRUE(array->isQuantifiable(0));

    const TypeInfo info(ValueTypeCode::Double, int16_t{3});
    const SmartItem<Array> stored(new Array);
    // The stored form is part of the contract: type comes first and quantityId is kept as a Short.
    // The default-constructed read must end up equal to info from these elements alone.
    info.writeToArray(*stored);
    EXPECT_EQ(stored->getId(0u), L"type");
    EXPECT_EQ(stored->getType(L"quantityId"), ValueTypeCode::Short);
    TypeInfo read;
    read.readFromArray(*stored);
    EXPECT_TRUE(read == info);
}

TEST(ArrayTypedSetters, SetTypeConvertsThroughTheFactory)
{
    ChangeRecorder recorder;
    const SmartItem<Array> array(new Array);
    array->addDouble(2.5, none);
    recorder.listenTo(*array);
    // The mode the Array starts with refuses to turn 2.5 into an Int. The element stays a Double,
    // as the old type returned by the next setType shows.
    EXPECT_THROW(array->setType(0, ValueTypeCode::Int, null), kvo::Exception);
    array->setTypeConversionMode(Array::Force, none);
    EXPECT_EQ(array->setType(0, ValueTypeCode::Int, null), ValueTypeCode::Double);
    EXPECT_EQ(array->getInt(0u), 2);
    EXPECT_EQ(array->setType(0, ValueTypeCode::Int, null), ValueTypeCode::Int);
    // Three calls leave one event: the refused call and the one that asks for the type already
    // present send nothing.
    EXPECT_EQ(recorder.kinds(), std::vector<int>{ArrayChange::Type});
}

TEST(ArrayContainerValues, PlainElementsAreNoContainers)
{
    const SmartItem<Array> array(new Array);
    array->addInt(1, none);
    EXPECT_FALSE(array->isContainerElementValue(0));
    EXPECT_EQ(array->getElementOrContainerValueType(0), ValueTypeCode::Int);
    array->setContainerElementValue(0, new Int(4), none);
    EXPECT_EQ(array->getContainerElementValue(0)->toInt(false), 4);
    // Reading and setting a container value fall back to the plain element, but removing one
    // insists on a container.
    const kvo::Exception error = thrownBy([&] { array->removeContainerElementValue(0, nullptr); });
    EXPECT_TRUE(error.matchesAll(&msg::ElementDoesNotContainAContainerValue, &FNC_removeContainerElementValue,
                                 nullptr, nullptr, 0, 0));
    EXPECT_EQ(array->getElementValueLinkCount(0, 1), 0);
}

// ---- Array forms of the values

TEST(ValueArrayForms, QuantitySurvivesTheRoundTrip)
{
    Int source(7);
    source.setQuantityId(3);
    const SmartItem<Array> array = source.toArray(false);
    ASSERT_EQ(array->getSize(), 1u);
    EXPECT_FALSE(array->hasId(0));
    EXPECT_EQ(array->getQuantityId(0u), 3);
    Int target;
    // The quantity travels on the single anonymous element, so a fresh Int receives both the 7 and
    // quantity 3.
    target.fromArray(*array, false);
    EXPECT_EQ(target.getValue(), 7);
    EXPECT_EQ(target.getQuantityId(), 3);

    Double length(2.5);
    length.setQuantityId(1);
    Double copy;
    copy.fromArray(*length.toArray(false), false);
    EXPECT_EQ(copy.getQuantityId(), 1);
    EXPECT_DOUBLE_EQ(copy.getValue(), 2.5);
}

TEST(ValueArrayForms, ShapeIsCheckedOnlyWithoutForce)
{
    const SmartItem<Array> doubles(new Array);
    doubles->addDouble(2.5, none);
    Int target(1);
    const kvo::Exception error = thrownBy([&] { target.fromArray(*doubles, false); });
    EXPECT_TRUE(error.matchesAll(&msg::CanNotConvert, &FNC_fromArray, &CLS_Int, nullptr, 0, 0));
    // A refused fromArray leaves the target with its old value.
    EXPECT_EQ(target.getValue(), 1);
    doubles->setTypeConversionMode(Array::Force, none);
    target.fromArray(*doubles, true);
    EXPECT_EQ(target.getValue(), 2);

    const SmartItem<Array> empty(new Array);
    Char character('x');
    // Forced reading of an empty Array does not keep the old x but sets a blank.
    character.fromArray(*empty, true);
    EXPECT_EQ(character.getValue(), ' ');
    Nil nil;
    // Nil has an Array form of its own too: an empty Array is refused, what its toArray returns is
    // accepted.
    EXPECT_THROW(nil.fromArray(*empty, false), kvo::Exception);
    EXPECT_NO_THROW(nil.fromArray(*nil.toArray(false), false));
}

TEST(ArrayValueConversions, SingleElementOfTheRightTypeOnly)
{
    ArrayValue value;
    EXPECT_TRUE(thrownBy([&] { value.toInt(false); }).matchesAll(&msg::CanNotConvert, &FNC_toInt, &CLS_ArrayValue,
                                                                 nullptr, 0, 0));
    // With no element to convert, force yields a neutral value, 0 or a blank, where the unforced
    // call raises.
    EXPECT_EQ(value.toInt(true), 0);
    EXPECT_EQ(value.toChar(true), ' ');
    EXPECT_EQ(value.toString(), "");

    value.fromDouble(2.5, false);
    const SmartItem<Array> array = value.toArray(false);
    ASSERT_EQ(array->getSize(), 1u);
    EXPECT_FALSE(array->hasId(0));
    EXPECT_DOUBLE_EQ(value.toDouble(false), 2.5);
    EXPECT_THROW(value.toInt(false), kvo::Exception);
    // The handle is the Array inside value, not a copy, so the mode set here decides the next
    // toInt, and the type set by fromWString can be read through it below.
    array->setTypeConversionMode(Array::Force, none);
    EXPECT_EQ(value.toInt(true), 2);

    value.fromWString(L"w", false);
    EXPECT_EQ(value.toWString(), L"w");
    EXPECT_EQ(array->getType(0u), ValueTypeCode::WString);
}
