/*
 * Checks the reference counting behind the smart pointers: the limits of the count, sharing and
 * moving of a body, weak links, and use from several threads. Counted reports its destruction
 * through an int of the test, and its count can be set directly to reach the limits. Some bodies
 * live on the stack, so those tests must take back or detach references themselves and not let a
 * smart pointer delete the body.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "kvo/base/messages.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/smartweakbody.h"
#include "kvo/base/weakpointer.h"
#include "kvo/base/weakpurebody.h"
#include "kvo/exception.h"

using kvo::base::SmartItem;

namespace {

class Counted : public kvo::base::SmartBody
{
public:
    // The counter is optional: with null the destructor reports nothing.
    explicit Counted(int* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~Counted() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }
    void setCount(uint32_t count)
    {
        m_count = count;
        // Marks the body as referenced before, which addRef would otherwise have to do. A count of
        // zero means something different for a body that has never had a reference.
        m_referenced = 1;
    }

private:
    int* m_destroyed;
};

class WeakCounted : public kvo::base::SmartWeakBody
{
};

// The action is a plain function pointer, so a lambda passed here cannot capture. Messages are
// compared by address, not by text.
void expectFatal(const kvo::LogMessage& message, const char* file, void (*action)())
{
    try {
        action();
        FAIL() << "no fatal exception";
    } catch (const kvo::FatalException& error) {
        EXPECT_EQ(error.getMessage(), &message);
        EXPECT_STREQ(error.getFile(), file);
        EXPECT_EQ(error.getType(), kvo::LogType::FatalError);
    }
}

} // namespace

TEST(SmartBody, CountAtItsMaximumRefusesAnotherReferenceAndStaysUnchanged)
{
    Counted body;
    // One below the limit: the first addRef gives 0xFFFFFFFE, the highest count allowed, and the
    // second must throw.
    body.setCount(0xFFFFFFFD);
    body.addRef();
    EXPECT_EQ(body.getCount(), 0xFFFFFFFEu);
    try {
        body.addRef();
        FAIL() << "overflow accepted";
    } catch (const kvo::FatalException& error) {
        EXPECT_EQ(error.getMessage(), &kvo::base::msg::OverflowOfReferenceCounter);
        EXPECT_EQ(error.getFunction(), &kvo::base::FNC_throwFatalExceptionForOverflowOfReferenceCounter);
        EXPECT_EQ(error.getClass(), &kvo::base::CLS_SmartBodyBase);
        EXPECT_STREQ(error.getFile(), "kvo/base/smartbody");
    }
    EXPECT_EQ(body.getCount(), 0xFFFFFFFEu);
    EXPECT_TRUE(body.tryLock()); // the lock was left on the way out
    body.unlock();
    body.setCount(0);
}

TEST(SmartBody, ReleaseAtZeroIsFatalAlsoWhenNeverReferenced)
{
    Counted body;
    EXPECT_THROW(body.release(), kvo::FatalException);
    body.addRef();
    EXPECT_TRUE(body.release());
    try {
        body.release();
        FAIL() << "underflow accepted";
    } catch (const kvo::FatalException& error) {
        EXPECT_EQ(error.getMessage(), &kvo::base::msg::UnderflowOfReferenceCounter);
    }
}

TEST(SmartItem, SharesTheBodyAndDeletesItWithTheLastReference)
{
    int destroyed = 0;
    {
        SmartItem<Counted> first(new Counted(&destroyed));
        EXPECT_EQ(first->getCount(), 1u);
        {
            SmartItem<Counted> second = first;
            EXPECT_EQ(first->getCount(), 2u);
            // Whatever the assignment does in between, it must neither lose nor add a reference:
            // the count stays at 2.
            second = first.get(); // the body already held
            EXPECT_EQ(first->getCount(), 2u);
            // The move hands over second's reference, leaving second empty and the count at 2.
            SmartItem<Counted> third(std::move(second));
            EXPECT_TRUE(second.isNull());
            EXPECT_EQ(first->getCount(), 2u);
        }
        EXPECT_EQ(first->getCount(), 1u);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(SmartItem, ADeadBodyGivesAnEmptyPointer)
{
    Counted body;
    body.addRef();
    body.release(); // referenced once, now at zero: dead
    SmartItem<Counted> pointer(&body);
    EXPECT_TRUE(pointer.isNull());
    Counted fresh;
    // Unlike the dead body above, a body at zero that was never referenced is accepted.
    SmartItem<Counted> first(&fresh);
    EXPECT_EQ(fresh.getCount(), 1u);
    // fresh is on the stack, so the pointer gives it up without deleting it, and the reference is
    // released by hand.
    first.detachBody();
    fresh.release();
}

TEST(SmartItem, DereferencingAnEmptyPointerIsFatal)
{
    expectFatal(kvo::base::msg::TheBodyOfTheSmartPointerIsNotValid, "kvo/base/smartbase", [] {
        SmartItem<Counted> empty;
        empty->getCount();
    });
}

TEST(WeakPointer, IsEmptyAfterTheLastRelease)
{
    SmartItem<WeakCounted> strong(new WeakCounted());
    kvo::base::WeakPointer<WeakCounted> weak(strong);
    EXPECT_EQ(weak.lock().get(), strong.get());
    strong.reset();
    EXPECT_FALSE(weak.isNull()); // the link is still there
    EXPECT_TRUE(weak.lock().isNull());
}

TEST(WeakPureBody, LinkForgetsTheBodyWhenCut)
{
    kvo::base::WeakPureLink* link = nullptr;
    {
        kvo::base::WeakPureBody body;
        link = body.getLink();
        // This reference keeps the link alive after the body is gone, so the test can still ask it
        // for the body.
        link->addRef();
        EXPECT_EQ(link->getBody(), &body);
    }
    EXPECT_EQ(link->getBody(), nullptr);
    // True reports that the last reference is gone; deleting the link is then left to the caller.
    EXPECT_TRUE(link->release());
    delete link;
}

TEST(SmartItem, CopiesOnManyThreadsKeepTheCountExact)
{
    SmartItem<Counted> shared(new Counted());
    std::vector<std::thread> threads;
    // Each of the 80,000 rounds takes one reference, moves it and drops it, so a single lost
    // update would leave a count other than 1.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&shared] {
            for (int i = 0; i < 20000; ++i) {
                SmartItem<Counted> copy(shared);
                SmartItem<Counted> moved(std::move(copy));
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(shared->getCount(), 1u);
}

TEST(SmartItem, ConvertsToABasePointerSharingTheBody)
{
    int destroyed = 0;
    SmartItem<Counted> derived(new Counted(&destroyed));
    SmartItem<kvo::base::SmartBodyBase> base(derived);
    EXPECT_EQ(derived->getCount(), 2u);
    derived.reset();
    EXPECT_EQ(destroyed, 0);
    // Dropping the last reference through the base type must still run Counted's destructor.
    base = nullptr;
    EXPECT_EQ(destroyed, 1);
}
