/*
 * Takes step gauge calibration runs through their storage as Arrays and back, and pins the key
 * names, key order and class ids of the stored form. A typical storage test builds a run with
 * measurementData or verificationData, turns it into an Array with toArray, may alter that Array,
 * and reads it into a new object with fromArray. Enum names, value lists and parameters are tested
 * beside this, because storage uses the internal names while the parameters show the display
 * texts. Each test builds its own runs, so none depends on the order in which they execute.
 */
#include "kvo/base/messages.h"
#include "kvo/base/parameters/numbers/uintparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/text/wstringparameter.h"
#include "kvo/base/settings/ansitimecustomizable.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfoctm.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/stepgauge/stepgaugeinfoctm.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementdata.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementtype.h"
#include "kvo/dev/calib/stepgauge/stepgaugevaluelists.h"
#include "kvo/dev/calib/stepgauge/stepgaugeverificationdata.h"
#include "kvo/exception.h"
#include "kvo/math/direction3dctm.h"
#include "kvo/math/position3dctm.h"
#include "kvo/messages.h"
#include "kvo/translate.h"

#include "tests/base/arraytestsupport.h"
#include "tests/dev/calib/stepgauge/stepgaugetestsupport.h"
#include "tests/dev/devtestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using kvo::AnsiTime;
using kvo::base::Array;
using kvo::base::ParameterOptions;
using kvo::base::ParameterSet;
using kvo::base::SmartItem;
using kvo::dev::MeasurementDeviceType;
using kvo::dev::calib::CalibratingEnvironmentInfo;
using kvo::dev::calib::StepGaugeBrand;
using kvo::dev::calib::StepGaugeInfo;
using kvo::dev::calib::StepGaugeMeasurement;
using kvo::dev::calib::StepGaugeMeasurementCategory;
using kvo::dev::calib::StepGaugeMeasurementData;
using kvo::dev::calib::StepGaugeMeasurementDirection;
using kvo::dev::calib::StepGaugeMeasurementType;
using kvo::dev::calib::StepGaugeVerification;
using kvo::dev::calib::StepGaugeVerificationData;
using kvo::calibtest::measurementData;
using kvo::calibtest::measurementType;
using kvo::calibtest::verificationData;
using Keys = std::vector<std::wstring>;
namespace msg = kvo::dev::calib::msg;

namespace {

// Passed wherever a change to an Array, or fillParameterSet, asks for an Iid; these tests do not
// act on behalf of a particular one.
const kvo::Iid none = kvo::Iid::none();

// Runs the call and returns the message of the exception it throws. Messages are compared by
// address, not by text, so the expected value is the address of a message object such as
// &msg::CorruptCalibrationFile. The pointer stays usable after the temporary exception is gone
// because it refers to that message object.
const kvo::LogMessage* failureOf(const std::function<void()>& call)
{
    return kvo::test::thrownBy(call).getMessage();
}

} // namespace

