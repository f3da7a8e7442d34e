#pragma once

#include "kvo/identifiable.h"
#include "kvo/ui/qt/itemviews/modularstandarditemsegment.h"

#include <QModelIndexList>

#include <string>
#include <vector>

class QStandardItem;

namespace kvo::ui::qt {
class ModularStandardItemModel;
}

namespace kvo::ui::test {

// A row object with a name and a class uid of its own.
class RowObject : public kvo::Identifiable
{
public:
    explicit RowObject(std::wstring name, uint32_t uid = 0x7F0001) : name(std::move(name)), uid(uid) {}

    uint32_t getUid() const override { return uid; }
    bool isSubclassOf(uint32_t other) const override { return other == uid; }

    std::wstring name;
    uint32_t uid;
};

// A segment whose cells show their object's name; it records every object it fills a cell for.
class RecordingSegment : public kvo::ui::qt::ModularStandardItemSegment
{
public:
    explicit RecordingSegment(const std::wstring& name, int width = 0, const QIcon& icon = QIcon());

    void updateItem(kvo::ui::qt::ModularStandardItem* item) override;

    std::vector<const kvo::Identifiable*> updated;
};

// The names of the objects, "null" for a null entry.
std::vector<std::wstring> namesOf(const std::vector<const kvo::Identifiable*>& objects);
// The display texts of the top-level rows' first cells, in row order.
std::vector<std::wstring> topLevelTexts(const kvo::ui::qt::ModularStandardItemModel& model);
// Every cell of the row of the index.
QModelIndexList rowCells(const QModelIndex& index);

} // namespace kvo::ui::test
