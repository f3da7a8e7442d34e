/*
 * Converts linear functions, interpolation tables and plain lists of doubles to the framework's
 * keyed Array and back. The round trips pass the result of toArray to fromArray and compare with
 * exact equality. The error tests build an array by hand with a part missing or of the wrong type,
 * and expect kvo::Exception.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/smartitem.h"
#include "kvo/exception.h"
#include "kvo/math/interpolationtable.h"
#include "kvo/math/linearfunction.h"

#include <gtest/gtest.h>

#include <vector>

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::math::InterpolationTable;
using kvo::math::LinearFunction;
using List = std::vector<double>;

// Entries are looked up by index as well as by key, so the order Slope, Intercept is part of the
// form.
TEST(LinearFunctionArray, HoldsSlopeThenIntercept)
{
    SmartItem<Array> array = LinearFunction(1.5, -2).toArray();
    ASSERT_EQ(array->getSize(), 2u);
    EXPECT_EQ(array->getId(0u), L"Slope");
    EXPECT_EQ(array->getId(1u), L"Intercept");
    EXPECT_EQ(array->getDouble(L"Slope"), 1.5);
    EXPECT_EQ(array->getDouble(L"Intercept"), -2);

    LinearFunction line;
    line.fromArray(*array, false);
    EXPECT_EQ(line.getSlope(), 1.5);
    EXPECT_EQ(line.getIntercept(), -2);
}

// With Intercept absent, fromArray must throw instead of assuming a default.
TEST(LinearFunctionArray, MissingKeyIsTheArraysError)
{
    SmartItem<Array> array(new Array());
    array->addDouble(L"Slope", 3, kvo::Iid::none());
    LinearFunction line;
    EXPECT_THROW(line.fromArray(*array, false), kvo::Exception);
}

TEST(InterpolationTableArray, HoldsGridAndSampleList)
{
    InterpolationTable table;
    table.set(-1, 0.5, {1, 2, 3});
    SmartItem<Array> array = table.toArray();
    ASSERT_EQ(array->getSize(), 3u);
    EXPECT_EQ(array->getId(0u), L"FirstPosition");
    EXPECT_EQ(array->getId(1u), L"PositionIncrement");
    EXPECT_EQ(array->getId(2u), L"Samples");
    SmartItem<Array> values = array->getArray(L"Samples")->getArray(L"Values");
    ASSERT_EQ(values->getSize(), 3u);
    // The samples are told apart by position alone: index 2 holds the third one, 3.
    EXPECT_FALSE(values->hasId(0u));
    EXPECT_EQ(values->getDouble(2u), 3);

    InterpolationTable copy;
    copy.fromArray(*array, false);
    EXPECT_EQ(copy.getFirstPosition(), -1);
    EXPECT_EQ(copy.getPositionIncrement(), 0.5);
    EXPECT_EQ(copy.getSamples(), List({1, 2, 3}));
}

TEST(InterpolationTableArray, EmptyTableKeepsItsGrid)
{
    InterpolationTable table;
    SmartItem<Array> array = table.toArray();
    InterpolationTable copy;
    // Starts with other contents, so the checks below show that fromArray drops the old sample and
    // replaces increment 4 with the empty table's 1.
    copy.set(4, 4, {4});
    copy.fromArray(*array, false);
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(copy.getPositionIncrement(), 1);
}

TEST(DoubleListArray, RoundTrips)
{
    const List list = {0.25, -1e300, 7};
    SmartItem<Array> array = kvo::math::toArray(list);
    List back;
    kvo::math::fromArray(*array, back);
    EXPECT_EQ(back, list);
}

TEST(InterpolationTableArray, DamagedSampleListsAreTheArraysError)
{
    // "Samples" missing, empty, or holding a sample that is no number.
    const auto build = [](int damage) {
        SmartItem<Array> array(new Array());
        array->addDouble(L"FirstPosition", 0, kvo::Iid::none());
        array->addDouble(L"PositionIncrement", 1, kvo::Iid::none());
        if (damage == 0)
            return array;
        SmartItem<Array> samples(new Array());
        if (damage == 2) {
            SmartItem<Array> values(new Array());
            values->disableIdentifierCheck();
            // A good number comes before the text, so the failure strikes after one sample could
            // already have been taken.
            values->addDouble(1, kvo::Iid::none());
            values->addWString(L"x", kvo::Iid::none());
            samples->addArray(L"Values", values, kvo::Iid::none());
        }
        array->addArray(L"Samples", samples, kvo::Iid::none());
        return array;
    };
    for (int damage = 0; damage < 3; ++damage) {
        InterpolationTable table;
        table.set(4, 2, {7});
        EXPECT_THROW(table.fromArray(*build(damage), false), kvo::Exception) << damage;
        // A failed fromArray must leave the earlier sample in place, however far it got.
        EXPECT_EQ(table.getSamples(), List({7})) << damage;
    }
}
