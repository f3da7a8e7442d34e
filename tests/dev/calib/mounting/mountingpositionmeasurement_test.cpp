/*
 * Exercises a mounting position measurement as a storable record: serial number, calibrating
 * environment and device position go into an array with toArray and come back with fromArray. The
 * round trip runs with starting values and with set ones, and is then disturbed by removing a
 * nested element or swapping a stored element for one of the wrong class or Nil. The serial number
 * is read first, so it is already in the target when a later element fails. A last test copies the
 * object through clone and changes the copy on its own.
 */
#include "kvo/ansitime.h"
#include "kvo/base/messages.h"
#include "kvo/base/settings/ansitimecustomizable.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfoctm.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/mounting/mountingpositionmeasurement.h"
#include "kvo/exception.h"
#include "kvo/math/direction3dctm.h"
#include "kvo/math/position3dctm.h"

#include "tests/base/arraytestsupport.h"
#include "tests/dev/calib/calibtestsupport.h"
#include "tests/dev/devtestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using kvo::AnsiTime;
using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::base::Storable;
using kvo::dev::calib::CalibratingEnvironmentInfo;
using kvo::dev::calib::CalibratingEnvironmentInfoCtm;
using kvo::dev::calib::MountingPositionMeasurement;
using kvo::math::Vector3DBase;
using Keys = std::vector<std::wstring>;
namespace msg = kvo::dev::calib::msg;

namespace {

const kvo::Iid none = kvo::Iid::none();

void expectEqual(const MountingPositionMeasurement& a, const MountingPositionMeasurement& b)
{
    EXPECT_EQ(a.getSerialNumber(), b.getSerialNumber());
    kvo::calibtest::expectSameEnvironment(a.getEnvironmentInfo(), b.getEnvironmentInfo());
    kvo::calibtest::expectVector(a.getMountingPosition(), b.getMountingPosition(), "mounting position");
}

} // namespace

TEST(MountingPositionMeasurement, ADefaultObjectWritesItsThreeElementsAndReadsBackEqual)
{
    SmartItem<MountingPositionMeasurement> source(new MountingPositionMeasurement);
    EXPECT_EQ(source->getUid(), 0x1D001Cu);
    EXPECT_EQ(source->getClassName(), L"MountingPositionMeasurement");
    EXPECT_TRUE(source->isSubclassOf(0x1D001C));

    const SmartItem<Array> stored = source->toArray();
    EXPECT_EQ(stored->getStorableUid(), 0x1D001Cu);
    EXPECT_EQ(kvo::test::keysOf(*stored),
              (Keys{L"SerialNumber", L"Calibrating Environment Info", L"MeasuringDeviceMountingPosition"}));
    EXPECT_EQ(stored->getType(L"SerialNumber"), kvo::base::ValueTypeCode::WString);
    EXPECT_EQ(stored->getWString(L"SerialNumber"), L"");
    // The stored elements are the Ctm classes, not the plain value classes the setters take, so
    // the cast also checks which class was written. The raw pointer is used while stored still
    // holds the element.
    auto* environment =
        dynamic_cast<CalibratingEnvironmentInfoCtm*>(stored->getArray(L"Calibrating Environment Info").get());
    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(kvo::test::keysOf(*environment), (Keys{L"MeasurementTime", L"Temperature", L"Operator", L"Location"}));
    // A new object starts at 273.15, while the reading test below expects 0.0 when the temperature
    // is missing; the two starting values are not the same.
    EXPECT_DOUBLE_EQ(environment->getDouble(L"Temperature"), 273.15);
    auto* position =
        dynamic_cast<kvo::math::Position3DCtm*>(stored->getArray(L"MeasuringDeviceMountingPosition").get());
    ASSERT_NE(position, nullptr);
    EXPECT_TRUE(position->isActive());
    kvo::calibtest::expectVector(position->getVector(), Vector3DBase(0.0, 0.0, 0.0), "stored position");

    // The target first gets values that differ from the source in serial number, position and
    // environment. Without this, a fromArray that skipped one of them would still compare equal,
    // because both objects start alike.
    SmartItem<MountingPositionMeasurement> read(new MountingPositionMeasurement);
    read->setSerialNumber(L"other");
    read->setMountingPosition(Vector3DBase(1.0, 1.0, 1.0));
    read->setEnvironmentInfo(CalibratingEnvironmentInfo(AnsiTime(5), 300.0, L"x", L"y"));
    read->fromArray(*stored, false);
    expectEqual(*read, *source);

    // And with values of its own.
    source->setSerialNumber(L"RW400400200-0815");
    source->setEnvironmentInfo(CalibratingEnvironmentInfo(AnsiTime(1700000000), 294.15, L"Ann", L"Hall 2"));
    source->setMountingPosition(Vector3DBase(-12.5, 300.25, 7.0));
    read->fromArray(*source->toArray(), false);
    expectEqual(*read, *source);
}

