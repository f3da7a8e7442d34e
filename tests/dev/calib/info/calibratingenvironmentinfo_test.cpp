/*
 * Checks how the conditions of a calibration, which are its time, temperature, operator and
 * location, pass between a plain value object and the keyed record that stores them. setInfo adds
 * the four elements to an empty record, getInfo reads them back in the same order and stops
 * quietly at the first one it cannot read, and fillParameterSet describes them as parameters but
 * throws when the time is unusable. Temperatures are held in kelvin throughout and turned into
 * Celsius only for input and display.
 */
#include "kvo/base/messages.h"
#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/settings/ansitimecustomizable.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfoctm.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/exception.h"

#include "tests/base/arraytestsupport.h"
#include "tests/dev/calib/calibtestsupport.h"
#include "tests/dev/devtestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using kvo::AnsiTime;
using kvo::base::Array;
using kvo::base::AnsiTimeCustomizable;
using kvo::base::DoubleParameter;
using kvo::base::ParameterOptions;
using kvo::base::ParameterSet;
using kvo::base::SmartItem;
using kvo::dev::calib::CalibratingEnvironmentInfo;
using kvo::dev::calib::CalibratingEnvironmentInfoCtm;
using Keys = std::vector<std::wstring>;

namespace {

const kvo::Iid none = kvo::Iid::none();
constexpr int64_t Measured = 1400000000;   // 2014-05-13T16:53:20 UTC

// Starts from a new record on each call because setInfo adds its elements and fails if they
// already exist.
SmartItem<CalibratingEnvironmentInfoCtm> storedRecord(const CalibratingEnvironmentInfo& info)
{
    SmartItem<CalibratingEnvironmentInfoCtm> record(new CalibratingEnvironmentInfoCtm);
    record->setInfo(info);
    return record;
}

// The time is stored as a nested record of its own class and not as a number, so tests that fill a
// record by hand need this wrapper.
SmartItem<Array> timeRecord(int64_t seconds)
{
    SmartItem<AnsiTimeCustomizable> time(new AnsiTimeCustomizable);
    time->setTime(AnsiTime(seconds));
    return SmartItem<Array>(time.get());
}

Keys parameterIdentifiers(const ParameterSet& set)
{
    Keys identifiers;
    for (unsigned i = 0; i < set.getNumberOfParameters(); ++i)
        identifiers.push_back(set.getParameter(i)->getIdentifier());
    return identifiers;
}

} // namespace

TEST(CalibratingEnvironmentInfo, ADefaultRecordHoldsZeroCelsiusAndSurvivesStoring)
{
    // Taken before the object is built: a default record carries the current time, which cannot
    // then be smaller. Equality is allowed because both may fall within the same second.
    const int64_t before = AnsiTime().getTime();
    CalibratingEnvironmentInfo info;
    EXPECT_GE(info.getMeasurementTime().getTime(), before);
    // Zero degrees Celsius expressed in kelvin, the unit in which the object keeps its
    // temperature.
    EXPECT_DOUBLE_EQ(info.getTemperature(), 273.15);
    EXPECT_EQ(info.getOperatorName(), L"");
    EXPECT_EQ(info.getLocation(), L"");

    // Replaces the running clock with a fixed time, so that the value read back can be compared
    // exactly.
    info.setMeasurementTime(AnsiTime(Measured));
    const SmartItem<CalibratingEnvironmentInfoCtm> record = storedRecord(info);
    EXPECT_EQ(kvo::test::keysOf(*record), (Keys{L"MeasurementTime", L"Temperature", L"Operator", L"Location"}));
    // Index 1 is the Temperature element, as the key list above shows. The same quantity id 5 is
    // passed explicitly where later tests add a temperature by hand.
    EXPECT_EQ(record->getQuantityId(1u), 5);
    EXPECT_TRUE(record->isActive());
    const CalibratingEnvironmentInfo read = record->getInfo();
    EXPECT_EQ(read.getMeasurementTime().getTime(), Measured);
    // Exact equality is intended: storing and reading back must not convert or round the number.
    EXPECT_EQ(read.getTemperature(), info.getTemperature());

    const CalibratingEnvironmentInfo given(AnsiTime(Measured), 293.15, L"Ann", L"Hall 2");
    const CalibratingEnvironmentInfo back = storedRecord(given)->getInfo();
    EXPECT_EQ(back.getTemperature(), 293.15);
    EXPECT_EQ(back.getOperatorName(), L"Ann");
    EXPECT_EQ(back.getLocation(), L"Hall 2");

    CalibratingEnvironmentInfo converted;
    // The setter converts from the given unit: 20.0 + 273.15 = 293.15 K. The comparison below
    // allows for rounding in that sum.
    converted.setTemperature(20.0, CalibratingEnvironmentInfo::Celsius);
    EXPECT_DOUBLE_EQ(converted.getTemperature(), 293.15);
}

