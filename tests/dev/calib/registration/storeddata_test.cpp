/*
 * Reads whole stored documents of older data versions and checks that they arrive as objects of
 * the current classes and layout. One test writes such a document itself and reads it back; the
 * others use the files in the seed directory, paired by a table with the version in their header
 * and a function that checks the result. A last test compares that table with the directory, so
 * the two must be changed together. Every test needs the registered libraries from the fixture.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfoctm.h"
#include "kvo/dev/calib/info/calibrationinfo.h"
#include "kvo/dev/calib/forks/fork.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementdata.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementtype.h"
#include "kvo/dev/calib/tables/rotationtable2.h"
#include "kvo/dev/calib/tables/translationtable2.h"
#include "kvo/dev/movementparametersctm.h"
#include "kvo/dev/registration/stepsupport.h"
#include "kvo/iid.h"
#include "kvo/math/position3dctm.h"
#include "kvo/versionlines.h"
#include "tests/dev/calib/registration/registeredcalibration.h"
#include "tests/dev/devtestsupport.h"
#include "tests/dev/registration/storedfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

using kvo::VersionNumber;
using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::base::UnitManager;

namespace {

const kvo::Iid& none = kvo::Iid::none();
using StoredCalibrationData = kvo::test::RegisteredCalibration;

// The seeds of the stored records' fuzz target: among the documents the code writes, a few
// hand-made ones of older data versions.
const std::filesystem::path seeds = KVO_STORED_RECORD_SEEDS;

// Binary mode keeps the bytes as stored, which the pairwise decoding in writtenBy depends on. A
// file that can't be opened gives an empty string, not an error.
std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The data version of the program that wrote the document (its "scd").
std::string writtenBy(const std::string& bytes)
{
    std::string ascii;   // the UTF-16LE text's ASCII characters are all the header needs
    // Each character is two bytes, low byte first. A high byte other than 0 gives a question mark:
    // the byte order mark FF FE, for example, becomes one. The bound i + 1 keeps an odd last byte
    // from being read as half a pair, and 400 characters are enough to look for the header.
    for (std::size_t i = 0; i + 1 < bytes.size() && ascii.size() < 400; i += 2)
        ascii += bytes[i + 1] == 0 ? bytes[i] : '?';
    std::smatch match;
    // The space before scd keeps the pattern from matching the end of a longer attribute name.
    // Without a match the result is empty, which equals no real version.
    return std::regex_search(ascii, match, std::regex(" scd=\"([0-9.-]+)\"")) ? match[1].str() : std::string();
}

// For comparisons where the order of the elements doesn't matter; keysOf keeps that order.
std::set<std::wstring> keySetOf(Array& array)
{
    const std::vector<std::wstring> keys = kvo::test::keysOf(array);
    return std::set<std::wstring>(keys.begin(), keys.end());
}

void expectFirstForkOfItsCurrentLayout(const SmartItem<Array>& read)
{
    // The uid alone would not show that the reader made the right class, so the cast checks the
    // object itself. The assertion then leaves this helper before the null pointer is used.
    auto* fork = dynamic_cast<kvo::dev::calib::Fork*>(read.get());
    ASSERT_NE(fork, nullptr);
    EXPECT_EQ(keySetOf(*fork), (std::set<std::wstring>{L"product", L"ProbeSet", L"ProbeDistance", L"EdgeMidpointDistance",
                                                       L"DisplacementShank1", L"DisplacementShank2"}));
    // 1.3.0.143: a probe distance of Positive Length and the first fork's edge-midpoint distance.
    EXPECT_EQ(fork->getQuantityId(fork->getIndex(L"ProbeDistance")), 8);
    EXPECT_EQ(fork->getQuantityId(fork->getIndex(L"EdgeMidpointDistance")), 8);
    EXPECT_DOUBLE_EQ(fork->getDouble(L"EdgeMidpointDistance"), 63.0);
    // 1.6.2.193: the first fork's product; 1.6.2.217: "ProbeSetX" renamed.
    EXPECT_EQ(fork->getUInt(L"product"), 1u);
    EXPECT_EQ(fork->getWString(L"ProbeSet"), L"Set 1");
    // The shank has to be a position object, not a plain array, before its vector can be read.
    auto* shank = dynamic_cast<kvo::math::Position3DCtm*>(fork->getArray(L"DisplacementShank2").get());
    ASSERT_NE(shank, nullptr);
    const kvo::math::Vector3DBase displacement = shank->getVector();
    EXPECT_DOUBLE_EQ(displacement.x, -45.0);
    EXPECT_DOUBLE_EQ(displacement.z, -54.0);
}

void expectTablesOfTheCurrentLayout(const SmartItem<Array>& read)
{
    // The document holds two named tables, and only their classes are checked. A missing table
    // gives a null pointer and fails in the same way as one of the wrong class.
    EXPECT_NE(dynamic_cast<kvo::dev::calib::TranslationTable2*>(read->getStorable(L"Translation").get()), nullptr);
    EXPECT_NE(dynamic_cast<kvo::dev::calib::RotationTable2*>(read->getStorable(L"Rotation").get()), nullptr);
}

void expectCalibrationInfoOfTheCurrentLayout(const SmartItem<Array>& read)
{
    auto* info = dynamic_cast<kvo::dev::calib::CalibrationInfo*>(read.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(kvo::test::keysOf(*info),
              (std::vector<std::wstring>{L"Calibrating Environment Info", L"Touch Movement", L"Backoff Movement",
                                         L"Link Movement", L"Video Movement", L"Auto Continue"}));
    EXPECT_EQ(info->getCalibratingEnvironmentInfo().getOperatorName(), L"Hall");
    // 1.6.1.25: a document without a measurement time gets an unused time of 0.
    const SmartItem<Array> time = info->getArray(L"Calibrating Environment Info")->getArray(L"MeasurementTime");
    EXPECT_EQ(time->getUInt(L"Time"), 0u);
    EXPECT_FALSE(time->isUsed(L"Time"));
    // Only the class of the four movements is checked here; their default values are compared in
    // the test that writes its own record.
    for (const wchar_t* movement : {L"Touch Movement", L"Backoff Movement", L"Link Movement", L"Video Movement"})
        EXPECT_NE(dynamic_cast<kvo::dev::MovementParametersCtm*>(info->getArray(movement).get()), nullptr) << movement;
}

void expectTouchRunOfTheCurrentLayout(const SmartItem<Array>& read)
{
    // Here the run is not the root of the document but is stored under the key object.
    auto* run = dynamic_cast<kvo::dev::calib::StepGaugeMeasurementData*>(read->getStorable(L"object").get());
    ASSERT_NE(run, nullptr);
    // 1.6.2.209: a touch run gains the calibration head; 1.6.2.237: the gauge's video orientation.
    EXPECT_EQ(run->getCalibrationProbeHead(), L"Kremb Calibration Head");
    EXPECT_EQ(run->getStepGaugeInfo().brand, kvo::dev::calib::StepGaugeBrand::Select);
    EXPECT_FALSE(run->getStepGaugeInfo().videoOrientationUp);
    // The pointer is tested first because the next check reads through it.
    ASSERT_FALSE(run->getMeasurementType().isNull());
    EXPECT_EQ(run->getMeasurementType()->getDevice(), kvo::dev::MeasurementDeviceType::Touch);
    EXPECT_EQ(run->getMeasurements().size(), 1u);
}

// The version is written as in the document header, with a dash before the last number: 1.6.2-200
// is VersionNumber(1, 6, 2, 200).
struct OlderSeed
{
    const char* file;
    const char* version;
    std::function<void(const SmartItem<Array>&)> expectCurrent;
};

const OlderSeed olderSeeds[] = {
    {"fork-1.3.0.100.xml", "1.3.0-100", expectFirstForkOfItsCurrentLayout},
    {"tables-1.6.0.xml", "1.6.0-200", expectTablesOfTheCurrentLayout},
    {"calibrationinfo-1.6.1.19.xml", "1.6.1-19", expectCalibrationInfoOfTheCurrentLayout},
    {"stepgaugemeasurement-1.6.2.200.xml", "1.6.2-200", expectTouchRunOfTheCurrentLayout},
};

} // namespace

TEST_F(StoredCalibrationData, CalibrationInfoOfTheFirstLayoutIsReadAsTheCurrentOne)
{
    // The three environment values lie directly in the record, as in the layout before they got a
    // record of their own. Nothing else is stored, so whatever else appears after reading was
    // added by the conversion.
    const SmartItem<Array> stored(new kvo::test::StoredRecord(0x1D0034));
    kvo::dev::steps::addDoubleOf(*stored, L"Temperature", 294.65, 5);
    stored->addWString(L"Operator", L"Hall", none);
    stored->addWString(L"Location", L"Lab 2", none);
    const std::string bytes = kvo::test::storedAsVersion(stored, VersionNumber(1, 6, 1, 19));
    // The document is checked as XML before it is read, so that a fault in the writing isn't
    // mistaken for one in the conversion.
    ASSERT_EQ(xmltest::xmllintComplaint(bytes), "");

    const SmartItem<Array> read = kvo::test::readStored(bytes);
    auto* info = dynamic_cast<kvo::dev::calib::CalibrationInfo*>(read.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(kvo::test::keysOf(*info),
              (std::vector<std::wstring>{L"Calibrating Environment Info", L"Touch Movement", L"Backoff Movement",
                                         L"Link Movement", L"Video Movement", L"Auto Continue"}));
    // A touch run gains a probe head during its conversion, but this record must not.
    EXPECT_FALSE(info->contains(L"Calibration Probe Head"));
    EXPECT_FALSE(info->getBool(L"Auto Continue"));

    EXPECT_NE(dynamic_cast<kvo::dev::calib::CalibratingEnvironmentInfoCtm*>(
                  info->getArray(L"Calibrating Environment Info").get()),
              nullptr);
    const kvo::dev::calib::CalibratingEnvironmentInfo environment = info->getCalibratingEnvironmentInfo();
    EXPECT_DOUBLE_EQ(environment.getTemperature(), 294.65);
    EXPECT_EQ(environment.getOperatorName(), L"Hall");
    EXPECT_EQ(environment.getLocation(), L"Lab 2");

    // The expected numbers below are in display units, so the units are passed along when reading.
    // Deceleration shares the acceleration unit.
    const SmartItem<kvo::base::Unit> velocity = UnitManager::getDisplayUnit(10);
    const SmartItem<kvo::base::Unit> acceleration = UnitManager::getDisplayUnit(11);
    const struct
    {
        const wchar_t* key;
        double velocity, acceleration, deceleration;
    } movements[] = {
        {L"Touch Movement", 5, 100, 100},
        {L"Backoff Movement", 35, 100, 100},
        {L"Link Movement", 200, 150, 150},
        {L"Video Movement", 20, 50, 50},
    };
    // The old document holds no movements at all, so these values are the defaults filled in by
    // the conversion.
    for (const auto& m : movements) {
        const SmartItem<Array> movement = info->getArray(m.key);
        ASSERT_NE(dynamic_cast<kvo::dev::MovementParametersCtm*>(movement.get()), nullptr) << m.key;
        EXPECT_DOUBLE_EQ(movement->getDouble(L"Velocity", *velocity), m.velocity) << m.key;
        EXPECT_DOUBLE_EQ(movement->getDouble(L"Acceleration", *acceleration), m.acceleration) << m.key;
        EXPECT_DOUBLE_EQ(movement->getDouble(L"Deceleration", *acceleration), m.deceleration) << m.key;
    }
}

TEST_F(StoredCalibrationData, HandMadeSeedsOfOlderVersionsAreReadUpToTheCurrentLayout)
{
    for (const OlderSeed& seed : olderSeeds) {
        SCOPED_TRACE(seed.file);
        const std::string bytes = bytesOf(seeds / seed.file);
        // Makes sure that the file really has the age its row claims; otherwise a seed saved again
        // by a newer program would pass without testing any conversion. A missing file also stops
        // here, because its version comes out empty.
        ASSERT_EQ(writtenBy(bytes), seed.version);
        SmartItem<Array> read;
        // The exception is caught inside the loop, so one refused seed is reported and the
        // remaining ones are still read.
        try {
            read = kvo::test::readStored(bytes);
        } catch (const kvo::Exception& refused) {
            // The outer exception may say little, so the texts of all its causes are joined. An
            // item without a message adds only a space.
            std::wstring why;
            for (const kvo::LogItemBase* item = &refused; item; item = item->getCause())
                why += (item->getMessage() ? item->getMessage()->text : L"") + std::wstring(L" ");
            ADD_FAILURE() << "refused: " << testing::PrintToString(why);
            continue;
        }
        // The check functions use the pointer straight away, so an empty result has to be caught
        // before they are called.
        if (read.isNull())
            ADD_FAILURE() << "nothing read";
        else
            seed.expectCurrent(read);
    }
}

// A hand-made document of an older version added to the seeds gets its case above.
TEST_F(StoredCalibrationData, EverySeedOfAnOlderVersionIsChecked)
{
    const std::wstring version = kvo::currentDataVersion().toWString();
    // Copying character by character is enough because a version consists of digits and
    // punctuation.
    const std::string current(version.begin(), version.end());
    std::set<std::string> older;
    // A file without a readable version counts as older too, since its empty string differs from
    // the current version, and it therefore needs a row in the table.
    for (const auto& entry : std::filesystem::directory_iterator(seeds))
        if (writtenBy(bytesOf(entry.path())) != current)
            older.insert(entry.path().filename().string());
    std::set<std::string> checked;
    for (const OlderSeed& seed : olderSeeds)
        checked.insert(seed.file);
    // Comparing both sets finds a mismatch either way: an older seed that has no row, and a row
    // whose file is gone or now has the current version.
    EXPECT_EQ(older, checked);
}
