/*
 * Drives the worker Thread through a Body whose mode decides what one pass does: return, block,
 * repeat or throw. Body records the operating system threads it ran on and the handlers called on
 * it, and the tests compare those records with the expected ones. Worker and test share the Body
 * without a lock, so the tests touch its records after a join, after waitUntilSuspended or after
 * the Thread is gone. Body is declared before the Thread in each test, so it outlives the worker
 * that points to it.
 */
#include "kvo/base/messages.h"
#include "kvo/base/threads/thread.h"
#include "kvo/exception.h"
#include "tests/base/logcapture.h"
#include "kvo/os/platform/syncevent.h"
#include "kvo/os/platform/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

using namespace kvo::base;
using kvo::os::ManualResetEvent;

namespace {

// A thread body driven by the test through events, never by time.
class Body
{
public:
    enum class Mode { Once, WaitForRelease, Spin, Throw, Fatal };

    explicit Body(Mode mode) : m_mode(mode) {}

    // The result steers the worker: true asks for another pass within the same cycle, false ends
    // the cycle.
    bool run()
    {
        // Spin passes repeat without limit, so only the first one stores an id and the vector
        // cannot keep growing. In the other modes each call adds one id, so the size counts the
        // body calls.
        if (m_mode != Mode::Spin || m_threadIds.empty())
            m_threadIds.push_back(kvo::os::getCurrentThreadId());
        // Set after the id is stored and before the mode acts, so a test that wakes here knows the
        // body has really begun.
        m_entered.set();
        switch (m_mode) {
        case Mode::Once:
            return false;
        case Mode::WaitForRelease:
            m_release.wait();
            return false;
        case Mode::Spin:
            return true;   // runs until cancelled
        case Mode::Throw:
            // An ordinary exception, with the same message that the Fatal test expects as its
            // cause; the two modes thus differ in the kind of exception.
            throw kvo::makeException(msg::CalleeNotValid, {}, KVO_HERE(FNC_throwFatalExceptionForInvalidCallee, CLS_FunctorBase));
        case Mode::Fatal:
            FunctorBase::throwFatalExceptionForInvalidCallee();
        }
        return false;
    }

    void onStart() { m_calls.push_back("start"); }
    void onEnd() { m_calls.push_back("end"); }
    void onCancel() { m_calls.push_back("cancel"); }
    void onError() { m_calls.push_back("error"); }
    void onSuspend() { m_calls.push_back("suspend"); }

    Mode m_mode;
    ManualResetEvent m_entered{false};
    ManualResetEvent m_release{false};
    std::vector<kvo::os::ThreadId> m_threadIds;
    std::vector<std::string> m_calls;
};

// The functor keeps a plain pointer to body, so body must live as long as the thread that may call
// the handler.
SmartItem<Runnable> runnable(Body& body, void (Body::*function)())
{
    return makeRunnable(makeNormalFunctor(&body, function));
}

} // namespace

TEST(Thread, JoinOfNeverStartedThreadReturnsAtOnce)
{
    Body body(Body::Mode::Once);
    Thread thread(&body, &Body::run, L"Test");
    EXPECT_TRUE(thread.join(0));
    EXPECT_FALSE(thread.isRunning());
}

TEST(Thread, NonReusableThreadEndsAfterOneCycle)
{
    Body body(Body::Mode::Once);
    Thread thread(&body, &Body::run, L"Test");
    thread.setStartRunnable(runnable(body, &Body::onStart));
    thread.setEndRunnable(runnable(body, &Body::onEnd));
    thread.start(false);
    thread.join();
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(body.m_threadIds.size(), 1u);
    EXPECT_EQ(body.m_calls, (std::vector<std::string>{"start", "end"}));
}

TEST(Thread, ReusableThreadRunsTwoCyclesOnOneOperatingSystemThread)
{
    Body body(Body::Mode::Once);
    Thread thread(&body, &Body::run, L"Test");
    thread.start(true);
    thread.join();
    // For a reusable thread join waits for the end of the cycle, not of the operating system
    // thread.
    EXPECT_TRUE(thread.isRunning());   // the worker waits for the next start
    thread.start(true);
    thread.join();
    ASSERT_EQ(body.m_threadIds.size(), 2u);
    EXPECT_EQ(body.m_threadIds[0], body.m_threadIds[1]);
    EXPECT_NE(body.m_threadIds[0], kvo::os::getCurrentThreadId());
}

TEST(Thread, JoinWithTimeoutZeroFailsOnBusyWorker)
{
    Body body(Body::Mode::WaitForRelease);
    Thread thread(&body, &Body::run, L"Test");
    thread.start(false);
    // Waiting for entry removes the race: the body is now blocked on m_release, so the join with
    // timeout 0 must fail.
    body.m_entered.wait();
    EXPECT_FALSE(thread.join(0));
    EXPECT_TRUE(thread.isRunning());
    body.m_release.set();
    EXPECT_TRUE(thread.join(kvo::os::INFINITE_WAIT));
    EXPECT_FALSE(thread.isRunning());
}

