/*
 * Tests the tree views through right clicks sent as events, stored column widths, read-only
 * switches and replaced controllers. One fixture shows a plain view inside a widget that adds a
 * menu entry; its click helper closes the menu and reports what it held. Standard item views get
 * their model and selection model from the attached controller, so their tests build that chain
 * first. Ownership runs from view to controller to selection model to item model, and replacing
 * one link deletes what hangs below it.
 */
#include "tests/ui/qt/itemviews/itemviewtestsupport.h"
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/base/array/array.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/ui/qt/actions/contextmenu.h"
#include "kvo/ui/qt/itemviews/itemdelegate.h"
#include "kvo/ui/qt/itemviews/modularstandarditemactioncontroller.h"
#include "kvo/ui/qt/itemviews/modularstandarditemmodel.h"
#include "kvo/ui/qt/itemviews/standarditemselectionmodel.h"
#include "kvo/ui/qt/itemviews/standarditemtreeview.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::ui::qt::ActionController;
using kvo::ui::qt::ContextMenu;
using kvo::ui::qt::ModularStandardItemActionController;
using kvo::ui::qt::ModularStandardItemModel;
using kvo::ui::qt::ModularStandardItemSelectionModel;
using kvo::ui::qt::ModularStandardItemTreeView;
using kvo::ui::qt::StandardItemActionController;
using kvo::ui::qt::StandardItemSelectionModel;
using kvo::ui::qt::StandardItemTreeView;
using kvo::ui::qt::TreeView;
using kvo::ui::test::RecordingSegment;
using kvo::ui::test::RowObject;

namespace {

// Adds one entry to every context menu opened inside it.
class MenuOwner : public QWidget
{
    Q_OBJECT

public slots:
    // No test connects or calls this slot, yet the tests expect its entry in the menu of a view
    // placed inside the widget.
    void populateContextMenu(kvo::ui::qt::ContextMenu& menu) { menu.addAction("Owner entry"); }
};

// Offers copying whenever something is selected.
class CopyController : public StandardItemActionController
{
public:
    CopyController() : StandardItemActionController(nullptr) {}
    // An empty selection answers 0 and not 2, and the copy entry still appears in the menu then,
    // as the test of the controller's entries shows.
    kvo::ui::qt::TriState canCopyItems(const QModelIndexList& indexes) override { return indexes.isEmpty() ? 0 : 1; }
};

// Rows r0 to r2 in three columns.
QStandardItemModel* newModel()
{
    auto* model = new QStandardItemModel;
    for (int row = 0; row < 3; ++row)
        model->appendRow({new QStandardItem(QString("r%1").arg(row)), new QStandardItem("b"), new QStandardItem("c")});
    return model;
}

// A view inside a menu owner, shown, with a model of three rows.
class TreeViewMenuAndState : public ::testing::Test
{
protected:
    TreeViewMenuAndState()
    {
        // The view is a child of the owner and is deleted with it, unless a test deletes it
        // earlier.
        view = new TreeView(&owner);
        // A Qt view does not take ownership of its model, so the fixture keeps the model in a
        // unique_ptr.
        view->setModel(model.get());
        // A stretched last column would fill the rest of the view, and the width tests could not
        // set it to an exact value.
        view->header()->setStretchLastSection(false);
        // The height leaves free space below the three rows, where one test clicks.
        owner.resize(400, 300);
        view->resize(400, 300);
        owner.show();
    }

    // A right click at the viewport position: what was selected when the menu showed, and its
    // entries; nothing when no menu showed.
    std::optional<std::vector<std::string>> rightClick(const QPoint& at)
    {
        // Stays empty when no menu shows, which differs from a menu that shows without entries.
        std::optional<std::vector<std::string>> entries;
        // Installed before the click, because a menu may run its own event loop inside sendEvent
        // and control would not come back until it closes. Closing it in the callback lets the
        // helper go on.
        kvo::ui::test::whenPopupShows([&](QWidget* popup) {
            if (auto* menu = qobject_cast<QMenu*>(popup)) {
                entries = kvo::ui::test::menuTexts(*menu);
                // Read while the menu is open, so a test can tell that the selection changed
                // before the menu showed and not after it.
                selectedWhenShown = selected();
                menu->close();
            }
        });
        // Sent to the viewport, because the position is in viewport coordinates and the rows lie
        // there. The event also wants the matching global position.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &event);
        // Gives a menu that shows only from the event loop its chance before the result is
        // returned.
        QApplication::processEvents();
        return entries;
    }

