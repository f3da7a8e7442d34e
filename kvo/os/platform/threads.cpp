// kvo/os/platform/threads.cpp
#include "kvo/os/platform/threads.h"

#include "kvo/exception.h"
#include "kvo/os/messages.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/platform/syncevent.h"
#include "kvo/notranslate.h"

#include <pthread.h>

#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>

namespace kvo::os {

// Shared between the handles and the running routine, which each hold a reference. A std::thread
// destroyed while joinable ends the process, so a handle goes through removeThread before the last
// reference is dropped. The event stands beside the std::thread because join has no timeout.
struct ThreadControl
{
    std::thread thread;
    ThreadId id = 0;
    ManualResetEvent ended{false};
    std::atomic<bool> deleteObjectWhenEnded{false};
};

namespace {

// Counting starts at 1 because 0 names no thread. A thread not started by createThread keeps 0 in
// its thread-local copy.
std::atomic<ThreadId> g_nextThreadId{1};
thread_local ThreadId t_threadId = 0;

std::string narrowName(const std::wstring& name)
{
    // Linux keeps 15 bytes of a thread name; the framework's names are ASCII.
    std::string result;
    for (wchar_t c : name) {
        if (result.size() == 15)
            break;
        // The lower bound also replaces an embedded null, which would cut the C string short. Each
        // wide character yields one byte, so a 20-character name keeps its first 15.
        result += (c > 0 && c < 0x80) ? static_cast<char>(c) : '?';
    }
    return result;
}

// The fatal exception of a failed thread operation, with the system's text as comment.
[[noreturn]] void throwOperationFailed(const std::system_error& error, const kvo::LogLocation& location)
{
    platform::setLastError(error.code().value());
    throw kvo::makeFatalException(msg::OperationFailed, location,
                                  kvo::toNoTranslateText(platform::systemErrorText(error.code().value())));
}

void threadRoutine(ThreadControl* control, ThreadBaseRun* object, std::string name)
{
    t_threadId = control->id;
    if (!name.empty())
        ::pthread_setname_np(::pthread_self(), name.c_str());
    object->run();
    // The flag is read only after run has returned, so run itself may still ask for the deletion.
    // Without it the object must not be touched once the event is set: a waiter may destroy it at
    // once. With it, waitForThread can return before the object's destructor has finished.
    const bool deleteObject = control->deleteObjectWhenEnded.load();
    control->ended.set();
    if (deleteObject)
        delete object;
}

} // namespace

ThreadBaseRun::~ThreadBaseRun() = default;

bool Thread::isCurrentThread() const
{
    // Without the zero test, an object that has no thread would match any thread createThread did
    // not start, since both carry 0.
    return m_threadId != 0 && m_threadId == getCurrentThreadId();
}

// The new thread may already be in run before the caller has stored the returned handle.
ThreadHandle createThread(ThreadBaseRun& thread, ThreadId& threadId, const std::wstring& name)
{
    auto control = std::make_shared<ThreadControl>();
    control->id = g_nextThreadId++;
    // Published before the thread starts, so the new thread already knows who it is.
    threadId = control->id;
    // The routine keeps its own reference, so the control outlives a handle closed on the thread.
    try {
        control->thread = std::thread([control, object = &thread, narrow = narrowName(name)]() mutable {
            threadRoutine(control.get(), object, std::move(narrow));
        });
    } catch (const std::system_error& error) {
        threadId = 0;
        throwOperationFailed(error, KVO_HERE(FNC_createThread, CLS_Global_function));
    }
    return control;
}

// An empty handle counts as ended.
bool waitForThread(const ThreadHandle& handle, uint32_t timeoutMs)
{
    if (!handle)
        return true;
    return handle->ended.wait(timeoutMs);
}

void removeThread(ThreadHandle& handle)
{
    if (!handle)
        return;
    // The caller's handle is empty from here on, even if join throws, so a second call returns at
    // once.
    ThreadHandle closing = std::move(handle);
    if (!closing->thread.joinable())
        return;
    try {
        // A thread cannot join itself; join would fail with a deadlock error.
        if (closing->thread.get_id() == std::this_thread::get_id())
            closing->thread.detach();
        else
            closing->thread.join();
    } catch (const std::system_error& error) {
        closing->thread.detach();   // the handle is closed either way
        throwOperationFailed(error, KVO_HERE(FNC_removeThread, CLS_Global_function));
    }
}

void deleteThreadObjectWhenEnded(const ThreadHandle& handle)
{
    if (handle)
        handle->deleteObjectWhenEnded = true;
}

ThreadId getCurrentThreadId()
{
    return t_threadId;
}

std::wstring getCurrentThreadName()
{
    char buffer[64] = {};
    if (::pthread_getname_np(::pthread_self(), buffer, sizeof buffer) != 0)
        return std::wstring();
    return std::wstring(buffer, buffer + std::strlen(buffer));
}

} // namespace kvo::os
