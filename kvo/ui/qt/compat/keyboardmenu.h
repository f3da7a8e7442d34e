// kvo/ui/qt/compat/keyboardmenu.h
#pragma once

class QKeyEvent;
class QPoint;
class QRect;
class QWidget;

namespace kvo::ui::qt {

// The context menu asked for from the keyboard, for the Qt 3 views. The windowing system turns
// the Menu key into a context-menu event of its own; Shift+F10, which asks for the same menu,
// the views turn into one themselves.

// Shift+F10.
bool isContextMenuKey(const QKeyEvent& event);

// Sends the widget the context-menu event of the keyboard, through its context-menu policy.
void sendKeyboardContextMenu(QWidget* widget);

// Where a menu asked for from the keyboard opens on a cell of the viewport, so that it lies over
// the cell as a click's menu lies under the pointer: the cell's centre, kept inside the
// viewport; the viewport's top left corner without a cell.
QPoint keyboardMenuPoint(const QRect& cell, const QWidget& viewport);

} // namespace kvo::ui::qt
