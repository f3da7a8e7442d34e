/*
 * Checks how granite bar measurement data are stored in an array, read back and copied. The data
 * hold flags, geometry, an environment, planned counts, a probe set and a list of measurements,
 * each with a position and probe values. The usual path is to build data with a probe set, turn
 * them into an array, inspect or damage it, and read it into a new object. Storing needs a valid
 * probe set and valid list entries, whereas reading also accepts a Nil in place of the probe set.
 */
#include "kvo/ansitime.h"
#include "kvo/base/messages.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/dev/calib/bars/granitebarmeasurement.h"
#include "kvo/dev/calib/bars/granitebarmeasurementdata.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfoctm.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/mounting/mountingpositionmeasurement.h"
#include "kvo/dev/calib/probes/probeset.h"
#include "kvo/dev/calib/probes/probesetcollection.h"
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
namespace ValueTypeCode = kvo::base::ValueTypeCode;
using kvo::dev::calib::CalibratingEnvironmentInfo;
using kvo::dev::calib::GraniteBarMeasurement;
using kvo::dev::calib::GraniteBarMeasurementData;
using kvo::dev::calib::ProbeSet;
using kvo::math::Vector3DBase;
using Keys = std::vector<std::wstring>;
namespace msg = kvo::dev::calib::msg;

namespace {

const kvo::Iid none = kvo::Iid::none();

// One number fixes the whole position: x = 4 gives (4, 8, -4). The three coordinates differ in
// size or sign, so a mix-up would show.
SmartItem<GraniteBarMeasurement> measurement(double x, std::vector<double> probes)
{
    SmartItem<GraniteBarMeasurement> result(new GraniteBarMeasurement);
    result->setPosition(Vector3DBase(x, 2.0 * x, -x));
    result->setProbeValues(probes);
    return result;
}

// A new object has no probe set, and toArray throws without one, so tests that store use this
// helper.
SmartItem<GraniteBarMeasurementData> dataWithProbeSet()
{
    SmartItem<GraniteBarMeasurementData> data(new GraniteBarMeasurementData);
    data->setUsedProbeSet(kvo::calibtest::newElementOf<kvo::dev::calib::ProbeSetCollection, ProbeSet>());
    return data;
}

// Reads into a new object, so a field the reader skipped would keep its default and differ from a
// changed source.
SmartItem<GraniteBarMeasurementData> readBack(const SmartItem<Array>& stored)
{
    SmartItem<GraniteBarMeasurementData> data(new GraniteBarMeasurementData);
    data->fromArray(*stored, false);
    return data;
}

// The keys in the order in which they are stored. UsedProbeSet and Measurements have to stay the
// last two, because a test below cuts them off to get what is written before the probe set fails.
const Keys storedKeys{L"IsImported",
                      L"IsPositionCorrected",
                      L"IsCalibrationBarCorrected",
                      L"IsFiltered",
                      L"IsCalibrationCorrected",
                      L"SerialNumber",
                      L"GraniteBarSerialNumber",
                      L"ProbeDistance",
                      L"ShankOffsetProbeMidpoint",
                      L"DistanceShankTable",
                      L"ShankPositionZ",
                      L"DistanceForkEdgeToProbeMidpoint",
                      L"AxialOffsetForkEdgeToBarBegin",
                      L"AxialOffsetPosition",
                      L"Axis",
                      L"MachineMovementAffectsProbe",
                      L"Calibrating Environment Info",
                      L"NumberOfRepetitions",
                      L"NumberOfRoundtrips",
                      L"NumberOfPositionsPerTrip",
                      L"NumberOfMeasurementsPerPosition",
                      L"TripPositionIncrement",
                      L"RoundtripPositionOffset",
                      L"UsedProbeSet",
                      L"Measurements"};

// Compares the plain fields and the environment. The probe set and the measurements are left to
// the caller, which checks them by address after a copy and by content after a round trip. The
// double fields are compared without tolerance, as storing must not round them.
void expectSameFields(const GraniteBarMeasurementData& read, const GraniteBarMeasurementData& written)
{
    EXPECT_EQ(read.isImported(), written.isImported());
    EXPECT_EQ(read.isPositionCorrected(), written.isPositionCorrected());
    EXPECT_EQ(read.isCalibrationBarCorrected(), written.isCalibrationBarCorrected());
    EXPECT_EQ(read.isFiltered(), written.isFiltered());
    EXPECT_EQ(read.isCalibrationCorrected(), written.isCalibrationCorrected());
    EXPECT_EQ(read.getSerialNumber(), written.getSerialNumber());
    EXPECT_EQ(read.getGraniteBarSerialNumber(), written.getGraniteBarSerialNumber());
    EXPECT_EQ(read.getProbeDistance(), written.getProbeDistance());
    kvo::calibtest::expectVector(read.getShankOffsetProbeMidpoint(), written.getShankOffsetProbeMidpoint(), "offset");
    EXPECT_EQ(read.getDistanceShankTable(), written.getDistanceShankTable());
    EXPECT_EQ(read.getShankPositionZ(), written.getShankPositionZ());
    EXPECT_EQ(read.getDistanceForkEdgeToProbeMidpoint(), written.getDistanceForkEdgeToProbeMidpoint());
    EXPECT_EQ(read.getAxialOffsetForkEdgeToBarBegin(), written.getAxialOffsetForkEdgeToBarBegin());
    EXPECT_EQ(read.getAxialOffsetPosition(), written.getAxialOffsetPosition());
    EXPECT_EQ(read.getAxis(), written.getAxis());
    EXPECT_EQ(read.doesMachineMovementAffectFirstPerpendicularAxis(),
              written.doesMachineMovementAffectFirstPerpendicularAxis());
    EXPECT_EQ(read.doesMachineMovementAffectSecondPerpendicularAxis(),
              written.doesMachineMovementAffectSecondPerpendicularAxis());
    kvo::calibtest::expectSameEnvironment(read.getEnvironmentInfo(), written.getEnvironmentInfo());
    EXPECT_EQ(read.getNumberOfRepetitions(), written.getNumberOfRepetitions());
    EXPECT_EQ(read.getNumberOfRoundtrips(), written.getNumberOfRoundtrips());
    EXPECT_EQ(read.getNumberOfPositionsPerTrip(), written.getNumberOfPositionsPerTrip());
    EXPECT_EQ(read.getNumberOfMeasurementsPerPosition(), written.getNumberOfMeasurementsPerPosition());
    EXPECT_EQ(read.getTripPositionIncrement(), written.getTripPositionIncrement());
    EXPECT_EQ(read.getRoundtripPositionOffset(), written.getRoundtripPositionOffset());
}

} // namespace