TEST(Thread, ThreadWithoutBodyStillRunsStartAndEnd)
{
    Body body(Body::Mode::Once);
    Thread thread(&body, &Body::run, L"Test");
    // An empty item replaces the body given to the constructor; the empty id list below proves
    // that run was not called.
    thread.setBodyRunnable(SmartItem<BoolRunnable>());
    thread.setStartRunnable(runnable(body, &Body::onStart));
    thread.setEndRunnable(runnable(body, &Body::onEnd));
    thread.start(false);
    thread.join();
    EXPECT_TRUE(body.m_threadIds.empty());
    EXPECT_EQ(body.m_calls, (std::vector<std::string>{"start", "end"}));
}

TEST(Thread, DestroyingRunningThreadCancelsItAtTheNextRequestCheck)
{
    Body body(Body::Mode::Spin);
    kvo::test::LogCapture capture;
    // Declared outside the inner scope because the handle is needed after the Thread object is
    // destroyed.
    kvo::os::ThreadHandle worker;
    {
        Thread thread(&body, &Body::run, L"Test");
        // The end and error handlers are installed to show that cancellation calls neither of
        // them.
        thread.setEndRunnable(runnable(body, &Body::onEnd));
        thread.setCancelRunnable(runnable(body, &Body::onCancel));
        thread.setErrorRunnable(runnable(body, &Body::onError));
        thread.start(false);
        // Makes sure the body is spinning before the destructor asks for cancellation; otherwise
        // the request could come before the first pass.
        body.m_entered.wait();
        worker = thread.getHandle();
    }
    EXPECT_TRUE(kvo::os::waitForThread(worker, 0));   // ended before the destructor returned
    EXPECT_EQ(body.m_calls, (std::vector<std::string>{"cancel"}));
    const auto written = capture.entries();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].message, &msg::ExceptionInThread);
    EXPECT_EQ(written[0].causeMessage, &msg::ThreadCancellation);
    EXPECT_EQ(written[0].type, kvo::LogType::Development);
}

TEST(Thread, ExceptionEndsCycleButReusableThreadStaysAvailable)
{
    Body body(Body::Mode::Throw);
    Thread thread(&body, &Body::run, L"Test");
    thread.setEndRunnable(runnable(body, &Body::onEnd));
    thread.setErrorRunnable(runnable(body, &Body::onError));
    thread.start(true);
    thread.join();
    // The worker is idle between the join and the next start, so the mode changes while no pass is
    // reading it.
    body.m_mode = Body::Mode::Once;
    thread.start(true);
    thread.join();
    EXPECT_EQ(body.m_threadIds.size(), 2u);
    // The failed cycle calls error but not end, and the second cycle calls end alone.
    EXPECT_EQ(body.m_calls, (std::vector<std::string>{"error", "end"}));
    EXPECT_TRUE(thread.isRunning());
}

TEST(Thread, FatalExceptionEndsWorkerAndItNoLongerReportsRunning)
{
    Body body(Body::Mode::Fatal);
    kvo::test::LogCapture capture;
    Thread thread(&body, &Body::run, L"Test");
    thread.setErrorRunnable(runnable(body, &Body::onError));
    // Started as reusable to show that a fatal exception ends even a worker that would otherwise
    // wait for the next start.
    thread.start(true);
    thread.join();
    // join only covers the cycle; this wait covers the thread itself, so its final state can be
    // checked next.
    EXPECT_TRUE(kvo::os::waitForThread(thread.getHandle(), kvo::os::INFINITE_WAIT));
    EXPECT_FALSE(thread.isRunning());
    EXPECT_TRUE(body.m_calls.empty());   // no handler runs for a fatal exception
    const auto written = capture.entries();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].message, &msg::ExceptionInThread);
    EXPECT_EQ(written[0].causeMessage, &msg::CalleeNotValid);
}

TEST(Thread, SuspendedWorkerWaitsUntilResumed)
{
    Body body(Body::Mode::Once);
    Thread thread(&body, &Body::run, L"Test");
    thread.setSuspendRunnable(runnable(body, &Body::onSuspend));
    // Requested before start, so the worker stops before its first body call and the id list is
    // still empty.
    thread.suspend();
    thread.start(false);
    thread.waitUntilSuspended();
    EXPECT_TRUE(body.m_threadIds.empty());
    EXPECT_FALSE(thread.join(0));
    thread.resume();
    thread.join();
    EXPECT_EQ(body.m_threadIds.size(), 1u);
    EXPECT_EQ(body.m_calls, (std::vector<std::string>{"suspend"}));
}
