/*
 * Checks a calibration settings record: how it lists its stored elements as an ordered set of
 * parameters and how it reads its nested records back. storedInfo builds a complete record, and
 * the tests take new ones from it and may alter or damage them freely. fillParameterSet appends
 * its rows in a fixed order and keeps those already added when it throws, so the number of rows
 * tells where it stopped. Movements and environment are handed to the parameters as copies, while
 * the measuring type is passed on as the stored record itself.
 */
#include "kvo/base/messages.h"
#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/numbers/uintparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/psetparameter.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfoctm.h"
#include "kvo/dev/calib/info/calibrationinfo.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementtype.h"
#include "kvo/dev/calib/stepgauge/stepgaugevaluelists.h"
#include "kvo/dev/movementparameters.h"
#include "kvo/dev/movementparametersctm.h"
#include "kvo/exception.h"

#include "tests/base/arraytestsupport.h"
#include "tests/dev/calib/stepgauge/stepgaugetestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using kvo::AnsiTime;
using kvo::base::Array;
using kvo::base::DoubleParameter;
using kvo::base::ParameterOptions;
using kvo::base::ParameterSet;
using kvo::base::PSetParameter;
using kvo::base::SmartItem;
using kvo::dev::MeasurementDeviceType;
using kvo::dev::MovementParameters;
using kvo::dev::MovementParametersCtm;
using kvo::dev::calib::CalibratingEnvironmentInfo;
using kvo::dev::calib::CalibratingEnvironmentInfoCtm;
using kvo::dev::calib::CalibrationInfo;
using Keys = std::vector<std::wstring>;
namespace msg = kvo::dev::calib::msg;

namespace {

const kvo::Iid none = kvo::Iid::none();

// Returns the movement as a general Array handle, the form in which nested records are added. The
// returned handle keeps the object alive when the local one goes out of scope.
SmartItem<Array> movement(double velocity, double acceleration, double deceleration)
{
    SmartItem<MovementParametersCtm> record(new MovementParametersCtm);
    record->setMovementParameters(MovementParameters(velocity, acceleration, deceleration));
    return SmartItem<Array>(record.get());
}

// A record as the upgraded stored data of the current version hold it.
SmartItem<CalibrationInfo> storedInfo(bool withMeasuringType = true)
{
    SmartItem<CalibrationInfo> info(new CalibrationInfo);
    // Without a measuring type the key is still there but holds Nil, which is a permitted state:
    // the record then leaves out the first row and returns an invalid handle for the type, with no
    // error.
    if (withMeasuringType)
        info->addArray(L"Step Gauge Measuring Type",
                       SmartItem<Array>(kvo::calibtest::measurementType(MeasurementDeviceType::Video).get()), none);
    else
        info->addNil(L"Step Gauge Measuring Type", none);
    info->addDouble(L"Back Light Intensity", 0.75, none);
    SmartItem<CalibratingEnvironmentInfoCtm> environment(new CalibratingEnvironmentInfoCtm);
    environment->setInfo(CalibratingEnvironmentInfo(AnsiTime(1400000000), 294.15, L"Ann", L"Hall 2"));
    info->addArray(L"Calibrating Environment Info", SmartItem<Array>(environment.get()), none);
    // The flag selects the kind of length under which a value is stored. The two probe value
    // limits are plain lengths because one of them, -1.5, is negative.
    const struct
    {
        const wchar_t* key;
        double value;
        bool positive;
    } lengths[] = {
        {L"Locked Axis Limit", 0.01, true},
        {L"Additional Deviation Axial", 0.0005, true},
        {L"Additional Deviation Perpendicular", 0.0006, true},
        {L"Maximal Distance Axial", 0.05, true},
        {L"Maximal Deviation Axial (1mm)", 0.002, true},
        {L"Maximal Deviation Axial (0.1mm)", 0.003, true},
        {L"Maximal Distance Perpendicular", 0.02, true},
        {L"Probe Value Tolerance", 0.004, true},
        {L"Minimum Probe Value", -1.5, false},
        {L"Maximum Probe Value", 1.5, false},
        {L"Software Limit Margin", 5.0, true},
        {L"Video Table Limit Margin", 3.0, true},
    };
    for (const auto& length : lengths) {
        if (length.positive)
            info->addPositiveLength(length.key, length.value, none);
        else
            info->addLength(length.key, length.value, none);
    }
    info->addUInt(L"Verification ZZ Offset Steps", 2, none);
    info->addArray(L"Touch Movement", movement(5, 100, 100), none);
    info->addArray(L"Backoff Movement", movement(35, 100, 100), none);
    info->addArray(L"Link Movement", movement(200, 150, 150), none);
    info->addArray(L"Video Movement", movement(20, 50, 50), none);
    info->addLength(L"Z Offset", -12.5, none);
    // This element is stored but not described: the expected rows below have no entry for it.
    info->addBool(L"Auto Continue", false, none);
    info->setInitialized();
    return info;
}

Keys identifiersOf(const ParameterSet& set)
{
    Keys identifiers;
    for (unsigned i = 0; i < set.getNumberOfParameters(); ++i)
        identifiers.push_back(set.getParameter(i)->getIdentifier());
    return identifiers;
}

// The 27 expected identifiers in display order, with separators taking up places like other rows.
// The tests count rows from 1, so row n sits at index n - 1. The order is set by fillParameterSet
// and not by storage: the movements are stored as Touch, Backoff, Link, Video but listed as Link,
// Touch, Backoff, Video.
const Keys rows = {
    L"Step Gauge Measuring Type", L"Back Light Intensity", L"Separator2", L"Calibrating Environment Info", L"H1",
    L"Locked Axis Limit", L"Additional Deviation Axial", L"Additional Deviation Perpendicular", L"H2",
    L"Maximal Distance Axial", L"Maximal Deviation Axial (1mm)", L"Maximal Deviation Axial (0.1mm)",
    L"Maximal Distance Perpendicular", L"Probe Value Tolerance", L"Minimum Probe Value", L"Maximum Probe Value", L"H3",
    L"Software Limit Margin", L"Video Table Limit Margin", L"H4", L"Verification ZZ Offset Steps", L"H5",
    L"Link Movement", L"Touch Movement", L"Backoff Movement", L"Video Movement", L"Z Offset",
};

} // namespace