TEST(GraniteBarMeasurementData, DefaultDataWithAProbeSetRoundTrip)
{
    const SmartItem<GraniteBarMeasurementData> data = dataWithProbeSet();
    EXPECT_EQ(data->getUid(), 0x1D001Bu);
    EXPECT_EQ(data->getClassName(), L"GraniteBarMeasurementData");
    EXPECT_TRUE(data->isSubclassOf(0x1D001B));
    EXPECT_FALSE(data->isFiltered());
    EXPECT_EQ(data->getProbeDistance(), 1.0);
    EXPECT_EQ(data->getNumberOfRoundtrips(), 3);
    EXPECT_EQ(data->getRoundtripPositionOffset(), 0.1);
    EXPECT_TRUE(data->doesMachineMovementAffectFirstPerpendicularAxis());
    EXPECT_TRUE(data->doesMachineMovementAffectSecondPerpendicularAxis());
    EXPECT_DOUBLE_EQ(data->getEnvironmentInfo().getTemperature(), 273.15);

    const SmartItem<Array> stored = data->toArray();
    EXPECT_EQ(stored->getStorableUid(), 0x1D001Bu);
    EXPECT_EQ(kvo::test::keysOf(*stored), storedKeys);
    EXPECT_EQ(stored->getQuantityId(stored->getIndex(L"ProbeDistance")), 1);
    // The axis is unsigned, while the counts are signed, so that a negative count can be stored as
    // it is.
    EXPECT_EQ(stored->getType(L"Axis"), ValueTypeCode::UInt);
    EXPECT_EQ(stored->getType(L"NumberOfRoundtrips"), ValueTypeCode::Int);
    // The two flags share one entry with a nested array, so that entry too can be Nil in damaged
    // data.
    EXPECT_EQ(kvo::test::keysOf(*stored->getArray(L"MachineMovementAffectsProbe")),
              (Keys{L"FirstPerpendicularAxis", L"SecondPerpendicularAxis"}));
    auto* storedSet = dynamic_cast<ProbeSet*>(stored->getArray(L"UsedProbeSet").get());
    ASSERT_NE(storedSet, nullptr);
    EXPECT_EQ(storedSet->getUInt(L"Number of Probes"), 6u);
    EXPECT_NE(storedSet, data->getUsedProbeSet().get());   // storing leaves the set where it is
    EXPECT_EQ(stored->getArray(L"Measurements")->getSize(), 0u);

    const SmartItem<GraniteBarMeasurementData> read = readBack(stored);
    expectSameFields(*read, *data);
    EXPECT_TRUE(read->getMeasurements().empty());
    ASSERT_TRUE(read->getUsedProbeSet().isValid());
    EXPECT_EQ(kvo::test::keysOf(*read->getUsedProbeSet()), kvo::test::keysOf(*data->getUsedProbeSet()));
}

