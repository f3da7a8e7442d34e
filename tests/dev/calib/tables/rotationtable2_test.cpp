/*
 * Checks a rotation table that adds two optional offsets to a base table, the counter that merges
 * several definition states into one, and a squareness correction that turns three plane angles
 * into matrix coefficients. An offset that is not set must stay distinguishable from one that is
 * zero in the text, array and binary forms, so targets are often filled with other offsets before
 * they are read. For the correction, the forward and inverse coefficients are multiplied out and
 * compared with the identity. Array keys hold the angles and their states, and the coefficients
 * must follow from these.
 */
#include "kvo/base/messages.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/tables/definitionstatecounter.h"
#include "kvo/dev/calib/tables/rotationtable2.h"
#include "kvo/dev/calib/tables/squarenesscorrection2.h"

#include "tests/dev/calib/tables/tabletestsupport.h"

#include <gtest/gtest.h>

#include <cmath>

using kvo::base::SmartItem;
using kvo::base::TextWriter;
using kvo::calibtest::bytesWrittenBy;
using kvo::calibtest::calibrationReader;
using kvo::calibtest::expectSameLineTable;
using kvo::calibtest::failureOf;
using kvo::calibtest::hex;
using kvo::calibtest::lineTable;
using kvo::calibtest::narrow;
using kvo::calibtest::rebuiltAs;
using kvo::calibtest::textOf;
using kvo::calibtest::textReader;
using kvo::calibtest::textWrittenBy;
using kvo::dev::calib::DefinitionStateCounter;
using kvo::dev::calib::RotationTable2;
using kvo::dev::calib::SquarenessCorrection2;
using kvo::math::LinearFunction;
namespace msg = kvo::dev::calib::msg;

namespace {

// When set is false, the value beside it is a filler and is not compared.
struct OffsetState
{
    bool set[2];
    double value[2];
};

void expectOffsets(const RotationTable2& table, const OffsetState& expected, const std::string& what)
{
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(table.isOffsetSet(i), expected.set[i]) << what << " offset " << i;
        // The value is asked for only when the offset is set, so these tests make no statement
        // about getOffset on an unset one.
        if (expected.set[i]) {
            EXPECT_EQ(table.getOffset(i), expected.value[i]) << what << " offset " << i;
        }
    }
}

// Leaves offset 1 unset on purpose: one table then covers both the set and the unset case in every
// form.
SmartItem<RotationTable2> rotationWithOffset0()
{
    SmartItem<RotationTable2> table(new RotationTable2());
    // getStaticTable returns a reference, so the assignment changes the table inside the rotation
    // table.
    table->getStaticTable() = lineTable(0, 25, {0, 1e-5, -2e-5, 0}, LinearFunction(1e-6, 0));
    table->setOffset(0, 0.5);
    return table;
}

} // namespace

TEST(RotationTable2, OffsetSetAndNotSetInAllThreeForms)
{
    SmartItem<RotationTable2> table = rotationWithOffset0();

    // Text: the offsets line, an empty line, the base table.
    const std::wstring text = textOf(*table);
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // beginning of the text without comparing the rest.
    EXPECT_EQ(text.rfind(L"RotationOffsets\t0.5\tNotSet\r\n\r\nStatic\r\n", 0), 0u);
    RotationTable2 fromText;
    // The text says NotSet for offset 1, so the read has to clear this 7 and not merely skip the
    // field.
    fromText.setOffset(1, 7);
    fromText.read(*textReader(narrow(text)));
    expectOffsets(fromText, {{true, false}, {0.5, 0}}, "text");
    expectSameLineTable(fromText.getStaticTable(), table->getStaticTable(), "text");

    // Array: only the offset that is set has its key.
    SmartItem<kvo::base::Array> array = table->toArray();
    EXPECT_TRUE(array->contains(L"RotationOffset0"));
    EXPECT_FALSE(array->contains(L"RotationOffset1"));
    EXPECT_EQ(array->getDouble(L"RotationOffset0"), 0.5);
    // Builds a new object from the array form, so the missing key for offset 1 must come out as
    // not set.
    SmartItem<RotationTable2> fromArray = rebuiltAs<RotationTable2>(*table);
    expectOffsets(*fromArray, {{true, false}, {0.5, 0}}, "array");
    expectSameLineTable(fromArray->getStaticTable(), table->getStaticTable(), "array");

    // Binary: after the base table, a flag byte and a float per offset.
    const std::string bytes = bytesWrittenBy(*table, true);
    // The last ten bytes are two groups of five. 0.5 is the float 3F000000, stored with its low
    // byte first, so the first group is 01 00 00 00 3F. The unset offset has flag 00 and four zero
    // bytes.
    EXPECT_EQ(hex(bytes.substr(bytes.size() - 10)), "01 00 00 00 3F 00 00 00 00 00");
    RotationTable2 fromBytes;
    // As in the text form, a flag byte of 0 must clear an offset that was set before.
    fromBytes.setOffset(1, 7);
    fromBytes.restore(*calibrationReader(bytes));
    expectOffsets(fromBytes, {{true, false}, {0.5, 0}}, "binary");
}

