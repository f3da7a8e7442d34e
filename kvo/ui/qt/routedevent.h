// kvo/ui/qt/routedevent.h
#pragma once

#include <QEvent>

#include "kvo/base/smartitem.h"

namespace kvo::base {
class Event;
}

namespace kvo::ui::qt {

// A Qt event (type 1000) that carries a framework event through Qt's event queue to a widget on
// the GUI thread. It keeps the framework event alive until it is delivered.
class RoutedEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::User;

    // A body that nobody holds any more is kept as none.
    explicit RoutedEvent(kvo::base::Event* event);
    ~RoutedEvent() override;
    RoutedEvent(const RoutedEvent&) = delete;
    RoutedEvent& operator=(const RoutedEvent&) = delete;

    // A new reference to the framework event; null when there is none.
    kvo::base::SmartItem<kvo::base::Event> getEvent() const;

private:
    kvo::base::SmartItem<kvo::base::Event> m_event;
};

} // namespace kvo::ui::qt
