/*
 * Checks how CalibrationTable2 and its axes turn into the keyed array form, come back from it and
 * are copied. A table holds three axes, a squareness correction, times and a mounting position;
 * each axis holds three rotation and three translation tables, of which the one in its own
 * direction is a mixed table by default. The round trips compare a rebuilt table with its source
 * member by member. Failures fall into two kinds: bad input gives a kvo::Exception of type Error,
 * while a null part inside an object gives a kvo::FatalException.
 */
#include "kvo/base/messages.h"
#include "kvo/base/settings/ansitimecustomizable.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/tables/calibrationaxis2.h"
#include "kvo/dev/calib/tables/calibrationtable2.h"
#include "kvo/dev/calib/tables/mixedtranslationtable2.h"
#include "kvo/exception.h"
#include "kvo/math/position3dctm.h"

#include "tests/dev/calib/tables/tabletestsupport.h"

#include <gtest/gtest.h>

#include <optional>

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::base::Storable;
using kvo::calibtest::expectSameLineTable;
using kvo::calibtest::lineTable;
using kvo::calibtest::rebuiltAs;
using kvo::dev::calib::CalibrationAxis2;
using kvo::dev::calib::CalibrationTable2;
using kvo::dev::calib::MixedTranslationTable2;
using kvo::dev::calib::RotationTable2;
using kvo::dev::calib::SquarenessCorrection2;
using kvo::dev::calib::TranslationTable2;
using kvo::math::LinearFunction;
namespace msg = kvo::dev::calib::msg;

namespace {

const wchar_t* const TranslationKeys[3] = {L"TransX", L"TransY", L"TransZ"};
const wchar_t* const RotationKeys[3] = {L"RotX", L"RotY", L"RotZ"};

// Returns a copy of the caught exception, or nothing if the call succeeds. Whatever is not a
// kvo::Exception passes through to the caller.
std::optional<kvo::Exception> exceptionOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const kvo::Exception& e) {
        return e;
    }
    return std::nullopt;
}

// A table with something other than its default in every member.
SmartItem<CalibrationTable2> filledTable()
{
    SmartItem<CalibrationTable2> table(new CalibrationTable2());
    table->setOrigin(3);
    table->setTime(0, kvo::AnsiTime(1000000000));
    table->setTime(1, kvo::AnsiTime(1200000000));
    // Only mark 1 is set, and the two times differ, so an exchange of the two entries shows up.
    table->setInvalidMark(1, true);
    table->getSquarenessCorrection()->setStaticAngle(0, 0.001, 2);
    table->setMountingPositionSet(1);
    table->setMountingPosition(kvo::math::Vector3DBase(1.5, -2, 30));
    table->setSerialNumber(L"TV-220-0042");
    // The axis is shared with the table, so the changes made through y end up in the table that is
    // returned.
    SmartItem<CalibrationAxis2> y = table->getAxis(1);
    y->setNegative(true);
    y->setFixed(2, true);
    y->setCalibrationCenterPositionOffset(12.5);
    y->getRotationTable(0)->setOffset(1, 0.25);
    y->getRotationTable(2)->getStaticTable() = lineTable(0, 50, {0, 2e-6, -1e-6, 0}, LinearFunction(1e-8, 0));
    // Axis 1 starts with a mixed table in direction 1, so this cast succeeds. For direction 0 or 2
    // it would give null, and the next line would dereference it.
    auto* mixed = dynamic_cast<MixedTranslationTable2*>(y->getTranslationTable(1).get());
    mixed->getDynamicOffsetTable() = lineTable(0, 50, {0, 0.001, 0}, LinearFunction(0, 0.002));
    return table;
}

