#include "kvo/ui/qt/events/eventrouter.h"

#include <QCoreApplication>

#include <exception>

#include "kvo/base/events/event.h"
#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/routedevent.h"

namespace kvo::ui::qt {

EventRouterBase::EventRouterBase(QObject* parent) : QObject(parent)
{
    installEventFilter(this);
}

EventRouterBase::~EventRouterBase()
{
    releaseLink();
}

void EventRouterBase::post(kvo::base::Event& event)
{
    event.addFlags(kvo::base::Event::CloneBeforeRelay);
    // The routed event counts a reference until delivery. An event that nobody counts lives on the
    // sender's stack and is gone by then: a copy travels instead.
    kvo::base::Event* carried = &event;
    if (!event.wasReferenced()) {
        carried = event.createClone();
        carried->addFlags(kvo::base::Event::CloneBeforeRelay);
    }
    QCoreApplication::postEvent(this, new RoutedEvent(carried));
}

bool EventRouterBase::eventFilter(QObject*, QEvent* event)
{
    if (event->type() < RoutedEvent::EventType)
        return false;
    auto* routed = dynamic_cast<RoutedEvent*>(event);
    if (!routed)
        return false;
    const kvo::base::SmartItem<kvo::base::Event> framework = routed->getEvent();
    if (!framework)
        return true;
    try {
        deliver(*framework);
    } catch (const kvo::FatalException&) {
        throw;   // a broken invariant is not the router's to hide
    } catch (const kvo::Exception&) {
        // The handler's failure concerns only this event; later events are delivered as usual.
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_eventFilter, CLS_EventRouter));
    }
    return true;
}

} // namespace kvo::ui::qt
