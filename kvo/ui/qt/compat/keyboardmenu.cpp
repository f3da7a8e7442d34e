#include "kvo/ui/qt/compat/keyboardmenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QRect>
#include <QWidget>

#include <algorithm>

namespace kvo::ui::qt {

bool isContextMenuKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_F10 && (event.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

void sendKeyboardContextMenu(QWidget* widget)
{
    // The view places the menu itself; the position only says where the event came from.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), widget->mapToGlobal(QPoint()),
                            QApplication::keyboardModifiers());
    QApplication::sendEvent(widget, &event);
}

QPoint keyboardMenuPoint(const QRect& cell, const QWidget& viewport)
{
    if (!cell.isValid())
        return QPoint();
    const QPoint centre = cell.center();
    // A cell scrolled partly or wholly out of sight: the nearest point that is in sight.
    return QPoint(std::clamp(centre.x(), 0, std::max(0, viewport.width() - 1)),
                  std::clamp(centre.y(), 0, std::max(0, viewport.height() - 1)));
}

} // namespace kvo::ui::qt