TEST(StepGaugeMeasurementEnums, StoreTheirInternalNamesAndShowTheirDisplayNames)
{
    // Row 0 is the one that tells the two conversions apart: it is stored as "BaseLine" but shown
    // as "Baseline". In the other rows both texts are equal, so a mix-up of the two would pass
    // there.
    const struct
    {
        int value;
        const wchar_t* internalName;
        const wchar_t* shown;
    } categories[] = {
        {0, L"BaseLine", L"Baseline"}, {1, L"Normal", L"Normal"},         {2, L"Verification", L"Verification"},
        {3, L"Alignment", L"Alignment"}, {4, L"Diagnostic", L"Diagnostic"},
    };
    for (const auto& c : categories) {
        EXPECT_EQ(StepGaugeMeasurementCategory::toInternalWString(c.value), c.internalName);
        EXPECT_EQ(StepGaugeMeasurementCategory::toDisplayWString(c.value), c.shown);
        EXPECT_EQ(StepGaugeMeasurementCategory::fromInternalWString(c.internalName), c.value);
    }
    // A sample of the 13 directions that includes both ends, 0 and 12. The numbered ones differ in
    // a blank: value 9 is stored as "XYZ1" and shown as "XYZ 1".
    const struct
    {
        int value;
        const wchar_t* internalName;
        const wchar_t* shown;
    } directions[] = {{0, L"XX", L"XX"}, {3, L"XY1", L"XY 1"}, {8, L"YZ2", L"YZ 2"},
                      {9, L"XYZ1", L"XYZ 1"}, {12, L"XYZ4", L"XYZ 4"}};
    for (const auto& d : directions) {
        EXPECT_EQ(StepGaugeMeasurementDirection::toInternalWString(d.value), d.internalName);
        // The display text of a direction starts with the marker character U+E000, which translate
        // takes off again: value 3 gives U+E000 followed by "XY 1", and after translation plain
        // "XY 1". Category texts carry no such marker.
        const std::wstring display = StepGaugeMeasurementDirection::toDisplayWString(d.value);
        EXPECT_EQ(display, std::wstring(L"\uE000") + d.shown);
        EXPECT_EQ(kvo::translate(display), d.shown);
    }
    // The display spelling with its blank is not accepted as an internal name. Stored data must
    // therefore hold "XYZ1"; a display text written by mistake fails on reading instead of being
    // mapped to a direction.
    EXPECT_EQ(failureOf([] { StepGaugeMeasurementDirection::fromInternalWString(L"XYZ 1"); }),
              &kvo::msg::InternalStringHasNoEnumValue);

    // What a measurement type stores.
    const SmartItem<StepGaugeMeasurementType> type = measurementType(
        MeasurementDeviceType::Video, StepGaugeMeasurementCategory::BaseLine, StepGaugeMeasurementDirection::XYZ1, 4);
    // Keys are compared as a vector, so their order counts as well as their names. Category and
    // direction are held as internal names, which is why the text getters below give "BaseLine"
    // and "XYZ1" while the typed getters give enum values.
    EXPECT_EQ(kvo::test::keysOf(*type), (Keys{L"Device", L"Category", L"Direction", L"Offset steps"}));
    EXPECT_EQ(type->getWString(L"Category"), L"BaseLine");
    EXPECT_EQ(type->getWString(L"Direction"), L"XYZ1");
    EXPECT_EQ(type->getDevice(), MeasurementDeviceType::Video);
    EXPECT_EQ(type->getCategory(), StepGaugeMeasurementCategory::BaseLine);
    EXPECT_EQ(type->getDirection(), StepGaugeMeasurementDirection::XYZ1);
    EXPECT_EQ(type->getOffsetSteps(), 4u);
}

TEST(StepGaugeValueLists, OfferTheShownTextsForTheStoredValues)
{
    // In these lists the id of an element is the text shown and its value is what gets stored.
    // Element 3 has the value 3 and the id U+E000 followed by "3".
    const SmartItem<Array> steps = kvo::dev::calib::getOffsetStepsValueList();
    ASSERT_EQ(steps->getSize(), 5u);
    for (unsigned n = 0; n < 5; ++n) {
        EXPECT_EQ(steps->getUInt(n), n);
        EXPECT_EQ(steps->getId(n), L"\uE000" + std::to_wstring(n));
    }
    EXPECT_EQ(kvo::dev::calib::getOffsetStepsValueList().get(), steps.get());   // one shared list

    const SmartItem<Array> devices = kvo::dev::calib::getDeviceValueList();
    // Device names are the same as id and as value, without the marker character, unlike
    // directions and offset steps.
    EXPECT_EQ(kvo::test::keysOf(*devices), (Keys{L"Video", L"Touch"}));
    EXPECT_EQ(devices->getWString(1u), L"Touch");
    const SmartItem<Array> directions = kvo::dev::calib::getDirectionValueList();
    // The size is asserted first so that the access to index 9 below cannot run past a shorter
    // list. The list index equals the enum value: index 9 is XYZ1.
    ASSERT_EQ(directions->getSize(), 13u);
    EXPECT_EQ(directions->getId(9u), L"\uE000XYZ 1");
    EXPECT_EQ(directions->getWString(9u), L"XYZ1");
    const SmartItem<Array> categories = kvo::dev::calib::getCategoryValueList();
    ASSERT_EQ(categories->getSize(), 5u);
    EXPECT_EQ(categories->getId(0u), L"Baseline");
    EXPECT_EQ(categories->getWString(0u), L"BaseLine");
}

