/*
 * Checks how a parameter classifies its value in an array of values: as nothing chosen, as one of
 * a list of special values, or as a reference to an element of a collection. The parameter is
 * given the values array on each call, and resolveValue returns a state together with an index
 * whose meaning depends on that state. The same value can have different states, depending on
 * which special values the parameter was built with.
 */
#include "kvo/base/parameters/collectionparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/collections/collection.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/values/valuetype.h"
#include "tests/base/parameters/parametertestsupport.h"

#include "tests/base/collections/collectiontestsupport.h"

#include <gtest/gtest.h>

using namespace kvo::base;
using kvo::test::thrownMessage;

namespace {

const kvo::Iid someone;

// With Nil the indexes are None 0, Unset 1, Zero again 2 and All 3; without it, the last two move
// up to 1 and 2.
SmartItem<Array> specials(bool withNil)
{
    SmartItem<Array> list(new Array);
    list->addInt(L"None", 0, someone);
    if (withNil)
        list->addNil(L"Unset", someone);
    list->addInt(L"Zero again", 0, someone);
    list->addInt(L"All", -1, someone);
    return list;
}

} // namespace

TEST(CollectionParameter, ValueStatesFollowTheValueAndTheSpecialValues)
{
    CollectionParameter plain(L"tool", L"Tool", true, true, L"", L"", L"", nullptr, SmartItem<Array>());
    CollectionParameter withNil(L"tool", L"Tool", true, true, L"", L"", L"", nullptr, specials(true));
    CollectionParameter withoutNil(L"tool", L"Tool", true, true, L"", L"", L"", nullptr, specials(false));
    EXPECT_FALSE(plain.hasSpecialValues());
    EXPECT_TRUE(withNil.hasSpecialValues());
    EXPECT_EQ(plain.getPlaceholderText(), L"Please specify...");

    SmartItem<Array> values(new Array);
    values->addNil(L"tool", someone);
    EXPECT_EQ(plain.getValueState(*values), 1);
    // Nil means that nothing is chosen, state 1, unless the list itself contains a Nil; then it is
    // a special value, state 2.
    EXPECT_EQ(withoutNil.getValueState(*values), 1);
    EXPECT_EQ(withNil.getValueState(*values), 2);
    int state = 0;
    int index = 0;
    withNil.resolveValue(*values, state, index);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(index, 1);

    values->setInt(0u, 0, someone);
    EXPECT_EQ(plain.getValueState(*values), 0);
    withoutNil.resolveValue(*values, state, index);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(index, 0);   // the first of two equal special values

    values->setInt(0u, 5, someone);
    withoutNil.resolveValue(*values, state, index);
    EXPECT_EQ(state, 2);
    // Once there are special values, a number that matches none of them still gives state 2, and
    // the index of -1 tells that it was not found. Check the index before using it.
    EXPECT_EQ(index, -1);

    // Index 3 is All, so its value -1 is written into the array.
    withNil.selectSpecialValue(3, *values, someone);
    EXPECT_EQ(values->getInt(0u), -1);
    withNil.clearValue(*values, someone);
    EXPECT_EQ(values->getType(0u), ValueTypeCode::Nil);
}

TEST(CollectionParameter, ElementReferencesResolveToTheElementsIndex)
{
    SmartItem<Collection> collection = kvo::test::makeCollection(false, L"Tool ");
    collection->addElement(L"first", kvo::test::makeElement(1), someone);
    collection->addElement(L"second", kvo::test::makeElement(2), someone);
    CollectionParameter parameter(L"tool", L"Tool", true, true, L"", L"", L"", collection.get(), specials(false));
    EXPECT_EQ(parameter.getCollectionHolder().get(), static_cast<CollectionInterface*>(collection.get()));

    SmartItem<Array> values(new Array);
    values->addInt(L"other", 7, someone);
    values->addNil(L"tool", someone);
    parameter.selectElement(1, *values, someone);
    EXPECT_EQ(values->getType(1u), ValueTypeCode::Reference);
    int state = 0;
    int index = 0;
    // The last argument is the position of the parameter's value. It is 1 here because "other"
    // comes first; the calls above rely on position 0.
    parameter.resolveValue(*values, state, index, 1);
    EXPECT_EQ(state, 3);
    EXPECT_EQ(index, 1);

    CollectionParameter without(L"tool", L"Tool", true, true, L"", L"", L"", nullptr, SmartItem<Array>());
    EXPECT_THROW(without.selectElement(0, *values, someone), kvo::FatalException);
    // Without a collection, choosing an element throws, but checking typed text just reports the
    // code 4.
    EXPECT_EQ(without.validateEditValue(L"first"), 4);
}