void expectSameAxis(const CalibrationAxis2& actual, const CalibrationAxis2& expected, const std::string& what)
{
    EXPECT_EQ(actual.getAxis(), expected.getAxis()) << what;
    EXPECT_EQ(actual.isNegative(), expected.isNegative()) << what;
    EXPECT_EQ(actual.getCalibrationCenterPositionOffset(), expected.getCalibrationCenterPositionOffset()) << what;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(actual.isFixed(i), expected.isFixed(i)) << what;
        const RotationTable2& r = *actual.getRotationTable(i);
        const RotationTable2& er = *expected.getRotationTable(i);
        EXPECT_EQ(r.getUid(), er.getUid()) << what;
        // Offset 1 is the one filledTable() sets, so both its value and its being set have to
        // survive.
        EXPECT_EQ(r.isOffsetSet(1), er.isOffsetSet(1)) << what;
        EXPECT_EQ(r.getOffset(1), er.getOffset(1)) << what;
        expectSameLineTable(r.getStaticTable(), er.getStaticTable(), what);
        const TranslationTable2& t = *actual.getTranslationTable(i);
        const TranslationTable2& et = *expected.getTranslationTable(i);
        // The class is compared before the content: the reference cast below throws std::bad_cast
        // if the expected table is not a mixed one.
        EXPECT_EQ(t.getUid(), et.getUid()) << what << " " << i;
        if (const auto* m = dynamic_cast<const MixedTranslationTable2*>(&t))
            expectSameLineTable(m->getDynamicOffsetTable(),
                                dynamic_cast<const MixedTranslationTable2&>(et).getDynamicOffsetTable(), what);
    }
}

void expectSameTable(const CalibrationTable2& actual, const CalibrationTable2& expected, const std::string& what)
{
    EXPECT_EQ(actual.getOrigin(), expected.getOrigin()) << what;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(actual.getTime(i).getTime(), expected.getTime(i).getTime()) << what;
        EXPECT_EQ(actual.getInvalidMark(i), expected.getInvalidMark(i)) << what;
    }
    EXPECT_EQ(actual.getSquarenessCorrection()->getForwardCoefficients(0),
              expected.getSquarenessCorrection()->getForwardCoefficients(0))
        << what;
    EXPECT_EQ(actual.getMountingPositionSet(), expected.getMountingPositionSet()) << what;
    kvo::calibtest::expectVector(actual.getMountingPosition(), expected.getMountingPosition(), what);
    for (int i = 0; i < 3; ++i)
        expectSameAxis(*actual.getAxis(i), *expected.getAxis(i), what);
    EXPECT_EQ(actual.getSerialNumber(), expected.getSerialNumber()) << what;
}

} // namespace

TEST(CalibrationTable2, DefaultArrayForm)
{
    SmartItem<CalibrationTable2> table(new CalibrationTable2());
    SmartItem<Array> array = table->toArray();
    EXPECT_EQ(array->getStorableUid(), 0x1D000Bu);
    // The order counts as well as the names, because the ids are compared by index. Each time is
    // followed by its mark, static before dynamic.
    const wchar_t* const keys[] = {
        L"Origin", L"StaticTime", L"StaticInvalidMark", L"DynamicTime", L"DynamicInvalidMark",
        L"SquarenessCorrection", L"MeasuringDeviceMountingPositionSet", L"MeasuringDeviceMountingPosition",
        L"CalibrationAxisX", L"CalibrationAxisY", L"CalibrationAxisZ", L"SerialNumber",
    };
    ASSERT_EQ(array->getSize(), 12u);
    for (unsigned i = 0; i < 12; ++i)
        EXPECT_EQ(array->getId(i), keys[i]);
    // Times and the mounting position are nested arrays with their own class id, whereas the
    // squareness correction is a stored object. The difference decides which getter reaches them.
    EXPECT_EQ(array->getArray(L"StaticTime")->getStorableUid(), 0x2005Cu);
    EXPECT_EQ(array->getArray(L"MeasuringDeviceMountingPosition")->getStorableUid(), 0x50003u);
    EXPECT_EQ(array->getStorable(L"SquarenessCorrection")->getUid(), 0x1D0012u);

    // Each axis holds its mixed table in its own direction.
    for (int axis = 0; axis < 3; ++axis) {
        SmartItem<Array> axisArray = array->getStorable(std::wstring(L"CalibrationAxis") + L"XYZ"[axis])->toArray();
        EXPECT_EQ(axisArray->getStorableUid(), 0x1D0011u);
        const wchar_t* const axisKeys[] = {
            L"CalibrationAxis", L"IsNegative", L"IsFixedX", L"IsFixedY", L"IsFixedZ",
            L"CalibrationCenterPositionOffset", L"RotX", L"TransX", L"RotY", L"TransY", L"RotZ", L"TransZ",
        };
        ASSERT_EQ(axisArray->getSize(), 12u);
        for (unsigned i = 0; i < 12; ++i)
            EXPECT_EQ(axisArray->getId(i), axisKeys[i]) << axis;
        EXPECT_EQ(axisArray->getInt(L"CalibrationAxis"), axis);
        EXPECT_EQ(axisArray->getQuantityId(5), 1);   // the offset is a length
        for (int i = 0; i < 3; ++i) {
            // 0x1D0010 is the mixed translation table and 0x1D000F the plain one. For axis 1,
            // TransY is mixed while TransX and TransZ are plain; the rotation tables are of one
            // class in each direction.
            EXPECT_EQ(axisArray->getStorable(TranslationKeys[i])->getUid(), i == axis ? 0x1D0010u : 0x1D000Fu)
                << axis << " " << i;
            EXPECT_EQ(axisArray->getStorable(RotationKeys[i])->getUid(), 0x1D000Eu) << axis << " " << i;
        }
    }
}

