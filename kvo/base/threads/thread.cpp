// kvo/base/threads/thread.cpp
#include "kvo/base/threads/thread.h"

#include <memory>

#include "kvo/base/messages.h"
#include "kvo/exception.h"
#include "kvo/log.h"
#include "kvo/os/crashhandler.h"

namespace kvo::base {

namespace {

void logThreadException(const kvo::LogLocation& location, const kvo::LogItemBase* cause)
{
    // A null cause stands for an exception that is not a kvo one, so just the message and location
    // can be logged.
    if (cause) {
        kvo::LogItem item(*cause, kvo::LogText(msg::ExceptionInThread), location, kvo::LogType::Development,
                          nullptr, kvo::LogImportance::Normal, std::wstring());
        kvo::Log::write(item);
    } else {
        kvo::LogItem item(kvo::LogText(msg::ExceptionInThread), location, kvo::LogType::Development, nullptr,
                          kvo::LogImportance::Normal, std::wstring());
        kvo::Log::write(item);
    }
}

} // namespace

Thread::~Thread()
{
    if (hasThread()) {
        // A signalled done event means that no cycle is in progress, so there is nothing to
        // cancel.
        if (!m_doneEvent.isSignalled())
            setFlag(m_cancelRequestedLock, m_cancelRequested, true);
        // Must be cleared before the start event is set: a worker woken between cycles reads it to
        // choose between another cycle and returning. The resume event is set as well, because a
        // suspended worker would otherwise never end and the wait below would not return.
        setFlag(m_reusableLock, m_reusable, false);
        m_resumeEvent.set();
        m_startEvent.set();
        if (!isCurrentThread())   // released on its own worker: the worker is about to return
            kvo::os::waitForThread(m_handle, kvo::os::INFINITE_WAIT);
        try {
            kvo::os::removeThread(m_handle);
        } catch (const kvo::FatalException& exception) {
            kvo::Log::write(exception);   // a destructor does not throw
        }
    }
    m_name.clear();
    m_suspendRunnable.reset();
    m_errorRunnable.reset();
    m_cancelRunnable.reset();
    m_endRunnable.reset();
    m_bodyRunnable.reset();
    m_startRunnable.reset();
}

bool Thread::getFlag(kvo::os::Mutex& lock, const bool& flag) const
{
    kvo::os::MutexLock guard(lock);
    return flag;
}

void Thread::setFlag(kvo::os::Mutex& lock, bool& flag, bool value)
{
    kvo::os::MutexLock guard(lock);
    flag = value;
}

void Thread::start(bool reusable)
{
    if (!hasThread()) {
        m_setUpEvent.reset();
        m_handle = kvo::os::createThread(*this, m_threadId, m_name);
        m_startEvent.reset();
        // The worker's set-up reads process-wide objects; waiting for it here keeps it from
        // running into their destruction when the process ends right after this start.
        m_setUpEvent.wait();
    }
    // The event is signalled from construction and after each finished cycle, so without this
    // reset a join right after start could return before the new cycle has run.
    m_doneEvent.reset();
    // Set before the start event, since the worker reads the flag as soon as it wakes.
    setFlag(m_reusableLock, m_reusable, reusable);
    setFlag(m_runningLock, m_running, true);   // before the worker can see the start and end
    m_startEvent.set();
}

// A reusable thread counts as running between its cycles too, because the flag is cleared when the
// worker leaves, not when a cycle ends.
bool Thread::isRunning() const
{
    return getFlag(m_runningLock, m_running);
}

void Thread::join()
{
    join(kvo::os::INFINITE_WAIT);
}

bool Thread::join(uint32_t timeoutMs)
{
    if (!hasThread())
        return true;
    // A reusable worker outlives its cycle, so waiting for the thread itself would last until the
    // worker is told to end.
    if (getFlag(m_reusableLock, m_reusable))
        return m_doneEvent.wait(timeoutMs);
    return kvo::os::waitForThread(m_handle, timeoutMs);
}

void Thread::requestCancellation()
{
    setFlag(m_cancelRequestedLock, m_cancelRequested, true);
}

void Thread::suspend()
{
    m_resumeEvent.reset();
}

void Thread::resume()
{
    m_resumeEvent.set();
}

bool Thread::waitUntilSuspended(uint32_t timeoutMs)
{
    return m_suspendedEvent.wait(timeoutMs);
}

void Thread::deleteWhenWorkerEnds()
{
    m_bodyRunnable.reset();   // the worker holds the running body itself until it returns
    // Flag and event together let the worker pass the wait after its current cycle and return. The
    // event stays set because runCycle resets it at the beginning of a cycle, which is already
    // past.
    setFlag(m_reusableLock, m_reusable, false);
    m_startEvent.set();
    kvo::os::deleteThreadObjectWhenEnded(m_handle);
}

void Thread::serviceCancellation()
{
    if (getFlag(m_cancelRequestedLock, m_cancelRequested))
        throw kvo::makeException(msg::ThreadCancellation, KVO_HERE(FNC_serviceCancellation, CLS_Thread),
                                 kvo::LogType::Jump);
}

void Thread::serviceSuspension()
{
    SmartItem<Runnable> suspendRunnable = m_suspendRunnable;
    if (suspendRunnable)
        suspendRunnable->run();
    // Signalled before the wait, so that waitUntilSuspended can return while the worker is held
    // here.
    m_suspendedEvent.set();
    m_resumeEvent.wait();
    m_suspendedEvent.reset();
    // Checked again after waking, so a cancellation requested during the suspension, as the
    // destructor does, takes effect before the body runs once more.
    serviceCancellation();
}

void Thread::serviceRequests()
{
    serviceCancellation();
    if (!m_resumeEvent.isSignalled())
        serviceSuspension();
}

void Thread::runCycle()
{
    // Reset at the beginning of the cycle, not at its end, so that a start made during the cycle
    // is kept and leads to another one. Without reuse the event stays set and the wait in run
    // passes at once.
    if (getFlag(m_reusableLock, m_reusable))
        m_startEvent.reset();   // the worker waits for the next start after this cycle
    m_doneEvent.reset();
    try {
        if (SmartItem<Runnable> startRunnable = m_startRunnable)
            startRunnable->run();
        for (;;) {
            serviceRequests();
            SmartItem<BoolRunnable> body = m_bodyRunnable;   // may be let go while it runs
            if (!body || !body->run())
                break;
        }
        if (SmartItem<Runnable> endRunnable = m_endRunnable)
            endRunnable->run();
    } catch (const kvo::FatalException&) {
        // Goes on to run, which ends the worker; neither the cancel nor the error runnable is
        // called.
        throw;
    } catch (const kvo::Exception& exception) {
        logThreadException(KVO_HERE(FNC_run, CLS_Thread), &exception);
        // Cancellation is recognised by the address of its message object, so serviceCancellation
        // must throw with this very object.
        const bool cancelled = exception.getMessage() == &msg::ThreadCancellation;
        SmartItem<Runnable> handler = cancelled ? m_cancelRunnable : m_errorRunnable;
        if (handler)
            handler->run();
    }
}

void Thread::run()
{
    std::unique_ptr<kvo::os::CrashHandler> crashHandler;
    try {
        crashHandler = std::make_unique<kvo::os::CrashHandler>();
    } catch (...) {
        // start waits for this event without a time limit, so it must be signalled even when the
        // set-up fails.
        m_setUpEvent.set();
        throw;
    }
    m_setUpEvent.set();
    m_startEvent.wait();
    for (;;) {
        try {
            runCycle();
        } catch (const kvo::FatalException& exception) {
            logThreadException(KVO_HERE(FNC_run, CLS_Thread), &exception);
            // A worker ended by a fatal exception no longer counts as running.
            setFlag(m_runningLock, m_running, false);
            // Set after the running flag is cleared, so a thread released from join here already
            // sees isRunning as false.
            m_doneEvent.set();
            return;
        } catch (...) {
            logThreadException(KVO_HERE(FNC_run, CLS_Thread), nullptr);
            throw;
        }
        m_doneEvent.set();
        m_startEvent.wait();
        // After start(false) the wait above passes at once and the worker returns here. After
        // start(true) it sleeps until the next start, or until the destructor clears the flag and
        // wakes it.
        if (!getFlag(m_reusableLock, m_reusable)) {
            setFlag(m_runningLock, m_running, false);
            return;
        }
    }
}

} // namespace kvo::base
