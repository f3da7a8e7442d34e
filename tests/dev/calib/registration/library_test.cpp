/*
 * Checks that the calibration library's object factory, transition table and registration agree
 * with one another. A hand-written map of uids and class names is the reference: of the uids
 * tried, the factory must make just those classes, and the classes in the transition table must be
 * the same set. The table test then covers the order and shape of the records, and the
 * fixture-based tests ask the shared registry and the global factory what registration has put
 * there. A new class therefore needs a map entry, a birth record and new fixed counts.
 */
#include "kvo/base/settings/customizable.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/versioning/versiontransition.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/dev/calib/registration/calibrationtransitions.h"
#include "kvo/dev/calib/registration/library.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/identifiable.h"
#include "tests/dev/calib/registration/registeredcalibration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using kvo::VersionNumber;
using kvo::base::VersionTransition;
using kvo::base::VersionTransitionRegistry;

namespace {

using Registered = kvo::test::RegisteredCalibration;

// Gaps in the numbers matter as much as the entries: 0x1D0001, 0x1D000C and 0x1D000D, for example,
// are not listed, so the factory test expects null for them.
const std::map<uint32_t, std::wstring> creatableClasses = {
    {0x1D0002, L"CompatibleCalibration"},
    {0x1D0003, L"DummyCalibration"},
    {0x1D0004, L"CompatibleCalibrationCtm"},
    {0x1D0005, L"StepGaugeMeasurementType"},
    {0x1D0006, L"Fork"},
    {0x1D0007, L"Forks"},
    {0x1D0008, L"ForkCollection"},
    {0x1D0009, L"ProbeSet"},
    {0x1D000A, L"ProbeSetCollection"},
    {0x1D000B, L"CalibrationTable2"},
    {0x1D000E, L"RotationTable2"},
    {0x1D000F, L"TranslationTable2"},
    {0x1D0010, L"MixedTranslationTable2"},
    {0x1D0011, L"CalibrationAxis2"},
    {0x1D0012, L"SquarenessCorrection2"},
    {0x1D0016, L"StepGaugeMeasurement"},
    {0x1D0017, L"StepGaugeVerification"},
    {0x1D0018, L"StepGaugeMeasurementData"},
    {0x1D0019, L"StepGaugeVerificationData"},
    {0x1D001A, L"GraniteBarMeasurement"},
    {0x1D001B, L"GraniteBarMeasurementData"},
    {0x1D001C, L"MountingPositionMeasurement"},
    {0x1D001E, L"BarLine"},
    {0x1D001F, L"CalibrationBar"},
    {0x1D0020, L"CalibrationBarCollection"},
    {0x1D0022, L"BarConfiguration"},
    {0x1D0023, L"BarConfigurationCollection"},
    {0x1D0024, L"CalibrationBars"},
    {0x1D002A, L"StepGaugeBrandCtm"},
    {0x1D002B, L"StepGaugeCollection"},
    {0x1D002C, L"StepGauge"},
    {0x1D002E, L"StepGaugeData"},
    {0x1D002F, L"StepGaugeMeasurementDirectionCtm"},
    {0x1D0030, L"StepGaugeAlignment"},
    {0x1D0031, L"StepGaugeAlignmentCtm"},
    {0x1D0032, L"StepGaugeInfoCtm"},
    {0x1D0033, L"CalibratingEnvironmentInfoCtm"},
    {0x1D0034, L"CalibrationInfo"},
};

// The calibrations are made by uid but never stored as settings records.
const std::set<uint32_t> calibrations = {0x1D0002, 0x1D0003};

// Version order of the table: a build of 0 comes after every other build of its line.
std::tuple<int, int, int, int, int> orderOf(const VersionTransition& record)
{
    const VersionNumber& vrm = record.getVrm();
    const int build = vrm.getBuild() == 0 ? 256 : vrm.getBuild();
    return {vrm.getVersion(), vrm.getRelease(), vrm.getModification(), build, record.getSub()};
}

} // namespace

TEST(CalibrationFactory, CreatesExactlyTheListedClasses)
{
    ASSERT_EQ(creatableClasses.size(), 38u);
    std::vector<uint32_t> uids;
    for (uint32_t uid = 0x1D0000; uid <= 0x1D0040; ++uid)
        uids.push_back(uid);
    // Beyond the dense range, these try numbers further up the block and in the neighbouring ones.
    // 0x1C0002 and 0x1E0002 end like a listed class, so a factory that looked at the low half only
    // would fail here.
    for (uint32_t uid : {0x1D0100u, 0x1DFFFFu, 0x1C0002u, 0x1E0002u})
        uids.push_back(uid);
    for (uint32_t uid : uids) {
        std::unique_ptr<kvo::Identifiable> object(kvo::dev::calib::createObject(uid));
        const auto listed = creatableClasses.find(uid);
        ASSERT_EQ(object != nullptr, listed != creatableClasses.end()) << std::hex << uid;
        if (!object)
            continue;
        EXPECT_EQ(object->getUid(), uid) << std::hex << uid;
        EXPECT_TRUE(object->isSubclassOf(uid)) << std::hex << uid;
        EXPECT_EQ(object->getClassName(), listed->second) << std::hex << uid;
        // The reader casts what the factory makes back to a settings record or a storable.
        if (!calibrations.count(uid)) {
            EXPECT_TRUE(dynamic_cast<kvo::base::Customizable*>(object.get()) != nullptr
                        || dynamic_cast<kvo::base::Storable*>(object.get()) != nullptr)
                << std::hex << uid;
        }
    }
}

