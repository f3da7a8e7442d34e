// kvo/base/events/eventsender.h
#pragma once

#include "kvo/base/events/eventsupport.h"
#include "kvo/base/threads/weakpurefunctor.h"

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
        if (!m_support)
            m_support = new EventSupport<T>;
        kvo::os::MutexLock guard(m_support->getLock());
        auto functor = makeNormalFunctor(callee, function);
        m_support->addFunctor(kvo::AutoPointer<FunctorBase>(functor.release()));
    }

    // A listener that may go at any time: it is reached through its weak link only, and its entry
    // is dropped once the link has been cut.
    template <class C>
    void addWeakListener(C* callee, void (C::*function)(T&))
    {
        if (!m_support)
            m_support = new EventSupport<T>;
        kvo::os::MutexLock guard(m_support->getLock());
        m_support->addFunctor(kvo::AutoPointer<FunctorBase>(new WeakPureFunctor1<C, void, T&>(callee, function)));
    }

    // Deactivates the listener at once; its entry is unlinked by the next outermost delivery.
    template <class C>
    void removeListener(C* callee, void (C::*function)(T&))
    {
        if (!m_support)
            return;
        kvo::os::MutexLock guard(m_support->getLock());
        NormalFunctor<C, void, T&> functor(callee, function);
        m_support->deactivateFunctor(functor);
    }

    // True when some listener is active.
    bool hasListeners() const { return m_support && !m_support->isEmpty(); }

    // The sender's listener list; null until the first listener registered.
    EventSupport<T>* getSupport() const { return m_support.get(); }

protected:
    // Delivers the event when somebody listens.
    void send(T& event)
    {
        if (hasListeners())
            sendEvent(event);
    }

    void sendEvent(T& event)
    {
        if (!m_support)
            return;
        m_support->deliver([&event](FunctorBase& functor) {
            return static_cast<Functor<void, T&>&>(functor).tryCall(event);
        });
    }

private:
    SmartItem<EventSupport<T>> m_support;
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
