/*
 * Runs whole conversions of array trees: a test registers a table of version records, builds a
 * list of items, sets the stored versions and reads the list through a ConversionHandler. The
 * callbacks in the table note their calls in a shared vector or change the tree, and the tests
 * compare the notes, the resulting tree, the read's own log and the process-wide log. Registration
 * has to be closed before the read, and the shared vector has to be empty when a run starts. Later
 * tests cover blocked ranges, developer notes and the reports about converted files.
 */
#include "kvo/base/versioning/versiontransitioncontroller.h"
#include "kvo/base/array/array.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/base/logs/defaultloghandler.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/logs/storablelogdata.h"
#include "kvo/log.h"
#include "kvo/logitem.h"
#include "kvo/os/windowspath.h"
#include "kvo/versionlines.h"
#include "kvo/base/messages.h"
#include "kvo/base/versioning/transitiondata.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/debugoptions.h"
#include "tests/base/readtreetestsupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using kvo::Iid;
using kvo::VersionNumber;
using kvo::base::Array;
using kvo::base::ArrayDependencyItemType;
using kvo::base::ConversionEvent;
using kvo::base::ConversionHandler;
using kvo::base::SmartItem;
using kvo::base::TransitionData;
using kvo::base::VersionTransition;
using kvo::base::VersionTransitionRegistry;
using kvo::base::WStringPath;
using kvo::test::catchException;

namespace {

using T = VersionTransition;
constexpr int classA = 0x960010;
constexpr int classB = 0x960011;

// One executed step: the version of its record, the item it ran on and that item's class. The
// comparison covers all three, so a step run on the wrong item fails a test even if its version is
// right.
struct StepRun
{
    VersionNumber version;
    unsigned item;
    uint32_t uid;
    bool operator==(const StepRun& other) const
    {
        return version == other.version && item == other.item && uid == other.uid;
    }
};
// The step callbacks are plain functions that receive only the TransitionData, so they report
// through this global. Its order is the order in which the steps ran.
std::vector<StepRun> runs;

void record(TransitionData& data)
{
    runs.push_back({data.getVersion(), data.getItemId(), data.getClassUid()});
}

// Records the run and leaves a note in the read's log.
void recordInLog(TransitionData& data)
{
    record(data);
    // A failed ASSERT returns from this callback only. The read goes on, and the test is marked as
    // failed.
    ASSERT_NE(data.getLogSequence(), nullptr);
    data.getLogSequence()->addItem(kvo::LogItem(kvo::LogText(kvo::base::msg::DevTransition, {}),
                                                KVO_HERE(kvo::base::FNC_perform, kvo::base::CLS_VersionTransitionController),
                                                kvo::LogType::Development, nullptr, kvo::LogImportance::Normal,
                                                std::wstring()),
                                   Iid::null());
}

// Returns normally. The flag is the only sign to the controller that the data cannot be converted,
// and the step leaves no entry in runs.
void impossible(TransitionData& data)
{
    data.setConversionImpossible(true);
}

void shareSettings(TransitionData& data)
{
    record(data);
    // The first path names the existing item and the second a new name for it. Afterwards both
    // have to lead to the same object.
    data.shareCustomizable(WStringPath(L"settings", L"."), WStringPath(L"again", L"."));
}

void removeSettings(TransitionData& data)
{
    record(data);
    data.removeCustomizable(WStringPath(L"settings", L"."));
}

void makeSettings(TransitionData& data)
{
    record(data);
    SmartItem<Array> settings(new Array());
    // The uid gives the new array its class. Through it the controller finds the later steps the
    // array still has to take.
    settings->setStorableUid(kvo::test::testCustomizableUid);
    data.setCustomizable(WStringPath(L"made", L"."), settings);
}

// The result is not used, because resolving the path is expected to throw: the root has no item
// called nowhere.
void readMissingPath(TransitionData& data)
{
    data.getArray(WStringPath(L"nowhere.deeper", L"."));
}

void retypeChild(TransitionData& data)
{
    record(data);
    // Gives the child the class of a customizable. The test then expects the read to put an object
    // of that class in place of the array.
    data.changeClassUid(kvo::test::testCustomizableUid, WStringPath(L"child", L"."));
}

// Deduces the length from the array type, so a table can grow without a count to update. It also
// closes registration, which has to happen before a read.
template <std::size_t N>
void registerAndClose(VersionTransition (&table)[N])
{
    VersionTransitionRegistry::registerTransitions(table, static_cast<unsigned>(N));
    VersionTransitionRegistry::closeRegistration(false);
}

// Holds the handler that the reads go through. The list and the log come from the base fixture,
// and a test may replace the list to start a second read.
class VersionTransitionControllerTest : public kvo::test::ReadTreeTest
{
protected:
    void SetUp() override
    {
        ReadTreeTest::SetUp();
        // The vector outlives a test, so without this the steps of the previous test would appear
        // in the next comparison.
        runs.clear();
        m_handler = new ConversionHandler(true, true);
        // In mode 0 a conversion leaves no report in the process-wide log. Tests that want the
        // report set another mode.
        m_handler->setMode(0);
    }

