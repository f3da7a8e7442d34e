/*
 * Checks the records that describe a step gauge: their element layout and defaults, the resizing
 * of the calibrated values, the conversion between the plain info struct and its stored record,
 * the list of predefined gauges, and class ids and copies. A gauge made by the collection arrives
 * filled with its elements, whereas a record built directly with new starts empty and gains
 * elements through setInfo or add calls. The tests reach elements both by identifier and by index,
 * so the order of the keys is part of what they depend on.
 */
#include "kvo/base/messages.h"
#include "kvo/base/settings/customizablechange.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/dev/calib/stepgauge/predefinedstepgauge.h"
#include "kvo/dev/calib/stepgauge/stepgauge.h"
#include "kvo/dev/calib/stepgauge/stepgaugecollection.h"
#include "kvo/dev/calib/stepgauge/stepgaugeinfo.h"
#include "kvo/dev/calib/stepgauge/stepgaugeinfoctm.h"
#include "kvo/dev/calib/stepgauge/stepgaugerecords.h"
#include "kvo/exception.h"
#include "kvo/messages.h"
#include "kvo/translate.h"

#include "tests/base/arraytestsupport.h"
#include "tests/dev/devtestsupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::dev::calib::PredefinedStepGauge;
using kvo::dev::calib::StepGauge;
using kvo::dev::calib::StepGaugeBrand;
using kvo::dev::calib::StepGaugeCollection;
using kvo::dev::calib::StepGaugeInfo;
using kvo::dev::calib::StepGaugeInfoCtm;
using Keys = std::vector<std::wstring>;
using Values = std::vector<double>;

namespace {

const kvo::Iid none = kvo::Iid::none();
// Serves as the originator of the count changes in the listener test, while the plain sets there
// pass none.
const kvo::Iid someone;

// Gets a gauge the way the collection makes it, with its default elements. The cast gives null for
// an element of another class, and the result is then an invalid item, which the first test
// asserts against. The returned SmartItem is built while element still holds the object, so the
// gauge outlives the local collection.
SmartItem<StepGauge> newGauge()
{
    SmartItem<StepGaugeCollection> collection(new StepGaugeCollection);
    const SmartItem<kvo::base::Element> element = collection->createElement();
    auto* gauge = dynamic_cast<StepGauge*>(element.get());
    return SmartItem<StepGauge>(gauge);
}

// Copies the numbers into a plain vector so that length, order and values can be compared in one
// expectation. An empty array gives an empty vector.
Values calibratedValues(StepGauge& gauge)
{
    const SmartItem<Array> values = gauge.getArray(L"Calibrated Values");
    Values numbers;
    for (unsigned i = 0; i < values->getSize(); ++i)
        numbers.push_back(values->getDouble(i));
    return numbers;
}

void setNumberOfDistances(StepGauge& gauge, unsigned count, const kvo::Iid& originator)
{
    // The count is changed between taking the gauge's write lock and the explicit end() of the
    // guard. If the setter throws, end() is not reached and the guard's destructor is what runs.
    kvo::base::WriteLockGuard guard(gauge);
    gauge.setNumberOfDistances(count, originator);
    guard.end();
}

// The identifiers of the changes a record announces to its own listeners.
struct Heard
{
    // Paths are kept in the order of arrival, which lets a test ask which change came first.
    std::vector<std::wstring> paths;
    void onChange(kvo::base::CustomizableChange& change)
    {
        // A change without a path is recorded as an empty string rather than skipped, so it still
        // counts as heard.
        paths.push_back(change.getPath() ? change.getPath()->toWString() : std::wstring());
    }
};

} // namespace

