/*
 * Checks a model whose columns come from segments: a segment creates and fills the cells of its
 * column for a row object, and the model finds the row again by that object. Segments are inserted
 * first, then rows are added, since a row gets its cells from the segments present at that time.
 * The recording segments tell which cells were filled again by a refresh, a read-only change or
 * updateRows, and buildTree empties their records so that only later calls count.
 */
#include "tests/ui/qt/itemviews/itemviewtestsupport.h"
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/exception.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/itemviews/modularstandarditemmodel.h"
#include "kvo/ui/qt/itemviews/standarditem.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/uid.h"

#include <QPixmap>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using kvo::Identifiable;
using kvo::ui::qt::ModularStandardItem;
using kvo::ui::qt::ModularStandardItemModel;
using kvo::ui::qt::RowUpdateSwitches;
using kvo::ui::qt::StandardItem;
using kvo::ui::qt::StandardItemModel;
using kvo::ui::qt::toWString;
using kvo::ui::test::namesOf;
using kvo::ui::test::RecordingSegment;
using kvo::ui::test::RowObject;
using kvo::ui::test::rowCells;
using kvo::ui::test::topLevelTexts;

namespace {

using Names = std::vector<std::wstring>;

// Translations of the segment names while it lives.
class Translations
{
public:
    Translations()
    {
        auto& table = kvo::getTranslationTable();
        for (const auto& [from, to] : {std::pair{L"First", L"Erste"}, {L"Second", L"Zweite"}, {L"New", L"Neue"}})
            table[from] = to;
    }
    // Empties the whole table and not just the three names added above, so other translations do
    // not survive this object.
    ~Translations() { kvo::getTranslationTable().clear(); }
};

std::vector<std::wstring> headerTexts(const ModularStandardItemModel& model)
{
    std::vector<std::wstring> texts;
    for (int section = 0; section < model.columnCount(); ++section)
        texts.push_back(toWString(model.headerData(section, Qt::Horizontal).toString()));
    return texts;
}

// A model with segments "First" and "Second", and row objects A to E.
class ModularStandardItemModelRows : public ::testing::Test
{
protected:
    // The 1 is the child update mode, in which updateRows refreshes child rows as well.
    ModularStandardItemModelRows() : model(nullptr, 1)
    {
        // The model becomes the segment's parent and deletes it, so the raw pointers kept here are
        // valid as long as the model lives.
        model.insertSegment(0, first = new RecordingSegment(L"First", 0));
        model.insertSegment(1, second = new RecordingSegment(L"Second", 120));
    }

    // Top-level rows A and B, A with the child rows A1 and A2.
    void buildTree()
    {
        model.appendRow(&a);
        model.appendRow(&b);
        model.appendChildRow(&a, &a1);
        model.appendChildRow(&a, &a2);
        // Making the rows has already filled their cells, so the records are emptied to start the
        // tests from zero.
        first->updated.clear();
        second->updated.clear();
    }

    ModularStandardItemModel model;
    RecordingSegment* first;
    RecordingSegment* second;
    RowObject a{L"A"}, b{L"B"}, c{L"C"}, a1{L"A1"}, a2{L"A2"};
};

} // namespace

TEST(ModularStandardItemModel, InsertSegmentPutsItByPositionAndRenamesTheHeader)
{
    // The segments are given their English names, and the header has to show the translated ones.
    Translations translations;
    const struct
    {
        int position;
        std::vector<std::wstring> header;
    } cases[] = {
        {-3, {L"Neue", L"Erste", L"Zweite"}},
        {0, {L"Neue", L"Erste", L"Zweite"}},
        {1, {L"Erste", L"Neue", L"Zweite"}},
        {2, {L"Erste", L"Zweite", L"Neue"}},
        {99, {L"Erste", L"Zweite", L"Neue"}},
    };
    for (const auto& c : cases) {
        ModularStandardItemModel model(nullptr, 0);
        model.insertSegment(0, new RecordingSegment(L"First"));
        model.insertSegment(1, new RecordingSegment(L"Second"));
        auto* added = new RecordingSegment(L"New", 7);
        // A position outside the range is moved to the nearest end: -3 acts like 0, and 99 acts
        // like 2, behind the two existing segments.
        model.insertSegment(c.position, added);
        EXPECT_EQ(headerTexts(model), c.header) << c.position;
        EXPECT_EQ(model.getSegmentCount(), 3);
        // The segment is looked up by its address, so that the width is asked for the column where
        // it really landed.
        int at = -1;
        for (int index = 0; index < 3; ++index)
            if (model.getSegment(index) == added)
                at = index;
        EXPECT_EQ(model.getColumnWidth(at), 7) << c.position;
        EXPECT_EQ(added->parent(), &model);
    }
}