TEST(StepGaugeMeasurementType, DescribesItsFourValuesWithTheirChoices)
{
    // None of the four values is the first of its list, so a parameter that fell back to the first
    // choice would not match the expected texts below.
    const SmartItem<StepGaugeMeasurementType> type = measurementType(
        MeasurementDeviceType::Touch, StepGaugeMeasurementCategory::Diagnostic, StepGaugeMeasurementDirection::YZ2, 3);
    ParameterSet set;
    type->fillParameterSet(ParameterOptions(false, true), set, none);
    const struct
    {
        const wchar_t* identifier;
        const wchar_t* description;
        SmartItem<Array> valueList;
        std::wstring shown;
    } expected[] = {
        {L"Device", L"Calibration deviceType.", kvo::dev::calib::getDeviceValueList(), L"Touch"},
        {L"Direction", L"Calibration direction.", kvo::dev::calib::getDirectionValueList(), L"\uE000YZ 2"},
        {L"Offset steps", L"The offset of step gauge.", kvo::dev::calib::getOffsetStepsValueList(), L"\uE0003"},
        {L"Category", L"Type of calibration.", kvo::dev::calib::getCategoryValueList(), L"Diagnostic"},
    };
    ASSERT_EQ(set.getNumberOfParameters(), 4u);
    for (unsigned i = 0; i < 4; ++i) {
        const auto& e = expected[i];
        const SmartItem<kvo::base::Parameter> parameter = set.getParameter(i);
        EXPECT_EQ(parameter->getIdentifier(), e.identifier);
        // Names and descriptions get the marker character and the prefix "(dev) " in front, while
        // the identifier stays bare because it also serves as the key of the value in the type.
        EXPECT_EQ(parameter->getName(), std::wstring(L"\uE000(dev) ") + e.identifier);
        EXPECT_EQ(parameter->getDescription(), std::wstring(L"\uE000(dev) ") + e.description);
        EXPECT_FALSE(parameter->isEditable());
        EXPECT_TRUE(parameter->isVisible());
        // Compares the list objects themselves, not their contents: the parameter must use the
        // same shared list that the value list function returns.
        EXPECT_EQ(parameter->getValueList().get(), e.valueList.get()) << i;
        // The parameter fetches its value from the type and shows the matching display text. For
        // Direction the type holds "YZ2" and the result is U+E000 followed by "YZ 2".
        EXPECT_EQ(parameter->valueToWString(*type), e.shown) << i;
        // The default of a parameter is the value the type held when the set was filled, here for
        // example 3 for the offset steps. compare gives 0 for equal values.
        EXPECT_EQ(parameter->getDefaultValue()->compare(*type->getValue(e.identifier)), 0) << i;
    }
    // The offset is a number parameter even though it is chosen from a list; the device at index 0
    // is a text parameter, since enum values are held by name.
    EXPECT_NE(dynamic_cast<kvo::base::UIntParameter*>(set.getParameter(2u).get()), nullptr);
    EXPECT_NE(dynamic_cast<kvo::base::WStringParameter*>(set.getParameter(0u).get()), nullptr);
}