// The record has a fixed layout: unset offsets are written as zero flags and zero values, so its
// size does not depend on which offsets are set.
TEST(RotationTable2, UnsetOffsetsStillTakeTheirBytes)
{
    const RotationTable2 table;
    const std::string bytes = bytesWrittenBy(table, true);
    // The first 40 bytes belong to the base table, twice the 20 an empty LineTable2 takes.
    // Natively it is twice 36, and each offset needs 1 + 8 bytes instead of 1 + 4.
    ASSERT_EQ(bytes.size(), 40u + 2 * (1 + 4));
    EXPECT_EQ(hex(bytes.substr(40)), "00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(bytesWrittenBy(table, false).size(), 72u + 2 * (1 + 8));
}

// The name must match exactly, so a leading blank is refused, and the word NotSet is
// case-sensitive: notset is taken for a number and fails. Both offsets are cleared first and then
// stored one by one, so a line with a single field fails but leaves offset 0 set to 1.
TEST(RotationTable2, ReadingOffsets)
{
    const struct
    {
        const char* what;
        std::string line;
        const kvo::LogMessage* failure;
        OffsetState offsets;
    } cases[] = {
        {"both not set", "RotationOffsets\tNotSet\tNotSet", nullptr, {{false, false}, {0, 0}}},
        {"both set", "RotationOffsets\t-1.25\t3e-3", nullptr, {{true, true}, {-1.25, 0.003}}},
        {"second only, extra field ignored", "RotationOffsets\tNotSet\t2\tmore", nullptr, {{false, true}, {0, 2}}},
        {"wrong name", "RotationOffset\t1\t2", &msg::CorruptCalibrationFile, {{false, false}, {0, 0}}},
        {"leading blank", " RotationOffsets\t1\t2", &msg::CorruptCalibrationFile, {{false, false}, {0, 0}}},
        {"one field missing", "RotationOffsets\t1", &kvo::base::msg::EndOfFileReached, {{true, false}, {1, 0}}},
        {"not a number", "RotationOffsets\tnotset\t1", &kvo::base::msg::CanNotConvert, {{false, false}, {0, 0}}},
    };
    for (const auto& c : cases) {
        RotationTable2 table;
        // Neither 8 nor 9 occurs in the input lines, so an old offset that survives the read is
        // noticed.
        table.setOffset(0, 8);
        table.setOffset(1, 9);
        const kvo::LogMessage* failure = failureOf([&] { table.readOffsets(*textReader(c.line + "\r\n")); });
        // For the field that is not a number, the test asks just for some failure and does not fix
        // which message is raised.
        if (c.failure == &kvo::base::msg::CanNotConvert)
            EXPECT_NE(failure, nullptr) << c.what;
        else
            EXPECT_EQ(failure, c.failure) << c.what;
        expectOffsets(table, c.offsets, c.what);   // reset before reading
    }
    // An Array without the keys leaves both unset.
    RotationTable2 table;
    table.setOffset(0, 1);
    table.setOffset(1, 1);
    // A default table has no offset set, so its array lacks both keys.
    table.fromArray(*RotationTable2().toArray(), false);
    expectOffsets(table, {{false, false}, {0, 0}}, "array without keys");
}

TEST(RotationTable2, WriteOffsetsWithPrefix)
{
    RotationTable2 table;
    table.setOffset(1, -2);
    // The prefix becomes a field of its own before the name. With an empty prefix the field and
    // its tab are left out, which gives the line that readOffsets expects.
    EXPECT_EQ(textWrittenBy([&](TextWriter& w) { table.writeOffsets(w, L"RotX"); }),
              L"RotX\tRotationOffsets\tNotSet\t-2.\r\n");
    EXPECT_EQ(textWrittenBy([&](TextWriter& w) { RotationTable2().writeOffsets(w, L""); }),
              L"RotationOffsets\tNotSet\tNotSet\r\n");
}

// State 2 needs samples and both offsets, and 0 means that nothing is there; the mixtures listed
// give 1. A base line without samples is not enough for 2 here, although getLineTableState gives 2
// for such a line table.
TEST(RotationTable2, DefinitionStateCountsTheOffsets)
{
    const struct
    {
        const char* what;
        bool samples;
        bool lineOnly;
        int offsets;
        int state;
    } cases[] = {
        {"samples and both offsets", true, false, 2, 2},
        {"samples, no offset", true, false, 0, 1},
        {"samples, one offset", true, false, 1, 1},
        {"nothing", false, false, 0, 0},
        {"both offsets only", false, false, 2, 1},
        {"base line and both offsets", false, true, 2, 1},
    };
    for (const auto& c : cases) {
        RotationTable2 table;
        if (c.samples)
            table.getStaticTable() = lineTable(0, 1, {0, 1, 0});
        if (c.lineOnly)
            table.getStaticTable().add(LinearFunction(0, 1));
        // Sets offsets from index 0 upwards, so a count of 1 means offset 0 alone.
        for (int i = 0; i < c.offsets; ++i)
            table.setOffset(i, 0.1);
        EXPECT_EQ(table.getDefinitionState(0), c.state) << c.what;
    }
}

TEST(RotationTable2, CloneKeepsOffsetsAndClass)
{
    SmartItem<RotationTable2> table = rotationWithOffset0();
    SmartItem<kvo::base::Storable> copy = table->clone();
    // The cast proves that the clone has the derived class and not just its base. The pointer is
    // borrowed from copy, which must outlive it.
    auto* typed = dynamic_cast<RotationTable2*>(copy.get());
    ASSERT_NE(typed, nullptr);
    expectOffsets(*typed, {{true, false}, {0.5, 0}}, "clone");
    EXPECT_EQ(typed->getClassName(), L"RotationTable2");
    EXPECT_TRUE(typed->isSubclassOf(0x1D000D));
    EXPECT_FALSE(typed->isSubclassOf(0x1D000F));
}

TEST(DefinitionStateCounter, CombinesStates)
{
    // The result is 2 when all counted states are 2, and 0 when all are 0 or none was added;
    // otherwise it is 1. In the last case the 7 is not counted, so the single 2 decides.
    const struct
    {
        std::vector<int> states;
        int result;
    } cases[] = {
        {{}, 0}, {{0}, 0}, {{0, 0}, 0}, {{0, 2}, 1}, {{2, 2}, 2}, {{1}, 1}, {{2, 1, 2}, 1}, {{2, 7}, 2},
    };
    for (const auto& c : cases) {
        DefinitionStateCounter counter;
        for (int state : c.states)
            counter.addState(state);   // 7 is ignored
        EXPECT_EQ(counter.getState(), c.result) << c.states.size();
    }
    DefinitionStateCounter counter;
    // A true and a false flag together behave like the states 2 and 0: the result is 1, and both
    // are counted in the total.
    counter.addFlag(true);
    counter.addFlag(false);
    EXPECT_EQ(counter.getState(), 1);
    EXPECT_EQ(counter.getTotal(), 2);
    counter.reset();
    EXPECT_EQ(counter.getTotal(), 0);
    counter.add(2);
    EXPECT_EQ(counter.getState(), 2);
    // Translates a kind into a selector for getAngle: kind 0 into 0, the static angle, and kind 1
    // into 3, the static angle plus its offset. The other kinds tried give 4, for which getAngle
    // writes no value.
    EXPECT_EQ(kvo::dev::calib::getAngleSelector(0), 0);
    EXPECT_EQ(kvo::dev::calib::getAngleSelector(1), 3);
    EXPECT_EQ(kvo::dev::calib::getAngleSelector(2), 4);
    EXPECT_EQ(kvo::dev::calib::getAngleSelector(-1), 4);
}

namespace {

using Coefficients = SquarenessCorrection2::Coefficients;

void expectCoefficients(const Coefficients& actual, const Coefficients& expected, const std::string& what)
{
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-15) << what << " " << i;
}

// M from the forward coefficients times M^-1 from the inverse ones.
void expectInverse(const Coefficients& f, const Coefficients& i, const std::string& what)
{
    // The five coefficients fill an upper triangular matrix row by row. The top left element is
    // always 1 and is not stored.
    const double m[3][3] = {{1, f[0], f[1]}, {0, f[2], f[3]}, {0, 0, f[4]}};
    const double n[3][3] = {{1, i[0], i[1]}, {0, i[2], i[3]}, {0, 0, i[4]}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += m[r][k] * n[k][c];
            // The product must be the identity: 1 on the diagonal and 0 elsewhere.
            EXPECT_NEAR(sum, r == c ? 1.0 : 0.0, 1e-12) << what << " (" << r << "," << c << ")";
        }
    }
}

} // namespace

