// kvo/ui/qt/actions/qt3contextmenuowner.h
#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "kvo/autopointer.h"

namespace kvo::ui::qt {

class Qt3PopupMenu;
class SignalMapper;

// The context menu of the Qt 3 widgets (list views and tables): a hidden, parentless widget that
// owns a popup menu. The clicked widget adds its own items, then it and every widget above it up
// to the window may add theirs through a public slot extendContextMenu(Qt3ContextMenuOwner&).
// Users holding "DumpToDotView" also get a developer sub-menu that dumps the tree around any of
// these widgets.
class Qt3ContextMenuOwner : public QWidget
{
    Q_OBJECT

public:
    Qt3ContextMenuOwner();
    ~Qt3ContextMenuOwner() override;

    // The popup menu, to which users add their items.
    Qt3PopupMenu& getPopupMenu() const;

    // The walk from the start widget itself up to its window. An exception of a widget's slot
    // reaches the caller.
    void extendContextMenu(QWidget* start);
    // Shows the popup menu at the position with the item at the index there and answers the
    // chosen item's id; -1 without showing anything when the menu holds no item. A chosen dump
    // starts from the event loop once the menu's loop has ended.
    int exec(const QPoint& position, int index);
    // A separator, unless the menu is still empty.
    void addSeparator();

    // The widgets of the dump sub-menu, in the order of its entries; null for those that went.
    QList<QWidget*> getDumpWidgets() const;

private slots:
    void dotDump(int index);

private:
    kvo::AutoPointer<Qt3PopupMenu> m_popupMenu;
    SignalMapper* m_mapper;
    // Watched: the owner and its menu have no parent, so the menu stays open when the window of
    // these widgets is deleted while it runs.
    QList<QPointer<QWidget>> m_dumpWidgets;
    // The widget whose dump entry was chosen, until the menu's loop has ended.
    QPointer<QWidget> m_chosenDump;
    bool m_executing = false;
};

} // namespace kvo::ui::qt