    // A root Array of class classA with the given placeholders.
    SmartItem<Array> addRoot(uint32_t uid, std::initializer_list<const wchar_t*> identifiers)
    {
        const SmartItem<Array> root = placeholders(identifiers);
        // The root gets address 1, the same address read() names as the root when it sets the
        // versions. The two have to stay equal.
        m_list->addItem(1, ArrayDependencyItemType::Array, root, uid, 0);
        m_list->setRoot(root);
        return root;
    }

    // Call it after addRoot. It stores one version as both std and scd, so tests that need them to
    // differ have to set them separately.
    SmartItem<Array> read(const VersionNumber& std)
    {
        setVersions(1, std, std);
        return m_list->getData(m_handler.get(), m_log.get(), nullptr);
    }

    SmartItem<ConversionHandler> m_handler;
};

TEST_F(VersionTransitionControllerTest, StepsAtOrBelowTheStoredVersionAreSkipped)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 5, 0, 1}, 0},
        {T::Transition, classA, {1, 6, 1, 81}, 2, &record},
        {T::Transition, classA, {1, 6, 1, 82}, 1, &record},
    };
    registerAndClose(table);
    addRoot(classA, {});
    read(VersionNumber(1, 6, 1, 81));
    EXPECT_EQ(runs, (std::vector<StepRun>{{{1, 6, 1, 82}, 1, classA}}));
}

// The list and the log belong to the caller, who may keep them on the stack: no step may
// take them over (and delete them when it is done).
TEST_F(VersionTransitionControllerTest, ListAndLogOnTheStackOutliveEveryStep)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 5, 0, 1}, 0},
        {T::Transition, classA, {1, 6, 1, 82}, 1, &recordInLog},
        {T::Transition, classA, {1, 6, 1, 83}, 1, &recordInLog},
    };
    registerAndClose(table);
    // Both objects live on the stack, so a delete by a step would hit memory that never came from
    // new. Two steps run, so that the second one would meet whatever the first had released.
    kvo::base::ArrayDependencyList list;
    kvo::base::LogHistory log(10);
    const SmartItem<Array> root = placeholders({});
    list.addItem(1, ArrayDependencyItemType::Array, root, classA, 0);
    list.setRoot(root);
    kvo::base::ArrayVersions versions;
    versions.rootAddress = 1;
    versions.std = VersionNumber(1, 6, 1, 81);
    versions.scd = versions.std;
    list.setVersions(versions);

    // The root is converted in place: the read returns the same array that was put in, not a copy.
    EXPECT_EQ(list.getData(m_handler.get(), &log, nullptr), root);
    EXPECT_EQ(runs, (std::vector<StepRun>{{{1, 6, 1, 82}, 1, classA}, {{1, 6, 1, 83}, 1, classA}}));
    EXPECT_EQ(log.getCount(), 2u);
}