TEST(ModularStandardItemModel, SegmentsOutOfRangeAreNull)
{
    ModularStandardItemModel model(nullptr, 0);
    model.insertSegment(0, new RecordingSegment(L"Only"));
    EXPECT_EQ(model.getSegment(-1), nullptr);
    EXPECT_EQ(model.getSegment(1), nullptr);
    EXPECT_NE(model.getSegment(0), nullptr);
}

TEST(ModularStandardItemModel, SegmentsAreDeletedWithTheModel)
{
    // A QPointer turns null when its object is destroyed, so it can tell after the block that the
    // model deleted the segment.
    QPointer<RecordingSegment> segment = new RecordingSegment(L"Only");
    {
        ModularStandardItemModel model(nullptr, 0);
        model.insertSegment(0, segment.data());
    }
    EXPECT_TRUE(segment.isNull());
}

TEST(ModularStandardItemModel, SegmentMetaCastAnswersReadOnly)
{
    RecordingSegment segment(L"Only");
    // The result is an untyped pointer, so it must already point to the ReadOnly base. That
    // address can differ from the segment's own, and static_cast makes the same adjustment.
    EXPECT_EQ(segment.qt_metacast("ReadOnly"), static_cast<kvo::ui::ReadOnly*>(&segment));
}

TEST(ModularStandardItemModel, HeaderShowsASegmentIconOnlyWhenItHasOne)
{
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    ModularStandardItemModel model(nullptr, 0);
    model.insertSegment(0, new RecordingSegment(L"Plain"));
    model.insertSegment(1, new RecordingSegment(L"Pictured", 0, QIcon(picture)));
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
    const QVariant icon = model.headerData(1, Qt::Horizontal, Qt::DecorationRole);
    ASSERT_TRUE(icon.canConvert<QIcon>());
    EXPECT_FALSE(icon.value<QIcon>().isNull());
    // The orientation makes no difference: section 1 gives the icon of segment 1 for the vertical
    // header too.
    EXPECT_TRUE(model.headerData(1, Qt::Vertical, Qt::DecorationRole).canConvert<QIcon>());
}

TEST_F(ModularStandardItemModelRows, RowsAreMadeByTheSegmentsAndFoundByTheirObject)
{
    model.appendRow(&b);
    model.insertRow(0, &a);
    model.insertRow(5, &c);   // outside the rows: nothing
    EXPECT_EQ(topLevelTexts(model), (Names{L"A", L"B"}));
    EXPECT_EQ(model.columnCount(), 2);
    ASSERT_NE(model.findItem(&a), nullptr);
    EXPECT_EQ(model.findItem(&a)->index(), model.index(0, 0));
    EXPECT_EQ(model.findItem(&c), nullptr);
    // Each cell is filled once, when its row is made, so B comes before A. C was refused at row 5
    // and did not reach the segment.
    EXPECT_EQ(namesOf(second->updated), (Names{L"B", L"A"}));
    // The row object can also be read from a cell of the second column.
    EXPECT_EQ(model.getItem(model.index(1, 1)), &b);
    EXPECT_EQ(model.getItem(QModelIndex()), nullptr);
    const QVariant sizeHint = model.index(0, 1).data(Qt::SizeHintRole);
    // This is an invalid QSize: the cell holds a size hint without dimensions, and the segment's
    // width of 120 does not show up in it.
    EXPECT_EQ(sizeHint.toSize(), QSize(-1, -1));
    EXPECT_EQ(model.findItem(&a)->type(), int(kvo::ui::qt::Uid::ModularStandardItem));
}

TEST(ModularStandardItemModel, WithoutSegmentsNoRowIsMade)
{
    ModularStandardItemModel model(nullptr, 0);
    RowObject a(L"A");
    // The row would have no cell that could stand for the object, so neither a row nor an entry is
    // made.
    model.appendRow(&a);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.findItem(&a), nullptr);
}

