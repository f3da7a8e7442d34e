// kvo/ui/qt/events/eventrouter.h
#pragma once

#include <QObject>

#include "kvo/base/events/eventsender.h"
#include "kvo/base/weakpurebody.h"

namespace kvo::base {
class Event;
}

namespace kvo::ui::qt {

// The part of every event router that does not depend on the receiver: it posts framework events
// to itself as routed events and, as its own event filter, hands them on when Qt delivers them on
// the router's thread.
class EventRouterBase : public kvo::base::WeakPureBody, public QObject
{
public:
    EventRouterBase(const EventRouterBase&) = delete;
    EventRouterBase& operator=(const EventRouterBase&) = delete;

    // Events of a type below 1000 are not the router's and pass unchanged; a routed event is
    // handed to the receiver and consumed. The handler's kvo::Exception is dropped, any other
    // exception but the fatal one is logged.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    explicit EventRouterBase(QObject* parent);
    ~EventRouterBase() override;

    // Safe on any thread: marks the event as handed on to another thread and posts it.
    void post(kvo::base::Event& event);
    // Calls the receiver's handler with an event of the router's class.
    virtual void deliver(kvo::base::Event& event) = 0;
    // Before anything else goes: a sender that fires afterwards no longer reaches the router.
    void releaseLink() { cutLink(); }
};

// Routes the events of one framework event class from the senders' threads to one handler of the
// receiver, called on the router's thread (the GUI thread, where routers are made for widgets).
// A sender reaches the router only through its weak link; events still queued when the router
// goes are not delivered.
template <class Receiver, class Event>
class EventRouter final : public EventRouterBase
{
public:
    using Handler = void (Receiver::*)(Event&);

    // A Qt child of the receiver, registered with the sender.
    EventRouter(kvo::base::EventSender<Event>& sender, Receiver* receiver, Handler handler)
        : EventRouterBase(receiver), m_receiver(receiver), m_handler(handler)
    {
        sender.addWeakListener(this, &EventRouter::routeEvent);
    }

    // Without Qt parent and without sender: the owner subscribes routeEvent and deletes the router.
    EventRouter(Handler handler, Receiver* receiver)
        : EventRouterBase(nullptr), m_receiver(receiver), m_handler(handler)
    {
    }

    ~EventRouter() override { releaseLink(); }

    // Called by a sender on its own thread.
    void routeEvent(Event& event) { post(event); }

private:
    void deliver(kvo::base::Event& event) override
    {
        if (auto* typed = dynamic_cast<Event*>(&event))
            (m_receiver->*m_handler)(*typed);
    }

    Receiver* m_receiver;
    Handler m_handler;
};

} // namespace kvo::ui::qt
