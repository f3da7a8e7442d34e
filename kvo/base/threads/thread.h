// kvo/base/threads/thread.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/threads/runnable.h"
#include "kvo/os/mutex.h"
#include "kvo/os/platform/syncevent.h"
#include "kvo/os/platform/threads.h"

#include <string>

namespace kvo::base {

// A worker thread that runs a body runnable while it returns true, in cycles started by start.
class Thread : public kvo::os::Thread
{
public:
    template <class T>
    Thread(T* callee, bool (T::*function)(), const std::wstring& name)
        : m_bodyRunnable(makeBoolRunnable(makeNormalFunctor(callee, function)))
        , m_name(name)
    {
    }

    ~Thread() override;

    // Starts a cycle; a reusable thread keeps its worker waiting for the next start afterwards.
    void start(bool reusable);
    bool isRunning() const;

    // Waits for the end of the cycle (reusable) or of the worker; false when the time ran out.
    void join();
    bool join(uint32_t timeoutMs);

    // Requests cooperative cancellation, noticed before the next run of the body.
    void requestCancellation();
    // Asks the worker to suspend itself before the next run of the body, and lets it go on.
    void suspend();
    void resume();
    bool waitUntilSuspended(uint32_t timeoutMs = kvo::os::INFINITE_WAIT);

    void setStartRunnable(SmartItem<Runnable> runnable) { m_startRunnable = std::move(runnable); }
    void setEndRunnable(SmartItem<Runnable> runnable) { m_endRunnable = std::move(runnable); }
    void setCancelRunnable(SmartItem<Runnable> runnable) { m_cancelRunnable = std::move(runnable); }
    void setErrorRunnable(SmartItem<Runnable> runnable) { m_errorRunnable = std::move(runnable); }
    void setSuspendRunnable(SmartItem<Runnable> runnable) { m_suspendRunnable = std::move(runnable); }
    void setBodyRunnable(SmartItem<BoolRunnable> runnable) { m_bodyRunnable = std::move(runnable); }

    const std::wstring& getName() const { return m_name; }

    // Called on the worker itself by the owner of this object when it lets the object go there:
    // the body is not run again and the object is deleted when the worker returns.
    void deleteWhenWorkerEnds();

    // The worker.
    void run() override;

protected:
    void serviceRequests();
    void serviceCancellation();
    void serviceSuspension();

private:
    bool getFlag(kvo::os::Mutex& lock, const bool& flag) const;
    void setFlag(kvo::os::Mutex& lock, bool& flag, bool value);
    void runCycle();

    SmartItem<Runnable> m_startRunnable;
    SmartItem<BoolRunnable> m_bodyRunnable;
    SmartItem<Runnable> m_endRunnable;
    SmartItem<Runnable> m_cancelRunnable;
    SmartItem<Runnable> m_errorRunnable;
    SmartItem<Runnable> m_suspendRunnable;
    kvo::os::ManualResetEvent m_doneEvent{true};
    kvo::os::ManualResetEvent m_resumeEvent{true};
    kvo::os::ManualResetEvent m_suspendedEvent{false};
    mutable kvo::os::Mutex m_cancelRequestedLock;
    bool m_cancelRequested = false;
    mutable kvo::os::Mutex m_reusableLock;
    bool m_reusable = false;
    mutable kvo::os::Mutex m_runningLock;
    bool m_running = false;
    kvo::os::ManualResetEvent m_startEvent{false};
    kvo::os::ManualResetEvent m_setUpEvent{false};
    std::wstring m_name;
};

} // namespace kvo::base