TEST(ModularStandardItemModel, OnlyTheFirstColumnsCellStandsForTheRow)
{
    // A first segment that makes no cells: the row has an empty first cell and no map entry.
    class EmptySegment : public RecordingSegment
    {
    public:
        EmptySegment() : RecordingSegment(L"Empty") {}
        ModularStandardItem* createItem(const Identifiable*) override { return nullptr; }
    };
    ModularStandardItemModel model(nullptr, 0);
    model.insertSegment(0, new EmptySegment);
    model.insertSegment(1, new RecordingSegment(L"Second"));
    RowObject a(L"A");
    model.appendRow(&a);
    EXPECT_EQ(model.rowCount(), 1);
    // The second cell still carries the object, so getItem works here while findItem, which relies
    // on the first cell, finds nothing.
    EXPECT_EQ(model.getItem(model.index(0, 1)), &a);
    EXPECT_EQ(model.findItem(&a), nullptr);
}

TEST_F(ModularStandardItemModelRows, ChildRowOfAnObjectWithoutRowIsNotMade)
{
    model.appendRow(&a);
    // B has no row in the model, so C is dropped and not placed at the top level instead.
    model.appendChildRow(&b, &c);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.findItem(&a)->rowCount(), 0);
    EXPECT_EQ(model.findItem(&c), nullptr);
    EXPECT_FALSE(model.hasChildRows());
    model.appendChildRow(&a, &c);
    EXPECT_TRUE(model.hasChildRows());
}

TEST_F(ModularStandardItemModelRows, RemovingARowRemovesItsChildRowsAndTheirEntries)
{
    buildTree();
    int removed = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&removed]() { ++removed; });
    // A null parent item stands for the top level.
    model.removeItem(nullptr, model.findItem(&a));
    // Qt signals the removal of a row once, whatever hangs below it. Three signals therefore mean
    // that A1 and A2 were removed one by one besides A.
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(topLevelTexts(model), (Names{L"B"}));
    for (const RowObject* gone : {&a, &a1, &a2})
        EXPECT_EQ(model.findItem(gone), nullptr) << std::string(gone->name.begin(), gone->name.end());
    EXPECT_NE(model.findItem(&b), nullptr);

    // A child row under its parent item.
    model.appendChildRow(&b, &c);
    model.removeItem(model.findItem(&b), model.findItem(&c));
    EXPECT_EQ(model.findItem(&b)->rowCount(), 0);
    EXPECT_EQ(model.findItem(&c), nullptr);
}

TEST_F(ModularStandardItemModelRows, ClearRowsKeepsTheHeader)
{
    buildTree();
    model.clearRows();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.findItem(&a1), nullptr);
    // The plain clear of QStandardItemModel would have removed the columns and their header as
    // well.
    EXPECT_EQ(model.columnCount(), 2);
}

TEST_F(ModularStandardItemModelRows, IdentifiablesAreTheDistinctRowObjectsInOrder)
{
    buildTree();
    model.insertSegment(99, new RecordingSegment(L"Third"));
    // Existing rows were made with two segments, so they are built again to get a cell in the
    // third column, which is used below.
    model.clearRows();
    buildTree();
    const QModelIndex rowA = model.index(0, 0);
    const QModelIndex rowB = model.index(1, 0);
    // Three cells of A give A once, even with the invalid index between them. That index gives a
    // null entry, and the cell of B gives B.
    const QModelIndexList indexes{rowA.sibling(0, 1), rowA, QModelIndex(), rowA.sibling(0, 2), rowB.sibling(1, 1)};
    const std::list<const Identifiable*> objects = model.getIdentifiables(indexes);
    EXPECT_EQ(namesOf(std::vector<const Identifiable*>(objects.begin(), objects.end())), (Names{L"A", L"null", L"B"}));

    const std::list<const Identifiable*> children = model.getIdentifiables(rowCells(model.index(1, 0, rowA)));
    EXPECT_EQ(namesOf(std::vector<const Identifiable*>(children.begin(), children.end())), (Names{L"A2"}));
}

