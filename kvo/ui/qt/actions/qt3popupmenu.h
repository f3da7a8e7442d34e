// kvo/ui/qt/actions/qt3popupmenu.h
#pragma once

#include <QMenu>

namespace kvo::ui::qt {

// A QMenu that numbers its items as Qt 3 popup menus did: exec answers the chosen item's id,
// -1 when nothing was chosen. An item inserted with an id answers it; any other item answers its
// position in its menu.
class Qt3PopupMenu : public QMenu
{
public:
    explicit Qt3PopupMenu(QWidget* parent = nullptr, const char* name = nullptr);
    ~Qt3PopupMenu() override;

    // Appends an item; a negative id gives the item its position as id. Returns the id.
    int insertItem(const QString& text, int id = -1);
    // Appends a sub-menu under the text.
    int insertItem(const QString& text, QMenu* popup, int id = -1);

    // Shows the menu with the item at indexAtPoint (none when out of range) at the position and
    // answers the chosen item's id, -1 when none was chosen.
    int exec(const QPoint& position, int indexAtPoint = -1);

    // The id of an item as exec answers it.
    static int idOf(const QAction& item);

private:
    int assignId(QAction* item, int id);
};

} // namespace kvo::ui::qt
