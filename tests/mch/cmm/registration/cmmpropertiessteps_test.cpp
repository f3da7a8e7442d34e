/*
 * Tests the steps that bring stored CMM properties from old data versions to the present layout.
 * Most tests run single steps on a small tree and look at the elements left behind; the last one
 * stores whole old files and reads them back, so that the steps run one after another. The order
 * matters, because a step works on what earlier ones left: the serial number is cut to its suffix,
 * the machine type is repaired from it, then renumbered, then turned into a name. At the end the
 * content of "Data" moves into the root and the flags become two records.
 */
#include "kvo/base/array/array.h"
#include "kvo/exception.h"
#include "kvo/math/position3dctm.h"
#include "kvo/mch/cmm/capabilityctm.h"
#include "kvo/mch/cmm/cmmproperties.h"
#include "kvo/mch/cmm/cmmpropertiesctm.h"
#include "kvo/mch/cmm/messages.h"
#include "kvo/mch/cmm/registration/cmmpropertiessteps.h"
#include "kvo/mch/cmm/serialnumber.h"
#include "kvo/mch/cmm/servicectm.h"
#include "tests/dev/devtestsupport.h"
#include "tests/dev/registration/registeredlibraries.h"
#include "tests/dev/registration/steptree.h"
#include "tests/dev/registration/storedfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kvo::mch::cmm;
using kvo::VersionNumber;
using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::test::keysOf;
using kvo::test::record;
using kvo::test::StepTree;

namespace {

const kvo::Iid none = kvo::Iid::none();

// CMM properties as stored before 1.7.1.7: everything under "Data".
struct OldProperties
{
    // Both members refer to the same inner array, so a test can run a step on the root and then
    // look at its effect through data.
    OldProperties() : root(record(0x80022)), data(record()) { root->addArray(L"Data", data, none); }

    SmartItem<Array> root;
    SmartItem<Array> data;
};

// Builds the three values from which the repair works out the machine type. The parked file name,
// a fourth source, is added by the tests that need it.
OldProperties repairCase(int32_t type, const wchar_t* suffix, double accuracy)
{
    OldProperties properties;
    properties.data->addInt(L"Type", type, none);
    properties.data->addWString(L"SerialNumberSuffix", suffix, none);
    properties.data->addDouble(L"Accuracy", accuracy, none);
    return properties;
}

} // namespace