TEST(MountingPositionMeasurement, AnEnvironmentWithoutTemperatureReadsWithTheStartingValues)
{
    SmartItem<MountingPositionMeasurement> source(new MountingPositionMeasurement);
    source->setEnvironmentInfo(CalibratingEnvironmentInfo(AnsiTime(1600000000), 294.15, L"Ann", L"Hall 2"));
    source->setMountingPosition(Vector3DBase(1.0, 2.0, 3.0));
    const SmartItem<Array> stored = source->toArray();
    // getArray hands out the element that stored holds, so removing the key here changes the
    // record that is read below. Operator and location stay in it, yet they are expected to read
    // as empty: with the temperature gone only the measurement time, 1600000000, is taken over,
    // and the temperature becomes 0.0 with no exception.
    stored->getArray(L"Calibrating Environment Info")->remove(L"Temperature", none);

    SmartItem<MountingPositionMeasurement> read(new MountingPositionMeasurement);
    read->fromArray(*stored, false);
    EXPECT_EQ(read->getEnvironmentInfo().getMeasurementTime().getTime(), 1600000000);
    EXPECT_EQ(read->getEnvironmentInfo().getTemperature(), 0.0);
    EXPECT_EQ(read->getEnvironmentInfo().getOperatorName(), L"");
    EXPECT_EQ(read->getEnvironmentInfo().getLocation(), L"");
    kvo::calibtest::expectVector(read->getMountingPosition(), Vector3DBase(1.0, 2.0, 3.0), "position");
}

TEST(MountingPositionMeasurement, DamagedStoredRecordsAreCorruptAndLeaveThePositionUnchanged)
{
    const struct
    {
        const char* what;
        const wchar_t* key;
        SmartItem<Array> value;   // null for Nil
    } cases[] = {
        {"a position of another class", L"MeasuringDeviceMountingPosition",
         SmartItem<Array>(kvo::math::Direction3DCtm::create(Vector3DBase(0.0, 0.0, 1.0)).get())},
        {"a plain Array as position", L"MeasuringDeviceMountingPosition", SmartItem<Array>(new Array)},
        {"a Nil position", L"MeasuringDeviceMountingPosition", SmartItem<Array>()},
        {"an environment of another class", L"Calibrating Environment Info",
         SmartItem<Array>(new kvo::base::AnsiTimeCustomizable)},
        {"a Nil environment", L"Calibrating Environment Info", SmartItem<Array>()},
    };
    for (const auto& c : cases) {
        SmartItem<MountingPositionMeasurement> source(new MountingPositionMeasurement);
        source->setSerialNumber(L"stored");
        source->setMountingPosition(Vector3DBase(4.0, 5.0, 6.0));
        const SmartItem<Array> stored = source->toArray();
        // A null item converts to false and takes the setNil path, which works by index and not by
        // key. The key itself stays in the record, so these rows test an element that is there
        // without a value, not a missing one.
        if (c.value)
            stored->setArray(c.key, c.value, none);
        else
            stored->setNil(stored->getIndex(c.key), none);

        SmartItem<MountingPositionMeasurement> target(new MountingPositionMeasurement);
        // This position differs from both the stored 4, 5, 6 and the starting 0, 0, 0, so the
        // check after the failure can tell untouched from overwritten and from reset.
        target->setMountingPosition(Vector3DBase(-1.0, -2.0, -3.0));
        const kvo::Exception error = kvo::test::thrownBy([&] { target->fromArray(*stored, false); });
        EXPECT_EQ(error.getMessage(), &msg::CorruptCalibrationFile) << c.what;
        kvo::calibtest::expectVector(target->getMountingPosition(), Vector3DBase(-1.0, -2.0, -3.0), c.what);
        EXPECT_EQ(target->getSerialNumber(), L"stored") << c.what;   // read before the failure
    }
}

TEST(MountingPositionMeasurement, AClonesSerialNumberIsItsOwn)
{
    SmartItem<MountingPositionMeasurement> source(new MountingPositionMeasurement);
    source->setSerialNumber(L"RW400400200-0001");
    source->setEnvironmentInfo(CalibratingEnvironmentInfo(AnsiTime(1234567), 295.0, L"Bo", L"Lab"));
    source->setMountingPosition(Vector3DBase(9.0, 8.0, 7.0));

    const SmartItem<Storable> clone = source->clone();
    // clone returns the Storable base, so the cast is needed to reach the measurement's getters.
    // The raw pointer does not own the copy; clone does until the test ends.
    auto* copy = dynamic_cast<MountingPositionMeasurement*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getUid(), source->getUid());
    expectEqual(*copy, *source);
    copy->setSerialNumber(L"changed");
    EXPECT_EQ(source->getSerialNumber(), L"RW400400200-0001");
}
