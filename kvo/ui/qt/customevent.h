// kvo/ui/qt/customevent.h
#pragma once

#include <QEvent>

namespace kvo::ui::qt {

// A Qt event that carries nothing but its type, posted by a widget to itself to do work later
// on the GUI thread.
class CustomEvent : public QEvent
{
public:
    // Asks a parameter-set table or an in-cell combo box to rebuild or open.
    static constexpr QEvent::Type Rebuild = QEvent::Type(1002);
    // Asks a dialog to apply its data.
    static constexpr QEvent::Type Apply = QEvent::Type(1003);

    explicit CustomEvent(QEvent::Type type) : QEvent(type) {}
};

} // namespace kvo::ui::qt