TEST(CmmPropertiesRepair, MachineTypeFollowsSuffixAccuracyAndFileName)
{
    // Stands for a file without a usable default file name, so that suffix and accuracy decide
    // alone.
    const std::wstring notFound = ParkedFileNameNotFound;
    // After a "B" the number decides: B12 gives 10 and B13 gives 2. That explains the wrapped
    // cases: 4294967308 is 2^32 + 12 and counts as 12, giving 10; 2147483648 becomes negative and
    // also gives 10; 99999999999 leaves 1215752191, which is above 12 and gives 2. For types 1 and
    // 19 the accuracy decides first: 0.0001 gives 18 with an "A" and 19 with the other suffixes
    // listed, while 0.0002 and 0.0003 give 1.
    const struct
    {
        int32_t e;
        const wchar_t* suffix;
        double accuracy;
        std::wstring fileName;
        int32_t expected;   // e: nothing is written
    } cases[] = {
        {13, L"D12", 0.0, notFound, 13},
        {13, L"B05", 0.0, notFound, 10},
        {13, L"B13", 0.0, notFound, 2},
        {13, L"B12", 0.0, notFound, 10},
        {11, L"XXXX", 0.0, L"RW_400_0_10_(G_H).xml", 10},
        {11, L"XXXX", 0.0, L"rw_400_0_10_(g_h).xml", 11},   // names compare exactly
        {1, L"A123", 0.0001, notFound, 18},
        {1, L"A123", 0.0002, notFound, 1},
        {1, L"C123", 0.0001, notFound, 19},
        {19, L"0123", 0.0001, notFound, 19},
        {19, L"0123", 0.0003, notFound, 1},
        {7, L"XXXX", 0.0, notFound, 7},        // the letter of 7 is C
        {3, L"XXXX", 0.0, notFound, 3},        // G: beyond the 404's A to F
        {6, L"A001", 0.0, notFound, 14},
        {9, L"B001", 0.0, notFound, 15},
        {17, L"F001", 0.0, notFound, 17},
        {8, L"E001", 0.0, notFound, 16},
        {12, L"A001", 0.0, notFound, 11},
        {12, L"", 0.0, notFound, 12},
        {2, L"H001", 0.0, notFound, 4},
        {2, L"Z001", 0.0, notFound, 5},
        {0, L"A001", 0.0, L"RW_705_0_10.xml", 16},   // the file name names the family
        {20, L"A001", 0.0, notFound, 20},
        {-4, L"A001", 0.0, L"NO SUCH FILE.xml", -4},
        // The number after a "B" wraps around 32 bits and is compared signed.
        {10, L"B99999999999", 0.0, notFound, 2},
        {10, L"B2147483648", 0.0, notFound, 10},
        {10, L"B4294967308", 0.0, notFound, 10},
        {10, L"B9999999999999999999999999", 0.0, notFound, 2},
        {10, L"B1-", 0.0, notFound, 10},   // no check that the characters are digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(repairedMachineType(c.e, c.suffix, c.accuracy, c.fileName), c.expected)
            << c.e << " " << std::wstring(c.suffix) << " " << c.fileName;
}

TEST(CmmPropertiesRepair, StepWritesTheRepairedTypeAndDropsTheParkedName)
{
    // The suffix names no model here, so the change from 11 to 10 comes from the parked file name.
    OldProperties properties = repairCase(11, L"xxxx", 0.0);
    properties.data->addWString(L"DefaultFileName_v1_6_2_31_1", L"RW_400_0_10_(G_H).xml", none);
    StepTree tree(properties.root);
    tree.run(&v1_6_2_197_1_CmmProperties);
    EXPECT_EQ(properties.data->getInt(L"Type"), 10);
    // The parked name has served its purpose once the repaired type is written, and the step
    // removes it.
    EXPECT_FALSE(properties.data->contains(L"DefaultFileName_v1_6_2_31_1"));
    EXPECT_EQ(properties.data->getWString(L"SerialNumberSuffix"), L"xxxx");   // only read in upper case

    // "d12" is read as "D12", which confirms type 13. Nothing is written in this case, and the
    // parked name stays in place.
    OldProperties unknown = repairCase(13, L"d12", 0.0);
    unknown.data->addWString(L"DefaultFileName_v1_6_2_31_1", L"NOT FOUND", none);
    StepTree unknownTree(unknown.root);
    unknownTree.run(&v1_6_2_197_1_CmmProperties);
    EXPECT_EQ(unknown.data->getInt(L"Type"), 13);
    EXPECT_TRUE(unknown.data->contains(L"DefaultFileName_v1_6_2_31_1"));
}

TEST(CmmPropertiesRepair, A220OfTheOtherAccuracyBecomesTheANamedModel)
{
    // An accuracy of 0.0002 is not the 0.0001 that would turn 1 into 18, so the repair leaves the
    // type at 1. The renumbering then decides by the letter, "a" counting like "A", and gives 17.
    OldProperties properties = repairCase(1, L"a042", 0.0002);
    StepTree tree(properties.root);
    tree.run(&v1_6_2_197_1_CmmProperties);
    EXPECT_EQ(properties.data->getInt(L"Type"), 1);
    tree.run(&v1_6_2_199_1_CmmProperties);
    EXPECT_EQ(properties.data->getInt(L"Type"), 17);
    // Has to run after the renumbering, because its names belong to the new numbers. It replaces
    // the number under "Type" by a text.
    tree.run(&v1_6_2_203_1_CmmProperties);
    EXPECT_EQ(properties.data->getWString(L"Type"), L"Rw220_A");
    EXPECT_EQ(properties.data->getId(properties.data->getSize() - 1), L"Type");
}

TEST(CmmPropertiesRenumbering, OldNumbersMoveDownAndThe220IsDecided)
{
    // Numbers other than 0 and 1 go down by one, so 5 becomes 4 and 19 becomes 18, while 0 stays.
    // 1 is split by the suffix: "a001" and "XXXX" give 17, "B001" and an empty suffix give 18. The
    // last case is the smallest 32-bit number; one less wraps around to the largest. It is written
    // as a subtraction because 2147483648 does not fit into an int.
    const struct
    {
        int32_t type;
        const wchar_t* suffix;
        int32_t expected;
    } cases[] = {
        {0, L"A001", 0}, {5, L"A001", 4}, {19, L"B001", 18}, {1, L"a001", 17},
        {1, L"XXXX", 17}, {1, L"B001", 18}, {1, L"", 18}, {-2147483647 - 1, L"A001", 2147483647},
    };
    for (const auto& c : cases) {
        OldProperties properties = repairCase(c.type, c.suffix, 0.0);
        StepTree tree(properties.root);
        tree.run(&v1_6_2_199_1_CmmProperties);
        EXPECT_EQ(properties.data->getInt(L"Type"), c.expected) << c.type << " " << c.suffix;
    }
}

TEST(CmmPropertiesTypeNames, RenumberedTypesBecomeNames)
{
    // Expects the renumbered values: 17 and 18 are the two results of the split of old number 1.
    // Numbers beyond 18 and negative ones have no name and become "NotSet" instead of failing.
    const struct
    {
        int32_t type;
        const wchar_t* name;
    } cases[] = {
        {0, L"NotSet"},     {1, L"Rw400_B_C"}, {9, L"Rw400_A_B"}, {12, L"Rw400_D_F"}, {17, L"Rw220_A"},
        {18, L"Rw220_B__"}, {19, L"NotSet"},   {25, L"NotSet"},   {-1, L"NotSet"},
    };
    for (const auto& c : cases) {
        OldProperties properties;
        properties.data->addInt(L"Type", c.type, none);
        properties.data->addDouble(L"Accuracy", 0.001, none);
        StepTree tree(properties.root);
        tree.run(&v1_6_2_203_1_CmmProperties);
        // "Type" was added first but is now last: the number is removed and the name is appended
        // as a new element.
        EXPECT_EQ(keysOf(*properties.data), (std::vector<std::wstring>{L"Accuracy", L"Type"})) << c.type;
        EXPECT_EQ(properties.data->getWString(L"Type"), c.name) << c.type;
    }
}

TEST(CmmPropertiesSerialNumber, KeepsTheLastFourCharacters)
{
    OldProperties properties;
    // The last four characters are "0815"; the "D" in front of them is dropped with the rest.
    properties.data->addWString(L"SerialNumber", L"RW-4402D0815", none);
    properties.data->addInt(L"Type", 13, none);
    StepTree tree(properties.root);
    tree.run(&v1_3_2_23_1_CmmProperties);
    // The suffix is a new element at the end, so "Type", which was added second, now comes first.
    EXPECT_EQ(keysOf(*properties.data), (std::vector<std::wstring>{L"Type", L"SerialNumberSuffix"}));
    EXPECT_EQ(properties.data->getWString(L"SerialNumberSuffix"), L"0815");

    // Three characters and none at all are both too few for a suffix of four.
    for (const wchar_t* shortNumber : {L"ABC", L""}) {
        OldProperties damaged;
        damaged.data->addWString(L"SerialNumber", shortNumber, none);
        StepTree damagedTree(damaged.root);
        const auto failure = kvo::test::catchException([&] { damagedTree.run(&v1_3_2_23_1_CmmProperties); });
        // The checks below dereference the caught exception, so the test has to stop here if the
        // step did not throw.
        ASSERT_TRUE(failure) << shortNumber;
        // Compares the address of the message object, so the wording of the message may change
        // without breaking the test.
        EXPECT_EQ(failure->getMessage(), &msg::SerialNumberTooShort);
        EXPECT_EQ(kvo::test::argument(*failure, 0).find(shortNumber) != std::wstring::npos, true);
        // The step fails before it removes anything, so the old serial number is still there
        // afterwards.
        EXPECT_TRUE(damaged.data->contains(L"SerialNumber"));
    }
}

TEST(CmmPropertiesFlags, DataMovesIntoTheRootAndFlagsBecomeRecords)
{
    OldProperties properties;
    properties.data->addWString(L"Type", L"Rw400_D_F", none);
    properties.data->addDouble(L"Accuracy", 0.002, none);
    // The four flags are chosen so that mix-ups show: touch and video differ within each record,
    // and each of them differs between capability and service.
    properties.data->addBool(L"TouchProbeCapable", true, none);
    properties.data->addBool(L"VideoCapable", false, none);
    properties.data->addBool(L"TouchProbeService", false, none);
    properties.data->addBool(L"VideoService", true, none);
    StepTree tree(properties.root);
    tree.run(&v1_7_1_7_3_CmmProperties);

    Array& root = *properties.root;
    // "Data" itself is gone. Its other elements keep their order, and the two new records follow
    // at the end.
    EXPECT_EQ(keysOf(root), (std::vector<std::wstring>{L"Type", L"Accuracy", L"Capability", L"Service"}));
    EXPECT_EQ(root.getWString(L"Type"), L"Rw400_D_F");
    EXPECT_EQ(root.getDouble(L"Accuracy"), 0.002);
    const SmartItem<Array> capability = root.getArray(L"Capability");
    const SmartItem<Array> service = root.getArray(L"Service");
    // Each record gets a storable uid of its own. In the test with whole files they come back as
    // CapabilityCtm and ServiceCtm.
    EXPECT_EQ(capability->getStorableUid(), 0x80079u);
    EXPECT_EQ(service->getStorableUid(), 0x8007Au);
    // Video comes first in the record, although the touch flag was stored first in "Data".
    EXPECT_EQ(keysOf(*capability), (std::vector<std::wstring>{L"Video", L"Touch"}));
    EXPECT_FALSE(capability->getBool(L"Video"));
    EXPECT_TRUE(capability->getBool(L"Touch"));
    EXPECT_TRUE(service->getBool(L"Video"));
    EXPECT_FALSE(service->getBool(L"Touch"));
}

TEST(CmmPropertiesFlags, RecordsInsideDataMoveWithTheirPlace)
{
    OldProperties properties;
    properties.data->addWString(L"Type", L"NotSet", none);
    const SmartItem<Array> serial = record(0);
    serial->addWString(L"Serial Suffix", L"XXXX", none);
    properties.data->addArray(L"SerialNumber", serial, none);
    for (const wchar_t* flag : {L"TouchProbeCapable", L"VideoCapable", L"TouchProbeService", L"VideoService"})
        properties.data->addBool(flag, false, none);
    // Added after the flags to show that elements on both sides of them move along; the new
    // records still come last.
    properties.data->addBool(L"IgnoreControl", false, none);
    StepTree tree(properties.root);
    tree.run(&v1_7_1_7_3_CmmProperties);
    EXPECT_EQ(keysOf(*properties.root),
              (std::vector<std::wstring>{L"Type", L"SerialNumber", L"IgnoreControl", L"Capability", L"Service"}));
    // The same object, not an equal copy: the nested record is moved into the root.
    EXPECT_EQ(properties.root->getArray(L"SerialNumber").get(), serial.get());
}

TEST(CmmPropertiesSteps, EarlyStepsOnData)
{
    OldProperties properties;
    Array& data = *properties.data;
    data.addInt(L"Type", 12, none);
    // The two version numbers and the default file name are there to be removed or renamed: the
    // list of keys further down no longer has them.
    data.addInt(L"ArrayVersion", 3, none);
    data.addWString(L"DefaultFileName", L"old.xml", none);
    data.addInt(L"TableVersion", 2, none);
    StepTree tree(properties.root);
    tree.run(&v1_2_0_11_6_CmmProperties);
    tree.run(&v1_2_0_17_1_CmmProperties);
    tree.run(&v1_3_0_135_1_CmmProperties);
    EXPECT_EQ(data.getWString(L"DefaultFileName"), L"old.xml");   // only type 11
    // For type 12 this step replaces the file name, whatever was stored before. The new name is
    // the one that gets parked below.
    tree.run(&v1_3_2_13_1_CmmProperties);
    EXPECT_EQ(data.getWString(L"DefaultFileName"), L"RW_A7_0_10_(B__).xml");
    tree.run(&v1_3_5_5_1_CmmProperties);
    tree.run(&v1_6_2_31_1_CmmProperties);
    // The four flags are new, as the input had none. The file name now stands under a key with a
    // version in it, where the later repair step looks for it.
    EXPECT_EQ(keysOf(data), (std::vector<std::wstring>{L"Type", L"TouchProbeCapable", L"VideoCapable",
                                                       L"TouchProbeService", L"VideoService",
                                                       L"v1_2_0_17_1_Transition", L"DefaultFileName_v1_6_2_31_1"}));
    // The values follow from the machine type: 12 has a touch probe but no video.
    EXPECT_FALSE(data.getBool(L"VideoCapable"));
    EXPECT_TRUE(data.getBool(L"TouchProbeCapable"));
    EXPECT_EQ(data.getWString(L"DefaultFileName_v1_6_2_31_1"), L"RW_A7_0_10_(B__).xml");

    OldProperties missing;
    missing.data->addInt(L"Type", 11, none);
    StepTree missingTree(missing.root);
    // Type 11 is the one this step works on, and it needs the file name element. Type 12 above
    // went through the same step unchanged.
    EXPECT_THROW(missingTree.run(&v1_3_0_135_1_CmmProperties), kvo::Exception);
}

namespace {

using CmmFile = kvo::test::RegisteredLibraries;

// "cmm.xml" as a program of data version 0.81 wrote it.
SmartItem<Array> oldCmmFile(int32_t type, const wchar_t* serialNumber, double accuracy, const wchar_t* fileName)
{
    // The root has its present type but the old layout inside, with everything under a plain array
    // named "Data", as the early steps expect it.
    SmartItem<Array> root(new CmmPropertiesCtm());
    SmartItem<Array> data(new Array());
    root->addArray(L"Data", data, none);
    SmartItem<kvo::math::Position3DCtm> zero(new kvo::math::Position3DCtm());
    data->addArray(L"ZeroPosition", SmartItem<Array>(zero.get()), none);
    data->addInt(L"ArrayVersion", 1, none);
    data->addInt(L"Type", type, none);
    data->addWString(L"DefaultFileName", fileName, none);
    data->addInt(L"TableVersion", 4, none);
    data->addWString(L"SerialNumber", serialNumber, none);
    data->addDouble(L"Accuracy", accuracy, none);
    // These two are separate from the capable flags that the steps add later. They stay as they
    // are, so a machine can end up capable of video although this one is false.
    data->addBool(L"TouchProbeAvailable", true, none);
    data->addBool(L"VideoAvailable", false, none);
    return root;
}

} // namespace

TEST_F(CmmFile, OldCmmFilesAreUpgradedWhileTheyAreRead)
{
    // Serial numbers, file names and accuracies are chosen so that each case takes another way to
    // its type. The first also shows a suffix in lower case, the second a serial number that is
    // nothing but the suffix.
    const struct
    {
        int32_t type;
        const wchar_t* serialNumber;
        double accuracy;
        const wchar_t* fileName;
        const wchar_t* machineType;
        bool videoCapable;
        const wchar_t* serialText;
    } cases[] = {
        // 13 was the D to F model; the file name of the A to F family gave 10, the letter D gives
        // 13 again, and the renumbering makes it the name of 12.
        {13, L"RW-400250200-d012", 0.0025, L"RW_400_0_10_(A_F).xml", L"Rw400_D_F", true, L"RW400250200-D012"},
        // An A7 without a known number was taken for the A model (the letter of its number is A).
        {12, L"XXXX", 0.001, L"any.xml", L"RwA7_A", false, L"RWA500700400-XXXX"},
        // A 220 of the reference accuracy: old number 18, renumbered 17.
        {1, L"RW-220-A042", 0.0001, L"RW_220_0_10.xml", L"Rw220_A", true, L"RW220150100-A042"},
    };
    for (const auto& c : cases) {
        // Writes the tree marked as data version 0.81, so that reading it back starts the upgrade
        // from there.
        const std::string bytes =
            kvo::test::storedAsVersion(oldCmmFile(c.type, c.serialNumber, c.accuracy, c.fileName), VersionNumber(0, 81, 0, 0));
        // The bytes have to be well-formed XML before they are read, so that a failure further
        // down points to the steps and not to the writing.
        ASSERT_EQ(xmltest::xmllintComplaint(bytes), "");

        // There is no call of a step here: the reading runs them, and the result already has the
        // new layout.
        const SmartItem<Array> read = kvo::test::readStored(bytes);
        // Gives null if the root did not come back with its own type, hence the ASSERT before it
        // is used.
        auto* properties = dynamic_cast<CmmPropertiesCtm*>(read.get());
        ASSERT_NE(properties, nullptr) << c.type;
        // Every step ran once, in version order: what each added or removed is in its place.
        EXPECT_EQ(keysOf(*properties),
                  (std::vector<std::wstring>{L"Accuracy", L"TouchProbeAvailable", L"VideoAvailable",
                                             L"v1_2_0_17_1_Transition", L"SerialNumberSuffix", L"Type",
                                             L"Capability", L"Service"}));
        EXPECT_EQ(properties->getWString(L"Type"), c.machineType) << c.type;
        const SmartItem<Array> capability = properties->getArray(L"Capability");
        ASSERT_NE(dynamic_cast<CapabilityCtm*>(capability.get()), nullptr);
        EXPECT_TRUE(capability->getBool(L"Touch"));
        EXPECT_EQ(capability->getBool(L"Video"), c.videoCapable) << c.type;
        const SmartItem<Array> service = properties->getArray(L"Service");
        ASSERT_NE(dynamic_cast<ServiceCtm*>(service.get()), nullptr);
        // Being capable of touch does not switch the service on; the two records are filled
        // separately.
        EXPECT_FALSE(service->getBool(L"Touch"));

        const SmartItem<CmmProperties> live(new CmmProperties());
        // Copies the stored form into the live object, which can put the serial number together
        // again.
        properties->copyTo(*live);
        // Only the last four characters of the stored number survived, so the part in front has to
        // come from elsewhere: "XXXX" alone still gives "RWA500700400-XXXX". The suffix appears in
        // upper case, "d012" as "D012".
        EXPECT_EQ(live->getSerialNumber().toWString(), c.serialText) << c.type;
    }
}