TEST(CalibrationInfo, DescribesItsParametersInOrder)
{
    ParameterSet set;
    storedInfo()->fillParameterSet(ParameterOptions(true, true), set, none);
    EXPECT_EQ(identifiersOf(set), rows);

    ParameterSet withoutType;
    storedInfo(false)->fillParameterSet(ParameterOptions(true, true), withoutType, none);
    // A Nil measuring type removes just its own row; the separators and everything after it stay,
    // moved up by one.
    EXPECT_EQ(identifiersOf(withoutType), Keys(rows.begin() + 1, rows.end()));

    // The texts are compared with their leading U+E000 character where they have one. Row 15 shows
    // why this matters: its description is that single character and not an empty text, whereas
    // the descriptions of rows 3 and 5 are truly empty.
    const struct
    {
        unsigned row;
        std::wstring name;
        std::wstring description;
    } texts[] = {
        {1, L"\uE000(dev) Step Gauge Measuring Type", L"\uE000(dev) Step Gauge Measuring Type."},
        {2, L"\uE000(dev) Back Light Intensity", L"\uE000(dev) The light intensity during calibration."},
        {3, L"", L""},
        {4, L"Calibrating Environment Info", L"Information about the environment parameters during calibration"},
        {5, L"\uE000Basic Calibration Troubleshooting: Measurement", L""},
        {10, L"\uE000Maximum Distance Axial",
         L"\uE000Maximum distance between the two measurements that are supposed to be measured at the same "
         L"position."},
        {15, L"\uE000Minimum Probe Value", L"\uE000"},
        {21, L"\uE000Verification ZZ Offset Steps",
         L"\uE000The number of offset steps to use for verification ZZ measurement."},
        {23, L"\uE000Link Move Parameters", L"\uE000The movement parameters used during link-moves."},
        {25, L"\uE000Backoff Move Parameters",
         L"\uE000The movement parameters used during the the back-off after the touch."},
        {27, L"\uE000Z Offset", L"\uE000The Z offset."},
    };
    for (const auto& t : texts) {
        const SmartItem<kvo::base::Parameter> parameter = set.getParameter(t.row - 1);
        EXPECT_EQ(parameter->getName(), t.name) << t.row;
        EXPECT_EQ(parameter->getDescription(), t.description) << t.row;
        EXPECT_EQ(parameter->getHelp(), L"") << t.row;
    }
    // These are the rows named Separator2 and H1 to H5 in the list above. Inserting a row means
    // adjusting these numbers along with the table.
    for (unsigned row : {3u, 5u, 9u, 17u, 20u, 22u})
        EXPECT_TRUE(set.getParameter(row - 1)->isSeparator()) << row;
    // The measuring type, the environment and the four movements are nested records, so each
    // appears as a parameter that contains a set of its own.
    for (unsigned row : {1u, 4u, 23u, 24u, 25u, 26u})
        EXPECT_NE(dynamic_cast<PSetParameter*>(set.getParameter(row - 1).get()), nullptr) << row;
}

