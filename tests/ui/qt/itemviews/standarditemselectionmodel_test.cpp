/*
 * Checks what the selection models do when rows disappear from their item model, who deletes that
 * model, and how a modular model asks for a row to be selected. A helper builds a plain Qt model
 * and the selection model takes it over, so a test deletes it only where early deletion is the
 * subject. Rows are removed through the item model itself, and the tests then read back the
 * selection, the current index or the recorded changes.
 */
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/exception.h"
#include "kvo/ui/qt/itemviews/modularstandarditemmodel.h"
#include "kvo/ui/qt/itemviews/standarditemselectionmodel.h"

#include <QPointer>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

using kvo::ui::qt::ModularStandardItemModel;
using kvo::ui::qt::ModularStandardItemSelectionModel;
using kvo::ui::qt::StandardItemSelectionModel;

namespace {

// A model of rows 0 to 3 ("r0" ...), two columns, owned by its selection model.
QStandardItemModel* newModel()
{
    auto* model = new QStandardItemModel;
    for (int row = 0; row < 4; ++row)
        model->appendRow({new QStandardItem(QString("r%1").arg(row)), new QStandardItem("x")});
    return model;
}

// The first-column texts of the selected cells' rows, with the number of selected cells.
std::set<QString> selectedRowTexts(const QItemSelectionModel& selection)
{
    // Texts still identify rows after a removal has shifted the row numbers: "r3" moves to row 2
    // when row 1 goes. The set merges the two cells of a row, so the tests count cells separately.
    std::set<QString> texts;
    for (const QModelIndex& index : selection.selectedIndexes())
        texts.insert(index.sibling(index.row(), 0).data().toString());
    return texts;
}

} // namespace

TEST(StandardItemSelectionModel, RemovingRowsKeepsARowSelected)
{
    // In the first case row 1 is the whole selection. Removing it leaves none, so the current row
    // r3 is selected with both its cells. In the last two cases r0 is still selected after the
    // removal, so no row is added.
    const struct
    {
        const char* name;
        std::set<int> selectedRows;
        int currentRow;
        int removeFirst, removeLast;
        std::set<QString> selectedAfter;
        int selectedCells;
    } cases[] = {
        {"selection removed, current kept", {1}, 3, 1, 1, {"r3"}, 2},
        {"selection and current removed", {1, 2}, 1, 1, 2, {"r0"}, 2},   // Qt moves current up
        {"another row removed", {0}, 2, 3, 3, {"r0"}, 2},
        {"partial selection stays", {0, 1}, 0, 1, 1, {"r0"}, 2},
    };
    for (const auto& c : cases) {
        StandardItemSelectionModel selection(newModel(), nullptr);
        QAbstractItemModel* model = selection.getModel();
        // NoUpdate moves the current index without selecting anything, so the current row can
        // differ from the selected ones.
        selection.setCurrentIndex(model->index(c.currentRow, 0), QItemSelectionModel::NoUpdate);
        for (int row : c.selectedRows)
            selection.select(model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // removeLast is inclusive, so rows 1 to 2 give a count of 2.
        model->removeRows(c.removeFirst, c.removeLast - c.removeFirst + 1);
        EXPECT_EQ(selectedRowTexts(selection), c.selectedAfter) << c.name;
        EXPECT_EQ(selection.selectedIndexes().size(), c.selectedCells) << c.name;
    }
}

TEST(StandardItemSelectionModel, RemovingAllRowsReportsAnEmptySelection)
{
    StandardItemSelectionModel selection(newModel(), nullptr);
    selection.setCurrentIndex(selection.getModel()->index(2, 0), QItemSelectionModel::NoUpdate);
    std::vector<std::pair<QItemSelection, QItemSelection>> changes;
    QObject::connect(&selection, &QItemSelectionModel::selectionChanged,
                     [&changes](const QItemSelection& selected, const QItemSelection& deselected) {
                         changes.emplace_back(selected, deselected);
                     });
    selection.getModel()->removeRows(0, 4);
    // An ASSERT, since the next lines read the first entry. Nothing was selected beforehand, so
    // both sides of the change are empty, yet the signal is still expected once.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].first.isEmpty());
    EXPECT_TRUE(changes[0].second.isEmpty());
    EXPECT_FALSE(selection.currentIndex().isValid());
}

TEST(StandardItemSelectionModel, OwnsItsModel)
{
    QPointer<QStandardItemModel> model = newModel();
    {
        StandardItemSelectionModel selection(model.data(), nullptr);
        EXPECT_EQ(selection.getModel(), model.data());
    }
    EXPECT_TRUE(model.isNull());
}

TEST(StandardItemSelectionModel, ModelDeletedElsewhereIsAFatalError)
{
    QStandardItemModel* model = newModel();
    StandardItemSelectionModel selection(model, nullptr);
    // The selection model still believes it owns the model. It must notice the deletion, and its
    // destructor later runs with the model already gone.
    delete model;
    try {
        // Asking for the deleted model throws rather than returning null, so callers need no null
        // check of their own.
        selection.getModel();
        ADD_FAILURE() << "no exception";
    } catch (const kvo::FatalException& e) {
        EXPECT_EQ(e.getMessage()->text, std::wstring(L"\xE000" L"The body of the AutoQPointer is not valid."));
        EXPECT_EQ(e.getMessage()->number, 17);
    }
}

TEST(ModularStandardItemSelectionModel, ModelRequestSelectsTheRowAlone)
{
    auto* model = new ModularStandardItemModel(nullptr, 0);
    for (int row = 0; row < 3; ++row)
        model->appendRow({new QStandardItem(QString("r%1").arg(row)), new QStandardItem("x")});
    ModularStandardItemSelectionModel selection(model, nullptr);
    selection.select(model->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The request names the cell in column 1. Both cells of row 2 replace the earlier selection of
    // row 0, while the current index becomes exactly the named cell.
    emit model->selectRowRequested(model->index(2, 1));
    EXPECT_EQ(selectedRowTexts(selection), std::set<QString>{"r2"});
    EXPECT_EQ(selection.selectedIndexes().size(), 2);
    EXPECT_EQ(selection.currentIndex(), model->index(2, 1));
}

TEST(ModularStandardItemSelectionModel, TakesAModelWithoutTheRequestSignal)
{
    // A plain QStandardItemModel has no selectRowRequested signal. The constructor must accept it
    // all the same and still take ownership.
    QPointer<QStandardItemModel> model = newModel();
    {
        ModularStandardItemSelectionModel selection(model.data(), nullptr);
        EXPECT_EQ(selection.getModel(), model.data());
    }
    EXPECT_TRUE(model.isNull());
}
