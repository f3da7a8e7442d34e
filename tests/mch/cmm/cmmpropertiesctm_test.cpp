/*
 * Checks how copyTo turns a stored CmmPropertiesCtm record into a live CmmProperties, and how the
 * record reacts to changes in its own sub-records. The tests build a complete record from Stored,
 * then remove or replace single elements, so that each failure has one cause. copyTo reads the
 * accuracy, then the serial number, then the capabilities, and the number decides whether the
 * stored capabilities count. The record's own reactions need setInitialized to have been called,
 * while copyTo works without it.
 */
#include "kvo/base/events/changeevent.h"
#include "kvo/base/messages.h"
#include "kvo/exception.h"
#include "kvo/mch/cmm/capabilityctm.h"
#include "kvo/mch/cmm/cmmproperties.h"
#include "kvo/mch/cmm/cmmpropertiesctm.h"
#include "kvo/mch/cmm/lensdata.h"
#include "kvo/mch/cmm/messages.h"
#include "kvo/mch/cmm/probedata.h"
#include "kvo/mch/cmm/servicectm.h"
#include "kvo/messages.h"

#include "tests/base/arraytestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::base::Structured;
using kvo::mch::cmm::CapabilityCtm;
using kvo::mch::cmm::CmmProperties;
using kvo::mch::cmm::CmmPropertiesCtm;
using kvo::mch::cmm::ServiceCtm;
using kvo::test::thrownBy;

namespace {

// A change made with this id as its originator gets no reaction from the record, not even from an
// active one.
const kvo::Iid none = kvo::Iid::none();

// The content of a stored "cmm.xml".
struct Stored
{
    // Rw220_A with A123 is a valid number, so by default the stored capabilities are taken as they
    // are. Tests change just the fields they are about.
    const wchar_t* type = L"Rw220_A";
    const wchar_t* suffix = L"A123";
    bool touchCapability = true;
    bool videoCapability = true;
    bool touchService = false;
    bool videoService = false;
    bool touchProbeAvailable = true;
    bool videoAvailable = true;
};

// CapabilityCtm and ServiceCtm hold the same two keys, so one template builds both. The pair is
// activated here, the record that will contain it is not.
template <typename Record>
SmartItem<Record> makePair(bool touch, bool video)
{
    SmartItem<Record> record(new Record);
    record->addBool(L"Touch", touch, none);
    record->addBool(L"Video", video, none);
    record->setInitialized();
    return record;
}

// An inactive record with every required element and none of the optional ones.
SmartItem<CmmPropertiesCtm> makeRecord(const Stored& stored)
{
    // Activation is left to the tests that need the record to react; they call setInitialized on
    // the result.
    SmartItem<CmmPropertiesCtm> record(new CmmPropertiesCtm);
    record->addDouble(L"Accuracy", 0.0025, none);
    record->addWString(L"Type", stored.type, none);
    record->addWString(L"SerialNumberSuffix", stored.suffix, none);
    record->addArray(L"Capability", makePair<CapabilityCtm>(stored.touchCapability, stored.videoCapability), none);
    record->addArray(L"Service", makePair<ServiceCtm>(stored.touchService, stored.videoService), none);
    record->addBool(L"TouchProbeAvailable", stored.touchProbeAvailable, none);
    record->addBool(L"VideoAvailable", stored.videoAvailable, none);
    return record;
}

// Counts the change events of a CmmProperties.
struct EventCounter
{
    int count = 0;
    void onChange(kvo::base::ChangeEvent&) { ++count; }
};

} // namespace