TEST(StepGaugeMeasurementData, IsStoredWithItsContextAndReadBack)
{
    // The touch device is needed for the full key list below, because the probe head is left out
    // for video.
    const SmartItem<StepGaugeMeasurementData> data = measurementData(MeasurementDeviceType::Touch, 2);
    const SmartItem<Array> stored = data->toArray();
    EXPECT_EQ(stored->getStorableUid(), 0x1D0018u);
    // The exact order of the stored elements. A new, renamed or moved element in the stored form
    // must be entered here as well.
    EXPECT_EQ(kvo::test::keysOf(*stored),
              (Keys{L"SerialNumber", L"StepGauge Info", L"Calibration Probe Head", L"MeasurementType",
                    L"Calibrating Environment Info", L"StaticCalibrationTableTime", L"DynamicCalibrationTableTime",
                    L"AlignmentXDirInKcs", L"NrOfMeasurements", L"Measurements", L"Roundtrip", L"NumberOfTrips"}));
    EXPECT_NE(stored->getArray(L"MeasurementType").get(), data->getMeasurementType().get());   // a deep copy

    // Starts from a blank object, so the values checked below other than the defaults can only
    // come from the Array.
    SmartItem<StepGaugeMeasurementData> read(new StepGaugeMeasurementData);
    read->fromArray(*stored, false);
    EXPECT_EQ(read->getSerialNumber(), L"RW400400200-1234");
    EXPECT_EQ(read->getCalibrationProbeHead(), L"Head 1");
    EXPECT_EQ(read->getStepGaugeInfo().brand, StepGaugeBrand::Select);
    EXPECT_EQ(read->getStepGaugeInfo().certificateNumber, L"C-7");
    EXPECT_TRUE(read->getStepGaugeInfo().videoOrientationUp);
    // Writing copies the type, but reading keeps the Array's own type object. Changing the type
    // inside the Array after fromArray would therefore also change it in the run that was read.
    EXPECT_EQ(read->getMeasurementType().get(), stored->getArray(L"MeasurementType").get());   // taken over
    EXPECT_EQ(read->getMeasurementType()->getDirection(), StepGaugeMeasurementDirection::XYZ1);
    EXPECT_EQ(read->getEnvironmentInfo().getMeasurementTime().getTime(), 1400000000);
    EXPECT_EQ(read->getEnvironmentInfo().getOperatorName(), L"Ann");
    EXPECT_EQ(read->getStaticCalibrationTableTime().getTime(), 1300000000);
    EXPECT_EQ(read->getDynamicCalibrationTableTime().getTime(), 1300000100);
    EXPECT_EQ(read->getAlignmentXDirInKcs().z, 1.0);
    EXPECT_EQ(read->getNrOfMeasurements(), 2);
    EXPECT_TRUE(read->isRoundtrip());
    EXPECT_EQ(read->getNumberOfTrips(), 2);
    ASSERT_EQ(read->getMeasurements().size(), 2u);
    // Checks the element at index 1, whose values depend on the index: end plane 1 + 1 = 2, x =
    // 10.0 * 1, nominal length 20.0 * 2 = 40.0 and deviation 0.0001 * 1. Exact comparison of the
    // doubles works because they are handed on without conversion to text.
    const StepGaugeMeasurement& second = *read->getMeasurements()[1];
    EXPECT_EQ(second.getStartPlane(), 7);
    EXPECT_EQ(second.getEndPlane(), 2);
    EXPECT_EQ(second.getPosInScs().x, 10.0);
    EXPECT_EQ(second.getPosInScs().z, -1.25);
    EXPECT_EQ(second.getNominalLength(), 40.0);
    EXPECT_EQ(second.getDeviation(), 0.0001);
}

TEST(StepGaugeMeasurementData, TheProbeHeadIsStoredForTheTouchDeviceOnly)
{
    for (const auto device : {MeasurementDeviceType::Video, MeasurementDeviceType::Touch}) {
        const SmartItem<StepGaugeMeasurementData> data = measurementData(device, 0);
        const SmartItem<Array> stored = data->toArray();
        const bool touch = device == MeasurementDeviceType::Touch;
        EXPECT_EQ(stored->contains(L"Calibration Probe Head"), touch);
        SmartItem<StepGaugeMeasurementData> read(new StepGaugeMeasurementData);
        // A value set beforehand shows that reading a video run clears the probe head. Without it,
        // an empty result could just as well be the untouched initial state.
        read->setCalibrationProbeHead(L"before");
        read->fromArray(*stored, false);
        EXPECT_EQ(read->getCalibrationProbeHead(), touch ? L"Head 1" : L"");
    }
}

TEST(StepGaugeMeasurementData, TheStoredAlignmentIsReadNormalised)
{
    const SmartItem<Array> stored = measurementData(MeasurementDeviceType::Video, 0)->toArray();
    // Replaces the helper's direction (0, 0, 1) by a vector of length 2 along x. Reading divides
    // by the length, so (2, 0, 0) becomes (1, 0, 0) and callers get a unit vector whatever length
    // was stored.
    stored->setArray(L"AlignmentXDirInKcs",
                     SmartItem<Array>(kvo::math::Direction3DCtm::create(kvo::math::Vector3DBase(2.0, 0.0, 0.0)).get()),
                     none);
    SmartItem<StepGaugeMeasurementData> read(new StepGaugeMeasurementData);
    read->fromArray(*stored, false);
    EXPECT_EQ(read->getAlignmentXDirInKcs().x, 1.0);
    EXPECT_EQ(read->getAlignmentXDirInKcs().y, 0.0);
    EXPECT_EQ(read->getAlignmentXDirInKcs().z, 0.0);
}

