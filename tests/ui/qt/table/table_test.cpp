/*
 * Drives the table through signals, synthetic events and direct calls, and checks context menus,
 * row lookup, selection, clipboard signals, texts, editing, painting and mouse input. Small
 * subclasses of the table and its item record what reaches their virtual methods and then mostly
 * pass the call on to the base class. Many tests need a shown table whose layout has settled, so
 * they run the event loop before they measure or click. Menus opened by a click and edits ended by
 * a key are also finished from that loop, which is why checks stand both before and after it runs.
 */
#include "kvo/ui/qt/actions/qt3contextmenuowner.h"
#include "kvo/ui/qt/actions/qt3popupmenu.h"
#include "kvo/ui/qt/compat/q3table.h"
#include "kvo/ui/qt/table/table.h"
#include "kvo/ui/qt/table/tableitem.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "tests/ui/qt/uitestsupport.h"

#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

using kvo::ui::qt::Q3TableItem;
using kvo::ui::qt::Table;
using kvo::ui::qt::TableItem;

namespace {

// Handling one event may post others, such as a layout that follows a show, so several rounds are
// run to let such chains finish.
void processEvents()
{
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
}

// Records each populate call with the cell the table names meanwhile, and what is pasted.
class RecordingTable : public Table
{
public:
    RecordingTable() : Table(nullptr, "table") {}

    // Holds the raw cell passed to the hook next to the cell the table's getters name during the
    // call. The two differ for a cell outside the table.
    struct Call {
        int row, col, menuRow, menuColumn;
    };
    std::vector<Call> calls;
    int pastedAsValue = 0;

    void pasteAsValue() override
    {
        ++pastedAsValue;
        Table::pasteAsValue();
    }

protected:
    void populateContextMenu(kvo::ui::qt::Qt3ContextMenuOwner& owner, int row, int col, const QPoint& pos) override
    {
        // The getters have to be read here, because they are back at -1 once the menu request is
        // over.
        calls.push_back({row, col, getContextMenuRow(), getContextMenuColumn()});
        Table::populateContextMenu(owner, row, col, pos);
    }
};

// Returns a table that is already shown and laid out at 300 x 300, so that row heights, margins
// and viewport coordinates can be used at once.
std::unique_ptr<RecordingTable> newTable(int rows = 3, int columns = 2)
{
    auto table = std::make_unique<RecordingTable>();
    table->setNumRows(rows);
    table->setNumCols(columns);
    table->resize(300, 300);
    table->show();
    processEvents();
    return table;
}

} // namespace

TEST(TableTest, ContextMenuHookGetsTheRawCellWhileOutsideCellsAreMinusOne)
{
    auto table = newTable();
    EXPECT_EQ(table->getUid(), 0xA000Cu);
    struct Case {
        int row, col, menuRow, menuColumn;
    };
    // With 3 rows and 2 columns, row 3 and column 2 lie just past the end. {3, 1} therefore
    // reaches the hook unchanged, while the getters name row -1 and column 1: each coordinate is
    // checked for itself.
    for (const Case& c : {Case{1, 1, 1, 1}, Case{-1, 0, -1, 0}, Case{3, 1, -1, 1}, Case{0, 2, 0, -1}, Case{-1, -1, -1, -1}}) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        table->calls.clear();
        emit table->contextMenuRequested(c.row, c.col, QPoint(10, 10));
        ASSERT_EQ(table->calls.size(), 1u);
        EXPECT_EQ(table->calls[0].row, c.row);
        EXPECT_EQ(table->calls[0].col, c.col);
        EXPECT_EQ(table->calls[0].menuRow, c.menuRow);
        EXPECT_EQ(table->calls[0].menuColumn, c.menuColumn);
        EXPECT_EQ(table->getContextMenuRow(), -1);
        EXPECT_EQ(table->getContextMenuColumn(), -1);
    }

    // A right click below the last row.
    table->calls.clear();
    // Three rows do not fill the height of 300, so a point 5 pixels above the bottom lies under
    // the last row. Its x of 5 still falls into column 0, hence the expected cell of -1, 0.
    const QPoint below(5, table->viewport()->height() - 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, below, table->viewport()->mapToGlobal(below));
    QApplication::sendEvent(table->viewport(), &event);
    // The menu is built from the event loop, not inside the event's handler.
    EXPECT_TRUE(table->calls.empty());
    processEvents();
    ASSERT_EQ(table->calls.size(), 1u);
    EXPECT_EQ(table->calls[0].row, -1);
    EXPECT_EQ(table->calls[0].menuRow, -1);
    EXPECT_EQ(table->calls[0].col, 0);
}

