/*
 * Checks a probe set, a settings record with three fixed elements followed by numbered probe
 * texts, and the collection that makes such sets. The stored count drives the keys: setting it
 * adds or removes texts at the end of the record, announces the count to listeners, and decides
 * how many texts the dump writes. The set also carries a list of modules outside its elements,
 * which a deep copy duplicates but a rebuild from stored elements leaves empty. Count changes go
 * through a helper that holds the write lock.
 */
#include "kvo/base/messages.h"
#include "kvo/base/settings/customizablechange.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/dev/calib/probes/probeset.h"
#include "kvo/dev/calib/probes/probesetcollection.h"
#include "kvo/dev/instr/dpr/orbitmodule.h"
#include "kvo/exception.h"

#include "tests/base/arraytestsupport.h"
#include "tests/dev/calib/calibtestsupport.h"
#include "tests/dev/devtestsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kvo::base::Array;
using kvo::base::SmartItem;
namespace ValueTypeCode = kvo::base::ValueTypeCode;
using kvo::base::WStringWriter;
using kvo::dev::calib::ProbeSet;
using kvo::dev::calib::ProbeSetCollection;
using kvo::dev::instr::dpr::OrbitModule;
using Keys = std::vector<std::wstring>;

namespace {

const kvo::Iid none = kvo::Iid::none();

// Goes through the collection so that the set arrives with its starting elements. A ProbeSet made
// with plain new has size 0, as the storage test further down shows.
SmartItem<ProbeSet> newSet()
{
    return kvo::calibtest::newElementOf<ProbeSetCollection, ProbeSet>();
}

// Puts a write lock guard on the set around the change and closes it explicitly. When the change
// throws, as it does for a missing probe key, end() is skipped and the exception goes on to the
// caller.
void setNumberOfProbes(ProbeSet& set, unsigned count, const kvo::Iid& originator)
{
    kvo::base::WriteLockGuard guard(set);
    set.setNumberOfProbes(count, originator);
    guard.end();
}

std::wstring dumped(ProbeSet& set)
{
    SmartItem<WStringWriter> writer(new WStringWriter);
    set.fill(*writer);
    return writer->getString();
}

// Builds the expected keys in element order: three fixed ones, then probes counted from one. A
// count of 2 gives five keys, ending with DigitalProbe 2.
Keys withProbes(unsigned count)
{
    Keys keys{L"Network", L"Use high resolution", L"Number of Probes"};
    for (unsigned n = 1; n <= count; ++n)
        keys.push_back(L"DigitalProbe " + std::to_wstring(n));
    return keys;
}

// The identifiers of the changes a record announces to its own listeners.
struct Heard
{
    std::vector<std::wstring> paths;
    void onChange(kvo::base::CustomizableChange& change)
    {
        // A change without a path is kept as an empty string, which then fails the comparison with
        // the expected path instead of being lost.
        paths.push_back(change.getPath() ? change.getPath()->toWString() : std::wstring());
    }
};

SmartItem<OrbitModule> module(uint32_t number, const wchar_t* text)
{
    OrbitModule::Data data;
    data.number1 = number;
    data.text6 = text;
    data.real14 = number * 0.5;
    return SmartItem<OrbitModule>(new OrbitModule(data));
}

} // namespace