TEST(CalibratingEnvironmentInfoCtm, GetInfoKeepsTheStartingValuesFromTheFirstElementItCannotRead)
{
    // Each case leaves one element absent or unreadable. getInfo reads time, temperature, operator
    // and location in that order, keeps what it has read so far and leaves the rest at the
    // starting values, which are the current time, 0.0 and empty texts. The starting temperature
    // is thus 0.0 and not the 273.15 of a default-constructed object.
    const struct
    {
        const char* what;
        std::function<void(Array&)> fill;
        bool storedTime;
        double temperature;
        const wchar_t* operatorName;
    } cases[] = {
        {"empty", [](Array&) {}, false, 0.0, L""},
        {"no temperature",
         [](Array& record) {
             // Operator and location are both present and readable, yet they are expected to come
             // back empty because the reading ends at the absent temperature before them.
             record.addArray(L"MeasurementTime", timeRecord(Measured), none);
             record.addWString(L"Operator", L"Ann", none);
             record.addWString(L"Location", L"Hall 2", none);
         },
         true, 0.0, L""},
        {"no location",
         [](Array& record) {
             // Location is read last, so its absence costs nothing else: the time, 295.0 and Ann
             // all arrive.
             record.addArray(L"MeasurementTime", timeRecord(Measured), none);
             record.addDouble(L"Temperature", 295.0, none);
             record.addWString(L"Operator", L"Ann", none);
         },
         true, 295.0, L"Ann"},
        {"time of another class",
         [](Array& record) {
             // A plain Array is a nested record but not a time record. As the time is read first,
             // the valid temperature after it is not reached and stays 0.0.
             record.addArray(L"MeasurementTime", SmartItem<Array>(new Array), none);
             record.addDouble(L"Temperature", 295.0, none);
         },
         false, 0.0, L""},
        {"time holds nothing",
         [](Array& record) {
             // A key that is present with a Nil value ends the reading just as a record of the
             // wrong class does.
             record.addNil(L"MeasurementTime", none);
             record.addDouble(L"Temperature", 295.0, none);
         },
         false, 0.0, L""},
        {"temperature is text",
         [](Array& record) {
             // Here the valid time is kept, while the text under Temperature is not converted and
             // also keeps Ann from being read.
             record.addArray(L"MeasurementTime", timeRecord(Measured), none);
             record.addWString(L"Temperature", L"warm", none);
             record.addWString(L"Operator", L"Ann", none);
         },
         true, 0.0, L""},
    };
    for (const auto& c : cases) {
        SmartItem<CalibratingEnvironmentInfoCtm> record(new CalibratingEnvironmentInfoCtm);
        // Filling through the base class bypasses setInfo, which would write all four elements and
        // so could not produce these partial records.
        c.fill(*record);
        // Must be read before getInfo, since cases without a stored time are recognised by a time
        // no earlier than this one.
        const int64_t before = AnsiTime().getTime();
        const CalibratingEnvironmentInfo info = record->getInfo();
        if (c.storedTime)
            EXPECT_EQ(info.getMeasurementTime().getTime(), Measured) << c.what;
        else
            EXPECT_GE(info.getMeasurementTime().getTime(), before) << c.what;
        EXPECT_EQ(info.getTemperature(), c.temperature) << c.what;
        EXPECT_EQ(info.getOperatorName(), c.operatorName) << c.what;
        EXPECT_EQ(info.getLocation(), L"") << c.what;
    }
}

TEST(CalibratingEnvironmentInfoCtm, SetInfoTwiceFailsAndChangesNothing)
{
    const SmartItem<CalibratingEnvironmentInfoCtm> record =
        storedRecord(CalibratingEnvironmentInfo(AnsiTime(Measured), 293.15, L"Ann", L"Hall 2"));
    // The second call tries to add MeasurementTime, finds the key taken and throws there, before
    // it reaches the other three elements. That is why nothing of the new values gets in.
    const kvo::Exception error = kvo::test::thrownBy(
        [&] { record->setInfo(CalibratingEnvironmentInfo(AnsiTime(5), 300.0, L"Bob", L"Lab")); });
    // The search runs through the causes of the error, so the test does not depend on how deeply
    // the duplicate key is nested in it.
    const kvo::LogItemBase* duplicate = kvo::calibtest::findInCauses(error, kvo::base::msg::ElementAlreadyExists);
    ASSERT_NE(duplicate, nullptr);
    EXPECT_EQ(kvo::test::argumentOf(*duplicate, 0), L"MeasurementTime");
    EXPECT_EQ(record->getSize(), 4u);
    EXPECT_EQ(record->getInfo().getOperatorName(), L"Ann");
}