TEST(CmmPropertiesCopy, CapabilitiesFollowTheSerialNumberAndTheRecord)
{
    // Type and suffix are the stored strings, text is the number they give. Lower case is accepted
    // in the suffix: a123 ends up as RW220150100-A123. NotSet with xxxx gives -XXXX, with nothing
    // in front of the dash.
    const struct
    {
        const wchar_t* type;
        const wchar_t* suffix;
        bool storedTouch, storedVideo;
        bool touch, video;
        const wchar_t* text;
        // Events counted during the one copyTo call. Every row has one; the placeholder rows have
        // a second, from the grant made when the number is set.
        int events;
    } cases[] = {
        // The placeholder grants the capabilities and the stored false values change nothing.
        {L"Rw220_A", L"XXXX", false, false, true, true, L"RW220150100-XXXX", 2},
        {L"RwA7_A", L"XXXX", false, false, true, false, L"RWA500700400-XXXX", 2},
        {L"NotSet", L"xxxx", false, false, true, false, L"-XXXX", 2},
        // A valid number: the record decides.
        {L"Rw220_A", L"a123", true, false, true, false, L"RW220150100-A123", 1},
        {L"Rw220_A", L"a123", false, true, false, true, L"RW220150100-A123", 1},
        {L"Rw400_B_C", L"B013", false, false, false, false, L"RW400250200-B013", 1},
    };
    for (const auto& c : cases) {
        Stored stored;
        stored.type = c.type;
        stored.suffix = c.suffix;
        stored.touchCapability = c.storedTouch;
        stored.videoCapability = c.storedVideo;
        stored.touchProbeAvailable = false;
        stored.videoAvailable = false;
        SmartItem<CmmPropertiesCtm> record = makeRecord(stored);
        record->setInitialized();
        // A new object for each row, because capabilities granted in one row would still be held
        // in the next.
        SmartItem<CmmProperties> properties(new CmmProperties);
        EventCounter counter;
        properties->addListener(&counter, &EventCounter::onChange);

        record->copyTo(*properties);
        EXPECT_EQ(properties->getTouchCapability(), c.touch) << c.type << " " << c.suffix;
        EXPECT_EQ(properties->getVideoCapability(), c.video) << c.type << " " << c.suffix;
        EXPECT_EQ(properties->getSerialNumber().toWString(), c.text);
        EXPECT_EQ(counter.count, c.events) << c.type << " " << c.suffix;
        EXPECT_EQ(properties->getAccuracy(), 0.0025);
    }
}

TEST(CmmPropertiesCopy, FlagsAndTheirDefaults)
{
    Stored stored;
    stored.touchService = true;
    stored.videoAvailable = false;
    SmartItem<CmmPropertiesCtm> record = makeRecord(stored);
    SmartItem<CmmProperties> properties(new CmmProperties);
    // Both values are the opposite of what is expected after the copy, so the checks below prove
    // that an absent element resets the target to the default instead of leaving it alone.
    properties->setZoomLensAvailable(true);
    properties->setIgnoreControl(false);
    record->copyTo(*properties);
    EXPECT_TRUE(properties->getTouchService());
    EXPECT_FALSE(properties->getVideoService());
    EXPECT_TRUE(properties->isTouchProbeAvailable());
    EXPECT_FALSE(properties->isVideoAvailable());
    // Absent: no zoom lens, no motorized head, the control ignored.
    EXPECT_FALSE(properties->isZoomLensAvailable());
    EXPECT_FALSE(properties->isMotorizedProbeHeadAvailable());
    EXPECT_TRUE(properties->getIgnoreControl());

    // The same record is copied to the same target again, now with the optional elements present,
    // each holding the opposite of the default just checked.
    record->addBool(L"ZoomLensAvailable", true, none);
    record->addBool(L"MotorizedProbeHeadAvailable", true, none);
    record->addBool(L"IgnoreControl", false, none);
    record->copyTo(*properties);
    EXPECT_TRUE(properties->isZoomLensAvailable());
    EXPECT_TRUE(properties->isMotorizedProbeHeadAvailable());
    EXPECT_FALSE(properties->getIgnoreControl());
}

TEST(CmmPropertiesCopy, MissingRequiredElementsFailWithTheGetterError)
{
    // Each pass removes one of the seven elements written by makeRecord. The getter's ItemNotFound
    // comes through copyTo unchanged, with the missing key as its first argument.
    for (const wchar_t* key : {L"Accuracy", L"Type", L"SerialNumberSuffix", L"Capability", L"Service",
                               L"TouchProbeAvailable", L"VideoAvailable"}) {
        SmartItem<CmmPropertiesCtm> record = makeRecord(Stored());
        record->remove(std::wstring(key), none);
        SmartItem<CmmProperties> properties(new CmmProperties);
        const kvo::Exception error = thrownBy([&] { record->copyTo(*properties); });
        EXPECT_EQ(error.getMessage(), &kvo::base::msg::ItemNotFound) << key;
        EXPECT_EQ(kvo::test::argumentOf(error, 0), key);
    }
}

