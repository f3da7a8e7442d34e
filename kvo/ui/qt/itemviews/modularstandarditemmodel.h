// kvo/ui/qt/itemviews/modularstandarditemmodel.h
#pragma once

#include <deque>
#include <list>
#include <map>
#include <vector>

#include "kvo/ui/qt/itemviews/standarditemmodel.h"

namespace kvo::ui::qt {

class ModularStandardItem;
class ModularStandardItemSegment;

// What updateRows does to the top-level rows. Any of the first three brings the rows in line
// with the list; updates also refreshes the rows that stay; compact drops the list's emptied
// entries.
struct RowUpdateSwitches
{
    bool removals = false;
    bool insertions = false;
    bool updates = false;
    bool compact = false;
};

// A standard-item model whose columns are segments and whose rows stand for framework objects:
// segment i makes and fills column i of every row, and a map from row object to its row's first
// cell finds, refreshes and removes rows by their object. Row objects are not owned.
class ModularStandardItemModel : public StandardItemModel
{
    Q_OBJECT

public:
    // childUpdateMode 1: updateRows refreshes a row together with its child rows; any other
    // value refreshes the row alone.
    ModularStandardItemModel(QObject* parent, int childUpdateMode);
    ~ModularStandardItemModel() override;

    // Takes the segment. A position of 0 or less puts it first, one past the last segment or
    // more appends it. The header shows the translated segment names in the new order; rows
    // that exist get no cell for the new segment.
    void insertSegment(int position, ModularStandardItemSegment* segment);
    // Null when there is no segment at the index.
    ModularStandardItemSegment* getSegment(int index) const;
    int getSegmentCount() const { return int(m_segments.size()); }

    // The width of the column's segment.
    int getColumnWidth(int column) const override;
    // The segment's icon as the header's decoration, when it has one.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The segments take the state first, then every row is refreshed; cells keep the editable
    // flag they were made with.
    void setReadOnly(bool readOnly) override;

    using QStandardItemModel::appendRow;
    using QStandardItemModel::insertRow;
    void appendRow(const Identifiable* object);
    void insertRow(int row, const Identifiable* object);
    // A child row under the row of parentObject; nothing when parentObject has no row.
    void appendChildRow(const Identifiable* parentObject, const Identifiable* object);
    // A new row under the parent item; nothing for a null parent item or a model without
    // segments. insertRowAt also does nothing for a row outside 0 to the parent's row count.
    void appendRowTo(QStandardItem* parentItem, const Identifiable* object);
    void insertRowAt(int row, QStandardItem* parentItem, const Identifiable* object);
    // Removes the item's row with all its descendants and their map entries; parentItem is
    // null for a top-level row.
    void removeItem(QStandardItem* parentItem, ModularStandardItem* item);
    // Removes every row; the segments and the header stay.
    void clearRows();

    // The first cell of the row built last for the object, or null.
    ModularStandardItem* findItem(const Identifiable* object) const;
    // The row object of the cell at the index; null for an invalid index or an empty cell.
    const Identifiable* getItem(const QModelIndex& index) const;
    // The row objects of the indexes, each once, in the order of first appearance.
    std::list<const Identifiable*> getIdentifiables(const QModelIndexList& indexes) const;

    // Refreshes the object's row, when it has one.
    void updateRow(const Identifiable* object, bool recursive);
    void updateRow(QStandardItem* parentItem, int row, bool recursive);
    void updateItem(ModularStandardItem* item, int column);
    // Brings the top-level rows in line with the list: rows whose object is not in the list are
    // removed, and list entries that have a row become null, so that the non-null entries are
    // the objects that still need a row. With every switch off the list is only emptied.
    void updateRows(std::vector<const Identifiable*>& objects, const RowUpdateSwitches& switches);

signals:
    // A derived model emits it to have a row selected.
    void selectRowRequested(const QModelIndex& index);

private:
    // The cells of a new row, one per segment; the first becomes the object's map entry.
    QList<QStandardItem*> makeCells(const Identifiable* object);
    void fillCells(const QList<QStandardItem*>& cells);
    // The row's cell in the column, as a modular cell; null for an empty cell.
    ModularStandardItem* cellAt(QStandardItem* parentItem, int row, int column) const;

    std::map<const Identifiable*, ModularStandardItem*> m_itemMap;
    std::deque<ModularStandardItemSegment*> m_segments;
    int m_childUpdateMode;
};

} // namespace kvo::ui::qt