TEST(StepGaugeVerificationData, StoresItsVerificationsAsAnonymousObjects)
{
    const SmartItem<StepGaugeVerificationData> data = verificationData(3);
    const SmartItem<Array> stored = data->toArray();
    EXPECT_EQ(stored->getStorableUid(), 0x1D0019u);
    EXPECT_FALSE(stored->contains(L"Roundtrip"));
    const SmartItem<Array> measurements = stored->getArray(L"Measurements");
    ASSERT_EQ(measurements->getSize(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        // The elements have no ids and are found by position alone, so their order in the list is
        // what identifies them.
        EXPECT_FALSE(measurements->hasId(i));
        EXPECT_EQ(measurements->getStorable(i)->getUid(), 0x1D0017u);
        // The Array holds the very objects of the run, not copies. Unlike the measurement type,
        // which is copied on writing, a verification changed later also changes in the Array.
        EXPECT_EQ(measurements->getStorable(i).get(), data->getMeasurements()[i].get());
    }
    SmartItem<StepGaugeVerificationData> read(new StepGaugeVerificationData);
    read->fromArray(*stored, false);
    ASSERT_EQ(read->getMeasurements().size(), 3u);
    // The last of three verifications: index 2 gives end plane 2 + 2 = 4.
    EXPECT_EQ(read->getMeasurements()[2]->getEndPlane(), 4);
    EXPECT_EQ(read->getMeasurements()[2]->getNominalLengthAtReferenceTemperature(), 100.5);

    // Verifications are no measurements.
    SmartItem<StepGaugeMeasurementData> wrong(new StepGaugeMeasurementData);
    // Adds the two round trip elements that a measurement run reads. A missing element would raise
    // ItemNotFound, and the test would then not show that the verifications themselves are turned
    // down.
    stored->addBool(L"Roundtrip", false, none);
    stored->addInt(L"NumberOfTrips", 1, none);
    EXPECT_EQ(failureOf([&] { wrong->fromArray(*stored, false); }), &msg::CorruptCalibrationFile);
}

TEST(StepGaugeMeasurementData, DamagedStoredDataIsACorruptFile)
{
    // Each row spoils one thing in a stored run and names the message expected for it. Elements of
    // the wrong class or kind, or holding nothing, count as a corrupt calibration file. A missing
    // element and an unknown brand name keep the more specific messages of the Array and of the
    // enum conversion.
    const struct
    {
        const char* what;
        std::function<void(Array&)> damage;
        const kvo::LogMessage* message;
    } cases[] = {
        {"gauge of another class",
         [](Array& a) { a.setArray(L"StepGauge Info", SmartItem<Array>(new kvo::math::Position3DCtm), none); },
         &msg::CorruptCalibrationFile},
        {"type holds nothing", [](Array& a) { a.setNil(a.getIndex(L"MeasurementType"), none); },
         &msg::CorruptCalibrationFile},
        {"environment of another class",
         [](Array& a) {
             // The replacement is itself an Array, so being an Array is not enough: the element
             // must be of the environment class.
             a.setArray(L"Calibrating Environment Info", SmartItem<Array>(new kvo::base::AnsiTimeCustomizable), none);
         },
         &msg::CorruptCalibrationFile},
        {"table time is text", [](Array& a) { a.setWString(L"StaticCalibrationTableTime", L"now", none); },
         &msg::CorruptCalibrationFile},
        {"a verification among the measurements",
         [](Array& a) {
             // Both classes derive from the same base, 0x1D0015, yet a verification has no
             // position record and is refused in a list of measurements.
             a.getArray(L"Measurements")->setStorable(0u, SmartItem<kvo::base::Storable>(new StepGaugeVerification), none);
         },
         &msg::CorruptCalibrationFile},
        {"measurement is a number", [](Array& a) { a.getArray(L"Measurements")->setInt(0u, 5, none); },
         &msg::CorruptCalibrationFile},
        {"no measurements", [](Array& a) { a.remove(L"Measurements", none); }, &kvo::base::msg::ItemNotFound},
        {"unknown brand", [](Array& a) { a.getArray(L"StepGauge Info")->setWString(L"Brand", L"Acme", none); },
         &kvo::msg::InternalStringHasNoEnumValue},
    };
    for (const auto& c : cases) {
        // A fresh Array for each row, so damage does not add up. One measurement is needed because
        // two rows replace the element at index 0.
        const SmartItem<Array> stored = measurementData(MeasurementDeviceType::Touch, 1)->toArray();
        c.damage(*stored);
        SmartItem<StepGaugeMeasurementData> read(new StepGaugeMeasurementData);
        EXPECT_EQ(failureOf([&] { read->fromArray(*stored, false); }), c.message) << c.what;
    }
}

TEST(StepGaugeMeasurement, IsStoredWithItsPositionRecord)
{
    // Negative and fractional values are used so that a lost sign or a conversion to a whole
    // number would show after reading.
    SmartItem<StepGaugeMeasurement> measurement(new StepGaugeMeasurement);
    measurement->setStartPlane(-1);
    measurement->setEndPlane(12);
    measurement->setPosInScs(kvo::math::Vector3DBase(1.5, -2.0, 300.25));
    measurement->setNominalLength(220.0);
    measurement->setDeviation(-0.0015);
    const SmartItem<Array> stored = measurement->toArray();
    EXPECT_EQ(stored->getStorableUid(), 0x1D0016u);
    EXPECT_EQ(kvo::test::keysOf(*stored), (Keys{L"StartPlane", L"EndPlane", L"NominalLength", L"Deviation", L"PosInScs"}));
    // Index 2 is NominalLength in the key order checked above. Its quantity id is stored along
    // with the number, so moving that key would also move this check.
    EXPECT_EQ(stored->getQuantityId(2u), 1);
    // The position is kept as a nested record of a class of its own, not as three separate numbers
    // in the measurement.
    EXPECT_NE(dynamic_cast<kvo::math::Position3DCtm*>(stored->getArray(L"PosInScs").get()), nullptr);

    SmartItem<StepGaugeMeasurement> read(new StepGaugeMeasurement);
    read->fromArray(*stored, false);
    EXPECT_EQ(read->getStartPlane(), -1);
    EXPECT_EQ(read->getEndPlane(), 12);
    EXPECT_EQ(read->getPosInScs().z, 300.25);
    EXPECT_EQ(read->getNominalLength(), 220.0);
    EXPECT_EQ(read->getDeviation(), -0.0015);

    // A direction is also an Array record, but not a position, so it is refused although the key
    // is present. The Array is changed after the successful read above, which has already been
    // checked.
    stored->setArray(L"PosInScs",
                     SmartItem<Array>(kvo::math::Direction3DCtm::create(kvo::math::Vector3DBase(1, 0, 0)).get()), none);
    EXPECT_EQ(failureOf([&] { read->fromArray(*stored, false); }), &msg::CorruptCalibrationFile);

    SmartItem<StepGaugeVerification> verification(new StepGaugeVerification);
    verification->setNominalLengthAtReferenceTemperature(99.75);
    const SmartItem<Array> storedVerification = verification->toArray();
    // The first four keys are common to both kinds. A verification then has the length at
    // reference temperature where a measurement has its position.
    EXPECT_EQ(kvo::test::keysOf(*storedVerification),
              (Keys{L"StartPlane", L"EndPlane", L"NominalLength", L"Deviation", L"NominalLengthAtReferenceTemperature"}));
    SmartItem<StepGaugeVerification> readVerification(new StepGaugeVerification);
    readVerification->fromArray(*storedVerification, false);
    EXPECT_EQ(readVerification->getNominalLengthAtReferenceTemperature(), 99.75);
}

TEST(StepGaugeMeasurementData, ACopySharesTheTypeAndTheMeasurements)
{
    const SmartItem<StepGaugeMeasurementData> data = measurementData(MeasurementDeviceType::Touch, 2);
    const SmartItem<kvo::base::Storable> clone = data->clone();
    // A plain pointer into the object that clone owns, so it is usable as long as clone lives. The
    // assertion below also proves that the copy keeps the derived class.
    auto* copy = dynamic_cast<StepGaugeMeasurementData*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getMeasurementType().get(), data->getMeasurementType().get());
    EXPECT_TRUE(copy->isRoundtrip());
    EXPECT_EQ(copy->getNumberOfTrips(), 2);
    // The copied list points to the same measurement objects, so a deviation set through the copy
    // appears in the original. Code that needs independent measurements has to clone them one by
    // one, as done below.
    copy->getMeasurements()[1]->setDeviation(0.5);
    EXPECT_EQ(data->getMeasurements()[1]->getDeviation(), 0.5);
    copy->getMeasurements().pop_back();   // the lists themselves are apart
    EXPECT_EQ(data->getMeasurements().size(), 2u);

    // Cloning a single measurement does create a new object, and its position comes along: y is
    // 0.5 as set by the helper.
    const SmartItem<kvo::base::Storable> measurementClone = data->getMeasurements()[0]->clone();
    auto* measurement = dynamic_cast<StepGaugeMeasurement*>(measurementClone.get());
    ASSERT_NE(measurement, nullptr);
    EXPECT_NE(measurement, data->getMeasurements()[0].get());
    EXPECT_EQ(measurement->getPosInScs().y, 0.5);
}

