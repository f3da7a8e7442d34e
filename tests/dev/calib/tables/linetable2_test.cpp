/*
 * Checks a table whose value at a position is an interpolation of evenly spaced samples plus a
 * base line. Most tests build tables with lineTable, change or reread them, and compare values at
 * fixed positions, so a trend may move between samples and line as long as the sum stays the same.
 * Setting samples and adding or subtracting tables must leave a normalised table: the trend goes
 * to the line, and samples that are then all zero are dropped. The binary, text and array forms
 * are each read back, then read from damaged input, which must raise a given message and leave the
 * target as it was.
 */
#include "kvo/base/messages.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/tables/linetable2.h"
#include "kvo/math/messages.h"

#include "tests/dev/calib/tables/tabletestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using kvo::calibtest::bytesWrittenBy;
using kvo::calibtest::calibrationReader;
using kvo::calibtest::expectSameLineTable;
using kvo::calibtest::failureOf;
using kvo::calibtest::FileBytes;
using kvo::calibtest::lineTable;
using kvo::calibtest::List;
using kvo::calibtest::narrow;
using kvo::calibtest::nativeReader;
using kvo::calibtest::textOf;
using kvo::calibtest::textReader;
using kvo::dev::calib::LineTable2;
using kvo::math::LinearFunction;
namespace msg = kvo::dev::calib::msg;

namespace {

const double Infinity = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Goes through getValue, so the result covers samples and base line together and does not depend
// on how a trend is split between them.
List valuesAt(const LineTable2& table, const List& positions)
{
    List values;
    for (double x : positions)
        values.push_back(table.getValue(x));
    return values;
}

void expectNear(const List& actual, const List& expected, const std::string& what)
{
    // The ASSERT leaves this helper at once on a size mismatch, which keeps the loop from indexing
    // past the end of expected. The calling test still runs on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << what << " at " << i;
}

const List Probes = {-3, 0, 0.5, 1, 2, 2.5, 4, 10};

// Reads into a table with base line 0/9: the failure it raises, and a failed read changes nothing.
template <typename Read>
void expectReadFailure(Read read, const kvo::LogMessage* failure, const char* what)
{
    // LinearFunction takes the slope first, so this is the constant 9. None of the inputs read
    // through this helper has that intercept, which makes the 9 a marker for an untouched table.
    LineTable2 table = lineTable(0, 1, {}, LinearFunction(0, 9));
    // Messages are compared by address, and a null pointer stands for a read that raised nothing.
    EXPECT_EQ(failureOf([&] { read(table); }), failure) << what;
    // A successful read replaces the base line, so the marker can be expected only after a
    // failure.
    if (failure) {
        EXPECT_EQ(table.getBaseLine().getIntercept(), 9.0) << what << ": changed by a failed read";
    }
}

} // namespace

TEST(LineTable2, DefaultIsEmptyAtZero)
{
    LineTable2 table;
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.getFirstPosition(), 0.0);
    EXPECT_EQ(table.getPositionIncrement(), 1.0);
    EXPECT_EQ(table.getValue(7), 0.0);
    // The state is 0 for an empty table and 2 for a filled one, as the emptiness test below
    // checks.
    EXPECT_EQ(table.getLineTableState(), 0);
}

// All samples here lie on a straight line, so after the fit nothing is left over and the samples
// must be gone. For 1, 2, 3 at positions 0, 1, 2 the line is x + 1, giving slope 1 and intercept
// 1. A single sample has no direction, so it gives slope 0 and its own value as intercept.
TEST(LineTable2, SetMovesTheTrendIntoTheBaseLine)
{
    const struct
    {
        const char* what;
        double first;
        List samples;
        bool samplesLeft;
        double slope;
        double intercept;
    } cases[] = {
        {"single sample", 2, {5}, false, 0, 5},
        {"exact line", 0, {1, 2, 3}, false, 1, 1},
        {"zeros", 0, {0, 0, 0}, false, 0, 0},
        {"constant", 4, {2, 2, 2, 2}, false, 0, 2},
    };
    for (const auto& c : cases) {
        LineTable2 table;
        // If set added to the old line instead of replacing it, slope and intercept would both be
        // 7 too high.
        table.add(LinearFunction(7, 7));   // replaced by set
        table.set(c.first, 1, c.samples);
        EXPECT_EQ(table.hasSamples(), c.samplesLeft) << c.what;
        EXPECT_NEAR(table.getBaseLine().getSlope(), c.slope, 1e-14) << c.what;
        EXPECT_NEAR(table.getBaseLine().getIntercept(), c.intercept, 1e-14) << c.what;
    }
    // 5 everywhere.
    LineTable2 single;
    single.set(2, 1, {5});
    // The sample sits at position 2, yet every probe from -3 to 10 must give 5, because the value
    // now lives in the base line.
    expectNear(valuesAt(single, Probes), List(Probes.size(), 5.0), "single sample");
}

