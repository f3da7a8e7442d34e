// kvo/os/platform/threads.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kvo::os {

// The body of an operating-system thread.
class ThreadBaseRun
{
public:
    virtual ~ThreadBaseRun();
    virtual void run() = 0;
};

struct ThreadControl;

// The handle of one operating-system thread; empty while there is none.
using ThreadHandle = std::shared_ptr<ThreadControl>;

// The identity of an operating-system thread; 0 names no thread.
using ThreadId = uint64_t;

// An operating-system thread that runs its own `run`.
class Thread : public ThreadBaseRun
{
public:
    Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    bool hasThread() const { return m_handle != nullptr; }
    ThreadId getThreadId() const { return m_threadId; }
    bool isCurrentThread() const;
    // A handle that can wait for the thread's end after this object is gone.
    ThreadHandle getHandle() const { return m_handle; }

protected:
    ThreadHandle m_handle;
    ThreadId m_threadId = 0;
};

// Starts an operating-system thread at once that calls thread.run(); the thread carries the
// given name (cut to what the system keeps). Throws the fatal exception on failure.
ThreadHandle createThread(ThreadBaseRun& thread, ThreadId& threadId, const std::wstring& name);

// Waits until the thread's routine has returned; false when the time (milliseconds) ran out.
bool waitForThread(const ThreadHandle& handle, uint32_t timeoutMs);

// Closes the handle: joins the ended thread, or lets it go when called on that thread itself.
void removeThread(ThreadHandle& handle);

// Called on a thread made by createThread: when its run returns, the routine deletes the
// thread object, so that an object released on its own worker is never joined from within.
void deleteThreadObjectWhenEnded(const ThreadHandle& handle);

ThreadId getCurrentThreadId();

// The name the system holds for the calling thread.
std::wstring getCurrentThreadName();

} // namespace kvo::os
