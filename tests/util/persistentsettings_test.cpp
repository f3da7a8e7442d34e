/*
 * Runs the settings store against two scripted back ends and checks the exact calls they receive,
 * the trees handed back, and the exceptions or log entries that follow a failure. A test hands a
 * back end created with new to a store on the stack and keeps the raw pointer, through which it
 * sets failures and reads results while the store exists. Trees hold a single integer, so one
 * number identifies which version was stored, cached or written. Stores with a last argument of
 * false may reach the back end on the writer thread, so tests call waitForWriter before judging
 * the outcome.
 */
#include "tests/base/logcapture.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/os/mutex.h"
#include "kvo/util/messages.h"
#include "kvo/util/persistentsettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::base::WStringPath;
using kvo::util::PersistentSettings;
using kvo::util::PersistentSettingsBehavior;

namespace {

// The recording back end looks trees up by the path's toWString, so a tree planted under
// "dialog.size" is found only because the path converts back to the same text.
WStringPath key(const std::wstring& text)
{
    return WStringPath(text, L".");
}

// Each call builds a new Array, so two trees of the same value are equal in content but differ in
// address. Tests compare get() to tell a cached object from an equal copy.
SmartItem<Array> tree(int32_t value)
{
    SmartItem<Array> array(new Array);
    const std::wstring id = L"size";
    array->addElement(new kvo::base::Int(value), &id, kvo::Iid::none());
    return array;
}

// Looks up the identifier that tree() assigns, so both must use the same text. The array must not
// be null, which is why tests assert a restored tree before passing it here.
int32_t valueOf(const SmartItem<Array>& array)
{
    return array->getValue(std::wstring(L"size"))->toInt(false);
}

// A back end over two maps that records every call; the writer thread calls it too.
class RecordingBackEnd : public PersistentSettingsBehavior
{
public:
    // Framework raises a kvo exception, whose message can be found again as a cause; Other raises
    // a plain standard exception, which carries no such message.
    enum class Failure { None, Framework, Other };

    // Recording comes before the failure, so a refused read still shows up in calls(). An unknown
    // key yields an empty SmartItem rather than an exception.
    SmartItem<Array> read(const WStringPath& key) override
    {
        record(L"read " + key.toWString());
        fail(m_readFailure);
        auto found = m_stored.find(key.toWString());
        return found == m_stored.end() ? SmartItem<Array>() : found->second;
    }
    void write(const WStringPath& key, const SmartItem<Array>& array) override
    {
        // The value becomes part of the entry, as in "write k=6", so tests can tell which version
        // of a tree went out. A write that then fails is listed too, but leaves m_stored
        // unchanged.
        record(L"write " + key.toWString() + L"=" + std::to_wstring(valueOf(array)));
        fail(m_writeFailure);
        // Taken only after record() has released the same mutex, so one thread never holds it
        // twice.
        kvo::os::MutexLock guard(m_lock);
        m_stored[key.toWString()] = array;
    }
    SmartItem<Array> getDefault(const WStringPath& key) override
    {
        record(L"default " + key.toWString());
        fail(m_defaultFailure);
        auto found = m_defaults.find(key.toWString());
        return found == m_defaults.end() ? SmartItem<Array>() : found->second;
    }
    void changeMode(int newMode, int currentMode) override
    {
        // Entries read old>new: leaving Idle for Reading gives "mode 0>1", and returning from
        // writing to Idle gives "mode 2>0".
        record(L"mode " + std::to_wstring(currentMode) + L">" + std::to_wstring(newMode));
        setMode(newMode);
    }

    // Returns a copy made under the lock, so the caller can walk it while the writer thread
    // appends.
    std::vector<std::wstring> calls()
    {
        kvo::os::MutexLock guard(m_lock);
        return m_calls;
    }
    void clearCalls()
    {
        kvo::os::MutexLock guard(m_lock);
        m_calls.clear();
    }
    std::vector<std::wstring> writes()
    {
        std::vector<std::wstring> result;
        // A search with rfind limited to position 0 matches only at the start, so this keeps
        // "write k=2" and skips "mode 0>2".
        for (const std::wstring& call : calls())
            if (call.rfind(L"write ", 0) == 0)
                result.push_back(call);
        return result;
    }

