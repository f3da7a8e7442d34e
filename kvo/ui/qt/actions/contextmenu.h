// kvo/ui/qt/actions/contextmenu.h
#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>

#include "kvo/ui/qt/actions/menu.h"

class QContextMenuEvent;

namespace kvo {
struct LogLocation;
}

namespace kvo::ui::qt {

class SignalMapper;

// The framework's context menu. Built on the widget that was clicked, it lets that widget and
// every widget above it up to the window add entries through a public slot
// populateContextMenu(ContextMenu&), innermost first; users holding "DumpToDotView" also get a
// developer sub-menu that dumps the tree around any of these widgets.
class ContextMenu : public Menu
{
    Q_OBJECT

public:
    explicit ContextMenu(QWidget* parent);
    ~ContextMenu() override;

    // Collects the entries, then shows the menu at the position unless nothing in it is visible
    // (then null comes back at once). An exception of a widget's slot reaches the caller.
    QAction* exec(const QPoint& position, QAction* at = nullptr);
    // The walk from the parent up to the window.
    void populate();

    // What the framework's widgets do on a context-menu event: the event is taken and the
    // widget's menu shown at its position; a failure while collecting the entries is logged at
    // the location, since the handler runs inside Qt.
    static void execForEvent(QWidget* widget, QContextMenuEvent* event, const kvo::LogLocation& location);

    // The widgets of the dump sub-menu, in the order of its entries; null for those that went.
    QList<QWidget*> getDumpWidgets() const;

protected slots:
    void onAboutToShow() override;

private slots:
    void onDumpToDot(int index);

private:
    SignalMapper* m_mapper;
    QList<QPointer<QWidget>> m_dumpWidgets;
    // The widget whose dump entry was chosen, until the menu's loop has ended.
    QPointer<QWidget> m_chosenDump;
    bool m_executing = false;
};

} // namespace kvo::ui::qt