TEST(LineTable2, NormalisationKeepsTheValues)
{
    // Samples with a trend and a bend: the trend moves to the base line, the values stay.
    const List samples = {1, 4, 2, 6, 5};
    const LineTable2 table = lineTable(-1, 0.5, samples);
    // The bend cannot be expressed by a line, so samples must remain. Without them the fit further
    // down would have nothing to work on.
    ASSERT_TRUE(table.hasSamples());
    // The sample positions are -1, -0.5, 0, 0.5 and 1; at each of them the remaining sample plus
    // the line must give back the input.
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(table.getValue(-1 + 0.5 * static_cast<double>(i)), samples[i], 1e-12) << i;
    // The samples have no trend of their own left.
    LinearFunction rest(9, 9);
    // The fit sees the stored samples without the base line. Its result starts at 9 and 9, so a
    // fit that wrote nothing would fail the checks for 0.
    kvo::math::fitLinearFunction(table.getFirstPosition(), table.getPositionIncrement(), table.getSamples(), rest);
    EXPECT_NEAR(rest.getSlope(), 0.0, 1e-12);
    EXPECT_NEAR(rest.getIntercept(), 0.0, 1e-12);
}

// The comparison with zero has no tolerance: a slope of 1e-300 already makes a table non-empty,
// although it changes no value noticeably. A table with a line and no samples counts as filled and
// has state 2.
TEST(LineTable2, EmptinessNeedsNoSamplesAndAZeroLine)
{
    const struct
    {
        const char* what;
        LineTable2 table;
        bool empty;
    } cases[] = {
        {"default", LineTable2(), true},
        {"intercept 0.001", lineTable(0, 1, {}, LinearFunction(0, 0.001)), false},
        {"slope only", lineTable(0, 1, {}, LinearFunction(1e-300, 0)), false},
        {"samples", lineTable(0, 1, {0, 1, 0}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.table.isEmpty(), c.empty) << c.what;
        EXPECT_EQ(c.table.getLineTableState(), c.empty ? 0 : 2) << c.what;
    }
    // Holds both samples and a line, since clearing just one of them would leave the table
    // non-empty.
    LineTable2 cleared = lineTable(0, 1, {0, 1, 0}, LinearFunction(1, 1));
    cleared.clear();
    EXPECT_TRUE(cleared.isEmpty());
}

TEST(LineTable2, ArithmeticActsOnSamplesAndBaseLine)
{
    const LineTable2 original = lineTable(0, 1, {0, 3, 1, 2}, LinearFunction(0.5, -1));
    const List before = valuesAt(original, Probes);
    // Each case pairs a change of the table with the same change of a single value, so the
    // expected result never comes from the table's own arithmetic. The lambdas capture nothing and
    // therefore convert to plain function pointers.
    const struct
    {
        const char* what;
        void (*change)(LineTable2&);
        double (*expected)(double value, double x);
    } cases[] = {
        {"negate", [](LineTable2& t) { t.negate(); }, [](double v, double) { return -v; }},
        {"multiply", [](LineTable2& t) { t.multiply(3); }, [](double v, double) { return 3 * v; }},
        {"divide", [](LineTable2& t) { t.divide(4); }, [](double v, double) { return v / 4; }},
        {"add line", [](LineTable2& t) { t.add(LinearFunction(2, 1)); }, [](double v, double x) { return v + 2 * x + 1; }},
        {"subtract line", [](LineTable2& t) { t.subtract(LinearFunction(2, 1)); },
         [](double v, double x) { return v - 2 * x - 1; }},
    };
    for (const auto& c : cases) {
        LineTable2 table = original;
        c.change(table);
        List expected;
        for (size_t i = 0; i < Probes.size(); ++i)
            expected.push_back(c.expected(before[i], Probes[i]));
        expectNear(valuesAt(table, Probes), expected, c.what);
    }
    // A line changes the base line only.
    LineTable2 table = original;
    table.add(LinearFunction(2, 1));
    // Exact comparison is possible because the samples are not touched at all, not even by a new
    // normalisation.
    EXPECT_EQ(table.getSamples(), original.getSamples());
    // Multiplying by 0 empties the table.
    table.multiply(0);
    EXPECT_TRUE(table.isEmpty());
}

TEST(LineTable2, TableArithmeticAddsValuesAndNormalises)
{
    const struct
    {
        const char* what;
        LineTable2 a;
        LineTable2 b;
    } cases[] = {
        {"same grid", lineTable(0, 1, {0, 2, 1}, LinearFunction(1, 0)), lineTable(0, 1, {1, 0, 1}, LinearFunction(0, 3))},
        {"other grid", lineTable(0, 1, {0, 2, 1, 0}), lineTable(1, 0.5, {1, 0, 1, 0, 2})},
        {"one side lines only", lineTable(0, 1, {}, LinearFunction(1, 2)), lineTable(0, 1, {0, 1, 0})},
    };
    for (const auto& c : cases) {
        List sum;
        List difference;
        // In the case with different grids, b starts at 1. Positions 0 and 0.5 lie before that, so
        // the result must also carry the value b has outside its samples, not just add where the
        // samples overlap.
        for (double x : {0.0, 0.5, 1.0, 1.5, 2.0, 3.0}) {
            sum.push_back(c.a.getValue(x) + c.b.getValue(x));
            difference.push_back(c.a.getValue(x) - c.b.getValue(x));
        }
        // Works on a copy because c.a is needed unchanged for the subtraction and for the
        // cancelling check.
        LineTable2 added = c.a;
        added.add(c.b);
        expectNear(valuesAt(added, {0.0, 0.5, 1.0, 1.5, 2.0, 3.0}), sum, std::string(c.what) + " add");
        LineTable2 subtracted = c.a;
        subtracted.subtract(c.b);
        expectNear(valuesAt(subtracted, {0.0, 0.5, 1.0, 1.5, 2.0, 3.0}), difference,
                   std::string(c.what) + " subtract");
        // Equal tables cancel to an empty one.
        LineTable2 zero = c.a;
        // Since isEmpty has no tolerance, samples and base line must both cancel to exactly zero
        // here.
        zero.subtract(c.a);
        EXPECT_TRUE(zero.isEmpty()) << c.what;
    }
}

TEST(LineTable2, SingleSampleOfTableArithmeticJoinsTheIntercept)
{
    // A one-sample table on top of a base line: the sample holds everywhere. Grid arithmetic on an
    // empty table takes the other table's grid, which makes one.
    LineTable2 single;
    kvo::math::InterpolationTable one;
    one.set(4, 1, {7});
    // The qualified call picks the add of the base class, which works on the samples alone and
    // does not normalise. With set, the 7 would go straight to the intercept and there would be no
    // single sample to test.
    single.kvo::math::InterpolationTable::add(one);
    ASSERT_EQ(single.getSamples(), List{7});
    // The table now stands for 2x + 3 plus a constant 7. Adding a line does not normalise, so the
    // sample is still there when the values are taken.
    single.add(LinearFunction(2, 3));
    const List before = valuesAt(single, Probes);

    single.add(LineTable2());   // normalises
    EXPECT_FALSE(single.hasSamples());
    EXPECT_EQ(single.getBaseLine().getSlope(), 2.0);
    // The sample 7 joins the intercept 3, giving 10. The slope stays 2 because one sample has no
    // trend to contribute.
    EXPECT_EQ(single.getBaseLine().getIntercept(), 10.0);
    expectNear(valuesAt(single, Probes), before, "single sample");
}

// Equality looks at both parts: the same samples on another line differ, and so do two tables
// without samples when their lines differ.
TEST(LineTable2, EqualityComparesSamplesAndBaseLine)
{
    const LineTable2 table = lineTable(0, 1, {0, 2, 1}, LinearFunction(1, 1));
    EXPECT_TRUE(table.isEqual(lineTable(0, 1, {0, 2, 1}, LinearFunction(1, 1))));
    EXPECT_FALSE(table.isEqual(lineTable(0, 1, {0, 2.5, 1}, LinearFunction(1, 1))));
    EXPECT_FALSE(table.isEqual(lineTable(0, 1, {0, 2, 1}, LinearFunction(1, 1.5))));
    EXPECT_TRUE(LineTable2().isEqual(LineTable2()));
    EXPECT_FALSE(LineTable2().isEqual(lineTable(0, 1, {}, LinearFunction(0, 0.001))));
}

TEST(LineTable2, BinaryFormSizesAndRoundTrip)
{
    // First position, increment, count, slope, intercept: 5 x 4 bytes as floats, 4 x 8 + 4 natively.
    EXPECT_EQ(bytesWrittenBy(LineTable2(), true).size(), 20u);
    EXPECT_EQ(bytesWrittenBy(LineTable2(), false).size(), 36u);

    // Six bent samples, so they survive normalisation and all of them are written.
    const LineTable2 table = lineTable(-2, 0.5, {1, 4, 2, 6, 5, 3}, LinearFunction(0.25, -1.5));
    EXPECT_EQ(bytesWrittenBy(table, false).size(), 36u + 6 * 8);
    LineTable2 native;
    // The reader has to match the flag used for writing: nativeReader for the form with 8-byte
    // numbers, calibrationReader for the one with 4-byte floats.
    native.restore(*nativeReader(bytesWrittenBy(table, false)));
    expectSameLineTable(native, table, "native");

    // Through floats, with more samples than the 8 bytes per double the native form would need.
    const std::string floats = bytesWrittenBy(table, true);
    EXPECT_EQ(floats.size(), 20u + 6 * 4);
    LineTable2 read;
    // After the count, 6 * 4 bytes of samples and 8 bytes of line remain, 32 in all. A check of
    // the count that assumed 8 bytes per sample would ask for 48 and refuse this good input.
    read.restore(*calibrationReader(floats));
    ASSERT_EQ(read.getSamples().size(), 6u);
    for (double x : Probes)
        EXPECT_NEAR(read.getValue(x), table.getValue(x), 1e-5) << x;
}

TEST(LineTable2, DamagedBinaryDataIsRefused)
{
    // Writes the fields in the order of the binary form, with intercept 0. The count is passed
    // separately from the samples so that it can contradict them.
    auto table = [](double first, double increment, int32_t count, const List& samples, double slope = 0) {
        FileBytes bytes;
        bytes.number(first).number(increment).integer(count);
        for (double s : samples)
            bytes.number(s);
        return bytes.number(slope).number(0).bytes();
    };
    // An increment of 0 is accepted for one sample, which needs no spacing, but refused for two.
    // The infinite slope comes with count 0, so the line must be checked even without samples. In
    // the last case 12 bytes of header and 8 of samples leave 2 of the slope's 4 bytes before the
    // cut at 22.
    const struct
    {
        const char* what;
        std::string bytes;
        const kvo::LogMessage* failure;
    } cases[] = {
        {"good", table(0, 1, 2, {1, 2}), nullptr},
        {"one sample, increment 0", table(3, 0, 1, {1}), nullptr},
        {"count beyond the input", table(0, 1, 0x7FFFFFFF, {1, 2}), &kvo::base::msg::UnexpectedEndOfStream},
        {"increment 0", table(0, 0, 2, {1, 2}), &msg::CorruptCalibrationFile},
        {"infinite increment", table(0, Infinity, 2, {1, 2}), &msg::CorruptCalibrationFile},
        {"NaN first position", table(NaN, 1, 2, {1, 2}), &msg::CorruptCalibrationFile},
        {"NaN sample", table(0, 1, 2, {1, NaN}), &msg::CorruptCalibrationFile},
        {"infinite slope", table(0, 1, 0, {}, -Infinity), &msg::CorruptCalibrationFile},
        {"cut short", table(0, 1, 2, {1, 2}).substr(0, 22), &kvo::base::msg::UnexpectedEndOfStream},
    };
    for (const auto& c : cases)
        expectReadFailure([&](LineTable2& read) { read.restore(*calibrationReader(c.bytes)); }, c.failure, c.what);
}

TEST(LineTable2, TextFormRoundTrip)
{
    // The awkward numbers test the digits and exponents of the text: 1/3 has no finite decimal
    // form, and 1e-300 and 6e23 lie far apart.
    const struct
    {
        const char* what;
        LineTable2 table;
    } cases[] = {
        {"empty", LineTable2()},
        {"line only", lineTable(0, 1, {}, LinearFunction(0.5, -0.25))},
        {"samples", lineTable(-2, 0.5, {1, 4, 2, 6, 5, 3}, LinearFunction(0.25, -1.5))},
        {"awkward numbers", lineTable(0.1, 0.1, {1.0 / 3, 0, 2e-17, 0}, LinearFunction(1e-300, 6e23))},
    };
    for (const auto& c : cases) {
        const std::wstring text = textOf(c.table);
        // Starts with its own samples on another grid, so anything the read fails to replace shows
        // up in the comparison, above all for the empty table.
        LineTable2 read = lineTable(5, 5, {1, 9, 1});
        read.read(*textReader(narrow(text)));
        expectSameLineTable(read, c.table, c.what);
    }
    // With size 0 the text ends after the count: no positions, no increment and no column heading.
    // Whole numbers keep their decimal point.
    EXPECT_EQ(textOf(LineTable2()), L"Line\tSlope\t0.\tIntercept\t0.\r\nSamples\tSize\t0\r\n");
}

TEST(LineTable2, DamagedTextIsRefused)
{
    // With increment 0 the first and last positions agree with each other, so it is the increment
    // itself that is refused. The last case announces three rows but holds one, and the input ends
    // while the second is wanted.
    const struct
    {
        const char* what;
        std::string text;
        const kvo::LogMessage* failure;
    } cases[] = {
        {"good", "Line\tSlope\t0\tIntercept\t1\r\nSamples\tSize\t2\tFirstPosition\t0\tLastPosition\t1\t"
                 "PositionIncrement\t1\r\nPosition\tValue\r\n0\t1\r\n1\t3\r\n",
         nullptr},
        {"increment 0", "Line\tSlope\t0\tIntercept\t1\r\nSamples\tSize\t2\tFirstPosition\t0\tLastPosition\t0\t"
                        "PositionIncrement\t0\r\nPosition\tValue\r\n0\t1\r\n0\t3\r\n",
         &msg::CorruptCalibrationFile},
        {"no line", "Samples\tSize\t0\r\n", &kvo::math::msg::InvalidFormat},
        {"rows missing", "Line\tSlope\t0\tIntercept\t1\r\nSamples\tSize\t3\tFirstPosition\t0\tLastPosition\t2\t"
                         "PositionIncrement\t1\r\nPosition\tValue\r\n0\t1",
         &kvo::base::msg::EndOfFileReached},
    };
    for (const auto& c : cases)
        expectReadFailure([&](LineTable2& read) { read.read(*textReader(c.text)); }, c.failure, c.what);
}

TEST(LineTable2, ArrayFormRoundTripAndDamage)
{
    LineTable2 table = lineTable(-2, 0.5, {1, 4, 2, 6, 5, 3}, LinearFunction(0.25, -1.5));
    kvo::base::SmartItem<kvo::base::Array> array = table.toArray();
    EXPECT_TRUE(array->contains(L"FirstPosition"));
    EXPECT_TRUE(array->contains(L"PositionIncrement"));
    EXPECT_TRUE(array->contains(L"Samples"));
    ASSERT_TRUE(array->contains(L"BaseLine"));
    EXPECT_EQ(array->getArray(L"BaseLine")->getDouble(L"Slope"), table.getBaseLine().getSlope());
    EXPECT_EQ(array->getArray(L"BaseLine")->getDouble(L"Intercept"), table.getBaseLine().getIntercept());
    LineTable2 read;
    // This good read also sets up the end of the test: its content must outlast both failing
    // reads.
    read.fromArray(*array, false);
    expectSameLineTable(read, table, "array");

    // Six samples need a spacing, so a zero increment is refused just as in the binary and text
    // forms.
    array->setDouble(L"PositionIncrement", 0.0, kvo::Iid::none());
    EXPECT_EQ(failureOf([&] { read.fromArray(*array, false); }), &msg::CorruptCalibrationFile);
    array->remove(L"BaseLine", kvo::Iid::none());
    // The increment in the array is still 0 here. Since the missing key is reported instead, the
    // base line must be looked up before the increment is judged.
    EXPECT_EQ(failureOf([&] { read.fromArray(*array, false); }), &kvo::base::msg::ItemNotFound);
    expectSameLineTable(read, table, "after failed reads");
}
