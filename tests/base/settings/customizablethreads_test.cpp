#include "kvo/base/array/array.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/settings/lockguard.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace kvo::base;

namespace {

const kvo::Iid none = kvo::Iid::none();
const kvo::Iid someone;

class Heard
{
public:
    void onChange(CustomizableChange& change)
    {
        m_paths.push_back(change.getPath() ? change.getPath()->toWString() : std::wstring());
    }
    std::vector<std::wstring> m_paths;
};

// Records, for each change heard, the thread it was delivered on and whether that thread still
// wrote the object; listeners of one object may be called from several threads at once.
class HeardOnThreads
{
public:
    explicit HeardOnThreads(const Customizable& object) : m_object(object) {}

    void onChange(CustomizableChange& change)
    {
        const std::wstring path = change.getPath() ? change.getPath()->toWString() : std::wstring();
        const bool locked = m_object.isWrittenByCurrentThread();
        std::lock_guard<std::mutex> guard(m_mutex);
        m_heard[std::this_thread::get_id()].push_back(path);
        if (locked)
            m_lockedDeliveries.push_back(path);
    }

    const Customizable& m_object;
    std::mutex m_mutex;
    std::map<std::thread::id, std::vector<std::wstring>> m_heard;
    std::vector<std::wstring> m_lockedDeliveries;
};

} // namespace

// Another thread's transaction does not swallow the change of a thread that holds no lock: that
// thread waits for the lock and then announces its change.
TEST(CustomizableThreads, ChangeOfAThreadWithoutTheLockIsAnnouncedAfterTheOtherWriteEnds)
{
    const SmartItem<Customizable> object(new Customizable);
    object->addInt(L"x", 1, none);
    object->initialise();
    Heard heard;
    object->getChangeSender().addListener(&heard, &Heard::onChange);

    object->beginTransaction();
    std::thread other([&] { object->setInt(L"x", 2, someone); });
    object->endTransaction(true);
    other.join();

    EXPECT_EQ(object->getInt(L"x"), 2);
    EXPECT_EQ(heard.m_paths, (std::vector<std::wstring>{L"x"}));
    EXPECT_EQ(object->getLock()->getWriteDepth(), 0);
}

// Two threads run transactions on one object one after another: each transaction's changes reach
// the listeners once, on the thread that ended it, after the unlock, and none is lost to the
// transaction the other thread began right after the unlock.
TEST(CustomizableThreads, TransactionsOfTwoThreadsDeliverEachChangeOnceOnItsOwnThread)
{
    constexpr int Rounds = 300;
    const SmartItem<Customizable> object(new Customizable);
    object->initialise();
    HeardOnThreads heard(*object);
    object->getChangeSender().addListener(&heard, &HeardOnThreads::onChange);

    auto transactions = [&](const std::wstring& name, std::vector<std::wstring>& paths) {
        for (int round = 0; round < Rounds; ++round) {
            const std::wstring path = name + std::to_wstring(round);
            object->beginTransaction();
            object->notifyChange(someone, &path, 0, true);
            object->endTransaction(true);
            paths.push_back(path);
        }
    };
    std::vector<std::wstring> firstPaths, secondPaths;
    std::thread first(transactions, L"a", std::ref(firstPaths));
    std::thread second(transactions, L"b", std::ref(secondPaths));
    const std::thread::id firstId = first.get_id();
    const std::thread::id secondId = second.get_id();
    first.join();
    second.join();

    std::lock_guard<std::mutex> guard(heard.m_mutex);
    EXPECT_EQ(heard.m_heard.size(), 2u);
    EXPECT_EQ(heard.m_heard[firstId], firstPaths);
    EXPECT_EQ(heard.m_heard[secondId], secondPaths);
    EXPECT_TRUE(heard.m_lockedDeliveries.empty());
    EXPECT_EQ(object->getDeferredNotifications(), nullptr);
    EXPECT_EQ(object->getOperation(), 0);
    EXPECT_EQ(object->getLock()->getWriteDepth(), 0);
}

TEST(CustomizableOwner, OwnIndexUnderTheReadLock)
{
    const SmartItem<Array> owner(new Array);
    const SmartItem<Customizable> child(new Customizable);
    owner->addInt(L"first", 1, none);
    owner->addArray(L"child", child, none);
    EXPECT_EQ(child->getOwnIndex(), 1u);
    WriteLockGuard guard(*child);   // the writer may ask too
    EXPECT_EQ(child->getOwnIndex(), 1u);
}