TEST_F(VersionTransitionControllerTest, SubNumbersOrderStepsOfOneVersionAcrossClasses)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 5, 0, 1}, 0},
        {T::Birth, classB, {1, 5, 0, 1}, 1},
        {T::Transition, classB, {1, 5, 0, 33}, 3, &record},
        {T::Transition, classA, {1, 5, 0, 33}, 1, &record},
    };
    registerAndClose(table);
    // The root has class uid 0, which has no records here, so only the two children take steps.
    const SmartItem<Array> root = addRoot(0, {L"b", L"a"});
    m_list->addItem(2, ArrayDependencyItemType::Array, placeholders({}), classB, 1);
    m_list->addItem(3, ArrayDependencyItemType::Array, placeholders({}), classA, 1);
    // Links parent 1, slot 0, to item 2 and slot 1 to item 3, so b is the classB array and a the
    // classA array.
    m_list->addLink(1, 0, 2);
    m_list->addLink(1, 1, 3);
    read(VersionNumber(1, 5, 0, 2));
    EXPECT_EQ(runs, (std::vector<StepRun>{{{1, 5, 0, 33}, 3, classA}, {{1, 5, 0, 33}, 2, classB}}));
}

TEST_F(VersionTransitionControllerTest, RefusedConfirmationAbortsWithAnEmptyLog)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 5, 0, 1}, 0},
        {T::Transition, classA, {1, 6, 1, 82}, 1, &record},
    };
    registerAndClose(table);
    struct Refuser
    {
        // Leaves the event untouched. A request starts with a false reply, so a listener that does
        // not answer refuses the conversion.
        void onEvent(ConversionEvent&) { ++events; }
        int events = 0;
    } refuser;
    m_handler->addListener(&refuser, &Refuser::onEvent);
    addRoot(classA, {});
    // With the switch on, scheduled steps leave notes in the log. The empty log checked below
    // therefore shows that the abort removed them.
    kvo::debug::storageLogTransition = true;
    const auto failure = catchException([&] { read(VersionNumber(1, 6, 1, 81)); });
    // The switch is global, so it is turned off before the first assertion that could leave the
    // test early.
    kvo::debug::storageLogTransition = false;
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->getMessage(), &kvo::base::msg::ConversionAborted);
    // The step had already run when the refusal took effect, so a refusal does not mean that the
    // callbacks were never called.
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(m_log->getCount(), 0u);
    EXPECT_EQ(refuser.events, 2);   // the request, then the notice of the abort
}

TEST_F(VersionTransitionControllerTest, StepThatFindsTheDataImpossibleEndsTheRead)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 5, 0, 1}, 0},
        {T::Transition, classA, {1, 6, 1, 82}, 1, &impossible},
    };
    registerAndClose(table);
    addRoot(classA, {});
    const auto failure = catchException([&] { read(VersionNumber(1, 6, 1, 81)); });
    ASSERT_TRUE(failure);
    // The read wraps the failure: the outer message says that no data could be constructed, and
    // the reason set by the step is found in its cause.
    EXPECT_EQ(failure->getMessage(), &kvo::base::msg::UnableToConstructData);
    ASSERT_NE(failure->getCause(), nullptr);
    EXPECT_EQ(failure->getCause()->getMessage(), &kvo::base::msg::ImpossibleConversion);
}

TEST_F(VersionTransitionControllerTest, SharedPathLeadsToTheSameObjectAndRemovingItDropsTheItem)
{
    for (auto step : {&shareSettings, &removeSettings}) {
        // Both rounds register classA, so the records of the first round have to go before the
        // second table is added. The run notes and the list are renewed for the same reason.
        VersionTransitionRegistry::cleanUp();
        runs.clear();
        m_list = new kvo::base::ArrayDependencyList();
        VersionTransition table[] = {
            {T::Birth, classA, {1, 5, 0, 1}, 0},
            {T::Transition, classA, {1, 6, 1, 82}, 1, step},
        };
        registerAndClose(table);
        const SmartItem<Array> root = addRoot(classA, {L"settings"});
        m_list->addItem(2, ArrayDependencyItemType::Customizable, placeholders({L"x"}),
                        kvo::test::testCustomizableUid, 1);
        m_list->addLink(1, 0, 2);
        read(VersionNumber(1, 6, 1, 81));
        ASSERT_EQ(runs.size(), 1u);
        if (step == &shareSettings) {
            const SmartItem<Array> first = root->getArray(L"settings");
            EXPECT_NE(dynamic_cast<kvo::test::TestCustomizable*>(first.get()), nullptr);
            // Compares the pointers, not the contents: a shared item is one object under two
            // names, and a change through one shows through the other.
            EXPECT_EQ(root->getArray(L"again").get(), first.get());
        } else {
            // Removal has to reach both places, the slot in the parent array and the entry in the
            // dependency list.
            EXPECT_EQ(root->getSize(), 0u);
            EXPECT_FALSE(m_list->hasCustomizableEntry(2));
        }
    }
}

