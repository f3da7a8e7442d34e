/*
 * Exercises ValueTypeFactory in its two forms: make with a code gives a default value of that
 * type, and make with a source and a force flag converts the source to it. The caller owns the raw
 * pointer that comes back, so results go into a unique_ptr or are deleted inside the call that
 * should throw. The last test compares the copies a value makes of itself with the fresh value it
 * can make.
 */
#include "tests/base/arraytestsupport.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/multidoublevalue.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/values/stringvalues.h"
#include "kvo/base/values/valuetypefactory.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kvo::base;
using kvo::test::thrownBy;

TEST(ValueTypeFactory, MakesEveryTypeWithItsDefault)
{
    for (int code : {1, 11, 21, 31, 41, 51, 71, 81, 91, 101, 111, 121, 131, 141, 151}) {
        std::unique_ptr<ValueType> value(ValueTypeFactory::make(code));
        EXPECT_EQ(value->getType(), code);
        EXPECT_EQ(value->getFlags(), 4);
        EXPECT_EQ(value->getQuantityId(), 0);
    }
    std::unique_ptr<ValueType> character(ValueTypeFactory::make(21));
    EXPECT_EQ(character->toChar(false), ' ');
    std::unique_ptr<ValueType> array(ValueTypeFactory::make(151));
    // The default array value holds an empty Array, not a null pointer.
    EXPECT_EQ(array->toArray(false)->getSize(), 0u);

    // The first four are known codes for which the factory makes no default value; 61 is not a
    // type code at all.
    for (int code : {0, 161, 171, 181, 61}) {
        const kvo::Exception error = thrownBy([&] { delete ValueTypeFactory::make(code); });
        EXPECT_TRUE(error.matchesAll(&msg::TypeNotSupported, &FNC_make, &CLS_ValueTypeFactory, nullptr, 0, 0))
            << code;
    }
}

TEST(ValueTypeFactory, ConvertsByTypeCode)
{
    Double source(2.5);
    source.setQuantityId(7);
    // Going from 2.5 to an Int would lose the fraction, so it is refused unless forced. Forced,
    // the fraction is cut off to give 2, and quantity id 7 goes along.
    EXPECT_TRUE(thrownBy([&] { delete ValueTypeFactory::make(101, source, false); })
                    .matchesAll(&msg::CanNotConvert, nullptr, nullptr, nullptr, 0, 0));
    std::unique_ptr<ValueType> forced(ValueTypeFactory::make(101, source, true));
    EXPECT_EQ(forced->toInt(false), 2);
    EXPECT_EQ(forced->getQuantityId(), 7);

    std::unique_ptr<ValueType> text(ValueTypeFactory::make(131, Bool(true), false));
    EXPECT_EQ(text->toString(), "true");
    std::unique_ptr<ValueType> flag(ValueTypeFactory::make(11, String("yes"), false));
    EXPECT_TRUE(flag->toBool(false));

    // A scalar becomes an array of one element, and its quantity id ends up on that element.
    std::unique_ptr<ValueType> array(ValueTypeFactory::make(151, source, false));
    const SmartItem<Array> held = array->toArray(false);
    ASSERT_EQ(held->getSize(), 1u);
    EXPECT_DOUBLE_EQ(held->getDouble(0u), 2.5);
    EXPECT_EQ(held->getQuantityId(0u), 7);

    EXPECT_TRUE(thrownBy([&] { delete ValueTypeFactory::make(151, Nil(), false); })
                    .matchesAll(&msg::IndexOutOfRange, nullptr, nullptr, nullptr, 0, 0));
    // Force does not help here: a MultiDouble source is refused as a type, even with a single
    // number in it.
    EXPECT_TRUE(thrownBy([&] { delete ValueTypeFactory::make(121, MultiDoubleValue({1}, 0), true); })
                    .matchesAll(&msg::TypeNotSupported, nullptr, nullptr, nullptr, 0, 0));
}

TEST(ValueTypeFactory, ArraySourceIsLeftAsItWas)
{
    const SmartItem<Array> sourceArray(new Array);
    sourceArray->addDouble(1.5, kvo::Iid::none());
    // The id differs from the default 0, so a conversion that reset it in the source would show.
    sourceArray->setQuantityId(0u, 1, kvo::Iid::none());
    const ArrayValue source(sourceArray);
    std::unique_ptr<ValueType> copy(ValueTypeFactory::make(151, source, false));
    EXPECT_EQ(sourceArray->getQuantityId(0u), 1);
    // The new value must hold an Array of its own; sharing the source's would let later changes
    // reach both.
    EXPECT_NE(copy->toArray(false).get(), sourceArray.get());
    EXPECT_DOUBLE_EQ(copy->toArray(false)->getDouble(0u), 1.5);
}

TEST(ValueTypeFactory, CopiesKeepFlagsQuantityAndContent)
{
    // Flags 6 and quantity id 3 both differ from the defaults 4 and 0, which separates a true copy
    // from a fresh value.
    Int source(9, 6);
    source.setQuantityId(3);
    std::unique_ptr<ValueType> copy(source.newValueType());
    EXPECT_EQ(copy->getFlags(), 6);
    EXPECT_EQ(copy->getQuantityId(), 3);
    EXPECT_EQ(copy->toInt(false), 9);
    std::unique_ptr<ValueType> fresh(source.newDerivedValueType());
    EXPECT_EQ(fresh->getFlags(), 4);
    EXPECT_EQ(fresh->getQuantityId(), 0);
    EXPECT_EQ(fresh->toInt(false), 0);
    std::unique_ptr<ValueType> shallow(source.cloneShallow());
    EXPECT_EQ(shallow->compareTo(source), 0);
}
