/*
 * Supplies neutral defaults to the views: a width of 0 for any column, and a search of the
 * top-level rows that stops at the first with children.
 */
#include "kvo/ui/qt/itemviews/standarditemmodel.h"

namespace kvo::ui::qt {

StandardItemModel::StandardItemModel(QObject* parent) : QStandardItemModel(parent)
{
}

StandardItemModel::~StandardItemModel() = default;

int StandardItemModel::getColumnWidth(int) const
{
    return 0;
}

bool StandardItemModel::hasChildRows() const
{
    const QStandardItem* root = invisibleRootItem();
    for (int row = 0; row < root->rowCount(); ++row) {
        // child() returns null for a position that holds no item.
        const QStandardItem* first = root->child(row, 0);
        if (first && first->hasChildren())
            return true;
    }
    return false;
}

} // namespace kvo::ui::qt