TEST_F(VersionTransitionControllerTest, NewCustomizableTakesOnlyTheLaterStepsOfItsClass)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 5, 0, 1}, 0},
        {T::Transition, classA, {1, 6, 1, 82}, 1, &makeSettings},
        {T::Birth, static_cast<int>(kvo::test::testCustomizableUid), {1, 5, 0, 1}, 1},
        {T::Transition, static_cast<int>(kvo::test::testCustomizableUid), {1, 6, 1, 82}, 1, &record},
        {T::Transition, static_cast<int>(kvo::test::testCustomizableUid), {1, 6, 1, 90}, 0, &record},
    };
    registerAndClose(table);
    const SmartItem<Array> root = addRoot(classA, {});
    read(VersionNumber(1, 6, 1, 81));
    EXPECT_EQ(runs, (std::vector<StepRun>{{{1, 6, 1, 82}, 1, classA},
                                      {{1, 6, 1, 90}, 0xFFFFFFFEu, kvo::test::testCustomizableUid}}));
    EXPECT_NE(dynamic_cast<kvo::test::TestCustomizable*>(root->getArray(L"made").get()), nullptr);
}

TEST(TransitionData, EmptyRecordHasNoArrayAndRefusesTreeOperations)
{
    // A record without data reports the conversion as impossible without anyone setting it. Asking
    // for its array gives null, while operations on a path throw because there is no tree to
    // search.
    TransitionData empty;
    EXPECT_TRUE(empty.isConversionImpossible());
    EXPECT_TRUE(empty.getArray().isNull());
    EXPECT_THROW(empty.getArray(WStringPath(L"a", L".")), kvo::FatalException);
    EXPECT_THROW(empty.removeArray(WStringPath(L"a", L".")), kvo::FatalException);
}

TEST_F(VersionTransitionControllerTest, StepNamingAMissingPathEndsTheReadWithPathNotFound)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 5, 0, 1}, 0},
        {T::Transition, classA, {1, 6, 1, 82}, 1, &readMissingPath},
    };
    registerAndClose(table);
    addRoot(classA, {});
    const auto failure = catchException([&] { read(VersionNumber(1, 6, 1, 81)); });
    ASSERT_TRUE(failure);
    ASSERT_NE(failure->getCause(), nullptr);
    // The error thrown inside the callback is not lost: it becomes the cause of the failure that
    // ends the read.
    EXPECT_EQ(failure->getCause()->getMessage(), &kvo::base::msg::PathNotFound);
}

TEST_F(VersionTransitionControllerTest, ChangedClassUidMakesAnArrayACustomizable)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 5, 0, 1}, 0},
        {T::Transition, classA, {1, 6, 1, 82}, 1, &retypeChild},
    };
    registerAndClose(table);
    const SmartItem<Array> root = addRoot(classA, {L"child"});
    // The child starts as a plain array with uid 0. Its change into a customizable can therefore
    // come only from the step on its parent.
    m_list->addItem(2, ArrayDependencyItemType::Array, placeholders({}), 0, 1);
    m_list->addLink(1, 0, 2);
    read(VersionNumber(1, 6, 1, 81));
    EXPECT_NE(dynamic_cast<kvo::test::TestCustomizable*>(root->getArray(L"child").get()), nullptr);
}

