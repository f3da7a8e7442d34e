/*
 * Keeps rows of cells in step with objects. A new row is made by the segments, handed to Qt and
 * only then filled, while its first cell is registered in the map that later lookups, refreshes
 * and removals by object start from. The map holds bare pointers to cells that Qt deletes, so each
 * removal has to drop the map entries along with the rows. Column numbers double as segment
 * indexes, so the segments should be in place before rows are built.
 */
#include "kvo/ui/qt/itemviews/modularstandarditemmodel.h"

#include <QStringList>

#include <algorithm>
#include <unordered_set>

#include "kvo/cast.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/itemviews/modularstandarditemsegment.h"
#include "kvo/ui/qt/itemviews/standarditem.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

namespace {

constexpr int RefreshWithChildRows = 1;

} // namespace

ModularStandardItemModel::ModularStandardItemModel(QObject* parent, int childUpdateMode)
    : StandardItemModel(parent), m_childUpdateMode(childUpdateMode)
{
}

ModularStandardItemModel::~ModularStandardItemModel()
{
    // A segment is also a QObject child of the model; deleting it here detaches it, so QObject's
    // own cleanup does not meet it again. Nothing else may delete a segment while the model lives,
    // as m_segments would keep the pointer.
    for (ModularStandardItemSegment* segment : m_segments)
        delete segment;
}

void ModularStandardItemModel::insertSegment(int position, ModularStandardItemSegment* segment)
{
    if (!segment)
        return;
    segment->setParent(this);
    // makeCells combines the model's and the segment's state, so a segment that joins late has to
    // start with the model's.
    segment->setReadOnly(isReadOnly());
    if (position <= 0)
        m_segments.push_front(segment);
    else if (position < int(m_segments.size()))
        m_segments.insert(m_segments.begin() + position, segment);
    else
        m_segments.push_back(segment);
    // All labels are set anew, because an insertion shifts every later column. The call also
    // raises the column count to the number of labels, which gives an empty model its columns.
    QStringList labels;
    for (const ModularStandardItemSegment* each : m_segments)
        labels.append(toQString(kvo::translate(each->getName())));
    setHorizontalHeaderLabels(labels);
}

ModularStandardItemSegment* ModularStandardItemModel::getSegment(int index) const
{
    if (index < 0 || index >= int(m_segments.size()))
        return nullptr;
    return m_segments[size_t(index)];
}

int ModularStandardItemModel::getColumnWidth(int column) const
{
    const ModularStandardItemSegment* segment = getSegment(column);
    return segment ? segment->getWidth() : 0;
}

QVariant ModularStandardItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DecorationRole) {
        const ModularStandardItemSegment* segment = getSegment(section);
        if (segment && !segment->getIcon().isNull())
            return segment->getIcon();
    }
    return StandardItemModel::headerData(section, orientation, role);
}

void ModularStandardItemModel::setReadOnly(bool readOnly)
{
    // Stopping here spares a refresh of every row when nothing changes.
    if (readOnly == isReadOnly())
        return;
    for (ModularStandardItemSegment* segment : m_segments)
        segment->setReadOnly(readOnly);
    StandardItemModel::setReadOnly(readOnly);
    QStandardItem* root = invisibleRootItem();
    for (int row = 0; row < root->rowCount(); ++row)
        updateRow(root, row, true);
}

void ModularStandardItemModel::appendRow(const Identifiable* object)
{
    appendRowTo(invisibleRootItem(), object);
}

void ModularStandardItemModel::insertRow(int row, const Identifiable* object)
{
    insertRowAt(row, invisibleRootItem(), object);
}

void ModularStandardItemModel::appendChildRow(const Identifiable* parentObject, const Identifiable* object)
{
    if (ModularStandardItem* parentItem = findItem(parentObject))
        appendRowTo(parentItem, object);
}

QList<QStandardItem*> ModularStandardItemModel::makeCells(const Identifiable* object)
{
    QList<QStandardItem*> cells;
    for (ModularStandardItemSegment* segment : m_segments) {
        // A segment may return null for no cell; the null is still appended, so that list position
        // and segment index stay equal. If the first segment makes none, the row gets no map entry
        // and findItem cannot reach it. A second row for the same object takes over the entry.
        ModularStandardItem* cell = segment->createItem(object);
        if (cell) {
            cell->setEditable(!isReadOnly() && !segment->isReadOnly());
            // Only the first column's cell stands for the row.
            if (cells.isEmpty())
                m_itemMap[object] = cell;
        }
        cells.append(cell);
    }
    return cells;
}

void ModularStandardItemModel::fillCells(const QList<QStandardItem*>& cells)
{
    for (int column = 0; column < cells.size(); ++column)
        if (cells[column])
            m_segments[size_t(column)]->updateItem(static_cast<ModularStandardItem*>(cells[column]));
}

void ModularStandardItemModel::appendRowTo(QStandardItem* parentItem, const Identifiable* object)
{
    if (!parentItem || m_segments.empty())
        return;
    const QList<QStandardItem*> cells = makeCells(object);
    // The parent item owns the cells from here on. Filling them afterwards means that they already
    // have their row and model when a segment writes to them.
    parentItem->appendRow(cells);
    fillCells(cells);
}

void ModularStandardItemModel::insertRowAt(int row, QStandardItem* parentItem, const Identifiable* object)
{
    // Qt refuses rows outside this range and would leave the cells to nobody.
    if (!parentItem || m_segments.empty() || row < 0 || row > parentItem->rowCount())
        return;
    const QList<QStandardItem*> cells = makeCells(object);
    parentItem->insertRow(row, cells);
    fillCells(cells);
}

