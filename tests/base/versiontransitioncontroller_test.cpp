#include "kvo/base/versiontransitioncontroller.h"
#include "kvo/base/array.h"
#include "kvo/base/conversionhandler.h"
#include "kvo/base/messages.h"
#include "kvo/base/transitiondata.h"
#include "kvo/base/wstringpath.h"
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
std::vector<StepRun> runs;

void record(TransitionData& data)
{
    runs.push_back({data.getVersion(), data.getItemId(), data.getClassUid()});
}

void impossible(TransitionData& data)
{
    data.setConversionImpossible(true);
}

void shareSettings(TransitionData& data)
{
    record(data);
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
    settings->setStorableUid(kvo::test::testCustomizableUid);
    data.setCustomizable(WStringPath(L"made", L"."), settings);
}

void readMissingPath(TransitionData& data)
{
    data.getArray(WStringPath(L"nowhere.deeper", L"."));
}

void retypeChild(TransitionData& data)
{
    record(data);
    data.changeClassUid(kvo::test::testCustomizableUid, WStringPath(L"child", L"."));
}

template <std::size_t N>
void registerAndClose(VersionTransition (&table)[N])
{
    VersionTransitionRegistry::registerTransitions(table, static_cast<unsigned>(N));
    VersionTransitionRegistry::closeRegistration(false);
}

class VersionTransitionControllerTest : public kvo::test::ReadTreeTest
{
protected:
    void SetUp() override
    {
        ReadTreeTest::SetUp();
        runs.clear();
        m_handler = new ConversionHandler(true, true);
        m_handler->setMode(0);
    }

    // A root Array of class classA with the given placeholders.
    SmartItem<Array> addRoot(uint32_t uid, std::initializer_list<const wchar_t*> identifiers)
    {
        const SmartItem<Array> root = placeholders(identifiers);
        m_list->addItem(1, ArrayDependencyItemType::Array, root, uid, 0);
        m_list->setRoot(root);
        return root;
    }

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

TEST_F(VersionTransitionControllerTest, SubNumbersOrderStepsOfOneVersionAcrossClasses)
{
    VersionTransition table[] = {
        {T::Birth, classA, {1, 5, 0, 1}, 0},
        {T::Birth, classB, {1, 5, 0, 1}, 1},
        {T::Transition, classB, {1, 5, 0, 33}, 3, &record},
        {T::Transition, classA, {1, 5, 0, 33}, 1, &record},
    };
    registerAndClose(table);
    const SmartItem<Array> root = addRoot(0, {L"b", L"a"});
    m_list->addItem(2, ArrayDependencyItemType::Array, placeholders({}), classB, 1);
    m_list->addItem(3, ArrayDependencyItemType::Array, placeholders({}), classA, 1);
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
        void onEvent(ConversionEvent&) { ++events; }
        int events = 0;
    } refuser;
    m_handler->addListener(&refuser, &Refuser::onEvent);
    addRoot(classA, {});
    kvo::debug::storageLogTransition = true;
    const auto failure = catchException([&] { read(VersionNumber(1, 6, 1, 81)); });
    kvo::debug::storageLogTransition = false;
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->getMessage(), &kvo::base::msg::ConversionAborted);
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
    EXPECT_EQ(failure->getMessage(), &kvo::base::msg::UnableToConstructData);
    ASSERT_NE(failure->getCause(), nullptr);
    EXPECT_EQ(failure->getCause()->getMessage(), &kvo::base::msg::ImpossibleConversion);
}

TEST_F(VersionTransitionControllerTest, SharedPathLeadsToTheSameObjectAndRemovingItDropsTheItem)
{
    for (auto step : {&shareSettings, &removeSettings}) {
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
            EXPECT_EQ(root->getArray(L"again").get(), first.get());
        } else {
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
