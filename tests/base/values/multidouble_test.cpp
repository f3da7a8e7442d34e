/*
 * Exercises the table type MultiDouble and its value wrapper MultiDoubleValue. The first half
 * covers one-time initialisation, row-major indexing, the nested text dump, scaling and ordering;
 * the second covers conversion to and from scalars, comparison, copying and conversion from a
 * unit. Refusals are caught by thrownBy() and checked by the address of their message, function
 * and class objects, so an error raised at another place fails even if its text is the same. Small
 * tables are filled by the local helper table().
 */
#include "kvo/base/messages.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/base/values/multidouble.h"
#include "kvo/base/values/multidoublevalue.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kvo::base;

namespace {

// Returns a copy of the caught error so a test can look at it after the operation has unwound.
// Other exception types pass through, and an operation that throws nothing ends in
// std::logic_error, which fails the test.
kvo::Exception thrownBy(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const kvo::Exception& error) {
        return error;
    }
    throw std::logic_error("no kvo::Exception was thrown");
}

// Gives an empty list when the error carries no argument object, so a missing object and one
// without entries look alike.
std::vector<std::wstring> argumentsOf(const kvo::Exception& error)
{
    std::vector<std::wstring> texts;
    if (error.getArguments())
        for (int i = 0; i < error.getArguments()->getCount(); ++i)
            texts.push_back(error.getArguments()->getArgument(i));
    return texts;
}

// Error arguments hold numbers in the form toNoTranslateText produces, so plain digits would not
// compare equal.
std::wstring number(const wchar_t* digits)
{
    return kvo::toNoTranslateText(digits);
}

// Fills a table from a flat list with the last index running fastest: {2, 2} is written at (0,0),
// (0,1), (1,0), (1,1). Missing values stay 0.0, and surplus ones start over at the first element.
MultiDouble table(const std::vector<uint32_t>& dimensions, const std::vector<double>& values)
{
    MultiDouble result;
    result.initMultiDouble(dimensions, 0.0);
    std::vector<uint32_t> index(dimensions.size(), 0);
    for (double value : values) {
        result.setValue(index, value);
        // Advances the index like an odometer: the last position counts up, and one that reaches
        // its dimension returns to 0 and carries to the left. The test j-- > 0 lets the unsigned
        // counter stop cleanly at 0.
        for (size_t j = dimensions.size(); j-- > 0;) {
            if (++index[j] < dimensions[j])
                break;
            index[j] = 0;
        }
    }
    return result;
}

} // namespace

TEST(MultiDouble, InitialisesOnceWithCheckedSizes)
{
    MultiDouble grid;
    grid.initMultiDouble({2, 3}, 1.5);
    EXPECT_EQ(grid.getValues(), std::vector<double>(6, 1.5));
    // A second initialisation is refused even though it asks for a different shape.
    EXPECT_EQ(thrownBy([&] { grid.initMultiDouble({1}, 0.0); }).getMessage(), &msg::MultiDoubleAlreadyInitialized);

    // The oversized shapes would slip through a 32-bit product: 65536 * 65536 and 2 * 2147483648
    // both wrap to 0, and 4294967295 * 2 wraps to 4294967294.
    const struct { std::vector<uint32_t> dimensions; const kvo::LogMessage* message; } refused[] = {
        {{}, &msg::InvalidDimensions},
        {{2, 0}, &msg::InvalidBounds},
        {{65536, 65536}, &msg::TooManyElements},             // 2^32 elements
        {{4294967295u, 2}, &msg::TooManyElements},
        {{2, 2147483648u}, &msg::TooManyElements},
    };
    for (const auto& row : refused) {
        MultiDouble fresh;
        const kvo::Exception error = thrownBy([&] { fresh.initMultiDouble(row.dimensions, 0.0); });
        EXPECT_EQ(error.getMessage(), row.message) << row.dimensions.size();
        EXPECT_EQ(error.getFunction(), &FNC_initMultiDouble);
        EXPECT_TRUE(fresh.getDimensions().empty());  // left uninitialised
        EXPECT_TRUE(fresh.getValues().empty());
    }
}

