/*
 * Checks the scalar value classes through the interface they share with ValueType: the type-code
 * table, ordering, quantity ids, cloning and refused operations. Failures are examined as data:
 * thrownBy runs an operation and hands back the exception, and the tests compare the addresses of
 * its message and function objects with the expected ones. BrokenCopy, a deliberately inconsistent
 * subclass, drives the clone check and the conversions that ValueType itself refuses. The tests
 * build their own values and share no state.
 */
#include "kvo/base/messages.h"
#include "kvo/base/values/multidoublevalue.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

using namespace kvo::base;

namespace {

// Returns the exception by value, so it outlives the handler. An operation that ends normally
// reaches the logic_error below, which fails the calling test; exceptions of other types pass
// straight through.
kvo::Exception thrownBy(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const kvo::Exception& error) {
        return error;
    }
    throw std::logic_error("no kvo::Exception was thrown");
}

} // namespace

TEST(ValueEnum, NamesAndCodesMapBothWays)
{
    // After 0 the codes end in 1 and climb by ten, but 61 is not assigned. The next test relies on
    // that gap.
    const struct { int code; const wchar_t* name; } table[] = {
        {0, L"None"},    {1, L"Nil"},        {11, L"Bool"},      {21, L"Char"},     {31, L"UChar"},
        {41, L"WChar"},  {51, L"Short"},     {71, L"Long"},      {81, L"ULong"},    {91, L"Float"},
        {101, L"Int"},   {111, L"UInt"},     {121, L"Double"},   {131, L"String"},  {141, L"WString"},
        {151, L"Array"}, {161, L"Storable"}, {171, L"Reference"}, {181, L"MultiDouble"},
    };
    for (const auto& row : table) {
        EXPECT_STREQ(ValueEnum::getTypeName(row.code), row.name) << row.code;
        EXPECT_EQ(ValueEnum::getType(row.name, true), row.code) << row.code;
    }
    // With false the spelling may differ in case; with true, as in the loop above, it must match
    // exactly.
    EXPECT_EQ(ValueEnum::getType(L"double", false), 121);
    EXPECT_EQ(ValueEnum::getType(L"NONE", false), 0);
}

TEST(ValueEnum, UnknownCodesAndNamesAreRefused)
{
    // Covers the gap at 61, numbers just outside the range (-1 and 182), numbers between two codes
    // such as 120, and the smallest int.
    for (int code : {61, -1, 182, 5, 120, 1000, std::numeric_limits<int>::min()}) {
        const kvo::Exception error = thrownBy([&] { ValueEnum::getTypeName(code); });
        EXPECT_EQ(error.getMessage(), &msg::UnknownType) << code;
        EXPECT_EQ(error.getFunction(), &FNC_getTypeName) << code;
    }
    // "double" is refused here because the exact form wants "Double"; an empty name is an unknown
    // name like "Integer".
    for (const wchar_t* name : {L"double", L"Integer", L""}) {
        const kvo::Exception error = thrownBy([&] { ValueEnum::getType(name, true); });
        EXPECT_EQ(error.getMessage(), &msg::UnknownTypeName);
    }
}

TEST(ValueType, CompareToOrdersByTypeCodeThenQuantityThenContent)
{
    Int five(5);
    Double one(1.0);
    EXPECT_EQ(five.compareTo(one), -1);  // 101 < 121, contents not looked at
    EXPECT_EQ(one.compareTo(five), 1);

    // The size of the result tells which step decided: 1 for the type code, 3 for the quantity id,
    // 2 for the content. Here 2 is less than 9, but quantity id 2 is above 1, so the answer is 3
    // and the contents play no part.
    Int two(2), nine(9);
    two.setQuantityId(2);
    nine.setQuantityId(1);
    EXPECT_EQ(two.compareTo(nine), 3);
    EXPECT_EQ(nine.compareTo(two), -3);

    EXPECT_EQ(Int(2).compareTo(Int(1)), 2);
    EXPECT_EQ(Int(1).compareTo(Int(2)), -2);
    EXPECT_EQ(Int(-4).compareTo(Int(-4)), 0);
    EXPECT_EQ(UInt(4294967295u).compareTo(UInt(1)), 2);  // unsigned order
    EXPECT_EQ(Bool(false).compareTo(Bool(true)), -2);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A comparison with NaN gives 2 whichever side it stands on, so swapping the operands does not
    // flip the sign as it does for ordinary numbers.
    EXPECT_EQ(Double(nan).compareTo(Double(1.0)), 2);
    EXPECT_EQ(Double(1.0).compareTo(Double(nan)), 2);
    EXPECT_EQ(Double(0.0).compareTo(Double(-0.0)), 0);
    EXPECT_EQ(Float(-0.0f).compareTo(Float(0.0f)), 0);
    EXPECT_EQ(Nil().compareTo(Nil()), 0);
}