TEST_F(VersionTransitionControllerTest, ConversionMethodFollowsTheStoredVersions)
{
    VersionTransition table[] = {{T::Birth, classA, {1, 7, 0, 171}, 0}};
    registerAndClose(table);
    const struct
    {
        VersionNumber std, scd;
        bool acceptAll;
        int method, reason;
    } cases[] = {
        {{1, 7, 0, 171}, {1, 7, 1, 13}, false, 1, 0},
        {{1, 7, 0, 171}, {1, 7, 2, 1}, false, 1, 0},
        {{1, 7, 0, 171}, {1, 8, 0, 0}, false, 2, 0},
        {{1, 7, 0, 171}, {1, 6, 0, 0}, false, 2, 0},
        {{0, 80, 0, 0}, {0, 80, 0, 0}, false, 3, 3},
        {{0, 80, 0, 0}, {0, 80, 0, 0}, true, 2, 0},
        {{1, 7, 5, 0}, {1, 7, 5, 0}, false, 3, 1},   // newer than any registered version
        {{1, 9, 0, 0}, {1, 9, 0, 0}, true, 2, 0},
    };
    for (const auto& c : cases) {
        SmartItem<ConversionHandler> handler(c.acceptAll ? new ConversionHandler(true, true) : new ConversionHandler());
        EXPECT_EQ(handler->getConversionMethod(c.std, c.scd), std::make_pair(c.method, c.reason))
            << c.std.toWString() << " " << c.scd.toWString();
    }
    SmartItem<ConversionHandler> handler(new ConversionHandler());
    handler->setMinimumVersion(VersionNumber(1, 7, 1, 20));
    EXPECT_EQ(handler->getConversionMethod(VersionNumber(1, 7, 0, 171), VersionNumber(1, 7, 1, 13)),
              std::make_pair(3, 2));
}

} // namespace

namespace {

void blockedStep(TransitionData&)
{
    TRANSITION_BLOCKED;
}

} // namespace

TEST_F(VersionTransitionControllerTest, BlockedClassLogsEachItemAndConvertsNothing)
{
    // The Rebirth blocks the earlier records: data saved between them cannot be converted.
    VersionTransition table[] = {
        {T::Birth, classA, {1, 6, 0, 67}, 0},
        {T::Transition, classA, {1, 6, 0, 100}, 0, &blockedStep},
        {T::Rebirth, classA, {1, 6, 1, 81}, 0},
        {T::Transition, classA, {1, 6, 1, 90}, 0, &record},
    };
    registerAndClose(table);
    addRoot(classA, {L"child"});
    // The child has the same class as the root, so two items are affected and two log entries are
    // expected.
    m_list->addItem(2, ArrayDependencyItemType::Array, placeholders({}), classA, 1);
    m_list->addLink(1, 0, 2);
    const auto failure = catchException([&] { read(VersionNumber(1, 6, 0, 70)); });
    ASSERT_TRUE(failure);
    const kvo::LogItemBase* blocked = &*failure;
    // The message may sit at any depth, so the loop follows the causes. It ends with null if the
    // message is absent, which the assertion below catches.
    while (blocked && blocked->getMessage() != &kvo::base::msg::ConversionIsBlocked)
        blocked = blocked->getCause();
    ASSERT_NE(blocked, nullptr) << failure->toText();
    EXPECT_TRUE(runs.empty());

    ASSERT_EQ(m_log->getCount(), 2u);   // one entry per item of the blocked class
    m_log->lock();
    kvo::base::LogSequenceLockGuard guard(*m_log);
    for (auto it = m_log->makeIterator(false); !it->isAtEnd(); ++*it) {
        const kvo::LogItemBase& entry = it->getCurrent();
        EXPECT_EQ(entry.getMessage(), &kvo::base::msg::ConversionRangeIsBlocked);
        EXPECT_EQ(entry.getType(), kvo::LogType::Error);
        EXPECT_EQ(entry.getReasonText(), L"Conversion range (1.6.0.67<=vrm<1.6.1.81) of UID=0x00960010 is blocked.");
    }
}