TEST(StepGaugeCollection, ANewElementIsACustomGaugeWithOneDistance)
{
    SmartItem<StepGaugeCollection> collection(new StepGaugeCollection);
    EXPECT_EQ(collection->getElementUid(), 0x1D002C);
    EXPECT_TRUE(collection->canBeEmpty());
    EXPECT_TRUE(collection->supportsDefault());
    EXPECT_EQ(collection->getUid(), 0x1D002Bu);
    EXPECT_EQ(collection->getClassName(), L"StepGaugeCollection");
    EXPECT_TRUE(collection->isSubclassOf(0x20037));   // Collection

    const SmartItem<StepGauge> gauge = newGauge();
    ASSERT_TRUE(gauge.isValid());
    EXPECT_EQ(gauge->getUid(), 0x1D002Cu);
    EXPECT_EQ(gauge->getDefaultElementName(), L"Step Gauge");
    EXPECT_TRUE(gauge->isActive());
    // The index checks below rest on this order: 2 is the expansion coefficient, 3 to 14 run from
    // X Offset to Casing Text Label End, and 15 is the base temperature. Inserting a key in the
    // middle shifts them.
    EXPECT_EQ(kvo::test::keysOf(*gauge),
              (Keys{L"StepGauge Info", L"Number of Distances", L"Linear Thermal Expansion Coefficient", L"X Offset",
                    L"Y Offset", L"Z Offset", L"Gauge Incremental Distance", L"Minimum Radius", L"Maximum Radius",
                    L"Gauge Radius", L"Casing Bevel Offset", L"Casing Offset Number Side",
                    L"Casing Offset Bessel Side", L"Casing Text Label Begin", L"Casing Text Label End",
                    L"Base temperature", L"Calibrated Values"}));
    EXPECT_EQ(gauge->getUInt(L"Number of Distances"), 1u);
    // With one distance and an increment of 0.0 the single calibrated value is 0.0.
    EXPECT_EQ(calibratedValues(*gauge), (Values{0.0}));
    EXPECT_EQ(gauge->getQuantityId(2u), 0);   // the coefficient has no quantity
    for (unsigned i = 3; i <= 14; ++i) {
        EXPECT_EQ(gauge->getQuantityId(i), 1) << i;
        EXPECT_EQ(gauge->getDouble(i), 0.0) << i;
    }
    EXPECT_EQ(gauge->getQuantityId(15u), 5);
    EXPECT_DOUBLE_EQ(gauge->getDouble(L"Base temperature"), 273.15);
    const SmartItem<kvo::base::Unit> celsius = kvo::base::UnitDefinition::getCached(21, 5, 255, 255);
    // The stored number is in kelvin: 273.15 read through the Celsius unit gives 0. The conversion
    // is floating-point arithmetic, so a small tolerance is allowed.
    EXPECT_NEAR(gauge->getDouble(L"Base temperature", *celsius), 0.0, 1e-12);

    // The cast shows that the element is a StepGaugeInfoCtm and not a plain array, which the call
    // to getInfo() needs.
    auto* info = dynamic_cast<StepGaugeInfoCtm*>(gauge->getArray(L"StepGauge Info").get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getWString(L"Brand"), L"Custom");
    const auto read = info->getInfo();
    EXPECT_EQ(read->serialNumber, L"");
    EXPECT_EQ(read->certificateNumber, L"");
    EXPECT_FALSE(read->videoOrientationUp);
}

TEST(StepGauge, TheNumberOfDistancesGrowsAndShrinksTheCalibratedValuesFromTheEnd)
{
    const SmartItem<StepGauge> gauge = newGauge();
    gauge->setDouble(L"Gauge Incremental Distance", 20.0, none);
    Heard heard;
    gauge->getChangeSender().addListener(&heard, &Heard::onChange);

    // The rows build on one another. Growing to 4 at increment 20 appends index times increment,
    // giving 0, 20, 40 and 60. Shrinking to 2 drops 40 and 60. Growing to 3 at increment 5 appends
    // 2 * 5 = 10 after the untouched 20, so the values need not ascend. A count of 0 empties the
    // array, and 1 starts again at 0.
    const struct
    {
        unsigned count;
        double increment;
        Values expected;
    } steps[] = {
        {4, 20.0, {0.0, 20.0, 40.0, 60.0}},
        {2, 20.0, {0.0, 20.0}},
        {3, 5.0, {0.0, 20.0, 10.0}},   // a later increment does not rewrite what is there
        {0, 5.0, {}},
        {1, 5.0, {0.0}},
    };
    for (const auto& step : steps) {
        // The increment has to be set before the count, because appended values are computed from
        // the increment in force when the count changes.
        gauge->setDouble(L"Gauge Incremental Distance", step.increment, none);
        setNumberOfDistances(*gauge, step.count, someone);
        EXPECT_EQ(calibratedValues(*gauge), step.expected) << step.count;
        EXPECT_EQ(gauge->getUInt(L"Number of Distances"), step.count);
    }
    ASSERT_FALSE(heard.paths.empty());
    // The first row sets the increment to the 20.0 it already has, and that repeated value must
    // not be announced ahead of the count. A different increment in the first row could put its
    // own path at the front.
    EXPECT_EQ(heard.paths.front(), L"Number of Distances");
    // Index 0 exists here because the last row leaves one value. It was appended after the array
    // had been emptied, so these checks show that a regrown value still gets quantity 1 and no id.
    const SmartItem<Array> values = gauge->getArray(L"Calibrated Values");
    EXPECT_EQ(values->getQuantityId(0u), 1);
    EXPECT_FALSE(values->hasId(0u));
}

