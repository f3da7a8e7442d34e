/*
 * Wraps a framework event in a QEvent, whose destruction also gives up the reference held in
 * m_event.
 */
#include "kvo/ui/qt/routedevent.h"

#include "kvo/base/events/event.h"

namespace kvo::ui::qt {

RoutedEvent::RoutedEvent(kvo::base::Event* event) : QEvent(EventType), m_event(event)
{
}

RoutedEvent::~RoutedEvent() = default;

kvo::base::SmartItem<kvo::base::Event> RoutedEvent::getEvent() const
{
    return m_event;
}

} // namespace kvo::ui::qt