namespace {

// The reason texts of a sequence, oldest first.
std::vector<std::wstring> reasonsOf(kvo::base::LogSequence& log)
{
    std::vector<std::wstring> reasons;
    // The lock is taken before the guard is created, and the iteration happens while the guard
    // exists. The other places that walk a log keep this order.
    log.lock();
    kvo::base::LogSequenceLockGuard guard(log);
    for (auto it = log.makeIterator(false); !it->isAtEnd(); ++*it)
        reasons.push_back(it->getCurrent().getReasonText());
    return reasons;
}

// Collects what is written to the process-wide log during its lifetime.
class ProcessLog
{
public:
    ProcessLog() : m_handler(new kvo::base::DefaultLogHandler())
    {
        // The wrapper goes to the process-wide log, while this object keeps its own hold on the
        // handler so that history() can reach the collected items.
        kvo::Log::setLogHandler(new kvo::base::DefaultLogHandlerWrapper(m_handler));
    }
    // Sets no handler instead of restoring an earlier one, so two of these objects must not
    // overlap: the end of one would stop the collecting of the other.
    ~ProcessLog() { kvo::Log::setLogHandler(nullptr); }
    // A copy would run the destructor a second time and unhook the log while the other object was
    // still in use.
    ProcessLog(const ProcessLog&) = delete;
    ProcessLog& operator=(const ProcessLog&) = delete;

    kvo::base::LogHistory& history() { return *m_handler->getHistory(); }

private:
    SmartItem<kvo::base::DefaultLogHandler> m_handler;
};

// Finds the item of the message in an item or its causes.
const kvo::LogItemBase* findMessage(const kvo::LogItemBase& item, const kvo::LogMessage& message)
{
    for (const kvo::LogItemBase* level = &item; level; level = level->getCause())
        if (level->getMessage() == &message)
            return level;
    return nullptr;
}

} // namespace

TEST_F(VersionTransitionControllerTest, DeveloperNotesNameEachScheduledStepOrThatNoneWasNeeded)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 5, 0, 1}, 0},
        {T::Transition, classA, {1, 6, 1, 82}, 1, &record},
        {T::Transition, classA, {1, 6, 1, 90}, 0, &record},
    };
    registerAndClose(table);
    addRoot(classA, {});
    kvo::debug::storageLogTransition = true;
    read(VersionNumber(1, 6, 1, 81));
    kvo::debug::storageLogTransition = false;
    EXPECT_EQ(reasonsOf(*m_log),
              (std::vector<std::wstring>{L"(dev) Transition: UID=0x00960010, version=1.6.1.82, sub=1.",
                                         L"(dev) Transition: UID=0x00960010, version=1.6.1.90, sub=0."}));

    // Newer data: nothing to schedule.
    m_list = new kvo::base::ArrayDependencyList();
    // The next read writes to the same log, so the notes of the first one would otherwise be
    // counted again.
    m_log->clear(Iid::none());
    addRoot(classA, {});
    kvo::debug::storageLogTransition = true;
    read(VersionNumber(1, 6, 1, 95));
    kvo::debug::storageLogTransition = false;
    EXPECT_EQ(reasonsOf(*m_log), (std::vector<std::wstring>{L"(dev) No conversion was needed."}));

    // Without the developer switch, no notes.
    m_list = new kvo::base::ArrayDependencyList();
    m_log->clear(Iid::none());
    addRoot(classA, {});
    read(VersionNumber(1, 6, 1, 81));
    // The versions are those of the first read, so the steps run again. The empty log is due to
    // the switch alone.
    EXPECT_EQ(m_log->getCount(), 0u);
}