TEST(CalibratingEnvironmentInfoCtm, DescribesTimeAndTemperatureAndTheTextsItHolds)
{
    const SmartItem<CalibratingEnvironmentInfoCtm> full =
        storedRecord(CalibratingEnvironmentInfo(AnsiTime(Measured), 293.15, L"Ann", L"Hall 2"));
    // Holds only the time and the temperature, to show what is described when the two texts are
    // absent.
    SmartItem<CalibratingEnvironmentInfoCtm> bare(new CalibratingEnvironmentInfoCtm);
    bare->addArray(L"MeasurementTime", timeRecord(Measured), none);
    bare->addDouble(L"Temperature", 5, 293.15, none);

    ParameterSet fullSet;
    // The first option decides whether parameters are editable and the second whether they are
    // visible, as the loop below confirms for the rows after the time.
    full->fillParameterSet(ParameterOptions(false, true), fullSet, none);
    EXPECT_EQ(parameterIdentifiers(fullSet), (Keys{L"MeasurementTime", L"Temperature", L"Operator", L"Location"}));
    EXPECT_EQ(fullSet.getParameter(0u)->getName(), L"Measurement Time");
    EXPECT_EQ(fullSet.getParameter(0u)->getDescription(), L"The date and time when the calibration was done.");
    EXPECT_EQ(fullSet.getParameter(2u)->getDescription(), L"The name of the operator performing the calibration.");
    EXPECT_EQ(fullSet.getParameter(3u)->getDescription(), L"The location where the calibration is done.");
    for (unsigned i = 1; i < 4; ++i) {
        EXPECT_FALSE(fullSet.getParameter(i)->isEditable()) << i;
        EXPECT_TRUE(fullSet.getParameter(i)->isVisible()) << i;
    }

    ParameterSet bareSet;
    bare->fillParameterSet(ParameterOptions(true, true), bareSet, none);
    // Absent texts simply produce no rows and no error, in contrast to an absent time, which makes
    // fillParameterSet throw.
    EXPECT_EQ(parameterIdentifiers(bareSet), (Keys{L"MeasurementTime", L"Temperature"}));
    auto* temperature = dynamic_cast<DoubleParameter*>(bareSet.getParameter(1u).get());
    ASSERT_NE(temperature, nullptr);
    EXPECT_EQ(temperature->getName(), L"Temperature");
    EXPECT_EQ(temperature->getDescription(), L"The temperature during the measurement.");
    // The limits are held in kelvin like the value itself: 290.15 K is 17 °C and 308.15 K is 35
    // °C.
    EXPECT_DOUBLE_EQ(temperature->getMinimum(), 290.15);
    EXPECT_DOUBLE_EQ(temperature->getMaximum(), 308.15);
    EXPECT_EQ(temperature->getDefaultValue()->toDouble(true), 0.0);
    EXPECT_EQ(temperature->getUnit()->getId(), CalibratingEnvironmentInfo::Celsius);
    // One decimal, so the stored 293.15 K becomes 293.15 - 273.15 = 20 and is shown as 20.0 below.
    EXPECT_EQ(temperature->getPrecision(), 1);
    // Shown in Celsius.
    EXPECT_EQ(temperature->doubleToWString(*bare->getValue(L"Temperature"), false), L"20.0");
}

TEST(CalibratingEnvironmentInfoCtm, ATimeThatIsMissingOrNoTimeRecordAddsNoParameter)
{
    // fillParameterSet is stricter than getInfo, which accepts the same three states in silence.
    // An absent key is reported as an item not found, while a key holding the wrong class or Nil
    // counts as a corrupt calibration file.
    const struct
    {
        const char* what;
        std::function<void(Array&)> fill;
        const kvo::LogMessage* message;
    } cases[] = {
        {"missing", [](Array&) {}, &kvo::base::msg::ItemNotFound},
        {"another class", [](Array& r) { r.addArray(L"MeasurementTime", SmartItem<Array>(new Array), none); },
         &kvo::dev::calib::msg::CorruptCalibrationFile},
        {"nothing", [](Array& r) { r.addNil(L"MeasurementTime", none); },
         &kvo::dev::calib::msg::CorruptCalibrationFile},
    };
    for (const auto& c : cases) {
        SmartItem<CalibratingEnvironmentInfoCtm> record(new CalibratingEnvironmentInfoCtm);
        c.fill(*record);
        // A valid temperature is added after the faulty time, so a count of zero shows that the
        // error comes before any later element is described.
        record->addDouble(L"Temperature", 5, 293.15, none);
        ParameterSet set;
        const kvo::Exception error =
            kvo::test::thrownBy([&] { record->fillParameterSet(ParameterOptions(true, true), set, none); });
        // Messages are told apart by the address of their definition and not by their text.
        EXPECT_EQ(error.getMessage(), c.message) << c.what;
        EXPECT_EQ(set.getNumberOfParameters(), 0u) << c.what;
    }
}