    std::map<std::wstring, SmartItem<Array>> m_stored;
    std::map<std::wstring, SmartItem<Array>> m_defaults;
    // Each failure stays in force for every later call of its kind until a test resets it.
    Failure m_readFailure = Failure::None;
    Failure m_defaultFailure = Failure::None;
    Failure m_writeFailure = Failure::None;

private:
    void record(const std::wstring& call)
    {
        kvo::os::MutexLock guard(m_lock);
        m_calls.push_back(call);
    }
    static void fail(Failure failure)
    {
        if (failure == Failure::Framework)
            throw kvo::makeException(kvo::util::msg::WrongFormat, KVO_HERE(kvo::util::FNC_read, kvo::util::CLS_Zipfile));
        if (failure == Failure::Other)
            throw std::runtime_error("disk gone");
    }

    kvo::os::Mutex m_lock;
    std::vector<std::wstring> m_calls;
};

// A back end that checks it is used one call at a time: every mode switch starts from the mode
// it is in, and a write runs in writing mode from its start to its end.
class ModeCheckingBackEnd : public PersistentSettingsBehavior
{
public:
    SmartItem<Array> read(const WStringPath&) override { return {}; }
    void write(const WStringPath&, const SmartItem<Array>& array) override
    {
        // Checked on both sides of the append, so a switch that lands during the write is counted
        // as well as one before it.
        if (getMode() != Writing)
            ++m_faults;
        m_written.push_back(valueOf(array));
        if (getMode() != Writing)
            ++m_faults;
        // Raised last, so a thread that sees the final count knows the value has already been
        // appended.
        ++m_writes;
    }
    SmartItem<Array> getDefault(const WStringPath&) override { return {}; }
    void changeMode(int newMode, int currentMode) override
    {
        // The caller passes the mode it believes is current; a difference means another switch
        // came in between.
        if (currentMode != getMode())
            ++m_faults;
        setMode(newMode);
    }

    // The counters are atomic because the dialog thread polls m_writes during the writes. The
    // plain vector relies on writes coming one at a time and is read only after the writer has
    // finished.
    std::atomic<int> m_writes{0};
    std::atomic<int> m_faults{0};
    std::vector<int32_t> m_written;
};

// Returns the exception by value so that its message, cause and type can be examined after the
// handler ends. Other exception types pass through, and a restore that succeeds becomes a
// logic_error, so the test cannot pass by accident.
kvo::Exception failureOf(PersistentSettings& store, const WStringPath& key)
{
    try {
        store.restoreSettings(key);
    } catch (const kvo::Exception& exception) {
        return exception;
    }
    throw std::logic_error("restoreSettings did not fail");
}

} // namespace

TEST(PersistentSettings, RestoreCachesTheStoredTree)
{
    auto* backEnd = new RecordingBackEnd;
    backEnd->m_stored[L"dialog.size"] = tree(7);
    PersistentSettings store(backEnd, false);

    SmartItem<Array> first = store.restoreSettings(key(L"dialog.size"));
    ASSERT_TRUE(first);
    EXPECT_EQ(valueOf(first), 7);
    EXPECT_EQ(backEnd->getMode(), PersistentSettingsBehavior::Reading);   // left reading
    EXPECT_EQ(store.restoreSettings(key(L"dialog.size")).get(), first.get());
    // The second restore adds neither a mode switch nor a read, which shows it was answered from
    // the cache.
    EXPECT_EQ(backEnd->calls(), (std::vector<std::wstring>{L"mode 0>1", L"read dialog.size"}));
}

TEST(PersistentSettings, UnreadableKeyWithLoggingFallsBackToTheCachedDefault)
{
    kvo::test::LogCapture log;
    auto* backEnd = new RecordingBackEnd;
    backEnd->m_readFailure = RecordingBackEnd::Failure::Framework;
    backEnd->m_defaults[L"k"] = tree(3);
    PersistentSettings store(backEnd, true);

    SmartItem<Array> restored = store.restoreSettings(key(L"k"));
    ASSERT_TRUE(restored);
    EXPECT_EQ(valueOf(restored), 3);
    // The read failure is still set here, so another attempt would add a second "read k" to the
    // calls and a second log entry.
    EXPECT_EQ(store.restoreSettings(key(L"k")).get(), restored.get());
    EXPECT_EQ(backEnd->calls(), (std::vector<std::wstring>{L"mode 0>1", L"read k", L"default k"}));

    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, &kvo::util::msg::UnableToReadThePersistentSettings);
    EXPECT_EQ(entries[0].causeMessage, &kvo::util::msg::WrongFormat);
    EXPECT_EQ(entries[0].type, kvo::LogType::Development);
}