TEST_F(VersionTransitionControllerTest, ConvertedFileIsReportedWithItsPathInTheHandlersMode)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 5, 0, 1}, 0},
        {T::Transition, classA, {1, 6, 1, 82}, 1, &record},
    };
    registerAndClose(table);
    // Has to exist before the read, since it collects only what is written during its lifetime.
    ProcessLog processLog;
    // A mode other than 0 is used as the type of the report, as the check of getType below shows.
    m_handler->setMode(kvo::LogType::Warning);
    m_handler->setFileName(kvo::os::WindowsPath(L"C:\\data\\settings.xml"));
    m_handler->setInternalPath(kvo::os::WindowsPath(L"inner\\tree.xml"));
    addRoot(classA, {});
    read(VersionNumber(1, 6, 1, 81));
    ASSERT_EQ(processLog.history().getCount(), 1u);
    processLog.history().lock();
    kvo::base::LogSequenceLockGuard guard(processLog.history());
    // The iterator is gone after this statement, so the reference relies on the history to keep
    // the item.
    const kvo::LogItemBase& report = processLog.history().makeIterator(true)->getCurrent();
    EXPECT_EQ(report.getMessage(), &kvo::base::msg::FileHasBeenConverted);
    EXPECT_EQ(report.getType(), kvo::LogType::Warning);
    // The internal path comes first and the file that contains it follows in brackets.
    EXPECT_EQ(report.getReasonText(),
              L"File 'inner\\tree.xml (C:\\data\\settings.xml)' has been converted.\n"
              L"After saving the file, it can probably not be opened in previous versions of the application.");
}

TEST_F(VersionTransitionControllerTest, ConversionInModeZeroIsNotReported)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 5, 0, 1}, 0},
        {T::Transition, classA, {1, 6, 1, 82}, 1, &record},
    };
    registerAndClose(table);
    ProcessLog processLog;
    addRoot(classA, {});
    read(VersionNumber(1, 6, 1, 81));
    // Shows that a conversion did take place, so the empty process log comes from mode 0 and not
    // from a read with nothing to do.
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(processLog.history().getCount(), 0u);
}

TEST_F(VersionTransitionControllerTest, BlackListedSavedVersionIsAnInternalErrorNamingTheFile)
{
    // Static because the tables hold just a pointer and a count. The registered tables may still
    // be read after this test has returned.
    static const VersionNumber blackList[] = {{1, 6, 0, 50}, {1, 6, 1, 20}};
    kvo::VersionLineTables tables;
    tables.currentDataVersion = VersionNumber(1, 7, 1, 13);
    tables.firstDataVersion = VersionNumber(0, 81, 0, 0);
    tables.oldDataVersionLimit = VersionNumber(1, 3, 0, 42);
    tables.blackListedDataVersions = blackList;
    tables.blackListedDataVersionCount = std::size(blackList);
    kvo::registerVersionLineTables(tables);
    VersionTransition table[] = {{T::Birth, classA, {1, 5, 0, 1}, 0}};
    registerAndClose(table);
    m_handler->setFileName(kvo::os::WindowsPath(L"C:\\old.xml"));

    // The second version is the direct neighbour of a listed one. It has to pass, which shows that
    // entries match exactly and are not limits of a range.
    for (const VersionNumber& scd : {VersionNumber(1, 6, 1, 20), VersionNumber(1, 6, 1, 21)}) {
        ProcessLog processLog;
        m_list = new kvo::base::ArrayDependencyList();
        addRoot(classA, {});
        setVersions(1, scd, scd);
        // The result is ignored on purpose: a listed version does not end the read but is only
        // logged.
        m_list->getData(m_handler.get(), m_log.get(), nullptr);
        // The pointers refer to items in this round's history, so they are used before processLog
        // goes out of scope.
        std::vector<const kvo::LogItemBase*> found;
        processLog.history().lock();
        kvo::base::LogSequenceLockGuard guard(processLog.history());
        for (auto it = processLog.history().makeIterator(true); !it->isAtEnd(); ++*it)
            if (const kvo::LogItemBase* item =
                    findMessage(it->getCurrent(), kvo::base::msg::SavedCurrentDataVersionIsOnTheBlackList))
                found.push_back(item);
        if (scd == VersionNumber(1, 6, 1, 21)) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->getType(), kvo::LogType::InternalError);
        EXPECT_EQ(found[0]->getReasonText(), L"The saved current data version (1.6.1-20) is on the black list.");
        // The file name is not part of the text. It travels as data attached to the item, under
        // the key Filename.
        auto* names = dynamic_cast<const kvo::base::LogDataArray*>(found[0]->getData());
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(names->getArray()->getWString(L"Filename"), L"C:\\old.xml");
    }
}