TEST(CalibrationInfo, ShowsLengthsInTheirDisplayUnitsWithinTheirLimits)
{
    const SmartItem<CalibrationInfo> info = storedInfo();
    ParameterSet set;
    info->fillParameterSet(ParameterOptions(true, true), set, none);
    // Unit 14 shows the stored number times 1000 and unit 13 shows it unchanged. A stored 0.0005
    // in unit 14 with two decimals thus reads 0.50, and a stored -1.5 in unit 13 reads -1.50.
    const struct
    {
        const wchar_t* key;
        short unit;
        unsigned char decimals;
        double minimum;
        double maximum;
        const wchar_t* shown;
    } cases[] = {
        {L"Maximal Distance Axial", 14, 1, 0.001, 10.0, L"50.0"},
        {L"Locked Axis Limit", 14, 1, 0.0, 25.0, L"10.0"},
        {L"Additional Deviation Axial", 14, 2, 0.0, 1.0, L"0.50"},
        {L"Maximal Distance Perpendicular", 14, 1, 0.0, 100.0, L"20.0"},
        {L"Minimum Probe Value", 13, 2, -5.0, 5.0, L"-1.50"},
        {L"Video Table Limit Margin", 13, 1, 0.0, 30.0, L"3.0"},
        {L"Z Offset", 13, 1, -1000.0, 1000.0, L"-12.5"},
    };
    for (const auto& c : cases) {
        auto* parameter = dynamic_cast<DoubleParameter*>(set.getParameter(c.key).get());
        ASSERT_NE(parameter, nullptr) << c.key;
        EXPECT_EQ(parameter->getUnit()->getId(), c.unit) << c.key;
        EXPECT_EQ(parameter->getPrecision(), c.decimals) << c.key;
        // The limits are in the unit of the stored value, not the displayed one. For Maximal
        // Distance Axial the maximum is 10.0 against a stored 0.05, although the display reads
        // 50.0.
        EXPECT_EQ(parameter->getMinimum(), c.minimum) << c.key;
        EXPECT_EQ(parameter->getMaximum(), c.maximum) << c.key;
        // A length takes the value stored in the record as its default, so two records with
        // different contents describe different defaults.
        EXPECT_EQ(parameter->getDefaultValue()->toDouble(true), info->getDouble(c.key)) << c.key;
        EXPECT_EQ(parameter->doubleToWString(*info->getValue(c.key), false), c.shown) << c.key;
    }
    auto* light = dynamic_cast<DoubleParameter*>(set.getParameter(L"Back Light Intensity").get());
    ASSERT_NE(light, nullptr);
    // Unlike the lengths, the light intensity has a fixed default of 0.0, even though this record
    // stores 0.75.
    EXPECT_EQ(light->getDefaultValue()->toDouble(true), 0.0);
    EXPECT_EQ(light->getPrecision(), 2);
    // Together the two limits leave the range open. lowest() is the most negative double, while
    // min() would be the smallest positive one.
    EXPECT_EQ(light->getMinimum(), std::numeric_limits<double>::lowest());
    EXPECT_EQ(light->getMaximum(), std::numeric_limits<double>::max());
}

TEST(CalibrationInfo, TheCallersOptionsReachTheFirstRowsOnly)
{
    ParameterSet set;
    storedInfo()->fillParameterSet(ParameterOptions(false, false), set, none);
    // Has to stop the test on a different count, because the loop below fetches 27 rows by index.
    ASSERT_EQ(set.getNumberOfParameters(), 27u);
    for (unsigned row = 1; row <= 27; ++row) {
        const SmartItem<kvo::base::Parameter> parameter = set.getParameter(row - 1);
        // Only the measuring type, the light intensity and the environment take over the options
        // passed in. The other rows that are not separators stay editable and visible even though
        // both options are false here.
        const bool caller = row == 1 || row == 2 || row == 4;
        // Separators stay visible whatever the options say, including row 3, which stands between
        // rows that follow the caller.
        if (parameter->isSeparator()) {
            EXPECT_TRUE(parameter->isVisible()) << row;
            continue;
        }
        EXPECT_EQ(parameter->isEditable(), !caller) << row;
        EXPECT_EQ(parameter->isVisible(), !caller) << row;
    }
    // Inside the movements too.
    const SmartItem<kvo::base::ParameterSet> link = set.getParameter(L"Link Movement")->getParameterSet();
    ASSERT_TRUE(link.isValid());
    // A movement's nested set is editable like the row that contains it, so the caller's false
    // does not reach it.
    EXPECT_TRUE(link->getParameter(0u)->isEditable());
    const SmartItem<kvo::base::ParameterSet> environment =
        set.getParameter(L"Calibrating Environment Info")->getParameterSet();
    // The environment passes the caller's options down to its own rows. Index 1 is its
    // temperature, which comes after the measurement time.
    EXPECT_FALSE(environment->getParameter(1u)->isEditable());
}