TEST(SquarenessCorrection2, DefaultIsTheIdentity)
{
    const SquarenessCorrection2 correction;
    for (int kind = 0; kind < 2; ++kind) {
        // These five values put 1 on the diagonal and 0 above it. The inverse of the identity is
        // the identity, so both sets are the same.
        expectCoefficients(correction.getForwardCoefficients(kind), {0, 0, 1, 0, 1}, "forward");
        expectCoefficients(correction.getInverseCoefficients(kind), {0, 0, 1, 0, 1}, "inverse");
    }
}

TEST(SquarenessCorrection2, CoefficientsOfTheAngles)
{
    SquarenessCorrection2 correction;
    // The arguments are the plane, the angle in radians and its definition state. With the other
    // two angles at 0, only the first two columns are affected.
    correction.setStaticAngle(0, 0.001, 2);
    expectCoefficients(correction.getForwardCoefficients(0), {std::sin(0.001), 0, std::cos(0.001), 0, 1}, "XY");
    // The upper left part of M is 1, sin a over 0, cos a. Its inverse has -sin a / cos a in the
    // corner, which is -tan a.
    EXPECT_NEAR(correction.getInverseCoefficients(0)[0], -std::tan(0.001), 1e-18);
    expectInverse(correction.getForwardCoefficients(0), correction.getInverseCoefficients(0), "XY");

    // The dynamic kind adds the offsets; the static kind ignores them.
    correction.setStaticAngle(1, -0.002, 2);
    correction.setStaticAngle(2, 0.0005, 2);
    // The dynamic angles become 0.001 + 0.0003 = 0.0013 for plane 0 and 0.0005 - 0.0001 = 0.0004
    // for plane 2. Plane 1 gets no offset and stays at -0.002.
    correction.setDynamicOffset(0, 0.0003, 2);
    correction.setDynamicOffset(2, -0.0001, 1);
    const Coefficients& staticKind = correction.getForwardCoefficients(0);
    const Coefficients& dynamicKind = correction.getForwardCoefficients(1);
    EXPECT_DOUBLE_EQ(staticKind[0], std::sin(0.001));
    EXPECT_DOUBLE_EQ(dynamicKind[0], std::sin(0.0013));
    EXPECT_DOUBLE_EQ(dynamicKind[1], std::sin(-0.002));
    for (int kind = 0; kind < 2; ++kind)
        expectInverse(correction.getForwardCoefficients(kind), correction.getInverseCoefficients(kind), "general");

    // The columns of M are unit vectors whose scalar products are the sines of the angles.
    const double a = 0.0013;
    const double b = -0.002;
    const double c = 0.0004;
    // Second and third columns of M. The first column is (1, 0, 0), so y[0] and z[0] are already
    // the scalar products with it.
    const double y[3] = {dynamicKind[0], dynamicKind[2], 0};
    const double z[3] = {dynamicKind[1], dynamicKind[3], dynamicKind[4]};
    EXPECT_NEAR(y[0] * y[0] + y[1] * y[1], 1.0, 1e-15);
    EXPECT_NEAR(z[0] * z[0] + z[1] * z[1] + z[2] * z[2], 1.0, 1e-15);
    EXPECT_NEAR(y[0], std::sin(a), 1e-18);
    EXPECT_NEAR(z[0], std::sin(b), 1e-18);
    // The third component of y is 0, so two terms make up the whole product.
    EXPECT_NEAR(y[0] * z[0] + y[1] * z[1], std::sin(c), 1e-15);

    // Kept as specified: no range check; an XY angle of 90 degrees gives coefficients that are
    // not finite.
    correction.setStaticAngle(0, std::acos(-1.0) / 2, 2);
    // In floating point the cosine of this angle is about 6e-17, not 0. The second element of the
    // last column becomes (sin c - sin a sin b) / cos a = 0.0025 / 6e-17, about 4e13. For a unit
    // column the last element would then be the root of a negative number, hence NaN.
    EXPECT_TRUE(std::isnan(correction.getForwardCoefficients(0)[4]));

    correction.reset();
    // The dynamic kind is checked because it shows that the offsets are cleared along with the
    // static angles.
    expectCoefficients(correction.getForwardCoefficients(1), {0, 0, 1, 0, 1}, "reset");
}

