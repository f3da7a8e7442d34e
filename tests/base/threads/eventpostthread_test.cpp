/*
 * Follows the life of the single worker thread that runs posted work items. Event supports and
 * instance pointers keep the shared object alive; when the last one goes, the worker ends, and the
 * next request starts a fresh one. Items run in posting order and signal events that the tests
 * wait on. An item that throws does not end the worker: its exception is kept, and readers get a
 * copy.
 */
#include "kvo/base/events/eventsupport.h"
#include "kvo/base/messages.h"
#include "kvo/base/threads/eventpostthread.h"
#include "kvo/base/threads/thread.h"
#include "kvo/exception.h"
#include "kvo/os/platform/syncevent.h"
#include "kvo/os/platform/threads.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace kvo::base;
using kvo::os::ManualResetEvent;

namespace {

struct Ping
{
};

// Work items for the worker; each reports where it ran.
class Work
{
public:
    bool recordThread()
    {
        // The results are written before the event is set, because the test reads them as soon as
        // its wait returns.
        m_threadName = kvo::os::getCurrentThreadName();
        m_threadId = kvo::os::getCurrentThreadId();
        m_done.set();
        return true;
    }
    bool throwException()
    {
        throw kvo::makeException(msg::CalleeNotValid, {}, KVO_HERE(FNC_throwFatalExceptionForInvalidCallee, CLS_FunctorBase));
    }
    bool throwStandard() { throw std::runtime_error("standard"); }
    bool releaseSupport()
    {
        m_go.wait();         // until the test let its own references go
        m_support.reset();   // the last holder goes on the worker itself
        m_done.set();
        return true;
    }

    std::wstring m_threadName;
    kvo::os::ThreadId m_threadId = 0;
    ManualResetEvent m_done{false};
    ManualResetEvent m_go{false};
    SmartItem<EventSupport<Ping>> m_support;
};

kvo::AutoPointer<FunctorWrapperBase> item(Work& work, bool (Work::*function)())
{
    // The wrapper takes over the functor, but the functor refers to the caller's work object,
    // which must therefore outlive the item.
    return kvo::AutoPointer<FunctorWrapperBase>(new FunctorWrapper0<Work, bool>(
        kvo::AutoPointer<Functor0<bool>>(makeNormalFunctor(&work, function).release())));
}

kvo::os::ThreadHandle workerOf(const SmartItem<EventPostThread>& instance)
{
    return instance->getThread().getHandle();
}

} // namespace

TEST(EventPostThread, FirstSupportStartsNamedWorkerAndAllSupportsShareIt)
{
    SmartItem<EventSupport<Ping>> first(new EventSupport<Ping>);
    SmartItem<EventSupport<Ping>> second(new EventSupport<Ping>);
    SmartItem<EventPostThread> instance = EventPostThread::getInstance();
    EXPECT_EQ(instance, EventPostThread::getInstance());
    EXPECT_TRUE(instance->getThread().isRunning());

    Work work;
    instance->post(item(work, &Work::recordThread));
    work.m_done.wait();
    EXPECT_EQ(work.m_threadName, L"EventPost");
    EXPECT_NE(work.m_threadId, kvo::os::getCurrentThreadId());
}

TEST(EventPostThread, LastSupportStopsWorkerAndNextRequestStartsNewOne)
{
    kvo::os::ThreadHandle oldWorker;
    {
        SmartItem<EventSupport<Ping>> support(new EventSupport<Ping>);
        SmartItem<EventPostThread> instance = EventPostThread::getInstance();
        // Copied out because the shared object is gone when the worker is checked again. A wait of
        // 0 only asks whether the thread has ended.
        oldWorker = workerOf(instance);
        EXPECT_FALSE(kvo::os::waitForThread(oldWorker, 0));
    }
    // The last release joined the worker.
    EXPECT_TRUE(kvo::os::waitForThread(oldWorker, 0));

    SmartItem<EventSupport<Ping>> support(new EventSupport<Ping>);
    SmartItem<EventPostThread> instance = EventPostThread::getInstance();
    EXPECT_NE(workerOf(instance), oldWorker);
    EXPECT_FALSE(kvo::os::waitForThread(workerOf(instance), 0));
}

TEST(EventPostThread, WorkItemExceptionIsKeptAndWorkerGoesOn)
{
    SmartItem<EventPostThread> instance = EventPostThread::getInstance();
    EXPECT_FALSE(instance->getLastException());

    Work thrower, after;
    instance->post(item(thrower, &Work::throwException));
    // Both items run on the one worker in order, so once this one reports, the first has failed
    // and its exception is stored.
    instance->post(item(after, &Work::recordThread));
    after.m_done.wait();
    ASSERT_TRUE(instance->getLastException());
    EXPECT_EQ(instance->getLastException()->getMessage(), &msg::CalleeNotValid);

    Work standard, last;
    // A standard exception is stored under the general message and replaces the earlier one.
    instance->post(item(standard, &Work::throwStandard));
    instance->post(item(last, &Work::recordThread));
    last.m_done.wait();
    ASSERT_TRUE(instance->getLastException());
    EXPECT_EQ(instance->getLastException()->getMessage(), &msg::Unknown);
}

TEST(EventPostThread, ReleasingLastSupportOnTheWorkerDoesNotJoinItself)
{
    Work work;
    kvo::os::ThreadHandle worker;
    {
        // The work object holds the only support. The instance pointer goes at the end of the
        // block while the item still waits for m_go, so the reset on the worker drops the last
        // reference. A join there would wait for itself forever.
        work.m_support = new EventSupport<Ping>;
        SmartItem<EventPostThread> instance = EventPostThread::getInstance();
        worker = workerOf(instance);
        instance->post(item(work, &Work::releaseSupport));
    }
    work.m_go.set();
    // The event is set while the item is still running, so the thread's end needs a real wait, not
    // a poll.
    work.m_done.wait();
    // The worker ends on its own and lets its thread object go.
    EXPECT_TRUE(kvo::os::waitForThread(worker, kvo::os::INFINITE_WAIT));

    SmartItem<EventPostThread> fresh = EventPostThread::getInstance();
    EXPECT_NE(workerOf(fresh), worker);
}

// The last exception may be read at any time: the reader gets its own copy, never the one the
// worker is replacing.
TEST(EventPostThread, LastExceptionIsReadWhileWorkItemsFail)
{
    constexpr int Rounds = 200;
    SmartItem<EventPostThread> instance = EventPostThread::getInstance();
    Work failing, last;
    for (int round = 0; round < Rounds; ++round) {
        // One work object serves all 400 items, as the throwing functions touch no member. The
        // standard exception comes second in each round, so it is also the last one kept.
        instance->post(item(failing, &Work::throwException));
        instance->post(item(failing, &Work::throwStandard));
    }
    instance->post(item(last, &Work::recordThread));

    std::set<const kvo::LogMessage*> seen;
    int reads = 0;
    // Reads without a pause while the worker replaces the exception. The first reads may come
    // before any failure, so an empty copy is skipped.
    while (!last.m_done.isSignalled()) {
        const kvo::AutoPointer<kvo::Exception> copy = instance->getLastException();
        ++reads;
        if (copy)
            seen.insert(copy->getMessage());
    }
    const kvo::AutoPointer<kvo::Exception> latest = instance->getLastException();
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->getMessage(), &msg::Unknown);
    // The items throw with these two messages only; another pointer left in the set would mean a
    // copy read in the middle of a replacement.
    seen.erase(&msg::CalleeNotValid);
    seen.erase(&msg::Unknown);
    EXPECT_TRUE(seen.empty()) << reads << " reads";
}
