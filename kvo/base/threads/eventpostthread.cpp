// kvo/base/threads/eventpostthread.cpp
#include "kvo/base/threads/eventpostthread.h"

#include "kvo/base/messages.h"
#include "kvo/base/threads/thread.h"
#include "kvo/base/weakpointer.h"
#include "kvo/exception.h"
#include "kvo/log.h"

#include <exception>
#include <utility>

namespace kvo::base {

// The count starts at zero, so the worker sleeps until the first push or the stop request.
EventPostQueue::EventPostQueue()
    : m_semaphore(0, MaximumCount)
{
}

void EventPostQueue::pop(SmartItem<EventPostItem>& item)
{
    // The wait comes before the lock. Waiting with the lock held would keep push from ever adding
    // the item that ends the wait.
    m_semaphore.wait();
    kvo::os::MutexLock guard(m_lock);
    // Each push releases the semaphore once, and so does the stop request. A wake-up that finds
    // the list empty therefore belongs to the stop, and the caller's item stays empty.
    if (!m_items.empty()) {
        item = m_items.front();
        m_items.pop_front();
    }
}

void EventPostQueue::push(SmartItem<EventPostItem> item)
{
    {
        kvo::os::MutexLock guard(m_lock);
        m_items.push_back(std::move(item));
    }
    m_semaphore.release();
}

void EventPostQueue::requestStop()
{
    kvo::os::MutexLock guard(m_lock);
    m_stop = true;
    // Wakes an idle worker. Items already queued still run first: with two pending the count
    // becomes three, so two pops deliver items and the third comes back empty and ends the thread.
    m_semaphore.release();
}

bool EventPostQueue::isStopped()
{
    kvo::os::MutexLock guard(m_lock);
    return m_stop;
}

const wchar_t* const EventPostThread::ThreadName = L"EventPost";

namespace {

// Set on the worker when a work item released the last holder: the instance is gone.
thread_local bool t_instanceDestroyedOnWorker = false;

kvo::os::Mutex& instanceLock()
{
    static kvo::os::Mutex lock;
    return lock;
}

WeakPointer<EventPostThread>& instanceHolder()
{
    // A weak pointer, so the holder does not keep the thread alive. Once the last user lets go,
    // the next getInstance builds a new one.
    static WeakPointer<EventPostThread> holder;
    return holder;
}

} // namespace

SmartItem<EventPostThread> EventPostThread::getInstance()
{
    // Held across both lookup and creation; otherwise two callers could each find no instance and
    // start a thread.
    kvo::os::MutexLock guard(instanceLock());
    SmartItem<EventPostThread> instance = instanceHolder().lock();
    if (!instance) {
        instance = new EventPostThread;
        instanceHolder() = instance;
    }
    return instance;
}

EventPostThread::EventPostThread()
    : m_thread(new Thread(this, &EventPostThread::threadFunction, ThreadName))
    , m_queue(new EventPostQueue)
{
    // Started in the body, when m_queue is already set, because the worker uses the queue at once.
    m_thread->start(false);
}

EventPostThread::~EventPostThread()
{
    // Must precede the join, which would otherwise wait forever for a worker asleep in pop.
    m_queue->requestStop();
    if (m_thread->isCurrentThread()) {
        // Released by a work item on the worker itself: it cannot join itself. The worker
        // drops the body after this item and deletes its thread object when it returns.
        m_thread->deleteWhenWorkerEnds();
        m_thread.release();
        t_instanceDestroyedOnWorker = true;
    } else {
        m_thread->join();
    }
    // Only after the join, since the worker uses the queue until it ends.
    m_queue.reset();
    m_thread.reset();
    m_lastException.reset();
}

void EventPostThread::post(kvo::AutoPointer<FunctorWrapperBase> wrapper)
{
    m_queue->push(SmartItem<EventPostItem>(new EventPostItem(std::move(wrapper))));
}

kvo::AutoPointer<kvo::Exception> EventPostThread::getLastException() const
{
    kvo::os::MutexLock guard(m_queue->getLock());
    if (!m_lastException)
        return {};
    // Cloned under the lock, so that setLastException cannot swap out and delete the exception
    // while it is being copied.
    return kvo::AutoPointer<kvo::Exception>(kvo::Cast::dynamicPointerCast<kvo::Exception>(m_lastException->clone()));
}

// The copy is built before the lock is taken, so a reader never sees it half made.
void EventPostThread::setLastException(kvo::Exception* exception)
{
    kvo::AutoPointer<kvo::Exception> replaced(exception);
    {
        kvo::os::MutexLock guard(m_queue->getLock());
        // After the swap, replaced holds the old exception, which is deleted at the end of the
        // method, outside the lock.
        std::swap(m_lastException, replaced);
    }
}

bool EventPostThread::threadFunction()
{
    SmartItem<EventPostItem> item;
    m_queue->pop(item);
    {
        kvo::os::MutexLock guard(m_queue->getLock());
        // Both conditions are needed: an item taken after the stop request still has to run.
        if (m_queue->isStopped() && !item)
            return false;
    }
    try {
        item->run();
    } catch (const kvo::FatalException&) {
        throw;
    } catch (const kvo::Exception& exception) {
        // The item may have released the last holder of this object. Its members are then gone, so
        // setLastException must not be called.
        if (t_instanceDestroyedOnWorker)
            return false;
        setLastException(kvo::Cast::dynamicPointerCast<kvo::Exception>(exception.clone()));
    } catch (const std::exception&) {
        if (t_instanceDestroyedOnWorker)
            return false;
        setLastException(new kvo::Exception(
            kvo::makeException(msg::Unknown, KVO_HERE(FNC_threadFunction, CLS_EventPostThread))));
    }
    return true;
}

} // namespace kvo::base