TEST(CalibrationTransitions, KeepTheOrderTheRegistryReliesOn)
{
    const std::vector<VersionTransition>& table = kvo::dev::calib::getTransitionTable();
    ASSERT_EQ(table.size(), 129u);
    EXPECT_EQ(&table, &kvo::dev::calib::getTransitionTable());
    std::map<int, const VersionTransition*> lastOfClass;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const VersionTransition& record = table[i];
        SCOPED_TRACE(testing::Message() << "record " << i + 1);
        if (i > 0) {
            // Strictly less, so no two records share version and sub number. The search for
            // originals below relies on this: it matches on those two alone, without the class,
            // and must find one record at most.
            EXPECT_LT(orderOf(table[i - 1]), orderOf(record));
        }
        EXPECT_EQ(creatableClasses.count(static_cast<uint32_t>(record.getClassUid())), 1u) << std::hex
                                                                                              << record.getClassUid();
        const bool first = lastOfClass.count(record.getClassUid()) == 0;
        // Checked both ways: the first record of a class is its birth, and no later record of that
        // class is one.
        EXPECT_EQ(first, record.getKind() == VersionTransition::Birth);
        lastOfClass[record.getClassUid()] = &record;

        const int kind = record.getKind();
        const bool stepped = kind == VersionTransition::Transition || kind == VersionTransition::Limited;
        // Just the two stepped kinds carry a callback. A reference has none of its own and names
        // its original by version and sub number.
        EXPECT_EQ(record.getCallback() != nullptr, stepped);
        if (!record.isReference()) {
            EXPECT_EQ(record.getOriginalVrm(), VersionNumber());
            EXPECT_EQ(record.getOriginalSub(), 0);
            continue;
        }
        // A reference repeats an earlier record of its class and of the matching kind.
        const auto original = std::find_if(table.begin(), table.begin() + static_cast<long>(i), [&](const auto& o) {
            return o.getVrm() == record.getOriginalVrm() && o.getSub() == record.getOriginalSub();
        });
        // The search ends before record i, so landing on that end means that no earlier record
        // matches; a reference to itself or to a later record fails too.
        ASSERT_NE(original, table.begin() + static_cast<long>(i));
        EXPECT_EQ(original->getClassUid(), record.getClassUid());
        const std::map<int, int> originalKinds = {{VersionTransition::TransitionRef, VersionTransition::Transition},
                                                  {VersionTransition::LimitedRef, VersionTransition::Limited},
                                                  {VersionTransition::ReadRef, VersionTransition::Read}};
        // Must stop the test when the kind is not in the map, as at() below would throw.
        ASSERT_EQ(originalKinds.count(kind), 1u);
        EXPECT_EQ(original->getKind(), originalKinds.at(kind));
    }
    // Every stored class has its birth; the calibrations themselves too.
    EXPECT_EQ(lastOfClass.size(), creatableClasses.size());
}

TEST_F(Registered, TablesRegisterOnceAndCloseWithTheNewestRecords)
{
    const struct
    {
        uint32_t uid;
        VersionNumber newest;
        int sub;
    } cases[] = {
        {0x1D0032, {1, 7, 0, 155}, 1},   // StepGaugeInfoCtm
        {0x1D0034, {1, 7, 0, 151}, 1},   // CalibrationInfo
        {0x1D0002, {0, 81, 0, 0}, 34},   // CompatibleCalibration
    };
    const std::vector<VersionTransition>& table = kvo::dev::calib::getTransitionTable();
    for (const auto& c : cases) {
        VersionNumber referenceVrm;
        VersionNumber vrm;
        VersionTransitionRegistry::getMaximumVrm(static_cast<int>(c.uid), false, referenceVrm, vrm);
        // The registry returns two versions, and the greater one is taken as the newest.
        EXPECT_EQ(vrm < referenceVrm ? referenceVrm : vrm, c.newest) << std::hex << c.uid;
        const VersionTransition* last = nullptr;
        for (const VersionTransition& record : table)
            if (record.getClassUid() == static_cast<int>(c.uid))
                last = &record;
        ASSERT_NE(last, nullptr);
        // The table ascends, so the last record of a class is its newest and must agree with the
        // registry's answer. The sub number is checked here because the registry query does not
        // return it.
        EXPECT_EQ(last->getVrm(), c.newest);
        EXPECT_EQ(last->getSub(), c.sub);
    }

    // Later calls register nothing more: a second birth of any class would be refused.
    const std::size_t before = VersionTransitionRegistry::getConversionTransitions(0x1D001B)->size();
    EXPECT_NO_THROW(kvo::dev::calib::initializeLibrary());
    EXPECT_EQ(VersionTransitionRegistry::getConversionTransitions(0x1D001B)->size(), before);
}

TEST_F(Registered, GlobalFactoryMakesCalibrationClasses)
{
    std::unique_ptr<kvo::Identifiable> environment(kvo::GlobalObjectFactory::make(0x1D0033, true));
    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(environment->getClassName(), L"CalibratingEnvironmentInfoCtm");
    EXPECT_EQ(environment->getUid(), 0x1D0033u);
    // The flag decides what an unknown uid does: with false the factory returns null, with true it
    // throws.
    EXPECT_EQ(kvo::GlobalObjectFactory::make(0x1D000D, false), nullptr);
    EXPECT_THROW(kvo::GlobalObjectFactory::make(0x1D0035, true), kvo::Exception);
}
