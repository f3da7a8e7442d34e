// kvo/base/events/eventsender.h
#pragma once

#include "kvo/base/events/eventsupport.h"
#include "kvo/base/threads/weakpurefunctor.h"

#include <atomic>

namespace kvo::base {

// The sending side of one event type: listeners are called synchronously, in registration order.
template <class T>
class EventSender : public NonCopyable, public NonAssignable
{
public:
    EventSender() = default;
    virtual ~EventSender() = default;

    template <class C>
    void addListener(C* callee, void (C::*function)(T&))
    {
        EventSupport<T>& support = createSupport();
        kvo::os::MutexLock guard(support.getLock());
        auto functor = makeNormalFunctor(callee, function);
        support.addFunctor(kvo::AutoPointer<FunctorBase>(functor.release()));
    }

    // A listener that may go at any time: it is reached through its weak link only, and its entry
    // is dropped once the link has been cut.
    template <class C>
    void addWeakListener(C* callee, void (C::*function)(T&))
    {
        EventSupport<T>& support = createSupport();
        kvo::os::MutexLock guard(support.getLock());
        support.addFunctor(kvo::AutoPointer<FunctorBase>(new WeakPureFunctor1<C, void, T&>(callee, function)));
    }

    // Deactivates the listener at once; its entry is unlinked by the next outermost delivery.
    template <class C>
    void removeListener(C* callee, void (C::*function)(T&))
    {
        EventSupport<T>* support = getSupport();
        if (!support)
            return;
        kvo::os::MutexLock guard(support->getLock());
        NormalFunctor<C, void, T&> functor(callee, function);
        support->deactivateFunctor(functor);
    }

    // True when some listener is active.
    bool hasListeners() const
    {
        EventSupport<T>* support = getSupport();
        return support && !support->isEmpty();
    }

    // The sender's listener list; null until the first listener registered. Once there it stays
    // for the sender's life, so other threads may use what they got.
    EventSupport<T>* getSupport() const { return m_published.load(std::memory_order_acquire); }

protected:
    // Delivers the event when somebody listens.
    void send(T& event)
    {
        if (hasListeners())
            sendEvent(event);
    }

    void sendEvent(T& event)
    {
        EventSupport<T>* support = getSupport();
        if (!support)
            return;
        support->deliver([&event](FunctorBase& functor) {
            return static_cast<Functor<void, T&>&>(functor).tryCall(event);
        });
    }

private:
    // The listener list, published only when complete. Threads that register their first
    // listeners at the same time may each make one: the first published is kept, the others go.
    EventSupport<T>& createSupport()
    {
        if (EventSupport<T>* support = getSupport())
            return *support;
        SmartItem<EventSupport<T>> made(new EventSupport<T>);
        EventSupport<T>* published = nullptr;
        if (!m_published.compare_exchange_strong(published, made.get(), std::memory_order_acq_rel,
                                                 std::memory_order_acquire))
            return *published;
        m_support = made;
        return *made;
    }

    SmartItem<EventSupport<T>> m_support;  // keeps the published list; written once, by its maker
    std::atomic<EventSupport<T>*> m_published{nullptr};
};

// An event sender whose send operation is public.
template <class T>
class PublicEventSender : public EventSender<T>
{
public:
    using EventSender<T>::send;
    using EventSender<T>::sendEvent;
};

} // namespace kvo::base