TEST(TableTest, TheKeyboardOpensTheMenuOfTheCurrentCellOverIt)
{
    // Shows its menu with one entry, and records where.
    struct ShowingTable : RecordingTable
    {
        // The added entry gives the menu something to show, and the recorded position is compared
        // below with the place where the menu really appeared.
        void populateContextMenu(kvo::ui::qt::Qt3ContextMenuOwner& owner, int row, int col, const QPoint& pos) override
        {
            RecordingTable::populateContextMenu(owner, row, col, pos);
            owner.getPopupMenu().insertItem("Entry");
            requestedAt = pos;
        }
        QPoint requestedAt;
    };
    enum Key { MenuKey, ShiftF10 };
    const struct
    {
        const char* name;
        Key key;
        int row, col;
        bool outOfSight;
    } cases[] = {
        {"Menu key", MenuKey, 1, 1, false},
        {"Shift+F10", ShiftF10, 1, 1, false},
        {"Menu key in the first cell", MenuKey, 0, 0, false},
        {"Menu key in a scrolled table", MenuKey, 40, 2, false},
        // The menu stays in the table, at the edge nearest the cell.
        {"Menu key on a cell scrolled out of sight", MenuKey, 40, 2, true},
        {"Menu key without a current cell", MenuKey, -1, -1, false},
        {"Shift+F10 without a current cell", ShiftF10, -1, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh table for each case, so that neither the scroll position nor the recorded calls
        // carry over.
        ShowingTable table;
        table.setNumRows(50);
        table.setNumCols(3);
        table.move(40, 40);
        table.resize(300, 250);
        table.show();
        processEvents();
        if (c.row >= 0)
            table.setCurrentCell(c.row, c.col);
        else
            table.setCurrentItem(nullptr);
        // Making row 40 current scrolls it into view; going back to the top leaves it current but
        // out of sight.
        if (c.outOfSight)
            table.verticalScrollBar()->setValue(0);
        processEvents();
        const QWidget& viewport = *table.viewport();
        const QRect sight = kvo::ui::test::globalRect(viewport, viewport.rect());
        // The area in which the menu may appear. It is the whole viewport for a cell out of sight,
        // a single pixel at the top left corner without a current cell, and otherwise the
        // rectangle of the cell itself.
        QRect expected = sight;
        if (c.row < 0)
            expected = QRect(sight.topLeft(), QSize(1, 1));
        else if (!c.outOfSight)
            expected = kvo::ui::test::globalRect(viewport, table.visualRect(table.model()->index(c.row, c.col)));
        // Guards the test's own setup: a cell meant to be visible must really start inside the
        // viewport.
        ASSERT_TRUE(sight.contains(expected.topLeft()));

        const QPoint shownAt = kvo::ui::test::keyboardMenuShownAt(&table, c.key == MenuKey);
        ASSERT_EQ(table.calls.size(), 1u);
        EXPECT_EQ(table.calls[0].row, c.row);
        EXPECT_EQ(table.calls[0].col, c.col);
        EXPECT_TRUE(kvo::ui::test::liesIn(shownAt, expected));
        EXPECT_EQ(table.requestedAt, shownAt);
    }
}

// With false, the position counts from the top of the table, header included, and follows
// scrolling. With true, it counts from the first row of the contents and does not depend on
// scrolling. A position on the header or behind the last row gives -1.
TEST(TableTest, RowAtCountsFromTheHeaderOrFromTheContents)
{
    auto table = newTable(50, 2);
    const int header = table->topMargin();
    ASSERT_GT(header, 0);
    const int rowHeight = table->rowHeight(0);
    EXPECT_EQ(table->rowAt(header / 2, false), -1);
    EXPECT_EQ(table->rowAt(header + 1, false), 0);
    EXPECT_EQ(table->rowAt(header + rowHeight + 1, false), 1);
    EXPECT_EQ(table->rowAt(rowHeight + 1, true), 1);
    // The scroll bar counts in pixels here, so three row heights bring row 3 directly under the
    // header. The same header + 1 that gave row 0 above now gives row 3, while rowHeight + 1 in
    // the contents remains row 1.
    table->verticalScrollBar()->setValue(3 * rowHeight);
    processEvents();
    EXPECT_EQ(table->contentsY(), 3 * rowHeight);
    EXPECT_EQ(table->rowAt(header + 1, false), 3);
    EXPECT_EQ(table->rowAt(rowHeight + 1, true), 1);
    EXPECT_EQ(table->rowAt(50 * rowHeight + 1, true), -1);
    EXPECT_EQ(table->columnAt(table->leftMargin() / 2, false), -1);
    EXPECT_EQ(table->columnAt(table->leftMargin() + 1, false), 0);
}

TEST(TableTest, SelectRowAddsOrReplaces)
{
    auto table = newTable(4, 3);
    table->selectRow(1, false);
    table->selectRow(3, false);
    EXPECT_TRUE(table->isRowSelected(1, true));
    EXPECT_TRUE(table->isRowSelected(3, true));
    // The true replaces the selection, so rows 1 and 3 from the calls above must be gone and only
    // row 2 is left.
    table->selectRow(2, true);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(table->isRowSelected(row, false), row == 2) << row;
    EXPECT_TRUE(table->isRowSelected(2, true));
}

TEST(TableTest, DefaultClipboardOperationsOfferNothingAndPasteAsValue)
{
    auto table = newTable();
    std::map<std::string, std::vector<bool>> seen;
    const std::vector<std::pair<std::string, void (Table::*)(bool)>> signalList = {
        {"undo", &Table::undoAvailable},
        {"redo", &Table::redoAvailable},
        {"cut", &Table::cutAvailable},
        {"copy", &Table::copyAvailable},
        {"delete", &Table::deleteAvailable},
        {"selectAll", &Table::selectAllAvailable},
        {"pasteDefault", &Table::pasteDefaultAvailable},
        {"pasteAsValue", &Table::pasteAsValueAvailable},
        {"pasteAsReference", &Table::pasteAsReferenceAvailable},
    };
    // The init capture gives each lambda its own copy of the name under which it files the values.
    for (const auto& [name, signal] : signalList)
        QObject::connect(table.get(), signal, table.get(), [&seen, name = name](bool yes) { seen[name].push_back(yes); });
    table->updateActionAvailability();
    // Nine names mean that each signal was emitted, and a list of exactly one false for each means
    // that it came once.
    ASSERT_EQ(seen.size(), 9u);
    for (const auto& [name, values] : seen)
        EXPECT_EQ(values, std::vector<bool>{false}) << name;

    // Called by name through the meta-object, and counted in the override of pasteAsValue: the
    // default paste has to go through the virtual method.
    QMetaObject::invokeMethod(table.get(), "pasteDefault");
    EXPECT_EQ(table->pastedAsValue, 1);
}

TEST(TableTest, WideTextsAreShownUnchanged)
{
    auto table = newTable();
    // Contains characters outside ASCII and outside Latin-1, so a detour through a narrow encoding
    // would show up as a changed text.
    const std::wstring euro = L"1 € · Größe · 東";
    table->setText(0, 0, euro);
    auto* item = new TableItem(table.get(), Q3TableItem::Never, L"first");
    table->setItem(1, 1, item);
    item->setText(euro + L"!");
    const QString expected = QString::fromStdWString(euro);
    EXPECT_EQ(table->text(0, 0), expected);
    EXPECT_EQ(table->model()->index(0, 0).data(Qt::DisplayRole).toString(), expected);
    EXPECT_EQ(table->model()->index(1, 1).data(Qt::DisplayRole).toString(), expected + "!");
    item->setText(QString("plain"));
    EXPECT_EQ(table->text(1, 1), QString("plain"));
    EXPECT_FALSE(table->model()->flags(table->model()->index(1, 1)) & Qt::ItemIsEditable);
}

TEST(TableTest, InsertAndRemoveRowsKeepTheCells)
{
    auto table = newTable(3, 1);
    for (int row = 0; row < 3; ++row)
        table->setText(row, 0, std::to_wstring(row));
    // Two empty rows go in at 1 and 2, which moves the text "1" from row 1 to row 3. Removing rows
    // 0 to 2 then drops "0" and both empty rows, so "1" ends up in row 0 and "2" in row 1.
    table->insertRows(1, 2);
    EXPECT_EQ(table->numRows(), 5);
    EXPECT_EQ(table->text(3, 0), QString("1"));
    table->removeRows(0, 3);
    EXPECT_EQ(table->numRows(), 2);
    EXPECT_EQ(table->text(0, 0), QString("1"));
    // Row 7 does not exist in a table of 2 rows; the call must leave the table as it is.
    table->removeRow(7);
    EXPECT_EQ(table->numRows(), 2);
}

TEST(TableTest, EditingGoesThroughTheCellsItem)
{
    auto table = newTable(3, 1);
    table->setItem(0, 0, new TableItem(table.get(), Q3TableItem::OnTyping, L"old"));
    table->setItem(1, 0, new TableItem(table.get(), Q3TableItem::Never, L"fixed"));
    struct Case {
        int row;
        bool accept;
        bool replace;
        bool opens;
        const char* expected;
    };
    // The editor starts with the cell's text, or empty when replace is set, and the test appends a
    // euro sign. So accepting gives "old€" without replace and "€" with it, while a rejected edit
    // keeps "old". The item in row 1 is Never editable and opens no editor.
    for (const Case& c : {Case{0, false, false, true, "old"}, Case{0, true, false, true, "old€"},
                          Case{0, true, true, true, "€"}, Case{1, true, false, false, "fixed"}}) {
        SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.accept) + " " + std::to_string(c.replace));
        // Undoes the accepted edit of the case before, which would otherwise be the starting text
        // of the next one.
        table->setText(0, 0, std::wstring(L"old"));
        QWidget* editor = table->beginEdit(c.row, 0, c.replace);
        ASSERT_EQ(editor != nullptr, c.opens);
        // The cast gives null for a null editor too, so the Never case skips the typing and goes
        // on to endEdit without an open edit.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(line->text() + QString::fromUtf8("€"));
        table->endEdit(c.row, 0, c.accept, c.replace);
        processEvents();
        EXPECT_EQ(table->text(c.row, 0), QString::fromUtf8(c.expected));
        EXPECT_EQ(table->cellEditor(), nullptr);
    }
    table->setCurrentCell(0, 0);
    // With a single column, the next cell after row 0 is the one in row 1.
    table->activateNextCell();
    EXPECT_EQ(table->currentRow(), 1);
}