TEST(StepGaugeInfoCtm, KeepsTheIdentityOfAGaugeUnderItsBrandName)
{
    const struct
    {
        StepGaugeInfo info;
        const wchar_t* brand;
    } cases[] = {
        {{StepGaugeBrand::Koba, L"K181", L"C-7", true}, L"Koba"},
        {{StepGaugeBrand::Select, L"230-0001", L"", false}, L"Select"},
        {{StepGaugeBrand::Custom, L"", L"Cert 9", true}, L"Custom"},
    };
    for (const auto& c : cases) {
        SmartItem<StepGaugeInfoCtm> record(new StepGaugeInfoCtm);
        // The record starts empty, so setInfo has to add the four elements itself. It stores the
        // brand as its name, and getInfo turns that name back into the enum value.
        record->setInfo(c.info);
        EXPECT_EQ(kvo::test::keysOf(*record),
                  (Keys{L"Brand", L"Serial Number", L"Certificate Number", L"Video Orientation Up"}));
        EXPECT_EQ(record->getWString(L"Brand"), c.brand);
        const auto read = record->getInfo();
        EXPECT_EQ(read->brand, c.info.brand) << c.brand;
        EXPECT_EQ(read->serialNumber, c.info.serialNumber);
        EXPECT_EQ(read->certificateNumber, c.info.certificateNumber);
        EXPECT_EQ(read->videoOrientationUp, c.info.videoOrientationUp);
    }
    // Koba's display text is put through translate() before it is compared, while Custom's is
    // compared exactly as returned.
    EXPECT_EQ(kvo::translate(StepGaugeBrand::toDisplayWString(StepGaugeBrand::Koba)), L"Koba");
    EXPECT_EQ(StepGaugeBrand::toDisplayWString(StepGaugeBrand::Custom), L"Custom");
}

TEST(StepGaugeInfoCtm, ABrandWithoutNameIsNeitherStoredNorRead)
{
    SmartItem<StepGaugeInfoCtm> record(new StepGaugeInfoCtm);
    const StepGaugeInfo unnamed;
    EXPECT_EQ(unnamed.brand, 3);
    EXPECT_FALSE(unnamed.videoOrientationUp);
    // A default info has brand 3, which has no stored name. The failure must come before anything
    // is added, so the record is still empty afterwards.
    const kvo::Exception error = kvo::test::thrownBy([&] { record->setInfo(unnamed); });
    EXPECT_EQ(error.getMessage(), &kvo::msg::EnumValueHasNoInternalString);
    EXPECT_EQ(record->getSize(), 0u);

    // The four elements are added by hand under the names setInfo would use, which leaves the
    // unknown name Acme as the one thing getInfo can object to.
    record->addWString(L"Brand", L"Acme", none);
    record->addWString(L"Serial Number", L"1", none);
    record->addWString(L"Certificate Number", L"2", none);
    record->addBool(L"Video Orientation Up", false, none);
    EXPECT_EQ(kvo::test::thrownBy([&] { record->getInfo(); }).getMessage(), &kvo::msg::InternalStringHasNoEnumValue);
    // Here the fault is swapped: the brand becomes readable again, so the missing serial number is
    // what makes getInfo fail, with a different message.
    record->remove(L"Serial Number", none);
    record->setWString(L"Brand", L"Koba", none);
    EXPECT_EQ(kvo::test::thrownBy([&] { record->getInfo(); }).getMessage(), &kvo::base::msg::ItemNotFound);
}

