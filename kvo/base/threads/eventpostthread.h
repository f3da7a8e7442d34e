// kvo/base/threads/eventpostthread.h
#pragma once

#include "kvo/autopointer.h"
#include "kvo/base/smartbody.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/smartweakbody.h"
#include "kvo/base/threads/functorwrapper.h"
#include "kvo/os/mutex.h"
#include "kvo/os/platform/syncevent.h"

#include <deque>

namespace kvo {
class Exception;
}

namespace kvo::base {

class Thread;

// A posted work item: runs its functor wrapper on the event-posting thread.
class EventPostItem : public SmartBodyTmpl<kvo::os::Mutex>
{
public:
    explicit EventPostItem(kvo::AutoPointer<FunctorWrapperBase> wrapper) : m_wrapper(std::move(wrapper)) {}
    bool run() { return m_wrapper->call(); }

private:
    kvo::AutoPointer<FunctorWrapperBase> m_wrapper;
};

// The work queue of the event-posting thread: one semaphore release per item, one more to stop.
class EventPostQueue
{
public:
    static constexpr uint32_t MaximumCount = 0x7FFFFFF;

    EventPostQueue();
    EventPostQueue(const EventPostQueue&) = delete;
    EventPostQueue& operator=(const EventPostQueue&) = delete;

    // Waits for a release, then takes the first item when there is one.
    void pop(SmartItem<EventPostItem>& item);
    void push(SmartItem<EventPostItem> item);
    // Sets stop and wakes the worker.
    void requestStop();
    bool isStopped();
    kvo::os::Mutex& getLock() { return m_lock; }

private:
    bool m_stop = false;
    kvo::os::Mutex m_lock;
    kvo::os::Semaphore m_semaphore;
    std::deque<SmartItem<EventPostItem>> m_items;
};

// The process-wide worker "EventPost" that runs posted work items one after the other. It lives
// while some event support holds it.
class EventPostThread : public SmartWeakBodyTmpl<kvo::os::Mutex>
{
public:
    static const wchar_t* const ThreadName;

    // The shared instance, created when nobody holds one.
    static SmartItem<EventPostThread> getInstance();

    ~EventPostThread() override;

    // Appends a work item; it runs on the worker in posting order.
    void post(kvo::AutoPointer<FunctorWrapperBase> wrapper);

    // A copy of the most recent exception of a work item; null when there was none. A copy,
    // because the worker replaces the held one with the next failure.
    kvo::AutoPointer<kvo::Exception> getLastException() const;

    Thread& getThread() const { return *m_thread; }

    // The worker's body: true = call again.
    bool threadFunction();

private:
    EventPostThread();

    void setLastException(kvo::Exception* exception);

    kvo::AutoPointer<kvo::Exception> m_lastException;   // guarded by the queue's lock
    kvo::AutoPointer<Thread> m_thread;
    kvo::AutoPointer<EventPostQueue> m_queue;
};

} // namespace kvo::base