namespace {

// Counts how often the table lets it paint.
class PaintedItem : public TableItem
{
public:
    // The counter belongs to the test and is held by reference, so it must outlive the painting of
    // the item.
    PaintedItem(kvo::ui::qt::Q3Table* table, int& painted) : TableItem(table, Never, L"x"), m_painted(painted) {}

    void paint(QPainter* painter, const QPalette& palette, const QRect& cell, bool selected) override
    {
        ++m_painted;
        TableItem::paint(painter, palette, cell, selected);
    }

    QSize sizeHint() const override { return QSize(123, 40); }

private:
    int& m_painted;
};

} // namespace

TEST(TableTest, CellsArePaintedAndSizedByTheirItems)
{
    auto table = newTable(2, 2);
    int painted = 0;
    auto* item = new PaintedItem(table.get(), painted);
    table->setItem(0, 1, item);
    item->setSpan(2, 1);
    EXPECT_EQ(table->rowSpan(0, 1), 2);
    // Grabbing renders the viewport at once, without waiting for a paint event. How often the item
    // is painted is left open, so the check asks only for more than zero.
    table->viewport()->grab();
    EXPECT_GT(painted, 0);
    table->adjustColumn(1);
    // The item's size hint is 123 wide, so the adjusted column must be at least that wide.
    EXPECT_GE(table->columnWidth(1), 123);
}