void ModularStandardItemModel::removeItem(QStandardItem* parentItem, ModularStandardItem* item)
{
    if (!item)
        return;
    // A newer row built for the same object keeps its entry.
    auto entry = m_itemMap.find(item->getObject());
    if (entry != m_itemMap.end() && entry->second == item)
        m_itemMap.erase(entry);
    // Qt would delete the whole subtree with the row, but the map would keep pointers to the
    // deleted cells, so descendants go one by one first. Each pass removes child row 0, which ends
    // the loop. A child row without a first cell has nothing below it and is removed directly.
    while (item->rowCount() > 0) {
        if (ModularStandardItem* child = cellAt(item, 0, 0))
            removeItem(item, child);
        else
            item->removeRow(0);
    }
    // The item is deleted by either call and must not be used afterwards. For a top-level row
    // QStandardItem::parent() is null, so the model removes the row itself.
    if (parentItem)
        parentItem->removeRow(item->row());
    else
        removeRows(item->row(), 1);
}

void ModularStandardItemModel::clearRows()
{
    // Removing the rows instead of calling clear() keeps the header labels and the columns.
    removeRows(0, rowCount());
    m_itemMap.clear();
}

ModularStandardItem* ModularStandardItemModel::findItem(const Identifiable* object) const
{
    auto entry = m_itemMap.find(object);
    return entry == m_itemMap.end() ? nullptr : entry->second;
}

ModularStandardItem* ModularStandardItemModel::cellAt(QStandardItem* parentItem, int row, int column) const
{
    // child() also gives null for a row or column out of range.
    return Cast::dynamicPointerCast<ModularStandardItem>(parentItem->child(row, column));
}

const Identifiable* ModularStandardItemModel::getItem(const QModelIndex& index) const
{
    // An index of another model, such as a proxy, has to be mapped to this one first; its row and
    // column could mean a different cell here.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    // child() rather than itemFromIndex(), which would make a cell where there is none.
    QStandardItem* parentItem = index.parent().isValid() ? itemFromIndex(index.parent()) : invisibleRootItem();
    const ModularStandardItem* cell = cellAt(parentItem, index.row(), index.column());
    return cell ? cell->getObject() : nullptr;
}

std::list<const Identifiable*> ModularStandardItemModel::getIdentifiables(const QModelIndexList& indexes) const
{
    std::list<const Identifiable*> objects;
    std::unordered_set<const Identifiable*> seen;
    for (const QModelIndex& index : indexes) {
        const Identifiable* object = getItem(index);
        // Null is treated like an object, so several empty cells add one null entry. Cells (0,0),
        // (0,1) and (2,0) of rows A, B and C give A, C.
        if (seen.insert(object).second)
            objects.push_back(object);
    }
    return objects;
}

void ModularStandardItemModel::updateRow(const Identifiable* object, bool recursive)
{
    if (ModularStandardItem* item = findItem(object)) {
        // A top-level item reports no parent, so the invisible root stands in and both levels
        // share one path.
        QStandardItem* parentItem = item->parent() ? item->parent() : invisibleRootItem();
        updateRow(parentItem, item->row(), recursive);
    }
}

void ModularStandardItemModel::updateRow(QStandardItem* parentItem, int row, bool recursive)
{
    if (!parentItem)
        return;
    for (int column = 0; column < parentItem->columnCount(); ++column) {
        ModularStandardItem* cell = cellAt(parentItem, row, column);
        if (!cell)
            continue;
        updateItem(cell, column);
        // Child rows hang under the first cell, so descending once there covers them all.
        if (recursive && column == 0)
            for (int childRow = 0; childRow < cell->rowCount(); ++childRow)
                updateRow(cell, childRow, true);
    }
}

void ModularStandardItemModel::updateItem(ModularStandardItem* item, int column)
{
    if (ModularStandardItemSegment* segment = getSegment(column))
        segment->updateItem(item);
}

void ModularStandardItemModel::updateRows(std::vector<const Identifiable*>& objects,
                                          const RowUpdateSwitches& switches)
{
    if (!switches.removals && !switches.insertions && !switches.updates) {
        std::fill(objects.begin(), objects.end(), nullptr);
    } else {
        // The objects of the top-level rows, in row order.
        QStandardItem* root = invisibleRootItem();
        // withoutEntry starts with every row object and loses those found in the list; what
        // remains has to be removed. With rows A, B, C and the list B, D, the B entry becomes
        // null, A and C are removed, and D is left for the caller to insert.
        std::vector<const Identifiable*> rowObjects;
        std::unordered_set<const Identifiable*> withoutEntry;
        for (int row = 0; row < root->rowCount(); ++row)
            if (const ModularStandardItem* cell = cellAt(root, row, 0))
                if (withoutEntry.insert(cell->getObject()).second)
                    rowObjects.push_back(cell->getObject());
        for (const Identifiable*& object : objects) {
            if (withoutEntry.erase(object) == 0)
                continue;
            if (switches.updates)
                updateRow(object, m_childUpdateMode == RefreshWithChildRows);
            object = nullptr;
        }
        // Objects are collected beforehand because each removal shifts the row numbers. Going
        // through rowObjects rather than the set keeps the removals in row order.
        for (const Identifiable* object : rowObjects)
            if (withoutEntry.count(object))
                if (ModularStandardItem* item = findItem(object))
                    removeItem(item->parent(), item);
    }
    // Without compact the list keeps its length, so each remaining entry still shows its intended
    // position.
    if (switches.compact)
        objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
}

} // namespace kvo::ui::qt