TEST(CalibrationTable2, DefaultReadsBack)
{
    SmartItem<CalibrationTable2> table(new CalibrationTable2());
    SmartItem<CalibrationTable2> read = rebuiltAs<CalibrationTable2>(*table);
    ASSERT_TRUE(read);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(read->getAxis(axis)->getAxis(), axis);
        // The rebuilt table has to hold axes of its own; sharing them would let a change in one
        // table appear in the other.
        EXPECT_NE(read->getAxis(axis).get(), table->getAxis(axis).get());
    }
    EXPECT_FALSE(read->getInvalidMark(0));
    EXPECT_FALSE(read->getInvalidMark(1));
    kvo::calibtest::expectVector(read->getMountingPosition(), kvo::math::Vector3DBase(0, 0, 0), "mounting position");
    EXPECT_EQ(read->getSerialNumber(), L"");
    expectSameTable(*read, *table, "default");
}

TEST(CalibrationTable2, EveryMemberReadsBack)
{
    SmartItem<CalibrationTable2> table = filledTable();
    SmartItem<CalibrationTable2> read = rebuiltAs<CalibrationTable2>(*table);
    ASSERT_TRUE(read);
    expectSameTable(*read, *table, "filled");
    // Literal values besides the comparison, which would also pass if both tables had lost the
    // same member.
    EXPECT_EQ(read->getTime(1).getTime(), 1200000000);
    EXPECT_EQ(read->getSerialNumber(), L"TV-220-0042");
    double angle = 0;
    // getAngle() returns the third argument of setStaticAngle(), here 2, and hands out the angle
    // through its last parameter.
    EXPECT_EQ(read->getSquarenessCorrection()->getAngle(0, 0, angle), 2);
    EXPECT_EQ(angle, 0.001);
}