namespace {

// Records the contents position of each press; throws on demand.
class MouseTable : public Table
{
public:
    MouseTable() : Table(nullptr, "mouse") {}

    std::vector<QPoint> presses;
    bool throwing = false;
    int dragObjects = 0;

    using Table::startDrag;

protected:
    // The position is recorded before the throw, so the failing press can be checked as well.
    void contentsMousePressEvent(QMouseEvent* event) override
    {
        presses.push_back(event->pos());
        if (throwing)
            throw std::runtime_error("press failed");
        Table::contentsMousePressEvent(event);
    }

    // Null means there is nothing to drag, so startDrag can be called in a test without entering a
    // real drag.
    kvo::ui::qt::Q3StoredDrag* dragObject() override
    {
        ++dragObjects;
        return nullptr;
    }
};

} // namespace

TEST(TableTest, MouseEventsArriveInContentsCoordinatesAndStillSelect)
{
    MouseTable table;
    table.setNumRows(50);
    table.setNumCols(2);
    table.resize(300, 300);
    table.show();
    processEvents();
    const int rowHeight = table.rowHeight(0);
    table.verticalScrollBar()->setValue(5 * rowHeight);
    processEvents();
    for (bool throwing : {false, true}) {
        SCOPED_TRACE(throwing);
        table.throwing = throwing;
        table.presses.clear();
        // The middle of the second visible row. With five rows scrolled away, this is 6.5 row
        // heights into the contents, which is row 6.
        const QPoint at(10, rowHeight + rowHeight / 2);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(table.viewport()->mapToGlobal(at)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The exception of the second round must be stopped before it leaves the event delivery.
        EXPECT_NO_THROW(QApplication::sendEvent(table.viewport(), &press));
        ASSERT_EQ(table.presses.size(), 1u);
        EXPECT_EQ(table.presses[0], at + QPoint(0, 5 * rowHeight));
        // In the throwing round the base handler is never reached, so the selection is not checked
        // there.
        if (!throwing) {
            EXPECT_EQ(table.currentRow(), 6);
        }
        // Ends the press, so that the next round does not start with the button still held.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(table.viewport()->mapToGlobal(at)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(table.viewport(), &release);
    }
    table.startDrag(Qt::CopyAction);
    EXPECT_EQ(table.dragObjects, 1);
}

TEST(TableTest, AnEditItsEditorEndsByItsOwnKeyEndsFromTheEventLoop)
{
    // Ending an edit may ask the user, so the editor's own Tab or Escape is acted on from the
    // event loop; an edit that ended, or a table that went, before then is left alone.
    enum Then { Nothing, EditCancelled, TableDeleted };
    const struct
    {
        const char* name;
        int key;
        Then then;
        // Null where the table is deleted, because no cell is left to compare.
        const char* expected;
    } cases[] = {
        {"Tab", Qt::Key_Tab, Nothing, "new"},
        {"Return", Qt::Key_Return, Nothing, "new"},
        {"Escape", Qt::Key_Escape, Nothing, "old"},
        {"Tab, edit cancelled before", Qt::Key_Tab, EditCancelled, "old"},
        {"Tab, table deleted before", Qt::Key_Tab, TableDeleted, nullptr},
        {"Escape, table deleted before", Qt::Key_Escape, TableDeleted, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = newTable(2, 1);
        table->setItem(0, 0, new TableItem(table.get(), Q3TableItem::OnTyping, L"old"));
        // Tab moves on to a cell that opens no editor of its own.
        table->setItem(1, 0, new TableItem(table.get(), Q3TableItem::Never, L"fixed"));
        auto* line = qobject_cast<QLineEdit*>(table->beginEdit(0, 0, false));
        ASSERT_NE(line, nullptr);
        line->setText("new");
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(line, &press);
        EXPECT_EQ(table->text(0, 0), QStringLiteral("old")) << "the edit ended inside the editor's key";
        EXPECT_EQ(table->cellEditor(), line);
        if (c.then == EditCancelled) {
            // Ends the edit while the action of the Tab key is still pending. That action must
            // then not store "new" after all.
            table->endEdit(0, 0, false, false);
        } else if (c.then == TableDeleted) {
            // Takes the editor along, so line is dangling from here on. Running the event loop
            // afterwards shows that the pending action copes with a table that is gone.
            table.reset();
        }
        processEvents();
        if (!table)
            continue;
        EXPECT_EQ(table->text(0, 0), QString::fromUtf8(c.expected));
        EXPECT_EQ(table->cellEditor(), nullptr);
    }
}
