/*
 * Runs a real thread whose body records what it sees about itself and then blocks on an event, so
 * the test can observe it alive before letting it end. The recorded fields are plain members
 * without a lock, so they are read only after the wait for the thread's end.
 */
#include "kvo/os/platform/syncevent.h"
#include "kvo/os/platform/threads.h"

#include <gtest/gtest.h>

namespace {

class NamedWorker : public kvo::os::Thread
{
public:
    void start(const std::wstring& name) { m_handle = kvo::os::createThread(*this, m_threadId, name); }
    void finish() { kvo::os::removeThread(m_handle); }
    kvo::os::ThreadHandle& handle() { return m_handle; }

    void run() override
    {
        m_seenName = kvo::os::getCurrentThreadName();
        m_wasCurrent = isCurrentThread();
        m_release.wait();
    }

    // Starts unset, so run() cannot return before the test sets it.
    kvo::os::ManualResetEvent m_release{false};
    std::wstring m_seenName;
    bool m_wasCurrent = false;
};

} // namespace

TEST(PlatformThread, RunsWithItsNameAndEndsWhenJoined)
{
    NamedWorker worker;
    worker.start(L"EventPost");
    EXPECT_TRUE(worker.hasThread());
    EXPECT_FALSE(worker.isCurrentThread());
    EXPECT_FALSE(kvo::os::waitForThread(worker.handle(), 0));   // still waiting for the release
    worker.m_release.set();
    EXPECT_TRUE(kvo::os::waitForThread(worker.handle(), kvo::os::INFINITE_WAIT));
    worker.finish();
    EXPECT_FALSE(worker.hasThread());
    EXPECT_EQ(worker.m_seenName, L"EventPost");
    EXPECT_TRUE(worker.m_wasCurrent);
}

TEST(PlatformThread, LongNameIsCutToWhatTheSystemKeeps)
{
    NamedWorker worker;
    worker.start(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    worker.m_release.set();
    kvo::os::waitForThread(worker.handle(), kvo::os::INFINITE_WAIT);
    worker.finish();
    // Fifteen of the 26 letters remain: Linux keeps a thread name in 16 bytes, terminating zero
    // included.
    EXPECT_EQ(worker.m_seenName, L"ABCDEFGHIJKLMNO");
}