TEST(MultiDouble, MultiIndexesMapRowMajorAndAreChecked)
{
    MultiDouble grid;
    grid.initMultiDouble({2, 3}, 0.0);
    // Row-major with three columns: 1 * 3 + 2 = 5.
    EXPECT_EQ(grid.getLinearIndex({1, 2}), 5u);
    EXPECT_EQ(grid.getLinearIndex({0, 1}), 1u);
    // setValue returns the linear index it wrote to.
    EXPECT_EQ(grid.setValue({1, 2}, 9.5), 5u);
    EXPECT_EQ(grid.getValues()[5], 9.5);
    EXPECT_EQ(grid.getValue({1, 2}), 9.5);

    // The arguments are the offending index, the lower bound 0 and the size of that dimension,
    // which is itself already outside. The last row makes sure a huge index is reported as
    // unsigned, not as -1.
    const struct { std::vector<uint32_t> index; std::vector<std::wstring> arguments; } outside[] = {
        {{2, 0}, {number(L"2"), number(L"0"), number(L"2")}},
        {{0, 3}, {number(L"3"), number(L"0"), number(L"3")}},
        {{0, 4294967295u}, {number(L"4294967295"), number(L"0"), number(L"3")}},
    };
    for (const auto& row : outside) {
        const kvo::Exception error = thrownBy([&] { grid.getLinearIndex(row.index); });
        EXPECT_EQ(error.getMessage(), &msg::IndexOutOfRange);
        EXPECT_EQ(error.getFunction(), &FNC_getLinearIndex);
        EXPECT_EQ(argumentsOf(error), row.arguments);
    }

    // The rank check runs in checkRank, so the error names that function and not getValue. Its
    // arguments are the given rank 1 and the table's rank 2.
    const kvo::Exception wrongRank = thrownBy([&] { grid.getValue({1}); });
    EXPECT_EQ(wrongRank.getMessage(), &msg::IncorrectRank);
    EXPECT_EQ(wrongRank.getFunction(), &FNC_checkRank);
    EXPECT_EQ(argumentsOf(wrongRank), (std::vector<std::wstring>{number(L"1"), number(L"2")}));

    MultiDouble line;
    line.initMultiDouble({4}, 0.0);
    line.setValue({3}, 7.0);
    EXPECT_EQ(line.getValue({3}), 7.0);
    EXPECT_EQ(thrownBy([&] { line.getValue({4}); }).getMessage(), &msg::IndexOutOfRange);

    // A table without a shape is reported as uninitialised, not as a wrong rank.
    MultiDouble empty;
    EXPECT_EQ(thrownBy([&] { empty.checkRank(1); }).getMessage(), &msg::MultiDoubleNotInitialized);
}

TEST(MultiDouble, DumpNestsBracesRowByRow)
{
    // One dimension prints on a single line. Each further dimension adds a brace level with CRLF
    // breaks and one more space of indent.
    EXPECT_EQ(table({2}, {1.5, 2}).toDumpWString(), L"{1.500000, 2.000000}");
    EXPECT_EQ(table({2, 2}, {1, 2, 3, 4}).toDumpWString(),
              L"{\r\n {1.000000, 2.000000}\r\n {3.000000, 4.000000}\r\n}");
    EXPECT_EQ(table({2, 2, 2}, {1, 2, 3, 4, 5, 6, 7, 8}).toDumpWString(),
              L"{\r\n {\r\n  {1.000000, 2.000000}\r\n  {3.000000, 4.000000}\r\n }\r\n"
              L" {\r\n  {5.000000, 6.000000}\r\n  {7.000000, 8.000000}\r\n }\r\n}");
}

TEST(MultiDouble, DumpWritesThroughATextWriter)
{
    WStringWriter writer;
    writer << L"table ";
    // The dump is appended after text already in the writer. Shape {1, 2} keeps its outer braces
    // although it has just one row.
    table({1, 2}, {0.25, -3}).dump(writer);
    EXPECT_EQ(writer.getString(), L"table {\r\n {0.250000, -3.000000}\r\n}");
}