TEST(PredefinedStepGauge, TheBrandGivesTheGeometryValues)
{
    const std::vector<PredefinedStepGauge>& gauges = kvo::dev::calib::getPredefinedStepGauges();
    ASSERT_EQ(gauges.size(), 13u);
    std::vector<int> order;
    for (const PredefinedStepGauge& gauge : gauges)
        order.push_back(gauge.index);
    // Twelve gauges are numbered from 1, and Custom follows them with index 0. Position and index
    // therefore differ: position 7 holds index 8 and position 12 holds index 0, which is why the
    // cases below name both.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}));

    // The cases differ in the last value of A, in C and in the expansion coefficient. The Select
    // geometry has 10 and {8, 16, 16}, the Koba geometry 20 and {0, 3, 5}.
    const struct
    {
        size_t position;
        int index;
        const wchar_t* name;
        double lastOfA;
        std::array<double, 3> valuesC;
        double coefficient;
    } cases[] = {
        {7, 8, L"230-0001", 10.0, {8.0, 16.0, 16.0}, 0.0000106},
        {11, 12, L"750-0001", 10.0, {8.0, 16.0, 16.0}, 0.0000106},
        {0, 1, L"201109 MB109", 20.0, {0.0, 3.0, 5.0}, 0.0000115},
        {12, 0, L"", 20.0, {0.0, 3.0, 5.0}, 0.0000115},   // Custom gets the Koba values
    };
    for (const auto& c : cases) {
        const PredefinedStepGauge& gauge = gauges[c.position];
        EXPECT_EQ(gauge.index, c.index);
        EXPECT_EQ(gauge.name, c.name);
        EXPECT_EQ(gauge.valuesA[3], c.lastOfA) << c.index;
        EXPECT_EQ(gauge.valuesC, c.valuesC) << c.index;
        EXPECT_EQ(gauge.linearThermalExpansionCoefficient, c.coefficient) << c.index;
        // B and the first three values of A are the same for both geometries, so they are written
        // once here instead of in the table.
        EXPECT_EQ(gauge.valuesB, (std::array<double, 5>{1.0, 9.2, 8.0, 195.0, 285.0})) << c.index;
        EXPECT_EQ((std::array<double, 3>{gauge.valuesA[0], gauge.valuesA[1], gauge.valuesA[2]}),
                  (std::array<double, 3>{30.0, 27.5, 30.0}));
    }
    EXPECT_EQ(gauges[12].brand, StepGaugeBrand::Custom);
    // Any brand but Select gets the Koba values.
    const PredefinedStepGauge other(99, static_cast<StepGaugeBrand::Enum>(7), L"x");
    EXPECT_EQ(other.valuesA[3], 20.0);
}

TEST(StepGaugeRecords, KeepWhatTheirStoredTreesHoldAndCopyItWithTheirClass)
{
    // The flag structured marks the two records that also derive from class 0x20035. The others
    // must answer false to that question.
    const struct
    {
        SmartItem<kvo::base::Customizable> record;
        uint32_t uid;
        const wchar_t* name;
        bool structured;
    } cases[] = {
        {SmartItem<kvo::base::Customizable>(new kvo::dev::calib::StepGaugeBrandCtm), 0x1D002A, L"StepGaugeBrandCtm",
         false},
        {SmartItem<kvo::base::Customizable>(new kvo::dev::calib::StepGaugeAlignmentCtm), 0x1D0031,
         L"StepGaugeAlignmentCtm", false},
        {SmartItem<kvo::base::Customizable>(new kvo::dev::calib::StepGaugeData), 0x1D002E, L"StepGaugeData", true},
        {SmartItem<kvo::base::Customizable>(new kvo::dev::calib::StepGaugeAlignment), 0x1D0030, L"StepGaugeAlignment",
         true},
        {SmartItem<kvo::base::Customizable>(new kvo::dev::calib::StepGaugeMeasurementDirectionCtm), 0x1D002F,
         L"StepGaugeMeasurementDirectionCtm", false},
        {SmartItem<kvo::base::Customizable>(new StepGaugeInfoCtm), 0x1D0032, L"StepGaugeInfoCtm", false},
        {SmartItem<kvo::base::Customizable>(new StepGauge), 0x1D002C, L"StepGauge", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.record->getUid(), c.uid);
        EXPECT_EQ(c.record->getClassName(), c.name);
        EXPECT_TRUE(c.record->isSubclassOf(c.uid));
        EXPECT_TRUE(c.record->isSubclassOf(0x2002F)) << c.name;   // Customizable
        EXPECT_EQ(c.record->isSubclassOf(0x20035), c.structured) << c.name;
        // A directly constructed StepGauge is empty as well, unlike one from the collection, which
        // has 17 elements.
        EXPECT_EQ(c.record->getSize(), 0u);
        // This identifier is not among the default keys of a gauge or of its info, so the copy has
        // to follow what the record holds rather than a fixed layout.
        c.record->addWString(L"Offset Orientation", L"AlongAxis", none);
        const SmartItem<Array> copy = c.record->deepCopy(false, false);
        // The copy is held through an Array pointer, so its uid shows that deepCopy kept the
        // concrete class.
        EXPECT_EQ(copy->getUid(), c.uid) << c.name;
        EXPECT_EQ(copy->getWString(L"Offset Orientation"), L"AlongAxis") << c.name;
    }
}