TEST(CalibrationTable2, StoredObjectsOfTheWrongClassAreCorruptData)
{
    const struct
    {
        const char* what;
        bool axis;   // else the table
        const wchar_t* key;
        // A valid object of a class that does not fit the key. The array takes it, so the check
        // has to be made in fromArray().
        SmartItem<Storable> stored;
    } cases[] = {
        {"RotY holds a translation table", true, L"RotY", SmartItem<Storable>(new TranslationTable2())},
        {"TransX holds a rotation table", true, L"TransX", SmartItem<Storable>(new RotationTable2())},
        {"axis holds a squareness correction", false, L"CalibrationAxisY",
         SmartItem<Storable>(new SquarenessCorrection2())},
        {"squareness holds an axis", false, L"SquarenessCorrection", SmartItem<Storable>(new CalibrationAxis2(0))},
    };
    for (const auto& c : cases) {
        // The casts give both branches the common type Storable*, which the conditional operator
        // needs. Source axis 1 differs from target axis 2, so a takeover would be visible below.
        SmartItem<Storable> object(c.axis ? static_cast<Storable*>(new CalibrationAxis2(1))
                                          : static_cast<Storable*>(new CalibrationTable2()));
        SmartItem<Array> array = object->toArray();
        array->setStorable(c.key, c.stored, kvo::Iid::none());
        SmartItem<Storable> target(c.axis ? static_cast<Storable*>(new CalibrationAxis2(2))
                                          : static_cast<Storable*>(new CalibrationTable2()));
        const SmartItem<Array> before = target->toArray();
        bool fatal = false;
        std::optional<kvo::Exception> error;
        try {
            error = exceptionOf([&] { target->fromArray(*array, false); });
        } catch (const kvo::FatalException&) {
            fatal = true;
        }
        EXPECT_FALSE(fatal) << c.what;
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->getMessage(), &msg::CorruptCalibrationFile) << c.what;
        EXPECT_EQ(error->getType(), kvo::LogType::Error) << c.what;
        // The failed class check is a fatal error in itself. For stored data it is passed on as an
        // Error and kept as its cause.
        ASSERT_NE(error->getCause(), nullptr) << c.what;
        EXPECT_EQ(error->getCause()->getType(), kvo::LogType::FatalError) << c.what;
        // Nothing was taken over.
        if (c.axis) {
            auto* axis = dynamic_cast<CalibrationAxis2*>(target.get());
            // Had the source been taken over, the direction would be 1, and the table in direction
            // 2 would be a plain one.
            EXPECT_EQ(axis->getAxis(), 2) << c.what;
            EXPECT_EQ(axis->getTranslationTable(2)->getUid(), 0x1D0010u) << c.what;
        }
    }
}

TEST(CalibrationTable2, AnElementWithoutObjectKeepsTheGettersError)
{
    SmartItem<CalibrationAxis2> axis(new CalibrationAxis2(1));
    SmartItem<Array> array = axis->toArray();
    array->remove(L"RotZ", kvo::Iid::none());
    // The key exists but its element has no object. That differs from an object of the wrong
    // class: the getter's own error comes out, without being turned into a corrupt file.
    array->addNil(L"RotZ", kvo::Iid::none());
    std::optional<kvo::Exception> error = exceptionOf([&] { axis->fromArray(*array, false); });
    ASSERT_TRUE(error);
    EXPECT_NE(error->getMessage(), &msg::CorruptCalibrationFile);
    EXPECT_EQ(error->getType(), kvo::LogType::Error);
}

