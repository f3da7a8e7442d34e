/*
 * Checks which class uids the storage factory can make, which conversion steps are registered for
 * a class, and how those steps rewrite Arrays stored by older versions. Conversions run by two
 * routes: one calls the registered callbacks directly on a single Array, the other builds a
 * dependency list and passes it through a ConversionHandler. Both change the Arrays in place, so
 * the tests keep their own SmartItems and inspect the same objects afterwards. The tests that use
 * the registry run on the BaseLibrary fixture, while those that only call StorableFactory do not.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/logs/storablelogdata.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/storablefactory.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/versioning/arraydependencylist.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/base/versioning/transitiondata.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/identifiable.h"

#include "tests/base/transitiontestsupport.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <vector>

using namespace kvo::base;
using kvo::VersionNumber;

namespace {

// The helpers are static and keep nothing between calls. What a conversion did is read from the
// Arrays handed in, so a test needs fresh Arrays for each run.
class BaseLibrary : public kvo::test::BaseLibraryTest
{
protected:
    // Runs the class's conversion steps newer than the stored data version, in order, as the
    // reader does for a tree of that version; answers whether the object can be converted.
    static bool convert(int classUid, const VersionNumber& storedVrm, const SmartItem<Array>& array)
    {
        // The callbacks get the Array through this object and also use it to report that a
        // conversion is impossible.
        TransitionData data(array);
        // The result is dereferenced at once, so the class uid must be one the registry knows. A
        // class without steps has an empty map and converts to true.
        for (const auto& [vrm, record] : *VersionTransitionRegistry::getConversionTransitions(classUid)) {
            if (storedVrm < vrm)
                record->callCallback(data);
        }
        return !data.isConversionImpossible();
    }

    // Reads a tree of the given Arrays (item i + 1 is arrays[i], the first is the root; links are
    // (owner, element index, child)) stored with target data version std, as the reader hands
    // it over; the root has the class uid.
    static SmartItem<ArrayDependencyList> readTree(uint32_t classUid, const VersionNumber& std,
                                                   const std::vector<SmartItem<Array>>& arrays,
                                                   const std::vector<std::array<unsigned, 3>>& links)
    {
        // The list is returned so that a test can see which items are still in the tree after the
        // conversion.
        SmartItem<ArrayDependencyList> list(new ArrayDependencyList());
        // Items are numbered from 1, so arrays[0] becomes item 1. Only that item carries the class
        // uid; the others are given 0.
        for (unsigned i = 0; i < arrays.size(); ++i)
            list->addItem(i + 1, ArrayDependencyItemType::Array, arrays[i], i == 0 ? classUid : 0, 0);
        // The index is the position of an element in the owner's Array, counted from 0.
        for (const auto& [owner, index, child] : links)
            list->addLink(owner, index, child);
        // front() needs at least one Array, so an empty vector must not be passed.
        list->setRoot(arrays.front());
        ArrayVersions versions;
        // This is the item number given to arrays[0] above, and the two must agree.
        versions.rootAddress = 1;
        versions.std = std;
        versions.scd = std;
        list->setVersions(versions);
        SmartItem<ConversionHandler> handler(new ConversionHandler(true, true));
        handler->setMode(0);
        SmartItem<LogSequence> log(new LogHistory(100));
        // This call runs the conversions. An exception from it leaves readTree, so the caller then
        // gets no list, only the changes already made to its Arrays.
        list->getData(handler.get(), log.get(), nullptr);
        return list;
    }
};

} // namespace

TEST(StorableFactory, MakesLogDataArrayWithItsUid)
{
    std::unique_ptr<kvo::Identifiable> object(StorableFactory::create(0x20053));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getUid(), 0x20053u);
    // A matching uid alone does not prove the class, so the type is checked too. The new object
    // already holds an Array, which has no elements yet.
    auto* data = dynamic_cast<LogDataArray*>(object.get());
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->getArray());
    EXPECT_EQ(data->getArray()->getSize(), 0u);
}

TEST(StorableFactory, MakesExactlyTheCreatableClassesEachWithItsUid)
{
    const std::set<uint32_t> creatable = {
        0x20002, 0x20003, 0x20004, 0x20005, 0x20006, 0x20007, 0x20008, 0x20009, 0x2000A, 0x2000B, 0x2000C,
        0x2000D, 0x2000E, 0x2000F, 0x20010, 0x20011, 0x20012, 0x20035, 0x20037, 0x2003A, 0x2003B, 0x2003C,
        0x2003D, 0x20040, 0x20042, 0x20044, 0x20046, 0x2004C, 0x2004F, 0x20050, 0x20051, 0x20053, 0x2005C,
        0x2006C, 0x2006F, 0x20070, 0x20073, 0x20077, 0x20078, 0x20079, 0x20087, 0x2008F, 0x20090,
    };
    std::set<uint32_t> made;
    // The sweep starts below the first uid of the list, 0x20002, and ends above the last, 0x20090.
    // Comparing the two sets therefore shows a class that is missing as well as one made without
    // being listed.
    for (uint32_t uid = 0x20000; uid <= 0x200A0; ++uid) {
        std::unique_ptr<kvo::Identifiable> object(StorableFactory::create(uid));
        if (!object)
            continue;
        made.insert(uid);
        EXPECT_EQ(object->getUid(), uid) << std::hex << uid;
    }
    EXPECT_EQ(made, creatable);
}

TEST(StorableFactory, AnswersNullForUidsWithoutACreatableClass)
{
    // 0x20001 and 0x20091 lie just outside the creatable uids. The values behind them check zero,
    // the largest 32-bit number and a uid with another upper half.
    const uint32_t uids[] = {
        0x20013,  // Storable itself
        0x20038, 0x20075, 0x2008E,  // no class in this program
        0x2005A,  // StorableLogData, abstract
        0x2005B,  // made by the stored log item itself
        0x20001, 0x20091, 0x00000, 0xFFFFFFFF, 0x10002,
    };
    for (uint32_t uid : uids) {
        std::unique_ptr<kvo::Identifiable> object(StorableFactory::create(uid));
        EXPECT_EQ(object, nullptr) << std::hex << uid;
    }
}

TEST_F(BaseLibrary, GlobalFactoryRoutesLibraryTwoToTheBaseFactory)
{
    // The upper 16 bits of 0x20053 are 2, the library number in the test's name.
    std::unique_ptr<kvo::Identifiable> object(kvo::GlobalObjectFactory::make(0x20053, false));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getUid(), 0x20053u);
    // A uid that the base factory cannot make comes back as null here too, not as an exception.
    EXPECT_EQ(kvo::GlobalObjectFactory::make(0x20038, false), nullptr);
}

TEST_F(BaseLibrary, SecondInitializationRegistersNothingAgain)
{
    // The registry is closed: registering the table again would throw.
    EXPECT_NO_THROW(initializeLibrary());

    // Each list must match in full and in order, so an extra, missing or misplaced step fails. The
    // conversion tests below rely on these versions to choose which steps run.
    const struct { int uid; std::vector<VersionNumber> steps; } cases[] = {
        {0x20079, {{1, 3, 0, 181}, {1, 4, 1, 23}}},
        {0x2000F, {{1, 3, 0, 224}, {1, 4, 0, 27}}},
        {0x20040, {{1, 3, 0, 86}, {1, 5, 0, 33}, {1, 6, 1, 81}}},
        {0x20042, {{1, 5, 0, 33}, {1, 6, 1, 81}}},
        {0x20073, {{1, 5, 0, 33}, {1, 6, 1, 81}}},
    };
    for (const auto& c : cases) {
        const VersionTransitionRegistry::ConversionMap* map = VersionTransitionRegistry::getConversionTransitions(c.uid);
        ASSERT_NE(map, nullptr) << std::hex << c.uid;
        std::vector<VersionNumber> steps;
        for (const auto& [vrm, record] : *map)
            steps.push_back(vrm);
        EXPECT_EQ(steps, c.steps) << std::hex << c.uid;
    }
    // Classes with Birth and Read records only convert nothing.
    for (int uid : {0x20012, 0x20038, 0x2005B, 0x2005A, 0x20090}) {
        const VersionTransitionRegistry::ConversionMap* map = VersionTransitionRegistry::getConversionTransitions(uid);
        // Null and empty are different answers: a known class without conversion steps has a map
        // with nothing in it.
        ASSERT_NE(map, nullptr) << std::hex << uid;
        EXPECT_TRUE(map->empty()) << std::hex << uid;
    }
    VersionNumber referenceVrm;
    VersionNumber vrm;
    VersionTransitionRegistry::getMaximumVrm(0x20012, false, referenceVrm, vrm);
    EXPECT_EQ(vrm, VersionNumber(0, 81, 0, 0));  // Read records do not count
    EXPECT_TRUE(VersionTransitionRegistry::isKnownVersion(VersionNumber(1, 7, 0, 171)));
}

namespace {

// A record that the module split would need; only the steps after 1.4.1.23 see it here.
SmartItem<Array> oldLicenseRecord(uint32_t moduleId, unsigned char v, unsigned char r, unsigned char m)
{
    const kvo::Iid none = kvo::Iid::none();
    SmartItem<Array> vrm(new Array());
    vrm->addUChar(L"version", v, none);
    vrm->addUChar(L"release", r, none);
    vrm->addUChar(L"modification", m, none);
    // The vrm and module Arrays are linked directly, since convert calls the callbacks on a
    // finished record and puts no tree together.
    SmartItem<Array> module(new Array());
    module->addUInt(L"moduleId", moduleId, none);
    module->addArray(L"vrm", vrm, none);
    SmartItem<Array> record(new Array());
    record->addWString(L"text", L"licence", none);
    record->addArray(L"module", module, none);
    return record;
}

SmartItem<Array> oldLogItem(bool important, const std::wstring& comment)
{
    // The texts are built from the comment, "f first" and "c first" for "first", so a value that
    // ended up in the wrong item would be noticed.
    const kvo::Iid none = kvo::Iid::none();
    SmartItem<Array> item(new Array());
    item->addBool(L"important", important, none);
    item->addWString(L"function", L"f " + comment, none);
    item->addWString(L"class", L"c " + comment, none);
    item->addWString(L"description", comment, none);
    return item;
}

} // namespace

TEST_F(BaseLibrary, OldLicenseRecordGetsProductFieldsAndReleaseState)
{
    // As read: the "module" and "vrm" elements hold the reader's placeholders until the tree is put
    // together.
    const kvo::Iid none = kvo::Iid::none();
    SmartItem<Array> record(new Array());
    record->addWString(L"text", L"licence", none);
    record->addNil(L"module", none);
    SmartItem<Array> module(new Array());
    module->addUInt(L"moduleId", 12, none);
    module->addNil(L"vrm", none);
    SmartItem<Array> vrm(new Array());
    vrm->addUChar(L"version", 2, none);
    vrm->addUChar(L"release", 1, none);
    vrm->addUChar(L"modification", 3, none);
    const SmartItem<ArrayDependencyList> list =
        readTree(0x20079, VersionNumber(1, 3, 0, 100), {record, module, vrm}, {{1, 1, 2}, {2, 1, 3}});

    // The module's unsigned id 12 becomes a signed Int, while the version parts 2, 1 and 3 remain
    // UChar.
    EXPECT_EQ(record->getInt(L"productId"), 12);
    EXPECT_EQ(record->getType(L"productId"), ValueTypeCode::Int);
    EXPECT_EQ(record->getUChar(L"productV"), 2);
    EXPECT_EQ(record->getUChar(L"productR"), 1);
    EXPECT_EQ(record->getUChar(L"productM"), 3);
    EXPECT_EQ(record->getType(L"productM"), ValueTypeCode::UChar);
    // The old record says nothing about a phase; the conversion gives it phase 3 and release state
    // 1.
    EXPECT_EQ(record->getInt(L"productPhase"), 3);
    EXPECT_EQ(record->getInt(L"productReleaseState"), 1);
    EXPECT_FALSE(record->contains(L"module"));
    EXPECT_FALSE(record->contains(L"productRcNumber"));
    EXPECT_EQ(record->getWString(L"text"), L"licence");
    // The removed Arrays left the read tree with their elements.
    EXPECT_EQ(list->getItem(2), nullptr);
    EXPECT_EQ(list->getItem(3), nullptr);
    EXPECT_NE(list->getItem(1), nullptr);
    // The test's own SmartItem keeps the module alive after it has left the tree, so its contents
    // can still be checked.
    EXPECT_FALSE(module->contains(L"vrm"));
}

TEST_F(BaseLibrary, LicenseReleaseStateFollowsThePhase)
{
    // Phase 3 takes its number 7 over as the release state. Phase 4 gives 100 in place of its 7,
    // and phase 1 gives 0 although it has a 7 too.
    const struct { int phase; unsigned char rc; int releaseState; } cases[] = {
        {3, 7, 7},
        {4, 7, 100},  // final becomes release with the final state
        {1, 7, 0},
        {0, 0, 0},
    };
    const kvo::Iid none = kvo::Iid::none();
    for (const auto& c : cases) {
        SmartItem<Array> record(new Array());
        record->addInt(L"productId", 5, none);
        record->addInt(L"productPhase", c.phase, none);
        record->addUChar(L"productRcNumber", c.rc, none);
        ASSERT_TRUE(convert(0x20079, VersionNumber(1, 4, 0, 0), record));
        EXPECT_EQ(record->getInt(L"productReleaseState"), c.releaseState) << c.phase;
        EXPECT_EQ(record->getInt(L"productPhase"), c.phase == 4 ? 3 : c.phase) << c.phase;
        EXPECT_FALSE(record->contains(L"productRcNumber")) << c.phase;
        EXPECT_EQ(record->getInt(L"productId"), 5);
    }
}

TEST_F(BaseLibrary, CurrentLicenseRecordIsLeftAlone)
{
    // The record has the old form on purpose: a step that ran by mistake would remove "module" and
    // add "productId".
    SmartItem<Array> record = oldLicenseRecord(12, 2, 1, 3);
    // The stored version equals the newest step, so no callback is called, and the answer is true
    // because nothing refused.
    ASSERT_TRUE(convert(0x20079, VersionNumber(1, 4, 1, 23), record));
    EXPECT_TRUE(record->contains(L"module"));
    EXPECT_FALSE(record->contains(L"productId"));
}

TEST_F(BaseLibrary, LogItemKeysAreRewrittenDownTheCauseChain)
{
    const kvo::Iid none = kvo::Iid::none();
    SmartItem<Array> first = oldLogItem(true, L"first");
    SmartItem<Array> cause = oldLogItem(false, L"cause");
    SmartItem<Array> root = oldLogItem(true, L"root");
    // A chain can end in two ways: here "previous" is present but nil, while the second item below
    // has no such element. The conversion must stop at both.
    root->addNil(L"previous", none);
    cause->addArray(L"previous", root, none);
    first->addArray(L"previous", cause, none);
    SmartItem<Array> second(new Array());  // no "important", no cause
    second->addWString(L"description", L"second", none);

    // The items are added without keys, as a plain list, and the list goes under "LogItems".
    SmartItem<Array> items(new Array());
    items->addArray(first, none);
    items->addArray(second, none);
    SmartItem<Array> history(new Array());
    history->addArray(L"LogItems", items, none);

    ASSERT_TRUE(convert(0x20040, VersionNumber(1, 4, 0, 0), history));

    // An important item gets 75 and an unimportant one 50. The second item, which had no
    // "important" at all, gets 50 as well.
    const struct { Array* item; int importance; const wchar_t* comment; } expected[] = {
        {first.get(), 75, L"first"},
        {cause.get(), 50, L"cause"},
        {root.get(), 75, L"root"},
        {second.get(), 50, L"second"},
    };
    for (const auto& e : expected) {
        Array& item = *e.item;
        EXPECT_FALSE(item.contains(L"important")) << e.comment;
        EXPECT_EQ(item.getInt(L"importance"), e.importance) << e.comment;
        EXPECT_EQ(item.getWString(L"comment"), e.comment);
        EXPECT_FALSE(item.contains(L"description")) << e.comment;
        // The second item never had "function" or "class", so there are no texts to compare for
        // it.
        if (e.item != second.get()) {
            EXPECT_EQ(item.getWString(L"functionText"), std::wstring(L"f ") + e.comment);
            EXPECT_EQ(item.getWString(L"classText"), std::wstring(L"c ") + e.comment);
            EXPECT_FALSE(item.contains(L"function")) << e.comment;
            EXPECT_FALSE(item.contains(L"class")) << e.comment;
        }
    }
    // The chain is still linked through the converted items.
    EXPECT_EQ(first->getArray(L"previous")->getArray(L"previous")->getWString(L"comment"), L"root");
}

TEST_F(BaseLibrary, LogItemKeysAreRewrittenForEveryLogKind)
{
    for (int uid : {0x20073, 0x20040, 0x20042}) {
        // The conversion rewrites the item in place, so each uid needs a newly built one.
        const kvo::Iid none = kvo::Iid::none();
        SmartItem<Array> item = oldLogItem(true, L"x");
        SmartItem<Array> items(new Array());
        items->addArray(item, none);
        SmartItem<Array> log(new Array());
        log->addArray(L"LogItems", items, none);
        ASSERT_TRUE(convert(uid, VersionNumber(1, 5, 0, 32), log)) << std::hex << uid;
        EXPECT_EQ(item->getInt(L"importance"), 75) << std::hex << uid;
        EXPECT_TRUE(item->contains(L"functionText")) << std::hex << uid;
    }
}

TEST_F(BaseLibrary, FileParameterGetsEmptyAllowedOrCannotBeRead)
{
    SmartItem<Array> parameter(new Array());
    parameter->addWString(L"path", L"C:\\x", kvo::Iid::none());
    ASSERT_TRUE(convert(0x2000F, VersionNumber(1, 4, 0, 26), parameter));
    EXPECT_EQ(parameter->getType(L"emptyAllowed"), ValueTypeCode::Bool);
    EXPECT_FALSE(parameter->getBool(L"emptyAllowed"));

    // Saved before the stored form changed incompatibly: the conversion is refused.
    SmartItem<Array> old(new Array());
    EXPECT_FALSE(convert(0x2000F, VersionNumber(1, 3, 0, 200), old));
}

// The final release of a version (build 0) comes after all its builds: data saved by 1.4.0
// already has the 1.4.0.27 form, data of 1.3.0.200 predates the incompatible 1.3.0.224 form.
TEST_F(BaseLibrary, FileParameterInAReadTreeIsConvertedByItsStoredVersion)
{
    const struct { VersionNumber std; bool emptyAllowed; } cases[] = {
        {{1, 4, 0, 26}, true},
        {{1, 3, 0, 224}, true},
        {{1, 4, 0, 0}, false},
        {{1, 4, 0, 27}, false},
    };
    for (const auto& c : cases) {
        SmartItem<Array> parameter(new Array());
        parameter->addWString(L"path", L"C:\\x", kvo::Iid::none());
        // The returned list is not needed, because the parameter it converted is the Array held
        // here.
        readTree(0x2000F, c.std, {parameter}, {});
        EXPECT_EQ(parameter->contains(L"emptyAllowed"), c.emptyAllowed) << c.std.toWString();
    }
}

TEST_F(BaseLibrary, FileParameterOlderThanItsIncompatibleFormEndsTheReadWithImpossibleConversion)
{
    SmartItem<Array> parameter(new Array());
    parameter->addWString(L"path", L"C:\\x", kvo::Iid::none());
    // The read fails with a general exception, and the reason is in its cause, so both levels are
    // checked.
    const auto failure =
        kvo::test::catchException([&] { readTree(0x2000F, VersionNumber(1, 3, 0, 200), {parameter}, {}); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->getMessage(), &msg::UnableToConstructData);
    const kvo::LogItemBase* cause = failure->getCause();
    ASSERT_NE(cause, nullptr);
    // The number together with the namespace identifies the message; the function and class tell
    // where it was raised.
    EXPECT_EQ(cause->getMessage()->number, 118);
    EXPECT_EQ(cause->getMessage()->ns, &NS_kvo_base);
    EXPECT_EQ(cause->getFunction(), &FNC_perform);
    EXPECT_EQ(cause->getClass(), &CLS_VersionTransitionController);
    EXPECT_EQ(cause->getImportance(), 50);
    // A user text, translated, that tells where to send the file.
    const std::wstring text = cause->getMessage()->text;
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. What
    // follows the prefix is left open except for the closing full stop.
    EXPECT_EQ(text.rfind(L"Impossible conversion. Please send the data file to ", 0), 0u) << text;
    EXPECT_EQ(text.back(), L'.');
    EXPECT_FALSE(parameter->contains(L"emptyAllowed"));   // no later step ran
}