TEST(CmmPropertiesCopy, DamagedValuesStopTheCopyWhereTheyAreRead)
{
    // Both damaged records are copied into this one object, so it also shows what a stopped copy
    // leaves behind: values read before the error stay, and later ones are not touched.
    SmartItem<CmmProperties> properties(new CmmProperties);
    Stored unknownType;
    unknownType.type = L"Rw404_G_";
    EXPECT_EQ(thrownBy([&] { makeRecord(unknownType)->copyTo(*properties); }).getMessage(),
              &kvo::msg::InternalStringHasNoEnumValue);
    EXPECT_EQ(properties->getAccuracy(), 0.0025);  // copied before the type was read
    EXPECT_EQ(properties->getSerialNumber().getSuffix(), L"");

    Stored wrongSuffix;
    // A suffix has to fit the type: B013 is accepted with Rw400_B_C above, but Rw220_A does not
    // take B123. The error comes before the stored capabilities are reached, so touch stays off
    // although the record says true.
    wrongSuffix.suffix = L"B123";
    EXPECT_EQ(thrownBy([&] { makeRecord(wrongSuffix)->copyTo(*properties); }).getMessage(),
              &kvo::mch::cmm::msg::SuffixNeitherXxxxNorMatchingType);
    EXPECT_FALSE(properties->getTouchCapability());
}

TEST(CmmPropertiesCopy, SubRecordsOfAnotherClassAreDamagedDataNotAFatalError)
{
    // In each row store puts an object of the wrong class under key, and found is the class name
    // expected in the error. A ServiceCtm has the same keys as a CapabilityCtm and is still
    // refused, so the class decides and not the content.
    const struct
    {
        const wchar_t* key;
        std::function<void(Array&)> store;
        const wchar_t* found;
    } cases[] = {
        {L"Capability", [](Array& a) { a.addArray(L"Capability", SmartItem<Array>(new kvo::mch::cmm::ProbeData), none); },
         L"ProbeData"},
        {L"Capability", [](Array& a) { a.addArray(L"Capability", makePair<ServiceCtm>(true, true), none); },
         L"ServiceCtm"},
        {L"Service", [](Array& a) { a.addArray(L"Service", makePair<CapabilityCtm>(true, true), none); },
         L"CapabilityCtm"},
        {L"Service", [](Array& a) { a.addArray(L"Service", SmartItem<Array>(new Array), none); }, L"Array"},
    };
    for (const auto& c : cases) {
        SmartItem<CmmPropertiesCtm> record = makeRecord(Stored());
        record->remove(std::wstring(c.key), none);
        c.store(*record);
        SmartItem<CmmProperties> properties(new CmmProperties);
        const kvo::Exception error = thrownBy([&] { record->copyTo(*properties); });
        EXPECT_EQ(error.getMessage(), &kvo::mch::cmm::msg::UnexpectedRecordClass) << c.key;
        EXPECT_EQ(error.getType(), 6);
        // The first argument tells where the wrong record was and the second what it was, for
        // example Service and Array in the last row.
        EXPECT_EQ(kvo::test::argumentOf(error, 0), c.key);
        EXPECT_EQ(kvo::test::argumentOf(error, 1), c.found);
    }
    // A plain value where the record belongs fails in the getter, also as a kvo::Exception.
    SmartItem<CmmPropertiesCtm> record = makeRecord(Stored());
    record->remove(std::wstring(L"Capability"), none);
    record->addBool(L"Capability", true, none);
    SmartItem<CmmProperties> properties(new CmmProperties);
    EXPECT_THROW(record->copyTo(*properties), kvo::Exception);
}

TEST(CmmPropertiesCtm, CapabilityChangesMakeTheDeviceUnavailable)
{
    for (const wchar_t* device : {L"Touch", L"Video"}) {
        // The flag that has to fall for this device; the next line names the one that has to stay.
        const std::wstring available = std::wstring(device) == L"Touch" ? L"TouchProbeAvailable" : L"VideoAvailable";
        const std::wstring other = std::wstring(device) == L"Touch" ? L"VideoAvailable" : L"TouchProbeAvailable";
        // The record already holds true for both capabilities, so the pass with true writes an
        // equal value and still clears the flag.
        for (bool value : {false, true}) {  // any change, whatever the new value
            SmartItem<CmmPropertiesCtm> record = makeRecord(Stored());
            record->setInitialized();
            // The write goes to the sub-record and the record around it reacts. A new id is the
            // originator, since none would leave the flags alone.
            record->getArray(L"Capability")->setBool(device, value, kvo::Iid());
            EXPECT_FALSE(record->getBool(available)) << device << value;
            EXPECT_TRUE(record->getBool(other)) << device << value;
        }
    }
}