TEST(PersistentSettings, ReadFailuresWithoutLoggingReachTheCaller)
{
    const struct {
        RecordingBackEnd::Failure read;
        RecordingBackEnd::Failure getDefault;
        const kvo::LogMessage* message;
        const kvo::LogMessage* cause;
    } cases[] = {
        {RecordingBackEnd::Failure::Framework, RecordingBackEnd::Failure::None,
         &kvo::util::msg::UnableToReadThePersistentSettings, &kvo::util::msg::WrongFormat},
        {RecordingBackEnd::Failure::Other, RecordingBackEnd::Failure::None,
         &kvo::util::msg::UnableToReadThePersistentSettings, nullptr},
        {RecordingBackEnd::Failure::None, RecordingBackEnd::Failure::Framework,
         &kvo::util::msg::UnableToGetTheDefaultPersistentSettings, &kvo::util::msg::WrongFormat},
        {RecordingBackEnd::Failure::None, RecordingBackEnd::Failure::Other,
         &kvo::util::msg::UnableToGetTheDefaultPersistentSettings, nullptr},
    };
    // A new store for each case keeps cached trees and modes apart. In the last two cases the read
    // finds nothing, which is what leads on to the failing default.
    for (const auto& c : cases) {
        auto* backEnd = new RecordingBackEnd;
        backEnd->m_readFailure = c.read;
        backEnd->m_defaultFailure = c.getDefault;
        PersistentSettings store(backEnd, false);
        const kvo::Exception failure = failureOf(store, key(L"k"));
        EXPECT_EQ(failure.getMessage(), c.message) << c.message->text;
        EXPECT_EQ(failure.getCause() ? failure.getCause()->getMessage() : nullptr, c.cause) << c.message->text;
        EXPECT_EQ(failure.getType(), kvo::LogType::Error);
    }
}

TEST(PersistentSettings, KeyWithoutStoredOrDefaultTreeAsksTheBackEndEveryTime)
{
    auto* backEnd = new RecordingBackEnd;
    PersistentSettings store(backEnd, false);
    EXPECT_FALSE(store.restoreSettings(key(L"none")));
    EXPECT_FALSE(store.restoreSettings(key(L"none")));
    // An empty result is not cached, so read and default repeat, while the mode switch appears
    // once because the back end is still reading.
    EXPECT_EQ(backEnd->calls(),
              (std::vector<std::wstring>{L"mode 0>1", L"read none", L"default none", L"read none", L"default none"}));
}

TEST(PersistentSettings, StoringAnEqualTreeNeitherWritesNorQueues)
{
    auto* backEnd = new RecordingBackEnd;
    backEnd->m_stored[L"k"] = tree(5);
    PersistentSettings store(backEnd, false);
    // Puts the tree of 5 in the cache for the later comparisons and leaves the back end in mode 1,
    // where the final expected sequence starts.
    store.restoreSettings(key(L"k"));
    backEnd->clearCalls();

    store.storeSettings(key(L"k"), tree(5), true);
    store.storeSettings(key(L"k"), tree(5), false);
    // Without this wait, a write wrongly queued by the second store could still be on its way when
    // the calls are checked.
    store.waitForWriter();
    EXPECT_TRUE(backEnd->calls().empty());

    store.storeSettings(key(L"k"), tree(6), true);
    EXPECT_EQ(backEnd->calls(), (std::vector<std::wstring>{L"mode 1>2", L"write k=6", L"mode 2>0"}));
}

TEST(PersistentSettings, ImmediateWriteCachesAndReturnsTheBackEndToIdle)
{
    auto* backEnd = new RecordingBackEnd;
    PersistentSettings store(backEnd, false);
    SmartItem<Array> stored = tree(9);
    store.storeSettings(key(L"k"), stored, true);
    EXPECT_EQ(backEnd->getMode(), PersistentSettingsBehavior::Idle);
    // The back end's list below holds no read, so this tree came from the cache filled by the
    // store.
    EXPECT_EQ(store.restoreSettings(key(L"k")).get(), stored.get());
    EXPECT_EQ(backEnd->calls(), (std::vector<std::wstring>{L"mode 0>2", L"write k=9", L"mode 2>0"}));
}

TEST(PersistentSettings, WriterThreadWritesEveryQueuedTree)
{
    auto* backEnd = new RecordingBackEnd;
    PersistentSettings store(backEnd, false);
    // Values encode round and key: key3 gets 3, 13, 23 and so on up to 193 in round 19, hence the
    // 190 + i expected below.
    for (int round = 0; round < 20; ++round)
        for (int i = 0; i < 5; ++i)
            store.storeSettings(key(L"key" + std::to_wstring(i)), tree(round * 10 + i), false);
    store.waitForWriter();
    EXPECT_EQ(backEnd->getMode(), PersistentSettingsBehavior::Idle);
    // Whatever the writer took in between, the last tree of every key is the one stored.
    for (int i = 0; i < 5; ++i) {
        const std::wstring name = L"key" + std::to_wstring(i);
        ASSERT_TRUE(backEnd->m_stored.count(name)) << name;
        EXPECT_EQ(valueOf(backEnd->m_stored[name]), 190 + i) << name;
    }
}