TEST(ProbeSetCollection, ANewSetHasNetworkZeroLowResolutionAndSixEmptyProbes)
{
    SmartItem<ProbeSetCollection> collection(new ProbeSetCollection);
    EXPECT_EQ(collection->getUid(), 0x1D000Au);
    EXPECT_EQ(collection->getClassName(), L"ProbeSetCollection");
    EXPECT_TRUE(collection->isSubclassOf(0x1D000A));
    EXPECT_TRUE(collection->isSubclassOf(0x20037));   // Collection
    EXPECT_EQ(collection->getElementUid(), 0x1D0009);
    EXPECT_TRUE(collection->canBeEmpty());
    EXPECT_FALSE(collection->supportsDefault());

    const SmartItem<ProbeSet> set = newSet();
    ASSERT_TRUE(set.isValid());
    EXPECT_EQ(set->getUid(), 0x1D0009u);
    EXPECT_EQ(set->getClassName(), L"ProbeSet");
    EXPECT_TRUE(set->isSubclassOf(0x1D0009));
    EXPECT_FALSE(set->isSubclassOf(0x1D000A));
    EXPECT_EQ(set->getDefaultElementName(), L"Probe Set");
    EXPECT_TRUE(set->isActive());
    EXPECT_EQ(kvo::test::keysOf(*set), withProbes(6));
    EXPECT_EQ(set->getType(L"Network"), ValueTypeCode::UInt);
    EXPECT_EQ(set->getUInt(L"Network"), 0u);
    EXPECT_EQ(set->getType(L"Use high resolution"), ValueTypeCode::Bool);
    EXPECT_FALSE(set->getBool(L"Use high resolution"));
    EXPECT_EQ(set->getType(L"Number of Probes"), ValueTypeCode::UInt);
    EXPECT_EQ(set->getUInt(L"Number of Probes"), 6u);
    for (unsigned position = 0; position < 6; ++position) {
        EXPECT_EQ(set->getType(3 + position), ValueTypeCode::WString);
        EXPECT_EQ(set->getProbeText(position), L"") << position;
    }
    EXPECT_TRUE(set->getModules().empty());

    // Without a default element, the first set added is no default.
    collection->addElement(L"Tool", newSet(), none);
    EXPECT_FALSE(collection->getDefaultElement().isValid());
}

TEST(ProbeSet, TheNumberOfProbesAddsAndRemovesProbeKeysAndKeepsTheTextsThatStay)
{
    const SmartItem<ProbeSet> set = newSet();
    for (unsigned n = 1; n <= 6; ++n)
        set->setWString(ProbeSet::getProbeKey(n), L"P" + std::to_wstring(n), none);
    Heard heard;
    set->getChangeSender().addListener(&heard, &Heard::onChange);

    // The steps run on one set, so the result of a row is the start of the next. From six probes,
    // 2 drops P3 to P6; going up to 4 adds two empty texts, since removed ones are not remembered.
    // The second 4 changes no key. After 0, a count of 1 brings back an empty first text and not
    // P1.
    const struct
    {
        unsigned count;
        Keys keys;
        std::vector<std::wstring> texts;
    } steps[] = {
        {2, withProbes(2), {L"P1", L"P2"}},
        {4, withProbes(4), {L"P1", L"P2", L"", L""}},
        {4, withProbes(4), {L"P1", L"P2", L"", L""}},
        {0, withProbes(0), {}},
        {1, withProbes(1), {L""}},
    };
    for (const auto& step : steps) {
        heard.paths.clear();
        setNumberOfProbes(*set, step.count, kvo::Iid());
        EXPECT_EQ(kvo::test::keysOf(*set), step.keys) << step.count;
        EXPECT_EQ(set->getUInt(L"Number of Probes"), step.count);
        for (unsigned position = 0; position < step.texts.size(); ++position)
            EXPECT_EQ(set->getProbeText(position), step.texts[position]) << step.count;
        // The count is announced, also when it stays; the keys change without notification.
        ASSERT_FALSE(heard.paths.empty()) << step.count;
        for (const std::wstring& path : heard.paths)
            EXPECT_EQ(path, L"Number of Probes") << step.count;
    }

    // Keys go in ascending order after the count has changed; a missing key stops the removal.
    setNumberOfProbes(*set, 3, none);
    set->remove(ProbeSet::getProbeKey(2), none);
    const kvo::Exception error = kvo::test::thrownBy([&] { setNumberOfProbes(*set, 0, none); });
    EXPECT_EQ(error.getMessage(), &kvo::base::msg::ItemNotFound);
    // The failed change is not rolled back. Going from 3 to 0 sets the count, removes key 1 and
    // throws at the missing key 2, so key 3 is left beside a count of 0.
    EXPECT_EQ(set->getUInt(L"Number of Probes"), 0u);
    EXPECT_EQ(kvo::test::keysOf(*set), (Keys{L"Network", L"Use high resolution", L"Number of Probes",
                                             L"DigitalProbe 3"}));
}