TEST(MultiDouble, ScaleAndOrder)
{
    MultiDouble values = table({3}, {1.0, std::numeric_limits<double>::quiet_NaN(), -2.0});
    values.scale(1.0);
    EXPECT_TRUE(std::isnan(values.getValues()[1]));
    values.scale(2.0);
    EXPECT_EQ(values.getValues()[0], 2.0);
    EXPECT_EQ(values.getValues()[2], -4.0);
    // Comparing the object with itself must still go through the elements; an identity shortcut
    // would return true.
    EXPECT_FALSE(values == values);  // NaN is never equal

    // Shape decides before the values: {2} sorts before {2, 1} although its numbers are larger.
    // Rank alone does not settle it either, since {1, 1} sorts before {3}.
    EXPECT_TRUE(table({1}, {1.0}) < table({1}, {2.0}));
    EXPECT_TRUE(table({2}, {9.0, 9.0}) < table({2, 1}, {0.0, 0.0}));
    EXPECT_FALSE(table({3}, {0.0, 0.0, 0.0}) < table({1, 1}, {9.0}));
    EXPECT_TRUE(table({1, 1}, {9.0}) < table({3}, {0.0, 0.0, 0.0}));
}

TEST(MultiDoubleValue, ConvertsToScalarsOnlyFromASingleNumber)
{
    MultiDoubleValue value({1}, 0);
    value.fromString("2.5", false);
    EXPECT_EQ(value.getMultiDouble().getDimensions(), std::vector<uint32_t>{1});
    EXPECT_EQ(value.toDouble(false), 2.5);
    // The outer error names the value's own operation and class, and the cause names the converter
    // function that refused the fraction. Force truncates 2.5 to 2.
    const kvo::Exception error = thrownBy([&] { value.toInt(false); });
    EXPECT_EQ(error.getMessage(), &msg::CanNotConvert);
    EXPECT_EQ(error.getFunction(), &FNC_toInt);
    EXPECT_EQ(error.getClass(), &CLS_MultiDoubleValue);
    ASSERT_NE(error.getCause(), nullptr);
    EXPECT_EQ(error.getCause()->getFunction(), &FNC_doubleToInt);
    EXPECT_EQ(value.toInt(true), 2);

    // Neither shape is one dimension of size 1, so both are refused without force, even {1, 3}
    // with its leading 1. With force the first element is taken.
    for (const std::vector<uint32_t>& dimensions : {std::vector<uint32_t>{1, 3}, std::vector<uint32_t>{3}}) {
        MultiDoubleValue row(dimensions, 0);
        // An index of zeros as long as the rank addresses the first element in either shape.
        row.getMultiDouble().setValue(std::vector<uint32_t>(dimensions.size(), 0), 4.0);
        const kvo::Exception refused = thrownBy([&] { row.toDouble(false); });
        EXPECT_EQ(refused.getMessage(), &msg::CanOnlyConvertMultiValuesWith1DimensionAndSize1);
        EXPECT_EQ(refused.getFunction(), &FNC_toDouble);
        EXPECT_EQ(row.toDouble(true), 4.0);
    }

    value.setQuantityId(3);
    value.fromInt(-7, false);
    EXPECT_EQ(value.toDouble(false), -7.0);
    EXPECT_EQ(value.getQuantityId(), 3);
    // A text that does not parse leaves the earlier content, -7, in place, just as fromInt left
    // the quantity id alone.
    EXPECT_EQ(thrownBy([&] { value.fromString("x", false); }).getMessage(), &msg::CanNotConvert);
    EXPECT_EQ(value.toDouble(false), -7.0);
}

