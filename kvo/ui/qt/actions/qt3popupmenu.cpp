/*
 * Gives menu items integer ids by storing them as a dynamic property on the actions. insertItem
 * sets the property, and exec reads it back through idOf, which falls back to the position for
 * actions added by other means.
 */
#include "kvo/ui/qt/actions/qt3popupmenu.h"

#include <QVariant>

namespace kvo::ui::qt {

namespace {

constexpr const char* ItemIdProperty = "kvoItemId";

} // namespace

Qt3PopupMenu::Qt3PopupMenu(QWidget* parent, const char* name) : QMenu(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setSeparatorsCollapsible(true);
}

Qt3PopupMenu::~Qt3PopupMenu() = default;

int Qt3PopupMenu::insertItem(const QString& text, int id)
{
    // Taken before the item is added, so it equals the new item's index: the third item gets 2
    // unless an id is passed.
    const int position = actions().size();
    QAction* item = addAction(text);
    return assignId(item, id < 0 ? position : id);
}

int Qt3PopupMenu::insertItem(const QString& text, QMenu* popup, int id)
{
    const int position = actions().size();
    popup->setTitle(text);
    QAction* item = addMenu(popup);
    return assignId(item, id < 0 ? position : id);
}

int Qt3PopupMenu::exec(const QPoint& position, int indexAtPoint)
{
    const QList<QAction*> items = actions();
    QAction* at = indexAtPoint >= 0 && indexAtPoint < items.size() ? items.at(indexAtPoint) : nullptr;
    QAction* chosen = QMenu::exec(position, at);
    return chosen ? idOf(*chosen) : -1;
}

int Qt3PopupMenu::idOf(const QAction& item)
{
    const QVariant id = item.property(ItemIdProperty);
    // Validity tells a stored id of 0 from no id at all.
    if (id.isValid())
        return id.toInt();
    // For an item chosen in a sub-menu the position counts within that sub-menu, not within the
    // menu that was run.
    for (QWidget* menu : item.associatedWidgets())
        if (qobject_cast<QMenu*>(menu))
            return menu->actions().indexOf(const_cast<QAction*>(&item));
    return 0;
}

int Qt3PopupMenu::assignId(QAction* item, int id)
{
    item->setProperty(ItemIdProperty, id);
    return id;
}

} // namespace kvo::ui::qt
