/*
 * Supplies a segment that records which objects it fills cells for, and helpers that turn objects,
 * rows and cells into plain lists for comparison.
 */
#include "tests/ui/qt/itemviews/itemviewtestsupport.h"

#include "kvo/ui/qt/itemviews/modularstandarditemmodel.h"
#include "kvo/ui/qt/itemviews/standarditem.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::test {

RecordingSegment::RecordingSegment(const std::wstring& name, int width, const QIcon& icon)
    : ModularStandardItemSegment(nullptr, name, icon, width)
{
}

void RecordingSegment::updateItem(kvo::ui::qt::ModularStandardItem* item)
{
    // Recorded before the class is checked, so an object of another class counts as updated though
    // its cell gets no text.
    updated.push_back(item->getObject());
    if (const auto* object = dynamic_cast<const RowObject*>(item->getObject()))
        item->setText(object->name);
}

std::vector<std::wstring> namesOf(const std::vector<const kvo::Identifiable*>& objects)
{
    std::vector<std::wstring> names;
    for (const kvo::Identifiable* object : objects) {
        // The cast also gives null for a null pointer, so null entries and objects of other
        // classes both read "null".
        const auto* row = dynamic_cast<const RowObject*>(object);
        names.push_back(row ? row->name : L"null");
    }
    return names;
}

std::vector<std::wstring> topLevelTexts(const kvo::ui::qt::ModularStandardItemModel& model)
{
    std::vector<std::wstring> texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.push_back(kvo::ui::qt::toWString(model.index(row, 0).data().toString()));
    return texts;
}

QModelIndexList rowCells(const QModelIndex& index)
{
    QModelIndexList cells;
    // The column count is taken from the parent, so child rows work too. The index must be valid,
    // as an invalid one has no model.
    for (int column = 0; column < index.model()->columnCount(index.parent()); ++column)
        cells.append(index.sibling(index.row(), column));
    return cells;
}

} // namespace kvo::ui::test