TEST(PersistentSettings, ImmediateWriteDropsTheOlderPendingTree)
{
    // Whether the writer takes the first tree before the second store is a matter of timing, so
    // repetition gives both outcomes a chance: one write or two.
    for (int attempt = 0; attempt < 20; ++attempt) {
        auto* backEnd = new RecordingBackEnd;
        PersistentSettings store(backEnd, false);
        store.storeSettings(key(L"k"), tree(1), false);
        store.storeSettings(key(L"k"), tree(2), true);
        store.waitForWriter();
        // The queued tree may have gone out first, never after the newer one.
        const auto writes = backEnd->writes();
        ASSERT_FALSE(writes.empty());
        EXPECT_EQ(writes.back(), L"write k=2");
        EXPECT_LE(writes.size(), 2u);
    }
}

TEST(PersistentSettings, ImmediateWriteFailureReachesTheCallerAfterCaching)
{
    auto* backEnd = new RecordingBackEnd;
    backEnd->m_writeFailure = RecordingBackEnd::Failure::Framework;
    PersistentSettings store(backEnd, false);
    SmartItem<Array> stored = tree(4);
    EXPECT_THROW(store.storeSettings(key(L"k"), stored, true), kvo::Exception);
    // The failed write never reached m_stored, so a read would find nothing; getting the same
    // object back proves it was cached before the exception.
    EXPECT_EQ(store.restoreSettings(key(L"k")).get(), stored.get());
}

TEST(PersistentSettings, WriterThreadLogsAFailedWriteAndGoesOn)
{
    kvo::test::LogCapture log;
    auto* backEnd = new RecordingBackEnd;
    backEnd->m_writeFailure = RecordingBackEnd::Failure::Framework;
    PersistentSettings store(backEnd, false);
    store.storeSettings(key(L"a"), tree(1), false);
    store.waitForWriter();
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].message, &kvo::util::msg::WrongFormat);

    // Changed only after the wait, when the writer has no queued tree left that could still read
    // the flag.
    backEnd->m_writeFailure = RecordingBackEnd::Failure::None;
    store.storeSettings(key(L"b"), tree(2), false);
    store.waitForWriter();
    EXPECT_EQ(backEnd->writes().back(), L"write b=2");
}

TEST(PersistentSettings, StoreWithoutBackEndIsABrokenInvariant)
{
    // Logging is switched on to show that it does not swallow this failure, unlike an unreadable
    // key.
    PersistentSettings store(nullptr, true);
    EXPECT_THROW(store.restoreSettings(key(L"k")), kvo::FatalException);
    EXPECT_THROW(store.storeSettings(key(L"k"), tree(1), true), kvo::FatalException);
}

// A dialog switches the back end's mode while the writer thread writes: the switch waits for the
// store's lock, so it never lands in the middle of a write.
TEST(PersistentSettings, ModeSwitchDuringBackgroundWritesWaitsForTheWrite)
{
    constexpr int Trees = 200;
    auto* backEnd = new ModeCheckingBackEnd;
    PersistentSettings store(backEnd, false);
    // The loop ends only after 200 completed writes. Should any tree be dropped, the join below
    // would never return.
    std::thread dialog([&] {
        while (backEnd->m_writes < Trees) {
            store.ensureMode(PersistentSettingsBehavior::Reading);
            store.ensureMode(PersistentSettingsBehavior::Idle);
            std::this_thread::yield();
        }
    });
    // Every tree has its own key, so no pending tree is replaced by a newer one and the count can
    // reach 200.
    for (int i = 0; i < Trees; ++i)
        store.storeSettings(key(L"key" + std::to_wstring(i)), tree(i), false);
    store.waitForWriter();
    dialog.join();

    EXPECT_EQ(backEnd->m_faults, 0);
    std::vector<int32_t> expected;
    for (int i = 0; i < Trees; ++i)
        expected.push_back(i);
    std::vector<int32_t> written = backEnd->m_written;
    // Sorted because the order of writes is not part of the expectation: each value from 0 to 199
    // must appear exactly once.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, expected);
}