TEST_F(ModularStandardItemModelRows, CellThatIsNoModularItemIsAFatalCastError)
{
    model.appendRow(&a);
    // Replaces the second cell with a plain Qt item that carries no row object, so the cast to a
    // modular item must throw.
    model.setItem(0, 1, new QStandardItem("plain"));
    EXPECT_THROW(model.getItem(model.index(0, 1)), kvo::FatalException);
    // The update goes through the cells of the row and so meets the plain item in the second
    // column.
    EXPECT_THROW(model.updateRow(&a, false), kvo::FatalException);
}

TEST(ModularStandardItemModel, CellsAreEditableUnlessModelOrSegmentIsReadOnly)
{
    const struct
    {
        bool modelReadOnly;
        bool segmentReadOnly;
        bool editable;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (const auto& c : cases) {
        ModularStandardItemModel model(nullptr, 0);
        auto* segment = new RecordingSegment(L"Only");
        model.insertSegment(0, segment);
        // Both flags are set before the row is added, because a cell takes its editable flag when
        // it is made and a later change leaves it alone.
        model.setReadOnly(c.modelReadOnly);
        segment->setReadOnly(c.segmentReadOnly);
        RowObject a(L"A");
        model.appendRow(&a);
        EXPECT_EQ(model.findItem(&a)->isEditable(), c.editable) << c.modelReadOnly << c.segmentReadOnly;
    }
}

TEST_F(ModularStandardItemModelRows, ReadOnlyLaterRefreshesEveryRowAndKeepsTheFlags)
{
    buildTree();
    model.setReadOnly(true);
    EXPECT_TRUE(first->isReadOnly());
    EXPECT_TRUE(second->isReadOnly());
    // The order is depth first: a row, then its child rows, then the next top-level row.
    EXPECT_EQ(namesOf(first->updated), (Names{L"A", L"A1", L"A2", L"B"}));
    // A row's child rows are refreshed from its first cell, before its further cells.
    EXPECT_EQ(namesOf(second->updated), (Names{L"A1", L"A2", L"A", L"B"}));
    // The refresh fills the cells again but does not change the flag they got when the model was
    // still writable.
    EXPECT_TRUE(model.findItem(&a1)->isEditable());
    EXPECT_TRUE(model.index(1, 1).flags() & Qt::ItemIsEditable);

    // The same state again refreshes nothing; a segment inserted now takes the state.
    first->updated.clear();
    model.setReadOnly(true);
    EXPECT_TRUE(first->updated.empty());
    auto* third = new RecordingSegment(L"Third");
    model.insertSegment(5, third);
    EXPECT_TRUE(third->isReadOnly());
}

TEST_F(ModularStandardItemModelRows, RefreshOfACellRunsItsSegment)
{
    buildTree();
    // Row 1, column 1 under A is the second cell of A2, so only the second segment has to run.
    ModularStandardItem* cell = static_cast<ModularStandardItem*>(model.findItem(&a)->child(1, 1));
    cell->refresh();
    EXPECT_TRUE(first->updated.empty());
    EXPECT_EQ(namesOf(second->updated), (Names{L"A2"}));
    // An item outside a model has no segment to fill it, and refreshing it must simply do nothing.
    ModularStandardItem loose(&a);
    EXPECT_NO_THROW(loose.refresh());
}

TEST_F(ModularStandardItemModelRows, UpdateRowsBringsTheTopLevelRowsInLineWithTheList)
{
    // The switches stand for removals, insertions, updates and compacting, in this order. The list
    // starts as [A, C] and the rows as A and B. In the cases with a switch on, B loses its row
    // because the list lacks it, A's entry becomes null because A has a row, and C stays in the
    // list without getting one. Compacting also drops the null entry, so [null, C] becomes [C].
    // With all switches off the rows stay and both entries become null.
    const struct
    {
        const char* name;
        RowUpdateSwitches switches;
        Names list;        // after the call, from [A, C]
        Names rows;        // top-level rows after the call
        Names refreshed;   // objects whose first cell was filled again
    } cases[] = {
        {"all off", {}, {L"null", L"null"}, {L"A", L"B"}, {}},
        {"removals", {true, false, false, false}, {L"null", L"C"}, {L"A"}, {}},
        {"insertions", {false, true, false, false}, {L"null", L"C"}, {L"A"}, {}},
        {"compact", {true, false, false, true}, {L"C"}, {L"A"}, {}},
        {"updates", {false, false, true, false}, {L"null", L"C"}, {L"A"}, {L"A", L"A1", L"A2"}},
    };
    for (const auto& each : cases) {
        // Each round starts from the same tree; without clearing, the objects would get a second
        // row.
        model.clearRows();
        buildTree();
        // The call changes the list in place, so each round needs a new one.
        std::vector<const Identifiable*> list{&a, &c};
        model.updateRows(list, each.switches);
        EXPECT_EQ(namesOf(list), each.list) << each.name;
        EXPECT_EQ(topLevelTexts(model), each.rows) << each.name;
        EXPECT_EQ(namesOf(first->updated), each.refreshed) << each.name;
        // One remaining row means that B's was removed, so its entry must be gone too; with two
        // rows the entry must still be there.
        EXPECT_EQ(model.findItem(&b) == nullptr, each.rows.size() == 1) << each.name << ": B's entry";
    }
}

TEST(ModularStandardItemModel, UpdatesRefreshChildRowsOnlyInChildUpdateMode1)
{
    // Mode 1 refreshes four objects, the two rows and A's two child rows. Modes 0 and 2 refresh
    // only the two top-level rows.
    const struct
    {
        int childUpdateMode;
        Names refreshed;
    } cases[] = {{1, {L"A", L"A1", L"A2", L"B"}}, {0, {L"A", L"B"}}, {2, {L"A", L"B"}}};
    for (const auto& c : cases) {
        ModularStandardItemModel model(nullptr, c.childUpdateMode);
        auto* segment = new RecordingSegment(L"Only");
        model.insertSegment(0, segment);
        RowObject a(L"A"), b(L"B"), a1(L"A1"), a2(L"A2");
        model.appendRow(&a);
        model.appendRow(&b);
        model.appendChildRow(&a, &a1);
        model.appendChildRow(&a, &a2);
        segment->updated.clear();
        // The list is in another order than the rows. Both objects have a row, so both entries
        // become null.
        std::vector<const Identifiable*> list{&b, &a};
        model.updateRows(list, {false, false, true, false});
        EXPECT_EQ(namesOf(list), (Names{L"null", L"null"}));
        Names names = namesOf(segment->updated);
        // Sorted because only the set of refreshed objects matters here and not their order.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.refreshed) << c.childUpdateMode;
    }
}

TEST(StandardItem, EditorIsOfferedTheEditTextNotTheDisplayText)
{
    StandardItemModel model(nullptr);
    auto* item = new StandardItem;
    item->setText(std::wstring(L"abc"));
    model.appendRow(item);
    const QModelIndex index = model.index(0, 0);
    EXPECT_EQ(index.data(Qt::DisplayRole).toString(), QString("abc"));
    // A plain QStandardItem returns its display text for the edit role too. This item keeps a
    // separate edit text, which is empty until it is set.
    EXPECT_EQ(index.data(Qt::EditRole).toString(), QString());
    item->setEditText(L"edit");
    EXPECT_EQ(index.data(Qt::EditRole).toString(), QString("edit"));
    EXPECT_EQ(item->type(), int(kvo::ui::qt::Uid::StandardItem));
}

TEST(StandardItemModel, AllColumnsStretchAndChildRowsCountUnderTheFirstCell)
{
    StandardItemModel model(nullptr);
    // The model has no columns yet, and the width is 0 all the same.
    EXPECT_EQ(model.getColumnWidth(0), 0);
    EXPECT_EQ(model.getColumnWidth(3), 0);
    EXPECT_FALSE(model.hasChildRows());
    // The null entry leaves the first cell of this row empty, so the child added below can only
    // hang under the second cell, which hasChildRows does not count.
    QList<QStandardItem*> row{nullptr, new QStandardItem("second")};
    model.appendRow(row);
    row[1]->appendRow(new QStandardItem("under the second cell"));
    EXPECT_FALSE(model.hasChildRows());
    auto* first = new QStandardItem("first");
    model.appendRow(first);
    first->appendRow(new QStandardItem("child"));
    EXPECT_TRUE(model.hasChildRows());
}