TEST(StepGaugeMeasurementData, WithoutMeasurementTypeOrGaugeBrandNothingCanBeStored)
{
    SmartItem<StepGaugeMeasurementData> noType(new StepGaugeMeasurementData);
    // A valid brand lets the gauge information be written, so the missing type is what stops the
    // storing.
    noType->setStepGaugeInfo(StepGaugeInfo(StepGaugeBrand::Koba, L"", L"", false));
    SmartItem<Array> target(new Array);
    // fillArray writes into an Array the test owns, so the elements stored before the exception
    // can be looked at. The serial number and the gauge are in place, and the run stops before the
    // probe head, which depends on the device held by the type. A target is thus left partly
    // filled after a failure.
    EXPECT_THROW(noType->fillArray(*target), kvo::FatalException);
    EXPECT_EQ(kvo::test::keysOf(*target), (Keys{L"SerialNumber", L"StepGauge Info"}));

    // The defaults of a new run: no brand, no type, nothing counted.
    SmartItem<StepGaugeMeasurementData> fresh(new StepGaugeMeasurementData);
    EXPECT_EQ(fresh->getStepGaugeInfo().brand, StepGaugeInfo::NoBrand);
    EXPECT_FALSE(fresh->getMeasurementType().isValid());
    EXPECT_EQ(fresh->getNrOfMeasurements(), 0);
    EXPECT_FALSE(fresh->isRoundtrip());
    EXPECT_EQ(fresh->getNumberOfTrips(), 0);
    // The alignment starts as a unit vector along x rather than as zero, so it is a valid
    // direction before anything is set.
    EXPECT_EQ(fresh->getAlignmentXDirInKcs().x, 1.0);
    EXPECT_DOUBLE_EQ(fresh->getEnvironmentInfo().getTemperature(), 273.15);
    // With the type supplied, the missing brand is the remaining obstacle. NoBrand has no internal
    // name, so the conversion to text fails with an ordinary message, not with the fatal exception
    // of a missing type.
    fresh->setMeasurementType(measurementType(MeasurementDeviceType::Video));
    EXPECT_EQ(failureOf([&] { fresh->toArray(); }), &kvo::msg::EnumValueHasNoInternalString);
}

