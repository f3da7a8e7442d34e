#include "kvo/ui/qt/compat/q3table.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelection>

#include <algorithm>

namespace kvo::ui::qt {

Q3TableItem::Q3TableItem(Q3Table* table, EditType editType, const QString& text)
    : QTableWidgetItem(text), m_table(table), m_editType(editType)
{
    if (editType == Never)
        setFlags(flags() & ~Qt::ItemIsEditable);
}

Q3TableItem::~Q3TableItem() = default;

void Q3TableItem::setText(const QString& text)
{
    QTableWidgetItem::setText(text);
}

Q3Table::Q3Table(QWidget* parent, const char* name) : QTableWidget(parent)
{
    setObjectName(QString::fromLatin1(name ? name : ""));
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    connect(this, &QTableWidget::currentCellChanged, this, &Q3Table::onCurrentCellChanged);
}

Q3Table::~Q3Table() = default;

void Q3Table::setNumRows(int rows)
{
    setRowCount(std::max(0, rows));
}

void Q3Table::setNumCols(int columns)
{
    setColumnCount(std::max(0, columns));
}

void Q3Table::insertRows(int row, int count)
{
    if (count <= 0)
        return;
    row = std::clamp(row, 0, rowCount());
    // The model inserts them in one step.
    model()->insertRows(row, count);
}

void Q3Table::removeRow(int row)
{
    removeRows(row, 1);
}

void Q3Table::removeRows(int row, int count)
{
    if (row < 0 || row >= rowCount() || count <= 0)
        return;
    model()->removeRows(row, std::min(count, rowCount() - row));
}

Q3TableItem* Q3Table::item(int row, int column) const
{
    return dynamic_cast<Q3TableItem*>(QTableWidget::item(row, column));
}

void Q3Table::setItem(int row, int column, Q3TableItem* item)
{
    QTableWidget::setItem(row, column, item);
}

void Q3Table::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    if (Q3TableItem* cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new Q3TableItem(this, Q3TableItem::OnTyping, text));
}

QString Q3Table::text(int row, int column) const
{
    const QTableWidgetItem* cell = QTableWidget::item(row, column);
    return cell ? cell->text() : QString();
}

int Q3Table::rowAt(int y) const
{
    return QTableWidget::rowAt(y - contentsY());
}

int Q3Table::columnAt(int x) const
{
    return QTableWidget::columnAt(x - contentsX());
}

int Q3Table::topMargin() const
{
    return horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
}

int Q3Table::leftMargin() const
{
    return verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
}

int Q3Table::contentsX() const
{
    return horizontalOffset();
}

int Q3Table::contentsY() const
{
    return verticalOffset();
}

void Q3Table::clearSelection(bool)
{
    QTableWidget::clearSelection();
}

void Q3Table::addSelection(int topRow, int leftColumn, int bottomRow, int rightColumn)
{
    if (rowCount() == 0 || columnCount() == 0)
        return;
    const QModelIndex topLeft = model()->index(std::clamp(topRow, 0, rowCount() - 1),
                                               std::clamp(leftColumn, 0, columnCount() - 1));
    const QModelIndex bottomRight = model()->index(std::clamp(bottomRow, 0, rowCount() - 1),
                                                   std::clamp(rightColumn, 0, columnCount() - 1));
    selectionModel()->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::Select);
}

bool Q3Table::isRowSelected(int row, bool full) const
{
    if (row < 0 || row >= rowCount())
        return false;
    if (full)
        return selectionModel()->isRowSelected(row, QModelIndex());
    for (int column = 0; column < columnCount(); ++column)
        if (selectionModel()->isSelected(model()->index(row, column)))
            return true;
    return false;
}

void Q3Table::setCurrentCell(int row, int column)
{
    QTableWidget::setCurrentCell(row, column);
}

void Q3Table::contextMenuEvent(QContextMenuEvent* event)
{
    // The event comes from the viewport or, from the keyboard, from the table itself.
    const QPoint at = viewport()->mapFromGlobal(event->globalPos());
    emit contextMenuRequested(rowAt(at.y() + contentsY()), columnAt(at.x() + contentsX()), event->globalPos());
    event->accept();
}

void Q3Table::onCurrentCellChanged(int row, int column)
{
    emit currentChanged(row, column);
}

} // namespace kvo::ui::qt