TEST(ProbeSet, ProbeKeysCountFromOneWithoutLeadingZeros)
{
    EXPECT_EQ(ProbeSet::getProbeKey(1), L"DigitalProbe 1");
    EXPECT_EQ(ProbeSet::getProbeKey(10), L"DigitalProbe 10");
    EXPECT_EQ(ProbeSet::getProbeKey(4294967295u), L"DigitalProbe 4294967295");

    const SmartItem<ProbeSet> set = newSet();
    setNumberOfProbes(*set, 10, none);
    // Three fixed elements come first, so probe n sits at index n + 2 and the tenth at 12.
    // getProbeText counts from zero without the fixed ones, which makes the same probe position 9,
    // and position 10 one past the end.
    EXPECT_EQ(set->getId(12u), L"DigitalProbe 10");
    set->setWString(L"DigitalProbe 10", L"last", none);
    EXPECT_EQ(set->getProbeText(9), L"last");
    EXPECT_EQ(kvo::test::thrownBy([&] { set->getProbeText(10); }).getMessage(), &kvo::base::msg::ItemNotFound);
}

TEST(ProbeSet, DumpsOneTabSeparatedLine)
{
    const SmartItem<ProbeSet> set = newSet();
    set->setUInt(L"Network", 2, none);
    setNumberOfProbes(*set, 2, none);
    set->setWString(L"DigitalProbe 1", L"A", none);
    set->setWString(L"DigitalProbe 2", L"B", none);
    // The line holds the class name, network, resolution flag, count and then the texts, and ends
    // with CR LF. With no probes it stops after the count and has no trailing tab; one empty
    // probe, as below, does leave a tab before the line end.
    EXPECT_EQ(dumped(*set), L"ProbeSet\t2\tfalse\t2\tA\tB\r\n");

    set->setBool(L"Use high resolution", true, none);
    setNumberOfProbes(*set, 0, none);
    EXPECT_EQ(dumped(*set), L"ProbeSet\t2\ttrue\t0\r\n");

    // The numbers do not follow the C library's locale.
    setNumberOfProbes(*set, 1, none);
    set->setUInt(L"Network", 1234567, none);
    kvo::calibtest::withGermanNumbers([&] { EXPECT_EQ(dumped(*set), L"ProbeSet\t1234567\ttrue\t1\t\r\n"); });

    // A count without its probe key fails when the line gets there.
    set->remove(L"DigitalProbe 1", none);
    SmartItem<WStringWriter> writer(new WStringWriter);
    EXPECT_EQ(kvo::test::thrownBy([&] { set->fill(*writer); }).getMessage(), &kvo::base::msg::ItemNotFound);
}

TEST(ProbeSet, ACopyOwnsCopiesOfTheModulesAndStorageKeepsNone)
{
    SmartItem<ProbeSet> source = newSet();
    for (uint32_t n = 1; n <= 3; ++n)
        source->getModules().push_back(module(n, n == 2 ? L"second" : L"other"));

    const SmartItem<Array> cloned = source->deepCopy(false, false);
    auto* copy = dynamic_cast<ProbeSet*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getModules().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(copy->getModules()[i].get(), source->getModules()[i].get()) << i;
        EXPECT_EQ(copy->getModules()[i]->getData(), source->getModules()[i]->getData()) << i;
    }
    EXPECT_EQ(kvo::test::keysOf(*copy), withProbes(6));

    // The stored form holds the elements only; a set rebuilt from it, made as the class factory
    // makes it and filled with the stored elements, has no modules.
    const SmartItem<Array> stored = source->deepCopy(false, false);
    EXPECT_EQ(kvo::test::keysOf(*stored), withProbes(6));
    SmartItem<ProbeSet> rebuilt(new ProbeSet);
    EXPECT_EQ(rebuilt->getSize(), 0u);
    rebuilt->update(*stored, true, false, false, none);
    EXPECT_EQ(kvo::test::keysOf(*rebuilt), withProbes(6));
    EXPECT_TRUE(rebuilt->getModules().empty());

    // Assigning an empty item gives up the test's hold on the source before the copy's modules are
    // read, so the copy has to keep them alive by itself.
    source = SmartItem<ProbeSet>();   // the modules of the copy live on
    for (uint32_t n = 1; n <= 3; ++n)
        EXPECT_EQ(copy->getModules()[n - 1]->getData().number1, n);
    EXPECT_EQ(copy->getModules()[1]->getData().text6, L"second");
}