TEST(StepGaugeMeasurements, IdentifyThemselves)
{
    SmartItem<StepGaugeMeasurement> measurement(new StepGaugeMeasurement);
    SmartItem<StepGaugeVerification> verification(new StepGaugeVerification);
    EXPECT_EQ(measurement->getClassName(), L"StepGaugeMeasurement");
    // 0x1D0015 is the common base of both kinds. A verification is no subclass of the measurement
    // class 0x1D0016, which is what keeps the two lists apart on reading.
    EXPECT_TRUE(measurement->isSubclassOf(0x1D0015));
    EXPECT_TRUE(verification->isSubclassOf(0x1D0015));
    EXPECT_FALSE(verification->isSubclassOf(0x1D0016));
    SmartItem<StepGaugeMeasurementData> data(new StepGaugeMeasurementData);
    // The class answers for its own id, 0x1D0018, and for those of its bases. The id of the
    // verification run, 0x1D0019, is not among them, so neither run can pass for the other.
    for (uint32_t uid : {0x1D0018u, 0x1D0014u, 0x1D0013u, 0x20013u})
        EXPECT_TRUE(data->isSubclassOf(uid)) << uid;
    EXPECT_FALSE(data->isSubclassOf(0x1D0019));
    EXPECT_EQ(SmartItem<StepGaugeVerificationData>(new StepGaugeVerificationData)->getClassName(),
              L"StepGaugeVerificationData");
}