    // The selected cells as "row:column".
    std::set<std::string> selected() const
    {
        std::set<std::string> cells;
        for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
            cells.insert(std::to_string(index.row()) + ":" + std::to_string(index.column()));
        return cells;
    }

    MenuOwner owner;
    std::unique_ptr<QStandardItemModel> model{newModel()};
    TreeView* view;
    std::set<std::string> selectedWhenShown;
};

// A state whose "columnWidth" holds the widths.
SmartItem<Array> widthState(const std::vector<int>& widths)
{
    SmartItem<Array> state(new Array);
    SmartItem<Array> values(new Array);
    values->disableIdentifierCheck();
    // The widths go in one after another in column order, the layout that fillArray writes and
    // that the store test reads back by index.
    for (int width : widths)
        values->addInt(width, kvo::Iid::none());
    state->addArray(L"columnWidth", values, kvo::Iid::none());
    return state;
}

template <class T>
bool contains(const std::vector<T>& values, const T& value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

TEST_F(TreeViewMenuAndState, RightClickSelectsTheWholeRowBeforeTheMenuOpens)
{
    // Makes row 0 current without selecting it, so the selection seen later comes from the click
    // alone.
    view->selectionModel()->setCurrentIndex(model->index(0, 0), QItemSelectionModel::NoUpdate);
    const auto entries = rightClick(view->visualRect(model->index(2, 1)).center());
    ASSERT_TRUE(entries.has_value());
    // The click hits column 1 only, yet all three cells of the row are selected, while the current
    // index is the clicked cell itself.
    EXPECT_EQ(selectedWhenShown, (std::set<std::string>{"2:0", "2:1", "2:2"}));
    EXPECT_EQ(view->currentIndex(), model->index(2, 1));
}

TEST_F(TreeViewMenuAndState, RightClickBelowTheRowsKeepsTheSelectionAndOpensTheMenu)
{
    // Selects one cell and not a row, so a click that cleared the selection or widened it to the
    // row would be noticed.
    view->selectionModel()->select(model->index(1, 1), QItemSelectionModel::Select);
    // Row heights depend on the style, so the point is measured from the bottom of the last row,
    // and the assertion below makes sure that it hits no item.
    const QPoint below(10, view->visualRect(model->index(2, 0)).bottom() + 40);
    ASSERT_FALSE(view->indexAt(below).isValid());
    const auto entries = rightClick(below);
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(selectedWhenShown, std::set<std::string>{"1:1"});
}

TEST_F(TreeViewMenuAndState, ViewWithoutControllerShowsItsAncestorsEntries)
{
    const auto entries = rightClick(QPoint(5, 5));
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(*entries, std::vector<std::string>{"Owner entry"});
}

TEST_F(TreeViewMenuAndState, ControllerEntriesComeBeforeTheAncestorsEntries)
{
    // The controller's selection model has a model of its own; the view's selection is not it.
    auto* controller = new CopyController;
    controller->setStandardItemSelectionModel(new StandardItemSelectionModel(newModel(), nullptr));
    view->setActionController(controller);
    const auto entries = rightClick(QPoint(5, 5));
    ASSERT_TRUE(entries.has_value());
    EXPECT_TRUE(contains(*entries, std::string("&Copy")));
    // Checks only the last entry, so the number of entries the controller adds is left open.
    EXPECT_EQ(entries->back(), "Owner entry");
}

TEST_F(TreeViewMenuAndState, ControllerIsOwnedAndTakesTheReadOnlyState)
{
    QPointer<ActionController> first = new ActionController(nullptr);
    // Set before the controller is attached, to show that attaching hands the state over. The
    // later switch shows that an attached controller follows changes as well.
    view->setReadOnly(true);
    view->setActionController(first);
    EXPECT_TRUE(first->isReadOnly());
    view->setReadOnly(false);
    EXPECT_FALSE(first->isReadOnly());
    EXPECT_FALSE(view->isReadOnly());
    // The same controller again stays; a new one replaces and deletes it.
    view->setActionController(first);
    EXPECT_FALSE(first.isNull());
    view->setReadOnly(true);
    QPointer<ActionController> second = new ActionController(nullptr);
    view->setActionController(second);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second->isReadOnly());
    // Deleting a child widget takes it out of its parent, so the owner does not delete the view a
    // second time.
    delete view;
    EXPECT_TRUE(second.isNull());
}

TEST_F(TreeViewMenuAndState, ColumnWidthsAreStoredAndRestored)
{
    const std::vector<int> widths{50, 60, 70};
    for (int column = 0; column < 3; ++column)
        view->setColumnWidth(column, widths[size_t(column)]);
    SmartItem<Array> state(new Array);
    view->fillArray(*state);
    SmartItem<Array> stored = state->getArray(L"columnWidth");
    ASSERT_EQ(stored->getSize(), 3u);
    for (unsigned index = 0; index < 3; ++index)
        EXPECT_EQ(stored->getInt(index), widths[index]);

    // Five stored widths fill the three columns and the surplus is ignored. With two, column 2
    // keeps its 70. A width of -5 is skipped and column 0 keeps its 50, but the 66 after it still
    // reaches column 1.
    const struct
    {
        std::vector<int> stored;
        std::vector<int> after;
    } cases[] = {
        {{81, 82, 83, 84, 85}, {81, 82, 83}},
        {{91, 92}, {91, 92, 70}},
        {{}, {50, 60, 70}},
        {{-5, 66}, {50, 66, 70}},
    };
    for (const auto& c : cases) {
        // Back to 50, 60 and 70 before each case, so a column that is left alone shows a known
        // width and not one from the case before.
        for (int column = 0; column < 3; ++column)
            view->setColumnWidth(column, widths[size_t(column)]);
        view->fromArray(*widthState(c.stored), false);
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(view->columnWidth(column), c.after[size_t(column)]) << c.stored.size() << " " << column;
    }
    // Missing state changes nothing.
    SmartItem<Array> empty(new Array);
    view->fromArray(*empty, false);
    // 50 is the width that the last case left in column 0.
    EXPECT_EQ(view->columnWidth(0), 50);
}

TEST(TreeView, NamesItsClass)
{
    TreeView view(nullptr);
    EXPECT_EQ(view.getUid(), 0xA001Eu);
    EXPECT_TRUE(view.isSubclassOf(0xA001E));
    EXPECT_FALSE(view.isSubclassOf(0xA002C));
    EXPECT_EQ(view.getClassName(), L"TreeView");
    EXPECT_EQ(view.iconSize(), QSize(20, 20));
    StandardItemTreeView standard(nullptr, 0, 0);
    EXPECT_EQ(standard.getUid(), 0xA002Cu);
    // The standard view answers to its own number and to that of TreeView, while the plain
    // TreeView above does not answer to the standard view's number.
    EXPECT_TRUE(standard.isSubclassOf(0xA001E));
    EXPECT_TRUE(standard.isSubclassOf(0xA002C));
    EXPECT_EQ(standard.getClassName(), L"StandardItemTreeView");
    ModularStandardItemTreeView modular(nullptr, 1, 1);
    // The modular view has no number of its own and reports that of StandardItemTreeView, so the
    // number cannot tell the two apart.
    EXPECT_EQ(modular.getUid(), 0xA002Cu);
}

TEST(StandardItemTreeView, LookFollowsTheModes)
{
    // The two arguments act independently. Mode 1 switches off both the stretched last column and
    // the horizontal scroll bar, while modes 0 and 2 look the same here. Row mode 0 gives uniform
    // row heights and row mode 1 does not.
    const struct
    {
        int mode;
        int rowMode;
        bool stretchLast;
        Qt::ScrollBarPolicy horizontal;
        bool uniformRows;
    } cases[] = {
        {0, 0, true, Qt::ScrollBarAsNeeded, true},
        {1, 0, false, Qt::ScrollBarAlwaysOff, true},
        {2, 1, true, Qt::ScrollBarAsNeeded, false},
        {1, 1, false, Qt::ScrollBarAlwaysOff, false},
    };
    for (const auto& c : cases) {
        StandardItemTreeView view(nullptr, c.mode, c.rowMode);
        EXPECT_EQ(view.header()->stretchLastSection(), c.stretchLast) << c.mode;
        EXPECT_EQ(view.horizontalScrollBarPolicy(), c.horizontal) << c.mode;
        EXPECT_EQ(view.uniformRowHeights(), c.uniformRows) << c.rowMode;
        // The delegate that Qt uses for the items must be the same one that the view hands out
        // through its own getter.
        EXPECT_EQ(view.itemDelegate(), view.getItemDelegate());
        EXPECT_FALSE(view.rootIsDecorated());
        EXPECT_EQ(view.textElideMode(), Qt::ElideMiddle);
        EXPECT_EQ(view.selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_FALSE(view.expandsOnDoubleClick());
        EXPECT_TRUE(view.allColumnsShowFocus());
        EXPECT_FALSE(view.wordWrap());
    }
}

namespace {

// A modular model with a stretching and a fixed column, rows A and B; A has a child row when asked.
ModularStandardItemModel* newModularModel(const std::vector<RowObject*>& rows, RowObject* child = nullptr)
{
    auto* model = new ModularStandardItemModel(nullptr, 0);
    // The number is the column width: in a view of mode 1, 0 makes the column stretch and 120
    // fixes it at 120 pixels.
    model->insertSegment(0, new RecordingSegment(L"Name", 0));
    model->insertSegment(1, new RecordingSegment(L"Value", 120));
    for (RowObject* row : rows)
        model->appendRow(row);
    // The child goes under the first row, so a call with a child needs at least one row.
    if (child)
        model->appendChildRow(rows.front(), child);
    return model;
}

// A new controller of a new selection model of the model, attached to the view.
StandardItemActionController* attachController(StandardItemTreeView& view, QAbstractItemModel* model)
{
    auto* controller = new StandardItemActionController(nullptr);
    // Set before the controller is attached, so the view has its model as soon as this function
    // returns. The returned controller belongs to the view, and the caller must not delete it.
    controller->setStandardItemSelectionModel(new StandardItemSelectionModel(model, nullptr));
    view.setActionController(controller);
    return controller;
}

} // namespace

TEST(StandardItemTreeView, ShowsTheModelOfItsControllerAndFollowsIt)
{
    // Declared before the view, so the rows outlive the view and the model that it owns through
    // its controller.
    RowObject a(L"A"), b(L"B"), child(L"A1");
    StandardItemTreeView view(nullptr, 1, 0);
    auto* controller = new StandardItemActionController(nullptr);
    auto* model = newModularModel({&a, &b}, &child);
    auto* selection = new StandardItemSelectionModel(model, nullptr);
    controller->setStandardItemSelectionModel(selection);
    view.setActionController(controller);
    EXPECT_EQ(view.model(), model);
    EXPECT_EQ(view.selectionModel(), selection);
    // Only A's child row makes the view draw branches at the root. The flat model further down
    // switches them off again.
    EXPECT_TRUE(view.rootIsDecorated());
    EXPECT_EQ(view.header()->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_EQ(view.header()->sectionResizeMode(1), QHeaderView::Fixed);
    EXPECT_EQ(view.header()->sectionSize(1), 120);

    // The same controller again changes nothing.
    view.setActionController(controller);
    EXPECT_EQ(view.model(), model);
    EXPECT_EQ(view.selectionModel(), selection);

    // A new selection model of the controller shows at once; the old model is gone.
    QPointer<ModularStandardItemModel> old = model;
    auto* flat = newModularModel({&a});
    // Replaced on the controller only; the view is not told by the test and has to follow on its
    // own.
    controller->setStandardItemSelectionModel(new ModularStandardItemSelectionModel(flat, nullptr));
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(view.model(), flat);
    EXPECT_EQ(view.selectionModel(), controller->getStandardItemSelectionModel());
    EXPECT_FALSE(view.rootIsDecorated());
}

TEST(StandardItemTreeView, FixedColumnModeWritesButIgnoresStoredWidths)
{
    RowObject a(L"A");
    StandardItemTreeView view(nullptr, 1, 0);
    attachController(view, newModularModel({&a}));
    SmartItem<Array> state(new Array);
    view.fillArray(*state);
    ASSERT_TRUE(state->contains(L"columnWidth"));
    // The widths are written in this mode too, although the same mode does not read them back.
    EXPECT_EQ(state->getArray(L"columnWidth")->getInt(1u), 120);

    const SmartItem<Array> restore = widthState({300, 40});
    // The stored 40 would narrow column 1, so a width still at 120 shows that the state was
    // ignored. Column 0 is not checked, because it stretches with the view.
    view.fromArray(*restore, false);
    EXPECT_EQ(view.columnWidth(1), 120);

    // In free-column mode the same state applies.
    StandardItemTreeView free(nullptr, 0, 0);
    attachController(free, newModularModel({&a}));
    free.fromArray(*restore, false);
    EXPECT_EQ(free.columnWidth(0), 300);
}

TEST(StandardItemTreeView, ReplacingTheControllerDetachesTheOldModel)
{
    RowObject a(L"A");
    StandardItemTreeView view(nullptr, 0, 0);
    attachController(view, newModularModel({&a}));
    // A guarded pointer, because the model is deleted along with the replaced controller.
    QPointer<QAbstractItemModel> firstModel = view.model();

    // A controller without a selection model yet: the view shows nothing until it gets one.
    auto* second = new StandardItemActionController(nullptr);
    view.setActionController(second);
    EXPECT_TRUE(firstModel.isNull());
    EXPECT_EQ(view.model(), nullptr);
    auto* model = newModularModel({&a});
    // Nothing is called on the view here: it picks up the model once its controller gets a
    // selection model.
    second->setStandardItemSelectionModel(new StandardItemSelectionModel(model, nullptr));
    EXPECT_EQ(view.model(), model);

    // Null is a valid argument here and detaches the controller, unlike the controller's own
    // setter, which throws for a null selection model.
    view.setActionController(nullptr);
    EXPECT_EQ(view.getActionController(), nullptr);
    EXPECT_EQ(view.model(), nullptr);
}

TEST(StandardItemTreeView, OtherControllersAreAFatalCastError)
{
    RowObject a(L"A");
    StandardItemTreeView view(nullptr, 0, 0);
    auto* controller = attachController(view, newModularModel({&a}));
    // Lives on the stack, which works only because the view refuses it and so never comes to own
    // it.
    ActionController plain(nullptr);
    EXPECT_THROW(view.setActionController(&plain), kvo::FatalException);
    // The refused call leaves the old controller and its model in place, so the type has to be
    // checked before anything is replaced.
    EXPECT_EQ(view.getActionController(), controller);
    EXPECT_EQ(view.model()->rowCount(), 1);
}

TEST(StandardItemTreeView, ReadOnlyReachesTheModelThroughTheController)
{
    RowObject a(L"A");
    ModularStandardItemTreeView view(nullptr, 0, 0);
    auto* controller = new ModularStandardItemActionController(nullptr);
    auto* model = newModularModel({&a});
    controller->setStandardItemSelectionModel(new ModularStandardItemSelectionModel(model, nullptr));
    // The state is set while the view has no controller, so attaching must carry it from the view
    // to the controller and on to the model. The switch back later takes the same way.
    view.setReadOnly(true);
    view.setActionController(controller);
    EXPECT_TRUE(controller->isReadOnly());
    EXPECT_TRUE(model->isReadOnly());
    view.setReadOnly(false);
    EXPECT_FALSE(model->isReadOnly());
}

#include "treeview_test.moc"