TEST(ValueType, OnlyQuantifiedValuesTakeAQuantity)
{
    std::unique_ptr<ValueType> plain[] = {std::make_unique<Bool>(), std::make_unique<Char>(),
                                          std::make_unique<WChar>(), std::make_unique<Nil>()};
    for (auto& value : plain) {
        EXPECT_FALSE(value->isQuantifiable());
        const kvo::Exception error = thrownBy([&] { value->setQuantityId(3); });
        EXPECT_EQ(error.getMessage(), &msg::ValueIsNotQuantifiable) << value->getType();
        EXPECT_EQ(error.getFunction(), &FNC_setQuantityId);
    }
    Int value;
    EXPECT_TRUE(value.isQuantifiable());
    // The setter returns the id it replaces: 0 at first, then 4. Negative ids are accepted.
    EXPECT_EQ(value.setQuantityId(4), 0);
    EXPECT_EQ(value.setQuantityId(-2), 4);
    EXPECT_EQ(value.getQuantityId(), -2);
}

TEST(ValueType, TypeInfoCarriesCodeAndQuantity)
{
    Double value;
    EXPECT_TRUE(value.getTypeInfo() == TypeInfo(121, int16_t(0)));
    value.setQuantityId(7);
    const TypeInfo info = value.getTypeInfo();
    EXPECT_EQ(info.getType(), 121);
    EXPECT_EQ(info.getQuantityId(), 7);
    EXPECT_EQ(info.getUid(), 0);
    // a Storable type without class uid equals nothing
    EXPECT_FALSE(TypeInfo(161, int16_t(0)) == TypeInfo(161, int16_t(0)));
}

TEST(ValueType, CloneKeepsContentFlagsAndQuantity)
{
    // Flags 0x15 differ from the 4 of a fresh value, so a copy that fell back to the defaults
    // would be noticed.
    Short original(-12, 0x15);
    original.setQuantityId(5);
    for (bool deep : {false, true}) {
        std::unique_ptr<ValueType> copy(original.clone(deep, false, nullptr));
        EXPECT_EQ(copy->getType(), 51);
        EXPECT_EQ(copy->getFlags(), 0x15);
        EXPECT_EQ(copy->compareTo(original), 0);
        EXPECT_EQ(copy->getQuantityId(), 5);
    }
    // Same class as the original, but with default content, flags and quantity instead of copied
    // ones.
    std::unique_ptr<ValueType> fresh(original.newDerivedValueType());
    EXPECT_EQ(fresh->getFlags(), 4);
    EXPECT_EQ(fresh->getQuantityId(), 0);
    EXPECT_EQ(fresh->toInt(false), 0);
    std::unique_ptr<ValueType> space(Char('q').newDerivedValueType());
    EXPECT_EQ(space->toChar(false), ' ');
}

TEST(ValueType, ContainerOperationsAreRefusedByPlainValues)
{
    Int value(1);
    EXPECT_EQ(thrownBy([&] { value.getMultiDouble(); }).getMessage(), &msg::ValueDoesNotContainAMultiDouble);
    EXPECT_EQ(thrownBy([&] { value.getReference(); }).getMessage(), &msg::ValueDoesNotContainAReference);
    // Unlike the two getters above, these calls answer with a neutral result instead of throwing.
    EXPECT_EQ(value.getStorableUid(), 0u);
    EXPECT_FALSE(value.needsArrayElementNode());
    EXPECT_FALSE(value.setBackwardPointer(nullptr));
}

namespace {

// A value class whose copy operation makes a value of another type.
class BrokenCopy final : public ValueType
{
public:
    void fromString(const char*, bool) override {}
    void fromWString(const wchar_t*, bool) override {}
    // Claims type 131 while newValueType below makes a Nil, type 1. That mismatch is what clone
    // has to detect.
    int getType() const override { return 131; }
    std::string toString() const override { return {}; }
    std::wstring toWString() const override { return {}; }
    ValueType* newValueType() const override { return new Nil(); }
    ValueType* newDerivedValueType() const override { return new BrokenCopy(); }
    int compare(const ValueType&) const override { return 0; }
};

} // namespace

TEST(ValueType, CloneRefusesACopyOfAnotherType)
{
    BrokenCopy value;
    for (bool deep : {false, true}) {
        // The delete frees the copy should clone ever return one, so a failed check does not leak
        // as well.
        const kvo::Exception error = thrownBy([&] { delete value.clone(deep, false, nullptr); });
        EXPECT_EQ(error.getMessage(), &msg::CloneFunctionIsNotImplementedCorrectly);
        EXPECT_EQ(error.getFunction(), &FNC_clone);
    }
}

TEST(ValueType, UnimplementedConversionsAreRefusedByName)
{
    // BrokenCopy overrides neither toBool nor fromDouble, so both calls reach ValueType's own
    // versions. These refuse even when forced, and the exception names the conversion that was
    // asked for.
    BrokenCopy value;
    const kvo::Exception toBool = thrownBy([&] { value.toBool(true); });
    EXPECT_EQ(toBool.getMessage(), &msg::CanNotConvert);
    EXPECT_EQ(toBool.getFunction(), &FNC_toBool);
    EXPECT_EQ(toBool.getClass(), &CLS_ValueType);
    EXPECT_EQ(thrownBy([&] { value.fromDouble(1.0, true); }).getFunction(), &FNC_fromDouble);
    // The name follows from the code 131 that getType returns, not from the C++ class.
    EXPECT_STREQ(value.getTypeName(), L"String");
}