TEST(CalibrationTable2, StoredRecordsOfTheWrongClassAreCorruptData)
{
    // Both records are kinds of Array, so addArray() accepts either one. The time is replaced by a
    // position and the position by a time, and fromArray() has to notice. The key is wrapped in a
    // std::wstring below to compare text instead of pointers.
    for (const wchar_t* key : {L"StaticTime", L"MeasuringDeviceMountingPosition"}) {
        SmartItem<CalibrationTable2> table(new CalibrationTable2());
        SmartItem<Array> array = table->toArray();
        array->remove(key, kvo::Iid::none());
        // The other record in its place.
        SmartItem<Array> other = std::wstring(key) == L"StaticTime"
                                     ? SmartItem<Array>(new kvo::math::Position3DCtm())
                                     : SmartItem<Array>(new kvo::base::AnsiTimeCustomizable());
        array->addArray(key, other, kvo::Iid::none());
        std::optional<kvo::Exception> error = exceptionOf([&] { table->fromArray(*array, false); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->getMessage(), &msg::CorruptCalibrationFile);
    }
    // A missing key keeps the getter's error.
    SmartItem<CalibrationTable2> table(new CalibrationTable2());
    SmartItem<Array> array = table->toArray();
    array->remove(L"SerialNumber", kvo::Iid::none());
    std::optional<kvo::Exception> error = exceptionOf([&] { table->fromArray(*array, false); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getMessage(), &kvo::base::msg::ItemNotFound);
}

TEST(CalibrationTable2, CopiesAreDeepAndKeepTheSerialNumber)
{
    SmartItem<CalibrationTable2> table = filledTable();
    SmartItem<Storable> copied = table->clone();
    auto* copy = dynamic_cast<CalibrationTable2*>(copied.get());
    ASSERT_NE(copy, nullptr);
    expectSameTable(*copy, *table, "copy");
    EXPECT_EQ(copy->getSerialNumber(), L"TV-220-0042");
    EXPECT_NE(copy->getSquarenessCorrection().get(), table->getSquarenessCorrection().get());
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NE(copy->getAxis(axis).get(), table->getAxis(axis).get());
        for (int i = 0; i < 3; ++i) {
            // The check goes down to the tables in each axis, since copying only the axes could
            // still leave these shared.
            EXPECT_NE(copy->getAxis(axis)->getRotationTable(i).get(), table->getAxis(axis)->getRotationTable(i).get());
            EXPECT_NE(copy->getAxis(axis)->getTranslationTable(i).get(),
                      table->getAxis(axis)->getTranslationTable(i).get());
        }
    }
    // filledTable() set this offset; resetting it in the copy must leave the source as it was.
    copy->getAxis(1)->getRotationTable(0)->resetOffset(1);
    EXPECT_TRUE(table->getAxis(1)->getRotationTable(0)->isOffsetSet(1));

    // An axis copies each table as what it is, even a plain table in its own direction.
    SmartItem<CalibrationAxis2> axis(new CalibrationAxis2(0));
    // Axis 0 is built with a mixed table in direction 0 and gets a plain one here. A copy that
    // kept the class of the constructor's default would give 0x1D0010.
    axis->setTranslationTable(0, SmartItem<TranslationTable2>(new TranslationTable2()));
    SmartItem<Storable> axisCopy = axis->clone();
    EXPECT_EQ(dynamic_cast<CalibrationAxis2&>(*axisCopy).getTranslationTable(0)->getUid(), 0x1D000Fu);
}

TEST(CalibrationTable2, MissingPartsAreBrokenInvariants)
{
    SmartItem<CalibrationTable2> table(new CalibrationTable2());
    // The setter takes a null part, and the failure comes when the array form or a copy needs it.
    // This is a FatalException, not the Error reported for bad data, because the object itself is
    // broken.
    table->setAxis(2, SmartItem<CalibrationAxis2>());
    EXPECT_THROW(table->toArray(), kvo::FatalException);
    EXPECT_THROW(table->clone(), kvo::FatalException);
    SmartItem<CalibrationAxis2> axis(new CalibrationAxis2(1));
    axis->setRotationTable(1, SmartItem<RotationTable2>());
    EXPECT_THROW(axis->toArray(), kvo::FatalException);
    EXPECT_THROW(axis->clone(), kvo::FatalException);
}

TEST(CalibrationTable2, Classes)
{
    const CalibrationTable2 table;
    EXPECT_EQ(table.getUid(), 0x1D000Bu);
    EXPECT_EQ(table.getClassName(), L"CalibrationTable2");
    EXPECT_TRUE(table.isSubclassOf(0x20013));
    // 0x1D000D is an id that both translation table classes answer to; the table that holds the
    // axes does not belong to that family.
    EXPECT_FALSE(table.isSubclassOf(0x1D000D));
    const CalibrationAxis2 axis(2);
    EXPECT_EQ(axis.getUid(), 0x1D0011u);
    EXPECT_EQ(axis.getClassName(), L"CalibrationAxis2");
    EXPECT_TRUE(axis.isSubclassOf(0x20013));
    const SquarenessCorrection2 squareness;
    EXPECT_EQ(squareness.getUid(), 0x1D0012u);
    EXPECT_EQ(squareness.getClassName(), L"SquarenessCorrection2");
}