TEST(CmmPropertiesCtm, KeepsItsFlagsWhileInactiveWrittenOrForOtherPaths)
{
    // Each row breaks one condition of the reaction tested above: the record has to be active and
    // outside a transaction, the change has to lie under Capability, and its originator must not
    // be none.
    const struct
    {
        const char* what;
        std::function<void(CmmPropertiesCtm&)> change;
    } cases[] = {
        {"inactive", [](CmmPropertiesCtm& r) { r.getArray(L"Capability")->setBool(L"Touch", false, kvo::Iid()); }},
        {"written",
         [](CmmPropertiesCtm& r) {
             r.setInitialized();
             // The flags are read after the transaction has ended, so the reaction is left out
             // altogether and not merely postponed to the end.
             r.beginTransaction();
             r.getArray(L"Capability")->setBool(L"Touch", false, kvo::Iid());
             r.endTransaction(true);
         }},
        {"service",
         [](CmmPropertiesCtm& r) {
             r.setInitialized();
             r.getArray(L"Service")->setBool(L"Touch", true, kvo::Iid());
         }},
        {"silent",
         [](CmmPropertiesCtm& r) {
             r.setInitialized();
             r.getArray(L"Capability")->setBool(L"Video", false, none);
         }},
    };
    for (const auto& c : cases) {
        SmartItem<CmmPropertiesCtm> record = makeRecord(Stored());
        c.change(*record);
        EXPECT_TRUE(record->getBool(L"TouchProbeAvailable")) << c.what;
        EXPECT_TRUE(record->getBool(L"VideoAvailable")) << c.what;
    }
}

TEST(CmmPropertiesCtm, SerialSuffixIsCopiedIntoSerialNumberSuffix)
{
    SmartItem<CmmPropertiesCtm> record = makeRecord(Stored());
    SmartItem<Structured> serialNumber(new Structured);
    // This key contains a space, unlike SerialNumberSuffix, the element it is copied to.
    serialNumber->addWString(L"Serial Suffix", L"A123", none);
    serialNumber->setInitialized();
    record->addArray(L"SerialNumber", serialNumber, none);
    record->setInitialized();

    // Both places start with A123, so finding A777 in the record shows that the new value was
    // carried over.
    serialNumber->setWString(L"Serial Suffix", L"A777", kvo::Iid());
    EXPECT_EQ(record->getWString(L"SerialNumberSuffix"), L"A777");
    // Another key under SerialNumber changes without effect: B1 is not taken for the suffix.
    serialNumber->addWString(L"Other", L"B1", kvo::Iid());
    EXPECT_EQ(record->getWString(L"SerialNumberSuffix"), L"A777");
    // A removed suffix leaves the last one; the notification does not fail.
    serialNumber->remove(std::wstring(L"Serial Suffix"), kvo::Iid());
    EXPECT_EQ(record->getWString(L"SerialNumberSuffix"), L"A777");
}

TEST(CmmRecords, IdentityAndCopies)
{
    // Factories instead of objects, so that each record is created inside the loop and goes
    // straight into its SmartItem.
    const struct
    {
        std::function<Structured*()> make;
        uint32_t uid;
        const wchar_t* name;
    } cases[] = {
        {[] { return new CmmPropertiesCtm; }, 0x80022, L"CmmPropertiesCtm"},
        {[] { return new CapabilityCtm; }, 0x80079, L"CapabilityCtm"},
        {[] { return new ServiceCtm; }, 0x8007A, L"ServiceCtm"},
        {[] { return new kvo::mch::cmm::ProbeData; }, 0x80023, L"ProbeData"},
        {[] { return new kvo::mch::cmm::LensData; }, 0x8001C, L"LensData"},
    };
    for (const auto& c : cases) {
        SmartItem<Structured> record(c.make());
        EXPECT_EQ(record->getUid(), c.uid);
        EXPECT_EQ(record->getClassName(), c.name);
        EXPECT_TRUE(record->isSubclassOf(c.uid));
        EXPECT_TRUE(record->isSubclassOf(0x20035));  // Structured
        EXPECT_TRUE(record->isSubclassOf(0x2002F));  // Customizable
        // None of these constructors adds elements; the record stays empty until the caller fills
        // it.
        EXPECT_EQ(record->getSize(), 0u);
        record->addDouble(L"Kept", 1.5, none);
        const SmartItem<Array> copy = record->deepCopy(false, false);
        EXPECT_EQ(copy->getUid(), c.uid);
        // typeid on the dereferenced pointers gives the dynamic types, so a copy that came back as
        // a base class would fail here.
        EXPECT_TRUE(typeid(*copy) == typeid(*record)) << c.name;
        EXPECT_EQ(copy->getDouble(L"Kept"), 1.5);
    }
    // ProbeData and LensData are siblings: both answer for Structured, but neither for the other's
    // id.
    const SmartItem<Structured> probe(new kvo::mch::cmm::ProbeData);
    EXPECT_FALSE(probe->isSubclassOf(0x8001C));
    EXPECT_FALSE(SmartItem<Structured>(new kvo::mch::cmm::LensData)->isSubclassOf(0x80023));
}