TEST(GraniteBarMeasurementData, EveryFieldAndTheMeasurementOrderRoundTrip)
{
    const SmartItem<GraniteBarMeasurementData> data = dataWithProbeSet();
    data->setImported(true);
    data->setCalibrationBarCorrected(true);
    data->setCalibrationCorrected(true);
    data->setSerialNumber(L"RW400400200-0815");
    data->setGraniteBarSerialNumber(L"GB-7");
    data->setProbeDistance(105.0);
    data->setShankOffsetProbeMidpoint(Vector3DBase(1.5, -2.0, 63.0));
    data->setDistanceShankTable(40.0);
    data->setShankPositionZ(-12.25);
    data->setDistanceForkEdgeToProbeMidpoint(63.0);
    data->setAxialOffsetForkEdgeToBarBegin(5.5);
    data->setAxialOffsetPosition(0.75);
    data->setAxis(2);
    // Unequal flags show whether the two are swapped in the nested array.
    data->setMachineMovementAffectsProbe(true, false);
    data->setEnvironmentInfo(CalibratingEnvironmentInfo(AnsiTime(1700000000), 293.65, L"Ann", L"Hall 2"));
    data->setNumberOfRepetitions(1);
    data->setNumberOfRoundtrips(1);
    data->setNumberOfPositionsPerTrip(1);
    data->setNumberOfMeasurementsPerPosition(1);   // plans two measurements; five are there
    data->setTripPositionIncrement(25.0);
    data->setRoundtripPositionOffset(0.2);
    // Positions run down from 5 to 1, so a reader or writer that sorted them would be noticed. All
    // five must come back although the counts plan fewer, because the counts do not limit the
    // list.
    for (int i = 0; i < 5; ++i)
        data->getMeasurements().push_back(measurement(5.0 - i, {0.1 * i, -0.1 * i}));

    const SmartItem<GraniteBarMeasurementData> read = readBack(data->toArray());
    expectSameFields(*read, *data);
    ASSERT_EQ(read->getMeasurements().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const GraniteBarMeasurement& m = *read->getMeasurements()[i];
        // The expected position follows the measurement helper with x = 5 - i: for i = 1 it is (4,
        // 8, -4).
        kvo::calibtest::expectVector(m.getPosition(), Vector3DBase(5.0 - i, 2.0 * (5.0 - i), i - 5.0), "position");
        // Both sides compute 0.1 * i in the same way, so an exact comparison of doubles holds.
        EXPECT_EQ(m.getProbeValues(), (std::vector<double>{0.1 * i, -0.1 * i})) << i;
    }
}

TEST(GraniteBarMeasurementData, ACopySharesTheProbeSetAndTheMeasurementsButNotTheList)
{
    // The two rows are inverse to each other, so each flag is tested both ways, and neighbours
    // differ, so a flag copied from the next one shows.
    const struct
    {
        bool flags[5];
    } cases[] = {{{true, false, true, false, true}}, {{false, true, false, true, false}}};
    for (const auto& c : cases) {
        const SmartItem<GraniteBarMeasurementData> source = dataWithProbeSet();
        source->setImported(c.flags[0]);
        source->setPositionCorrected(c.flags[1]);
        source->setCalibrationBarCorrected(c.flags[2]);
        source->setFiltered(c.flags[3]);
        source->setCalibrationCorrected(c.flags[4]);
        source->getMeasurements().push_back(measurement(1.0, {0.5}));

        const SmartItem<Storable> clone = source->clone();
        auto* copy = dynamic_cast<GraniteBarMeasurementData*>(clone.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->isImported(), c.flags[0]);
        EXPECT_EQ(copy->isPositionCorrected(), c.flags[1]);
        EXPECT_EQ(copy->isCalibrationBarCorrected(), c.flags[2]);
        EXPECT_EQ(copy->isFiltered(), c.flags[3]);
        EXPECT_EQ(copy->isCalibrationCorrected(), c.flags[4]);
        expectSameFields(*copy, *source);
        // Addresses are compared here: the copy refers to the same set, and below to the same
        // measurement, so a change made through one is seen by the other.
        EXPECT_EQ(copy->getUsedProbeSet().get(), source->getUsedProbeSet().get());
        ASSERT_EQ(copy->getMeasurements().size(), 1u);
        EXPECT_EQ(copy->getMeasurements()[0].get(), source->getMeasurements()[0].get());

        // The vector itself is copied, so appending to the copy leaves the source at one entry.
        // Code may thus add or drop measurements in a copy, but has to replace an entry, not alter
        // it, to leave the source as it is.
        copy->getMeasurements().push_back(measurement(2.0, {}));
        EXPECT_EQ(copy->getMeasurements().size(), 2u);
        EXPECT_EQ(source->getMeasurements().size(), 1u);
    }
}

