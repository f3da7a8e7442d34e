/*
 * Checks the device and CMM libraries at three levels: their object factories and transition
 * tables, the global registry filled from them, and single upgrade steps. The factory and table
 * tests call the library functions directly. The Registered tests depend on the fixture's SetUp,
 * which fills the process-wide registry and factories once and closes the registry, so they share
 * that state and only look things up or try to register again. The step tests build a small tree
 * of records, wrap it in a StepTree and run one step on its root.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/versioning/versiontransition.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/dev/registration/devicesteps.h"
#include "kvo/dev/registration/devicetransitions.h"
#include "kvo/dev/registration/library.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/identifiable.h"
#include "kvo/mch/cmm/registration/cmmtransitions.h"
#include "kvo/mch/cmm/registration/library.h"
#include "tests/dev/devtestsupport.h"
#include "tests/dev/registration/registeredlibraries.h"
#include "tests/dev/registration/steptree.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

using kvo::VersionNumber;
using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::base::VersionTransition;
using kvo::base::VersionTransitionRegistry;
using kvo::test::record;
using kvo::test::StepTree;

namespace {

using Registered = kvo::test::RegisteredLibraries;

const std::set<uint32_t> deviceClasses = {0x120005, 0x120006, 0x120008, 0x120009};
const std::set<uint32_t> cmmClasses = {
    0x80007, 0x80009, 0x8000A, 0x8000C, 0x8000E, 0x8000F, 0x80010, 0x80012, 0x8001C, 0x80022, 0x80023, 0x80024, 0x80025,
    0x80026, 0x80027, 0x80028, 0x8003A, 0x8003B, 0x8003E, 0x80051, 0x80052, 0x80054, 0x80055, 0x80079, 0x8007A,
};
// A subset of cmmClasses: the factory test expects a Storable for these and a Customizable for the
// other classes.
const std::set<uint32_t> cmmCollections = {0x8000E, 0x8000F, 0x80010, 0x80012, 0x80052, 0x80055};

// The kinds, versions and subs of a class's records in table order.
std::vector<std::pair<int, std::pair<VersionNumber, int>>> recordsOf(const std::vector<VersionTransition>& table,
                                                                      int classUid)
{
    std::vector<std::pair<int, std::pair<VersionNumber, int>>> records;
    for (const VersionTransition& entry : table)
        if (entry.getClassUid() == classUid)
            records.push_back({entry.getKind(), {entry.getVrm(), entry.getSub()}});
    return records;
}

} // namespace

TEST(DeviceAndCmmFactories, CreateExactlyTheListedClasses)
{
    // Both ranges reach past the listed classes at either end, so the loop finds a listed class
    // that is not made as well as an unlisted one that is.
    const struct
    {
        kvo::Identifiable* (*create)(uint32_t);
        uint32_t first, last;
        const std::set<uint32_t>* classes;
    } factories[] = {
        {&kvo::dev::createObject, 0x120000, 0x120020, &deviceClasses},
        {&kvo::mch::cmm::createObject, 0x80000, 0x80090, &cmmClasses},
    };
    // A uid entered twice would disappear in the set without notice; the sizes catch that.
    ASSERT_EQ(deviceClasses.size(), 4u);
    ASSERT_EQ(cmmClasses.size(), 25u);
    for (const auto& factory : factories) {
        for (uint32_t uid = factory.first; uid <= factory.last; ++uid) {
            std::unique_ptr<kvo::Identifiable> object(factory.create(uid));
            ASSERT_EQ(object != nullptr, factory.classes->count(uid) == 1) << std::hex << uid;
            if (!object)
                continue;
            EXPECT_EQ(object->getUid(), uid) << std::hex << uid;
            EXPECT_TRUE(object->isSubclassOf(uid)) << std::hex << uid;
            // The reader casts records to Customizable and collections to Storable.
            if (cmmCollections.count(uid))
                EXPECT_NE(dynamic_cast<kvo::base::Storable*>(object.get()), nullptr) << std::hex << uid;
            else
                EXPECT_NE(dynamic_cast<kvo::base::Customizable*>(object.get()), nullptr) << std::hex << uid;
        }
    }
    // The notification, the abstract distribution and a class that left the CMM library.
    EXPECT_EQ(std::unique_ptr<kvo::Identifiable>(kvo::dev::createObject(0x120007)), nullptr);
    EXPECT_EQ(std::unique_ptr<kvo::Identifiable>(kvo::mch::cmm::createObject(0x80029)), nullptr);
    EXPECT_EQ(std::unique_ptr<kvo::Identifiable>(kvo::mch::cmm::createObject(0x8004A)), nullptr);
    // The device factory does make this class. The loop never asks the CMM factory for it, as that
    // range ends at 0x80090.
    EXPECT_EQ(std::unique_ptr<kvo::Identifiable>(kvo::mch::cmm::createObject(0x120006)), nullptr);
}

TEST(DeviceAndCmmTransitions, KeepTheOrderOfEachClass)
{
    const std::vector<VersionTransition>& cmm = kvo::mch::cmm::getTransitionTable();
    const std::vector<VersionTransition>& device = kvo::dev::getTransitionTable();
    EXPECT_EQ(cmm.size(), 121u);
    EXPECT_EQ(device.size(), 18u);
    const auto properties = recordsOf(cmm, 0x80022);
    ASSERT_GE(properties.size(), 2u);
    // The birth has to stand before the first transition of its class. The kind is cast to int
    // because recordsOf stores it as one, and make_pair would otherwise deduce another type.
    EXPECT_EQ(properties[0], std::make_pair(int(VersionTransition::Birth), std::make_pair(VersionNumber(0, 81, 0, 0), 135)));
    EXPECT_EQ(properties[1],
              std::make_pair(int(VersionTransition::Transition), std::make_pair(VersionNumber(1, 0, 0, 7), 1)));
    std::vector<std::pair<int, int>> at1717;
    for (const VersionTransition& entry : cmm)
        if (entry.getVrm() == VersionNumber(1, 7, 1, 7))
            at1717.push_back({entry.getClassUid(), entry.getSub()});
    const std::vector<std::pair<int, int>> expected = {{0x80079, 1}, {0x8007A, 2}, {0x80022, 3}};
    EXPECT_EQ(at1717, expected);
}

TEST_F(Registered, FactoriesReachTheGlobalFactory)
{
    for (uint32_t uid : {0x120006u, 0x120009u, 0x80022u, 0x80052u, 0x8007Au}) {
        std::unique_ptr<kvo::Identifiable> object(kvo::GlobalObjectFactory::make(uid, false));
        ASSERT_NE(object, nullptr) << std::hex << uid;
        EXPECT_EQ(object->getUid(), uid);
    }
    // The second argument decides what happens to a uid that no factory makes: false gives null,
    // true throws.
    EXPECT_EQ(kvo::GlobalObjectFactory::make(0x80029, false), nullptr);
    EXPECT_THROW(kvo::GlobalObjectFactory::make(0x8004A, true), kvo::Exception);
}

TEST_F(Registered, ClosedRegistryConvertsEachClassInVersionOrder)
{
    // The records of one class, registered once and in table order.
    const auto* properties = VersionTransitionRegistry::getConversionTransitions(0x80022);
    ASSERT_NE(properties, nullptr);
    std::vector<VersionNumber> versions;
    for (const auto& [vrm, entry] : *properties)
        versions.push_back(vrm);
    ASSERT_FALSE(versions.empty());
    EXPECT_EQ(versions.front(), VersionNumber(1, 0, 0, 7));
    EXPECT_EQ(versions.back(), VersionNumber(1, 7, 1, 7));
    EXPECT_EQ(properties->at(VersionNumber(1, 7, 1, 7))->getSub(), 3);

    VersionNumber referenceVrm;
    VersionNumber vrm;
    VersionTransitionRegistry::getMaximumVrm(0x80022, false, referenceVrm, vrm);
    EXPECT_EQ(vrm, VersionNumber(1, 7, 1, 7));
    VersionTransitionRegistry::getMaximumVrm(0x120009, false, referenceVrm, vrm);
    EXPECT_EQ(vrm, VersionNumber(1, 6, 0, 251));
    EXPECT_TRUE(VersionTransitionRegistry::isKnownVersion(VersionNumber(1, 7, 1, 7)));
}

TEST_F(Registered, LaterInitialisationsRegisterNothing)
{
    // SetUp has already run both initialisers twice and closed the registry, so the calls below
    // come after registration has ended and must leave this count as it is.
    const std::size_t before = VersionTransitionRegistry::getConversionTransitions(0x80022)->size();
    // A second registration of the tables would be refused as a second birth of every class.
    EXPECT_NO_THROW(kvo::dev::initializeLibrary());
    EXPECT_NO_THROW(kvo::mch::cmm::initializeLibrary());
    EXPECT_EQ(VersionTransitionRegistry::getConversionTransitions(0x80022)->size(), before);
    EXPECT_EQ(VersionTransitionRegistry::getConversionTransitions(0x120009)->size(), 2u);
}

TEST(DeviceUpgradeSteps, NumberedDevicesGetTheirNamesAndClass)
{
    // Numbers and names pair up by position: 0 becomes Video, 2 becomes Fork. Both 7 and 1 become
    // Touch, so they stand in separate cases and no record gets the same key twice.
    const struct
    {
        void (*step)(kvo::base::TransitionData&);
        std::vector<std::wstring> numbers, names;
        uint32_t classUid;
    } cases[] = {
        {&kvo::dev::v1_6_0_245_1_MachineTypeId, {L"0", L"2", L"7"}, {L"Video", L"Fork", L"Touch"}, 0x120009},
        {&kvo::dev::v1_6_0_245_1_MachineTypeId, {L"3", L"1"}, {L"None", L"Touch"}, 0x120009},
        {&kvo::dev::v1_6_0_247_1_MeasurementDeviceType, {L"12", L"13", L"5"}, {L"XYZ4", L"XX", L"XZ1"},
         0x1D002F},
    };
    for (const auto& c : cases) {
        SmartItem<Array> root = record(0x120008);
        for (const std::wstring& number : c.numbers)
            root->addArray(number, record(), kvo::Iid::none());
        // The entries must be in place before this line. The StepTree constructor walks the Arrays
        // once and makes a dependency item for each, so an entry added later would have none.
        StepTree tree(root);
        tree.run(c.step);
        EXPECT_EQ(kvo::test::keysOf(*root), c.names);
        for (unsigned i = 0; i < root->getSize(); ++i)
            EXPECT_EQ(root->getArray(i)->getStorableUid(), c.classUid) << c.names[i];
    }
}

TEST(DeviceUpgradeSteps, IdentifierThatIsNoNumberStopsTheStep)
{
    // Touch is what the step itself writes for 7 or 1, so data that is already converted is
    // refused and not passed through.
    SmartItem<Array> root = record(0x120008);
    root->addArray(L"Touch", record(), kvo::Iid::none());
    StepTree tree(root);
    EXPECT_THROW(tree.run(&kvo::dev::v1_6_0_245_1_MachineTypeId), kvo::Exception);
}

TEST(DeviceUpgradeSteps, DirectionsMoveIntoOneBrandRecord)
{
    // With no directions to move, the step must not leave an empty brand record behind.
    SmartItem<Array> empty = record(0x120009);
    StepTree emptyTree(empty);
    emptyTree.run(&kvo::dev::v1_6_0_251_3_StepGaugeBrand);
    EXPECT_EQ(empty->getSize(), 0u);

    SmartItem<Array> root = record(0x120009);
    SmartItem<Array> xx = record(0x1D002F);
    SmartItem<Array> yy = record(0x1D002F);
    root->addArray(L"XX", xx, kvo::Iid::none());
    root->addArray(L"YY", yy, kvo::Iid::none());
    StepTree tree(root);
    tree.run(&kvo::dev::v1_6_0_251_3_StepGaugeBrand);
    ASSERT_EQ(kvo::test::keysOf(*root), std::vector<std::wstring>{L"Koba"});
    const SmartItem<Array> brand = root->getArray(L"Koba");
    EXPECT_EQ(brand->getStorableUid(), 0x1D002Au);
    EXPECT_EQ(kvo::test::keysOf(*brand), (std::vector<std::wstring>{L"XX", L"YY"}));
    // Compares addresses: the step moves the Array itself, so the dependency item that StepTree
    // made for it still refers to the one in the tree. An equal copy would fail here.
    EXPECT_EQ(brand->getArray(L"XX").get(), xx.get());
}