TEST(CalibrationInfo, OffersZeroToFourVerificationOffsetStepsFromTheStoredValue)
{
    ParameterSet set;
    storedInfo()->fillParameterSet(ParameterOptions(true, true), set, none);
    auto* steps = dynamic_cast<kvo::base::UIntParameter*>(set.getParameter(L"Verification ZZ Offset Steps").get());
    ASSERT_NE(steps, nullptr);
    const SmartItem<Array> choices = steps->getValueList();
    // Checked with an assertion because the loop reads entries 0 to 4; each entry holds its own
    // position as its value.
    ASSERT_EQ(choices->getSize(), 5u);
    for (unsigned n = 0; n < 5; ++n)
        EXPECT_EQ(choices->getUInt(n), n);
    // The address is compared on purpose: the parameter refers to the one shared list and not to a
    // copy, so changing that list would affect its other users as well.
    EXPECT_EQ(choices.get(), kvo::dev::calib::getOffsetStepsValueList().get());
    // The default is the 2 stored in the record and not the first choice, 0.
    EXPECT_EQ(steps->getDefaultValue()->toUInt(true), 2u);
    EXPECT_EQ(steps->getMinimum(), 0u);
    // The largest 32-bit unsigned number, so the limits restrict nothing; it is the value list
    // that narrows the choice to 0 to 4.
    EXPECT_EQ(steps->getMaximum(), 4294967295u);
}

TEST(CalibrationInfo, EveryRecordSharesOneSummaryOfTheTemperature)
{
    // Holding this handle until the last comparison matters: if the format were released, a new
    // one could be created at the same address and the test would pass by chance.
    const SmartItem<kvo::base::SummaryFormat> format = storedInfo()->getSummaryFormat();
    ASSERT_TRUE(format.isValid());
    EXPECT_EQ(format->getFormatText(), L"\uE000(dev) Temperature %1");
    ASSERT_EQ(format->getNumberOfArguments(), 1u);
    // The second record is empty, so the format cannot depend on what a record holds. It is the
    // same object and not merely an equal one.
    EXPECT_EQ(SmartItem<CalibrationInfo>(new CalibrationInfo)->getSummaryFormat().get(), format.get());
}

TEST(CalibrationInfo, TheNestedMovementsAndEnvironmentAreCopies)
{
    const SmartItem<CalibrationInfo> info = storedInfo();
    ParameterSet set;
    info->fillParameterSet(ParameterOptions(true, true), set, none);
    const kvo::Iid editor;

    const SmartItem<Array> linkValues = set.getParameter(L"Link Movement")->getParameterSet()->getValues();
    ASSERT_TRUE(linkValues.isValid());
    // The nested set works on its own record. If the addresses were equal, an edit in the
    // parameters would change the stored movement at once.
    EXPECT_NE(linkValues.get(), info->getArray(L"Link Movement").get());
    EXPECT_EQ(linkValues->getDouble(L"Velocity"), 200.0);
    // Lowers the velocity in the copy from 200 to 50; the record must still answer 200, so an edit
    // has to be written back explicitly to take effect.
    linkValues->setDouble(L"Velocity", 50.0, editor);
    EXPECT_EQ(info->getMovementParameters(L"Link Movement").getVelocity(), 200.0);

    const SmartItem<Array> environment =
        set.getParameter(L"Calibrating Environment Info")->getParameterSet()->getValues();
    // Repeats the check for the environment with a text: Bob goes into the copy and the record
    // keeps Ann.
    environment->setWString(L"Operator", L"Bob", editor);
    EXPECT_EQ(info->getCalibratingEnvironmentInfo().getOperatorName(), L"Ann");

    // The measuring type is the stored record itself.
    EXPECT_EQ(set.getParameter(L"Step Gauge Measuring Type")->getParameterSet()->getValues().get(),
              info->getArray(L"Step Gauge Measuring Type").get());
}