TEST(GraniteBarMeasurementData, StoredCountsReserveNoMoreThanIsStored)
{
    // The counts come from stored data and may be anything: the largest int, whose product
    // overflows an int, negative numbers and 0. The smallest int is written as -2147483647 - 1
    // because 2147483648 does not fit a 32-bit int.
    const struct
    {
        int count;
        unsigned stored;
    } cases[] = {{2147483647, 1}, {2147483647, 0}, {-1, 0}, {-2147483647 - 1, 2}, {0, 3}};
    for (const auto& c : cases) {
        const SmartItem<GraniteBarMeasurementData> data = dataWithProbeSet();
        for (unsigned i = 0; i < c.stored; ++i)
            data->getMeasurements().push_back(measurement(i, {}));
        data->setNumberOfRepetitions(c.count);
        data->setNumberOfRoundtrips(c.count);
        data->setNumberOfPositionsPerTrip(c.count);
        data->setNumberOfMeasurementsPerPosition(c.count);
        const SmartItem<GraniteBarMeasurementData> read = readBack(data->toArray());
        EXPECT_EQ(read->getNumberOfRoundtrips(), c.count);
        EXPECT_EQ(read->getMeasurements().size(), c.stored) << c.count;
        // At most three measurements are stored, and a vector growing by doubling then has room
        // for 4. A reserve based on counts of 2147483647 would go far beyond that or throw.
        EXPECT_LE(read->getMeasurements().capacity(), size_t{4}) << c.count;
    }
}

TEST(GraniteBarMeasurementData, WithoutAProbeSetStoringIsABrokenInvariant)
{
    SmartItem<GraniteBarMeasurementData> data(new GraniteBarMeasurementData);
    SmartItem<Array> array(new Array);
    try {
        // fillArray writes into an array the test keeps, so what was written before the exception
        // can be inspected; toArray would give nothing back.
        data->fillArray(*array);
        FAIL() << "stored without a probe set";
    } catch (const kvo::FatalException& error) {
        EXPECT_EQ(error.getMessage(), &kvo::base::msg::TheBodyOfTheSmartPointerIsNotValid);
    }
    // The first 23 of the 25 keys are there: fillArray writes as it goes and does not undo on
    // failure, so a caller has to discard the array.
    EXPECT_EQ(kvo::test::keysOf(*array), Keys(storedKeys.begin(), storedKeys.end() - 2));

    // So does an empty entry of the list.
    const SmartItem<GraniteBarMeasurementData> withSet = dataWithProbeSet();
    withSet->getMeasurements().push_back(SmartItem<GraniteBarMeasurement>());
    EXPECT_THROW(withSet->toArray(), kvo::FatalException);
}