TEST(SquarenessCorrection2, GetAngleBySelector)
{
    SquarenessCorrection2 correction;
    correction.setStaticAngle(1, 0.25, 2);
    correction.setDynamicOffset(1, 0.5, 0);
    // Selector 0 gives the static angle, 1 the offset and 3 their sum, 0.25 + 0.5 = 0.75. A
    // returned state of 0 does not mean that no value was written: the sum and the unset plane 0
    // both return 0 and still write. For an unknown selector or plane the value keeps its -9.
    const struct
    {
        int selector;
        int plane;
        double value;
        int state;
    } cases[] = {
        {0, 1, 0.25, 2},  {1, 1, 0.5, 1},  {3, 1, 0.75, 0}, {2, 1, -9, 0}, {4, 1, -9, 0},
        {0, 0, 0, 0},     {0, 3, -9, 0},   {0, -1, -9, 0},
    };
    for (const auto& c : cases) {
        double value = -9;
        EXPECT_EQ(correction.getAngle(c.selector, c.plane, value), c.state) << c.selector << " " << c.plane;
        EXPECT_EQ(value, c.value) << c.selector << " " << c.plane;
    }
}

TEST(SquarenessCorrection2, ArrayFormAndCopies)
{
    SmartItem<SquarenessCorrection2> correction(new SquarenessCorrection2());
    correction->setStaticAngle(0, 0.001, 2);
    correction->setStaticAngle(2, -0.003, 1);
    correction->setDynamicOffset(1, 0.0002, 2);
    SmartItem<kvo::base::Array> array = correction->toArray();
    EXPECT_EQ(array->getStorableUid(), 0x1D0012u);
    // The order of the keys is checked as well: plane by plane, each with angle, offset and their
    // two states.
    const wchar_t* const keys[] = {
        L"StaticXY", L"DynamicOffsetXY", L"InitializationStaticXY", L"InitializationDynamicXY",
        L"StaticXZ", L"DynamicOffsetXZ", L"InitializationStaticXZ", L"InitializationDynamicXZ",
        L"StaticYZ", L"DynamicOffsetYZ", L"InitializationStaticYZ", L"InitializationDynamicYZ",
    };
    ASSERT_EQ(array->getSize(), 12u);
    for (unsigned i = 0; i < 12; ++i)
        EXPECT_EQ(array->getId(i), keys[i]);
    EXPECT_EQ(array->getInt(L"InitializationStaticYZ"), 1);
    EXPECT_EQ(array->getDouble(L"DynamicOffsetXZ"), 0.0002);

    // Runs the same checks on a copy rebuilt from the array form and on a clone. A clone of
    // another class would fail the cast and stop at the null check.
    for (SmartItem<SquarenessCorrection2> copy :
         {rebuiltAs<SquarenessCorrection2>(*correction),
          SmartItem<SquarenessCorrection2>(dynamic_cast<SquarenessCorrection2*>(correction->clone().get()))}) {
        ASSERT_TRUE(copy);
        // Selectors 2 and 4 are left out because they write nothing, so both values would stay 0
        // and prove nothing.
        for (int selector : {0, 1, 3}) {
            for (int plane = 0; plane < 3; ++plane) {
                double expected = 0;
                double actual = 0;
                EXPECT_EQ(copy->getAngle(selector, plane, actual), correction->getAngle(selector, plane, expected));
                EXPECT_EQ(actual, expected);
            }
        }
        for (int kind = 0; kind < 2; ++kind) {
            // The array has no keys for coefficients, so the rebuilt copy must compute them from
            // the angles it has read. The same angles give the same results, which allows an exact
            // comparison.
            EXPECT_EQ(copy->getForwardCoefficients(kind), correction->getForwardCoefficients(kind));
            EXPECT_EQ(copy->getInverseCoefficients(kind), correction->getInverseCoefficients(kind));
        }
    }
    // All twelve keys are required. A missing state is refused, whereas a missing offset key in
    // RotationTable2 simply means not set.
    array->remove(L"InitializationDynamicYZ", kvo::Iid::none());
    SquarenessCorrection2 read;
    EXPECT_EQ(failureOf([&] { read.fromArray(*array, false); }), &kvo::base::msg::ItemNotFound);
}