TEST(MultiDoubleValue, ComparesQuantityThenTable)
{
    MultiDoubleValue a({1}, 1), b({1}, 2);
    // The size of the result tells which level differed: 3 for the quantity, 2 for the table, and
    // 1 below for the value type.
    EXPECT_EQ(a.compareTo(b), -3);
    EXPECT_EQ(b.compareTo(a), 3);

    MultiDoubleValue one({1}, 0), two({1}, 0);
    one.fromDouble(1.0, false);
    two.fromDouble(2.0, false);
    EXPECT_EQ(one.compareTo(two), -2);
    EXPECT_EQ(two.compareTo(one), 2);
    EXPECT_EQ(MultiDoubleValue({2}, 0).compareTo(MultiDoubleValue({2, 1}, 0)), -2);
    EXPECT_EQ(MultiDoubleValue({3}, 0).compareTo(MultiDoubleValue({1, 1}, 0)), 2);
    EXPECT_EQ(Int(1).compareTo(one), -1);
}

TEST(MultiDoubleValue, CopiesAndTextForm)
{
    MultiDoubleValue value({2, 2}, 5, 0x24);
    // A reference to the value's own table, so writes through grid change value itself, also after
    // the copy is made.
    MultiDouble& grid = value.getMultiDouble();
    grid.setValue({0, 0}, 1);
    grid.setValue({0, 1}, 2);
    grid.setValue({1, 0}, 3);
    grid.setValue({1, 1}, 4);
    EXPECT_EQ(value.toString(), "{\r\n {1.000000, 2.000000}\r\n {3.000000, 4.000000}\r\n}");
    EXPECT_EQ(value.getTypeName(), std::wstring(L"MultiDouble"));

    std::unique_ptr<ValueType> copy(value.clone(false, false, nullptr));
    EXPECT_EQ(copy->compareTo(value), 0);
    EXPECT_EQ(copy->getFlags(), 0x24);
    EXPECT_EQ(copy->getQuantityId(), 5);
    grid.setValue({1, 1}, 8);
    EXPECT_EQ(copy->compareTo(value), -2);  // the copy has its own table

    // A derived value starts afresh: quantity 0, flags 4 and the default table, taking over
    // neither the 0x24 nor the contents of its source.
    std::unique_ptr<ValueType> fresh(value.newDerivedValueType());
    EXPECT_EQ(fresh->getQuantityId(), 0);
    EXPECT_EQ(fresh->getFlags(), 4);
    EXPECT_EQ(fresh->getMultiDouble(), MultiDoubleValue::getDefaultTable());
    EXPECT_EQ(fresh->toDouble(false), 0.0);
}

TEST(MultiDoubleValue, TableInAUnitIsHeldInTheDefaultUnit)
{
    MultiDouble inches;
    inches.initMultiDouble({2}, 0.0);
    inches.setValue({0}, 1.0);
    inches.setValue({1}, -2.0);
    // Unit 21 of quantity 1 is the inch. The value is held in millimeters, not in the meters of
    // the table's row 0, so 1 inch reads back as 25.4 and -2 as -50.8.
    SmartItem<UnitDefinition> inch = UnitDefinition::getCached(21, 1, 4, 255);
    MultiDoubleValue lengths(inches, *inch);
    EXPECT_EQ(lengths.getQuantityId(), 1);
    EXPECT_EQ(lengths.getFlags(), 4);
    EXPECT_DOUBLE_EQ(lengths.getMultiDouble().getValue({0}), 25.4);
    EXPECT_DOUBLE_EQ(lengths.getMultiDouble().getValue({1}), -50.8);

    // an offset unit converts each number, not only by the factor: 20 degrees Celsius are 293.15 K
    MultiDouble celsius;
    celsius.initMultiDouble({1, 2}, 20.0);
    // The temporary SmartItem lives until the end of this declaration, which keeps the unit alive
    // while the constructor reads it.
    MultiDoubleValue temperatures(celsius, *UnitDefinition::getCached(21, 5, 2, 255));
    EXPECT_EQ(temperatures.getQuantityId(), 5);
    EXPECT_DOUBLE_EQ(temperatures.getMultiDouble().getValue({0, 0}), 293.15);
    EXPECT_DOUBLE_EQ(temperatures.getMultiDouble().getValue({0, 1}), 293.15);
}