TEST(GraniteBarMeasurementData, DamagedStoredDataIsCorrupt)
{
    // The helpers return functions that are run later on the stored array. They capture by value:
    // the keys are string literals and the SmartItem keeps its object alive, so both are still
    // valid when the damage is done.
    const auto replace = [](const wchar_t* key, const SmartItem<Array>& value) {
        return [key, value](Array& stored) { stored.setArray(key, value, none); };
    };
    const auto nil = [](const wchar_t* key) {
        return [key](Array& stored) { stored.setNil(stored.getIndex(key), none); };
    };
    // getArray gives the list inside the stored array, not a copy, so the change reaches the data
    // that are read.
    const auto entry = [](const std::function<void(Array&)>& change) {
        return [change](Array& stored) { change(*stored.getArray(L"Measurements")); };
    };
    // Each case damages one entry. Nil or an object of another class gives CorruptCalibrationFile,
    // even where the content is alike: a Direction3DCtm made from a vector is refused where a
    // position is expected. A key that is absent gives ItemNotFound.
    const struct
    {
        const char* what;
        std::function<void(Array&)> damage;
        const kvo::LogMessage* message;
    } cases[] = {
        {"Nil offset", nil(L"ShankOffsetProbeMidpoint"), &msg::CorruptCalibrationFile},
        {"offset of another class",
         replace(L"ShankOffsetProbeMidpoint",
                 SmartItem<Array>(kvo::math::Direction3DCtm::create(Vector3DBase(1.0, 0.0, 0.0)).get())),
         &msg::CorruptCalibrationFile},
        {"Nil movement flags", nil(L"MachineMovementAffectsProbe"), &msg::CorruptCalibrationFile},
        {"Nil environment", nil(L"Calibrating Environment Info"), &msg::CorruptCalibrationFile},
        {"environment of another class",
         replace(L"Calibrating Environment Info", SmartItem<Array>(new kvo::math::Position3DCtm)),
         &msg::CorruptCalibrationFile},
        {"probe set of another class", replace(L"UsedProbeSet", SmartItem<Array>(new kvo::math::Position3DCtm)),
         &msg::CorruptCalibrationFile},
        {"Nil measurements", nil(L"Measurements"), &msg::CorruptCalibrationFile},
        {"measurement of another class",
         entry([](Array& list) {
             list.addStorable(SmartItem<Storable>(new kvo::dev::calib::MountingPositionMeasurement), none);
         }),
         &msg::CorruptCalibrationFile},
        {"Nil measurement", entry([](Array& list) { list.addNil(none); }), &msg::CorruptCalibrationFile},
        {"missing axis", [](Array& stored) { stored.remove(L"Axis", none); }, &kvo::base::msg::ItemNotFound},
    };
    for (const auto& c : cases) {
        const SmartItem<GraniteBarMeasurementData> data = dataWithProbeSet();
        // A sound measurement comes first, so the two cases that append to the list show that
        // entries after the first are checked too.
        data->getMeasurements().push_back(measurement(1.0, {0.5}));
        const SmartItem<Array> stored = data->toArray();
        // The damage goes into the array, not into the data object, which is how faulty stored
        // data would reach fromArray.
        c.damage(*stored);
        SmartItem<GraniteBarMeasurementData> target(new GraniteBarMeasurementData);
        const kvo::Exception error = kvo::test::thrownBy([&] { target->fromArray(*stored, false); });
        EXPECT_EQ(error.getMessage(), c.message) << c.what;
    }

    // A stored set that holds none leaves the data without a probe set.
    const SmartItem<Array> stored = dataWithProbeSet()->toArray();
    // Nil is accepted for the probe set, unlike for the offset, the flags, the environment and the
    // measurements. Such data can be read but not stored again until a probe set is given.
    stored->setNil(stored->getIndex(L"UsedProbeSet"), none);
    EXPECT_FALSE(readBack(stored)->getUsedProbeSet().isValid());
}

TEST(GraniteBarMeasurement, StoresItsPositionAndProbeValues)
{
    const struct
    {
        Vector3DBase position;
        std::vector<double> probes;
    } cases[] = {{Vector3DBase(1.0, -2.5, 300.0), {0.001, -0.002, 0.5}}, {Vector3DBase(), {}}};
    for (const auto& c : cases) {
        SmartItem<GraniteBarMeasurement> source(new GraniteBarMeasurement);
        source->setPosition(c.position);
        source->setProbeValues(c.probes);
        const SmartItem<Array> stored = source->toArray();
        EXPECT_EQ(stored->getStorableUid(), 0x1D001Au);
        EXPECT_EQ(kvo::test::keysOf(*stored), (Keys{L"PosInScs", L"Probes"}));
        EXPECT_NE(dynamic_cast<kvo::math::Position3DCtm*>(stored->getArray(L"PosInScs").get()), nullptr);
        // The probe values lie one level deeper, under Values, which is there even with no values
        // to hold.
        EXPECT_EQ(stored->getArray(L"Probes")->getArray(L"Values")->getSize(), c.probes.size());

        SmartItem<GraniteBarMeasurement> read(new GraniteBarMeasurement);
        // The object holds a value before reading. fromArray has to replace it: in the case
        // without probe values, 9 must be gone and the list empty.
        read->setProbeValues({9.0});
        read->fromArray(*stored, false);
        kvo::calibtest::expectVector(read->getPosition(), c.position, "position");
        EXPECT_EQ(read->getProbeValues(), c.probes);

        const SmartItem<Storable> clone = source->clone();
        auto* copy = dynamic_cast<GraniteBarMeasurement*>(clone.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getProbeValues(), c.probes);
    }
    SmartItem<GraniteBarMeasurement> m(new GraniteBarMeasurement);
    EXPECT_EQ(m->getClassName(), L"GraniteBarMeasurement");
    const SmartItem<Array> stored = m->toArray();
    stored->setArray(L"PosInScs", SmartItem<Array>(new kvo::math::Direction3DCtm), none);
    EXPECT_EQ(kvo::test::thrownBy([&] { m->fromArray(*stored, false); }).getMessage(), &msg::CorruptCalibrationFile);
}
