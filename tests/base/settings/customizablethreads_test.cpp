#include "kvo/base/array/array.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/settings/lockguard.h"

#include <gtest/gtest.h>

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