TEST(CalibrationInfo, ReadsItsSubRecords)
{
    const SmartItem<CalibrationInfo> info = storedInfo();
    const CalibratingEnvironmentInfo environment = info->getCalibratingEnvironmentInfo();
    EXPECT_EQ(environment.getMeasurementTime().getTime(), 1400000000);
    EXPECT_EQ(environment.getTemperature(), 294.15);
    EXPECT_EQ(environment.getLocation(), L"Hall 2");
    const MovementParameters backoff = info->getMovementParameters(L"Backoff Movement");
    EXPECT_EQ(backoff.getVelocity(), 35.0);
    EXPECT_EQ(backoff.getDeceleration(), 100.0);
    EXPECT_EQ(info->getStepGaugeMeasurementType()->getDevice(), MeasurementDeviceType::Video);
    // The Nil type is reported through an invalid handle and not an exception, so callers need to
    // test the handle before using it.
    EXPECT_FALSE(storedInfo(false)->getStepGaugeMeasurementType().isValid());

    // The handle returned by deepCopy is a temporary that lives until the end of this statement,
    // by which time the new handle holds the object. Keeping only the raw pointer past the
    // statement would leave it dangling.
    const SmartItem<kvo::base::Customizable> copy =
        kvo::base::SmartItem<kvo::base::Customizable>(dynamic_cast<kvo::base::Customizable*>(info->deepCopy(false, false).get()));
    ASSERT_TRUE(copy.isValid());
    // Asked through the base class Customizable, the copy still reports its own id and class name,
    // so copying does not reduce it to a general record.
    EXPECT_EQ(copy->getUid(), 0x1D0034u);
    EXPECT_EQ(copy->getClassName(), L"CalibrationInfo");
    EXPECT_TRUE(copy->isSubclassOf(0x20035));
}

TEST(CalibrationInfo, DamagedSubRecordsAreACorruptFile)
{
    // The last column is the number of rows already added when the error occurs, one less than the
    // row of the damaged element. Link Movement is row 23 and leaves 22, Video Movement is row 26
    // and leaves 25, and Probe Value Tolerance is row 14 and leaves 13. A removed element is
    // reported as not found; one that holds the wrong class, or Nil for the environment, as a
    // corrupt file.
    const struct
    {
        const char* what;
        std::function<void(CalibrationInfo&)> damage;
        const kvo::LogMessage* message;
        unsigned parametersBefore;
    } cases[] = {
        {"measuring type of another class",
         [](CalibrationInfo& i) { i.setArray(L"Step Gauge Measuring Type", movement(1, 1, 1), none); },
         &msg::CorruptCalibrationFile, 0},
        {"no environment", [](CalibrationInfo& i) { i.setNil(i.getIndex(L"Calibrating Environment Info"), none); },
         &msg::CorruptCalibrationFile, 3},
        {"movement of another class",
         [](CalibrationInfo& i) { i.setArray(L"Link Movement", SmartItem<Array>(new CalibratingEnvironmentInfoCtm), none); },
         &msg::CorruptCalibrationFile, 22},
        {"movement missing", [](CalibrationInfo& i) { i.remove(L"Video Movement", none); },
         &kvo::base::msg::ItemNotFound, 25},
        {"number missing", [](CalibrationInfo& i) { i.remove(L"Probe Value Tolerance", none); },
         &kvo::base::msg::ItemNotFound, 13},
    };
    for (const auto& c : cases) {
        // Each case damages a new record, so one case cannot influence the row count of the next.
        const SmartItem<CalibrationInfo> info = storedInfo();
        info->beginTransaction();   // stored data is written while loading, unchecked
        c.damage(*info);
        info->endTransaction(true);
        ParameterSet set;
        const kvo::Exception error =
            kvo::test::thrownBy([&] { info->fillParameterSet(ParameterOptions(true, true), set, none); });
        EXPECT_EQ(error.getMessage(), c.message) << c.what;
        // The rows added before the error remain in the set, so a caller that catches the
        // exception is left with a partly filled set.
        EXPECT_EQ(set.getNumberOfParameters(), c.parametersBefore) << c.what;
    }
    const SmartItem<CalibrationInfo> info = storedInfo();
    // A plain Array is not a movement record. Reading the movement directly makes the same class
    // check as describing it and reports the same message.
    info->setArray(L"Touch Movement", SmartItem<Array>(new Array), none);
    EXPECT_EQ(kvo::test::thrownBy([&] { info->getMovementParameters(L"Touch Movement"); }).getMessage(),
              &msg::CorruptCalibrationFile);
}
