/*
 * Tests the list view and its items by sending mouse, key, context menu and tool tip events and
 * comparing signals, item state and painted pixels. Most tests build a view with newView, often
 * through the fixtures ListAnchor, Tree or CellToolTips, and call processEvents before they ask
 * for item rectangles, since those exist only after layout. Much of the file follows the anchor,
 * an item the view tracks beside the current item, through clicks, collapsing and deletion. The
 * menu tests depend on timing: a context menu event only requests the menu, which starts later
 * from the event loop. The last part covers stored state and a sorted five-column list.
 */
#include "tests/base/logcapture.h"
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/base/array/array.h"
#include "kvo/iid.h"
#include "kvo/ui/qt/fontmetrics.h"
#include "kvo/ui/qt/listview/qt3listview.h"
#include "kvo/ui/qt/listview/qt3listviewitem.h"
#include "kvo/ui/qt/listboxes/qt3checklistitem.h"
#include "kvo/ui/qt/actions/qt3contextmenuowner.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QToolTip>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using kvo::base::Array;
using kvo::ui::qt::ListViewItemBorder;
using kvo::ui::qt::Q3ListView;
using kvo::ui::qt::Q3ListViewItem;
using kvo::ui::qt::Qt3ListView;
using kvo::ui::qt::Qt3ListViewItem;
using kvo::ui::test::globalRect;
using kvo::ui::test::hideToolTip;
using kvo::ui::test::liesIn;

namespace {

void processEvents()
{
    // Several passes, because a handled event can post another one, such as a layout, a deferred
    // deletion or the start of a menu.
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
}

// A press reports its button as held, any other type reports none, which is what a release with a
// single button looks like. The point is relative to the target, so item positions need the
// viewport.
void sendMouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButton button)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void click(QWidget* target, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(target, QEvent::MouseButtonPress, at, button);
    sendMouse(target, QEvent::MouseButtonRelease, at, button);
}

// The release goes to the same widget as the press. The target must therefore survive the press,
// even if the key opens or closes an editor.
void pressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// A shown list view with one column, sized for the tests.
std::unique_ptr<Qt3ListView> newView(int columns = 1)
{
    auto view = std::make_unique<Qt3ListView>(nullptr);
    // Zero columns gives an empty view for tests that add columns with their own widths.
    for (int column = 0; column < columns; ++column)
        view->addColumn(L"Column " + std::to_wstring(column), 120);
    // Turns sorting off, so rows keep the order the insertion gave them.
    view->setSorting(-1);
    view->resize(400, 300);
    view->show();
    processEvents();
    return view;
}

QPoint centreOf(Qt3ListView& view, Q3ListViewItem* item)
{
    return view.itemRect(item).center();
}

// Where the expander of an item in the first column is.
QPoint expanderOf(Qt3ListView& view, Q3ListViewItem* item)
{
    const QRect rect = view.itemRect(item);
    // The item's rectangle begins to the right of its expander. With left at 20 and an indentation
    // of 20 the click goes to x = 10, the middle of the expander's space.
    return QPoint(rect.left() - view.indentation() / 2, rect.center().y());
}

// Records every anchorChanged as (new, old).
struct AnchorRecorder
{
    explicit AnchorRecorder(Qt3ListView& view)
    {
        // Create the recorder after the starting anchor is set, otherwise that first change is
        // recorded too and the counts in the tests are off by one.
        QObject::connect(&view, &Qt3ListView::anchorChanged,
                         [this](Q3ListViewItem* now, Q3ListViewItem* old) { changes.push_back({now, old}); });
    }
    std::vector<std::pair<Q3ListViewItem*, Q3ListViewItem*>> changes;
};

// ---- Anchor -----------------------------------------------------------------------------------

class ListAnchor : public ::testing::Test
{
protected:
    // Without a predecessor a new item goes to the front. Creating c, then b, then a therefore
    // shows them as a, b, c from top to bottom.
    ListAnchor() : view(newView())
    {
        c = new Qt3ListViewItem(view.get(), nullptr, L"c");
        b = new Qt3ListViewItem(view.get(), nullptr, L"b");
        a = new Qt3ListViewItem(view.get(), nullptr, L"a");
        processEvents();
    }

    std::unique_ptr<Qt3ListView> view;
    Q3ListViewItem* a;
    Q3ListViewItem* b;
    Q3ListViewItem* c;
};

// The veto must hold for both ways of moving the anchor, the direct call and the keyboard, and a
// refused change must not be announced.
TEST_F(ListAnchor, AVetoKeepsTheOldAnchorAndSendsNoChange)
{
    view->setAnchorItem(a);
    AnchorRecorder recorder(*view);
    // The handler answers through the bool reference. Setting it to false is enough to stop the
    // change.
    QObject::connect(view.get(), &Qt3ListView::vetoAnchorChanged,
                     [](Q3ListViewItem*, Q3ListViewItem*, bool& allow) { allow = false; });
    view->setAnchorItem(b);
    pressKey(view.get(), Qt::Key_Down);
    EXPECT_EQ(view->getAnchorItem(), a);
    EXPECT_TRUE(recorder.changes.empty());
}

// A key moves current item and anchor together. With the mouse they part: the press moves the
// current item and the anchor follows only on release.
TEST_F(ListAnchor, KeysMoveTheAnchorAtOnceAndALeftClickOnRelease)
{
    view->setAnchorItem(a);
    EXPECT_EQ(view->currentItem(), a);
    AnchorRecorder recorder(*view);
    pressKey(view.get(), Qt::Key_Down);
    EXPECT_EQ(view->getAnchorItem(), b);
    ASSERT_EQ(recorder.changes.size(), 1u);
    // Pairs are (new, old), so moving down from a to b is recorded as (b, a).
    EXPECT_EQ(recorder.changes[0], std::make_pair(b, a));

    sendMouse(view->viewport(), QEvent::MouseButtonPress, centreOf(*view, c), Qt::LeftButton);
    EXPECT_EQ(view->currentItem(), c);
    EXPECT_EQ(view->getAnchorItem(), b) << "not before the release";
    sendMouse(view->viewport(), QEvent::MouseButtonRelease, centreOf(*view, c), Qt::LeftButton);
    EXPECT_EQ(view->getAnchorItem(), c);
    EXPECT_EQ(view->selectedItem(), c);
}

// A press on empty space must not clear the current item, the anchor or the selection.
TEST_F(ListAnchor, ARightClickOutsideItemsLeavesTheCurrentItem)
{
    view->setAnchorItem(b);
    // 40 pixels below the last row is free space as long as the view is tall enough, and the
    // assertion that follows confirms it.
    const QPoint below(20, view->itemRect(c).bottom() + 40);
    ASSERT_EQ(view->itemAt(below), nullptr);
    click(view->viewport(), below, Qt::RightButton);
    EXPECT_EQ(view->currentItem(), b);
    EXPECT_EQ(view->getAnchorItem(), b);
    EXPECT_EQ(view->selectedItem(), b) << "the anchor stays selected";
}

// Listeners have to learn that the anchor is gone, so clearing sends one change from c to no item.
TEST_F(ListAnchor, ClearSendsTheLossOfTheAnchor)
{
    view->setAnchorItem(c);
    AnchorRecorder recorder(*view);
    view->clear();
    EXPECT_EQ(view->getAnchorItem(), nullptr);
    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_EQ(recorder.changes[0].first, nullptr);
    // The item no longer exists here. The stored pointer may be compared but not followed.
    EXPECT_EQ(recorder.changes[0].second, c);
    EXPECT_EQ(view->topLevelItemCount(), 0);
}

// A tree g > p > leaf, with a second top-level item; opened, g and p show their children.
struct Tree
{
    // Rows are g above other, since the later item goes to the front. p and leaf are plain
    // Q3ListViewItems, so the anchor rules are tested with items that are not of the derived
    // class.
    explicit Tree(bool opened = false) : view(newView())
    {
        // Top-level items get an expander only with this set, and the tests click on the one of g.
        view->setRootIsDecorated(true);
        other = new Qt3ListViewItem(view.get(), nullptr, L"other");
        g = new Qt3ListViewItem(view.get(), nullptr, L"g");
        p = new Q3ListViewItem(g);
        p->setText(0, "p");
        leaf = new Q3ListViewItem(p);
        leaf->setText(0, "leaf");
        if (opened) {
            g->setOpen(true);
            p->setOpen(true);
        }
        processEvents();
    }

    std::unique_ptr<Qt3ListView> view;
    Q3ListViewItem* other;
    Q3ListViewItem* g;
    Q3ListViewItem* p;
    Q3ListViewItem* leaf;
};

// Takes the items over as members by inheritance, which lets the test bodies name them directly
// and refer to them with pointers to members.
class TreeAnchor : public ::testing::Test, public Tree
{
};

// The click lands in g's row but on its expander, so it may open the item without making it the
// anchor.
TEST_F(TreeAnchor, OpeningByTheExpanderLeavesTheAnchor)
{
    view->setAnchorItem(other);
    click(view->viewport(), expanderOf(*view, g));
    processEvents();
    EXPECT_TRUE(g->isOpen());
    EXPECT_EQ(view->getAnchorItem(), other);
}

// An anchor hidden by collapsing must be replaced by the item that was collapsed. For leaf,
// collapsing g moves the anchor to g and not to p, because p is hidden as well.
TEST_F(TreeAnchor, CollapsingWhatHoldsTheAnchorsParentMakesItTheAnchor)
{
    struct Case
    {
        const char* name;
        // Pointers to members, since the table cannot hold the item addresses in a form shared by
        // all fixtures.
        Q3ListViewItem* TreeAnchor::*anchor;
        Q3ListViewItem* TreeAnchor::*collapsed;
        Q3ListViewItem* TreeAnchor::*expected;
    };
    const Case cases[] = {
        {"collapsed item is the anchor's parent", &TreeAnchor::leaf, &TreeAnchor::p, &TreeAnchor::p},
        {"collapsed item holds the anchor's parent", &TreeAnchor::leaf, &TreeAnchor::g, &TreeAnchor::g},
        {"collapsed item is the anchor itself", &TreeAnchor::p, &TreeAnchor::p, &TreeAnchor::p},
        {"anchor outside", &TreeAnchor::other, &TreeAnchor::g, &TreeAnchor::other},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The previous case left an item collapsed, so both levels are opened again before the
        // next anchor is set.
        g->setOpen(true);
        p->setOpen(true);
        processEvents();
        view->setAnchorItem(this->*test.anchor);
        click(view->viewport(), expanderOf(*view, this->*test.collapsed));
        processEvents();
        EXPECT_FALSE((this->*test.collapsed)->isOpen());
        EXPECT_EQ(view->getAnchorItem(), this->*test.expected);
    }
}

// deleteItem hands the anchor to the parent of the deleted item and selects it. Deleting p while
// leaf is the anchor gives g, reported as a single change from leaf to g.
TEST_F(TreeAnchor, DeletingTheAnchorsParentMovesTheAnchorUp)
{
    g->setOpen(true);
    p->setOpen(true);
    view->setAnchorItem(leaf);
    AnchorRecorder recorder(*view);
    view->deleteItem(p);
    EXPECT_EQ(view->getAnchorItem(), g);
    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_EQ(recorder.changes[0].first, g);
    EXPECT_EQ(recorder.changes[0].second, leaf);
    EXPECT_EQ(view->selectedItem(), g);

    // g has no parent, so the anchor becomes empty even though other is still in the list.
    view->deleteItem(g);
    EXPECT_EQ(view->getAnchorItem(), nullptr) << "none at top level";
    // Passing null must do nothing; the count of 1 is the remaining item other.
    view->deleteItem(nullptr);
    EXPECT_EQ(view->topLevelItemCount(), 1);
}

// The ways an item leaves with its subtree.
enum class Removal { DeleteItem, Delete, TakeThenDelete };

// Gives the trace output a readable name. The return after the switch is reached only for a value
// outside the enumeration.
const char* nameOf(Removal removal)
{
    switch (removal) {
    case Removal::DeleteItem: return "deleteItem";
    case Removal::Delete: return "delete";
    case Removal::TakeThenDelete: return "takeItem and delete";
    }
    return "";
}

// Takes top-level items only, because takeItem is called on the view and not on a parent item. In
// each variant the item is destroyed on return.
void removeTopLevel(Qt3ListView& view, Q3ListViewItem* item, Removal removal)
{
    switch (removal) {
    case Removal::DeleteItem:
        view.deleteItem(item);
        break;
    case Removal::Delete:
        delete item;
        break;
    case Removal::TakeThenDelete:
        // Taking only detaches the item and leaves it alive, so the caller has to delete it.
        view.takeItem(item);
        delete item;
        break;
    }
}

// Here the item is deleted without going through deleteItem, so the view must notice by itself
// that the anchor sat deep inside the lost subtree.
TEST(Qt3ListViewDeletion, NoPointerOutlivesAnItemDeletedWithItsAncestor)
{
    for (const Removal removal : {Removal::Delete, Removal::TakeThenDelete}) {
        SCOPED_TRACE(nameOf(removal));
        Tree tree(true);
        tree.view->setAnchorItem(tree.leaf);
        ASSERT_EQ(tree.view->currentItem(), tree.leaf);
        removeTopLevel(*tree.view, tree.g, removal);
        EXPECT_EQ(tree.view->getAnchorItem(), nullptr);
        // Both walk from the anchor: deleting another item, and a click beside every item.
        auto* spare = new Qt3ListViewItem(tree.view.get(), nullptr, L"spare");
        tree.view->deleteItem(spare);
        // Near the lower edge, below the two or fewer rows that are left, so the click meets no
        // item.
        click(tree.view->viewport(), QPoint(10, tree.view->viewport()->height() - 5));
        processEvents();
        EXPECT_EQ(tree.view->topLevelItemCount(), 1);
        tree.view->setAnchorItem(tree.other);
        EXPECT_EQ(tree.view->getAnchorItem(), tree.other);
    }
}

// The editor belongs to leaf. It must close whether leaf itself, its parent or its grandparent
// goes, and the view must be able to start another rename afterwards.
TEST(Qt3ListViewDeletion, ARenameEndsWithItsItemOrAnAncestor)
{
    struct Case
    {
        Removal removal;
        Q3ListViewItem* Tree::*removed;
    };
    const Case cases[] = {
        {Removal::DeleteItem, &Tree::p}, {Removal::DeleteItem, &Tree::g},      {Removal::DeleteItem, &Tree::leaf},
        {Removal::Delete, &Tree::g},     {Removal::TakeThenDelete, &Tree::g},
    };
    for (const Case& test : cases) {
        Tree tree(true);
        Q3ListViewItem* removed = tree.*test.removed;
        // Builds the message while the item still exists; its text cannot be read after the
        // removal.
        SCOPED_TRACE(std::string(nameOf(test.removal)) + " of " + removed->text(0).toStdString());
        tree.leaf->setRenameEnabled(0, true);
        tree.view->setAnchorItem(tree.leaf);
        tree.view->setFocus();
        pressKey(tree.view.get(), Qt::Key_F2);
        processEvents();
        // Makes sure a rename is running, otherwise the check that it ended would prove nothing.
        ASSERT_TRUE(tree.view->isRenaming());
        // Only g is at top level and can be removed in all three ways. The table pairs p and leaf
        // with deleteItem alone.
        if (removed == tree.g)
            removeTopLevel(*tree.view, removed, test.removal);
        else
            tree.view->deleteItem(removed);
        processEvents();
        EXPECT_FALSE(tree.view->isRenaming());

        // Space toggles a check item again, and F2 renames again.
        auto* check = new kvo::ui::qt::Qt3CheckListItem(tree.other, kvo::ui::qt::Q3CheckListItem::CheckBox);
        check->setText(0, std::wstring(L"check"));
        tree.other->setOpen(true);
        processEvents();
        tree.view->setAnchorItem(check);
        tree.view->setFocus();
        pressKey(tree.view.get(), Qt::Key_Space);
        EXPECT_TRUE(check->isOn());
        check->setRenameEnabled(0, true);
        pressKey(tree.view.get(), Qt::Key_F2);
        processEvents();
        EXPECT_TRUE(check->isRenaming());
        EXPECT_TRUE(tree.view->isRenaming());
    }
}

// ---- Edit operations, context menu and read-only ---------------------------------------------

// Answers the codes it is given, per operation in the order of the hooks.
class HookedListView : public Qt3ListView
{
public:
    // Needs seven codes in this order: cut, copy, default paste, paste as value, paste as
    // reference, create, delete. The hooks index the vector without a check. By the tests below, 0
    // offers an enabled entry, 1 a disabled one and 2 none.
    explicit HookedListView(std::vector<int> codes) : Qt3ListView(nullptr), codes(std::move(codes)) {}

    int canCut(Q3ListViewItem*) override { return codes[0]; }
    int canCopy(Q3ListViewItem*) override { return codes[1]; }
    int canPasteDefault(Q3ListViewItem*) override { return codes[2]; }
    int canPasteAsValue(Q3ListViewItem*) override { return codes[3]; }
    int canPasteAsReference(Q3ListViewItem*) override { return codes[4]; }
    int canCreate(Q3ListViewItem*) override { return codes[5]; }
    int canDelete(Q3ListViewItem*) override { return codes[6]; }

    std::vector<int> codes;
};

struct MenuEntry
{
    std::string text;
    bool enabled;
};

// Opens the context menu of the view at the item, records its entries and closes it unchosen.
// No entries and no popup when no menu showed.
std::vector<MenuEntry> openAndCloseMenu(Qt3ListView& view, Q3ListViewItem* item, bool* shown = nullptr,
                                        QAction** createAction = nullptr)
{
    std::vector<MenuEntry> entries;
    bool popupShown = false;
    // With no item the point lies near the lower left corner of the viewport, which is empty
    // unless the list fills the view.
    const QPoint at = item ? view.itemRect(item).center() : QPoint(5, view.viewport()->height() - 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &event);
    // The menu starts from the event loop, after this.
    kvo::ui::test::whenPopupShows([&](QWidget* popup) {
        // The cast also yields null for a null popup, so one check covers both no popup and one
        // that is not a menu.
        auto* menu = qobject_cast<QMenu*>(popup);
        if (!menu)
            return;
        popupShown = true;
        for (QAction* action : menu->actions()) {
            entries.push_back({action->text().toStdString(), action->isEnabled()});
            if (createAction && action->objectName() == "createAction")
                *createAction = action;
        }
        // Adds the status tip as one more entry behind the real ones, so a caller that asks for
        // the create action must expect an extra element.
        if (createAction && *createAction)
            entries.push_back({"status tip: " + (*createAction)->statusTip().toStdString(), true});
        // Closing without a choice ends the menu, so the view runs its follow-up work during the
        // event processing below.
        menu->close();
    });
    processEvents();
    if (shown)
        *shown = popupShown;
    return entries;
}

// The view is deleted while its menu is up, so whatever runs after the menu closes must first find
// out that the view is gone.
TEST(Qt3ListViewMenu, AViewDeletedWhileItsMenuRunsIsNotTouchedAfterwards)
{
    // Cut and copy are offered so that a menu has something to show. The view lives on the heap
    // because the callback deletes it.
    auto* view = new HookedListView({0, 0, 2, 2, 2, 2, 2});
    view->addColumn(L"Column", 120);
    view->resize(300, 200);
    view->show();
    auto* item = new Qt3ListViewItem(view, nullptr, L"item");
    processEvents();
    // A QPointer turns null by itself when its object is destroyed, which makes the deletion
    // visible without touching the old address.
    QPointer<Qt3ListView> gone(view);
    bool shown = false;
    const QPoint at = view->itemRect(item).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    kvo::ui::test::whenPopupShows([&shown, view](QWidget* popup) {
        shown = popup != nullptr;
        delete view;
        if (popup)
            popup->close();
    });
    processEvents();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(gone.isNull());
}

// Between the request and the start of the menu the clicked item may vanish, directly, with its
// parent or with the whole list. The menu may be filled only if both that item and the view still
// exist; losing an unrelated item changes nothing.
TEST(Qt3ListViewMenu, AMenuWhoseItemGoesBeforeItStartsIsDropped)
{
    struct RecordingView : Qt3ListView
    {
        RecordingView() : Qt3ListView(nullptr) {}
        // Notes each request before passing it on, so an empty list means the view dropped the
        // menu without asking for its entries.
        void populateContextMenu(kvo::ui::qt::Qt3ContextMenuOwner& owner, Q3ListViewItem* item,
                                 const QPoint& position, int column) override
        {
            requested.push_back(item ? item->text(0).toStdString() : "(none)");
            Qt3ListView::populateContextMenu(owner, item, position, column);
        }
        std::vector<std::string> requested;
    };
    enum Gone { Nothing, Clicked, ItsParent, Another, Everything, TheView };
    const struct
    {
        Gone gone;
        // The list given for TheView is not compared, as the recording disappears together with
        // the view.
        std::vector<std::string> requested;
    } cases[] = {
        {Nothing, {"child"}},  {Clicked, {}},    {ItsParent, {}},
        {Another, {"child"}}, {Everything, {}}, {TheView, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.gone));
        auto* view = new RecordingView;
        const QPointer<Qt3ListView> alive(view);
        view->addColumn(L"Column", 120);
        view->resize(300, 200);
        view->show();
        auto* parent = new Qt3ListViewItem(view, nullptr, L"parent");
        auto* other = new Qt3ListViewItem(view, parent, L"other");
        auto* child = new Q3ListViewItem(parent);
        child->setText(0, "child");
        parent->setOpen(true);
        processEvents();
        // Taken after the parent is open and laid out, because the child has no place in the view
        // before that.
        const QPoint at = view->itemRect(child).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &event);
        // The menu starts from the event loop: whatever goes before then.
        switch (c.gone) {
        case Nothing: break;
        case Clicked: delete child; break;
        case ItsParent: delete parent; break;
        case Another: delete other; break;
        case Everything: view->clear(); break;
        case TheView: delete view; break;
        }
        processEvents();
        // The view may be gone in the case that deletes it and in no other. Reading its recording
        // depends on this.
        ASSERT_EQ(alive.isNull(), c.gone == TheView);
        if (alive) {
            EXPECT_EQ(view->requested, c.requested);
        }
        // In the case that deleted the view this is null, and deleting null does nothing.
        delete alive.data();
    }
}

// A menu opened by key has no mouse position, so it must be placed at the current item. The cases
// vary the key, the item's depth and whether the item can be seen.
TEST(Qt3ListViewMenu, TheKeyboardOpensTheMenuOverTheCurrentItem)
{
    struct RecordingView : HookedListView
    {
        RecordingView() : HookedListView({0, 0, 2, 2, 2, 2, 2}) {}
        void populateContextMenu(kvo::ui::qt::Qt3ContextMenuOwner& owner, Q3ListViewItem* item,
                                 const QPoint& position, int column) override
        {
            // The item may be null here, when no item is current, and that is recorded like any
            // other request.
            requested.push_back(item);
            requestedAt = position;
            HookedListView::populateContextMenu(owner, item, position, column);
        }
        std::vector<Q3ListViewItem*> requested;
        QPoint requestedAt;
    };
    enum Key { MenuKey, ShiftF10 };
    enum Current { Near, Child, Scrolled, OutOfSight, None };
    const struct
    {
        const char* name;
        Key key;
        Current current;
    } cases[] = {
        {"Menu key", MenuKey, Near},
        {"Shift+F10", ShiftF10, Near},
        {"Menu key on an indented child", MenuKey, Child},
        {"Shift+F10 on an indented child", ShiftF10, Child},
        {"Menu key in a scrolled list", MenuKey, Scrolled},
        // The menu stays in the view, at the edge nearest the item.
        {"Menu key on an item scrolled out of sight", MenuKey, OutOfSight},
        {"Menu key without a current item", MenuKey, None},
        {"Shift+F10 without a current item", ShiftF10, None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingView view;
        view.addColumn(L"Name", 120);
        view.addColumn(L"Type", 120);
        view.setSorting(-1);
        view.move(40, 40);
        view.resize(300, 200);
        view.show();
        std::vector<Qt3ListViewItem*> items;
        // Each item is inserted after the one before, so row order follows the numbers. Thirty
        // rows do not fit into the 200 pixels, which makes scrolling possible.
        for (int i = 0; i < 30; ++i)
            items.push_back(new Qt3ListViewItem(&view, items.empty() ? nullptr : items.back(),
                                                L"item " + std::to_wstring(i), L"kind"));
        auto* child = new Q3ListViewItem(items[2]);
        child->setText(0, "child");
        // The child is shown directly under item 2, indented, and so tests a rectangle that does
        // not begin at the left edge.
        items[2]->setOpen(true);
        processEvents();
        Q3ListViewItem* current = nullptr;
        switch (c.current) {
        case Near: current = items[3]; break;
        case Child: current = child; break;
        case Scrolled:
        // Scrolled and OutOfSight use the same item. Making it current scrolls the view to it, and
        // only OutOfSight is then scrolled back to the top.
        case OutOfSight: current = items[25]; break;
        case None: break;
        }
        view.setCurrentItem(current);
        if (c.current == OutOfSight)
            view.verticalScrollBar()->setValue(0);
        processEvents();
        const QWidget& viewport = *view.viewport();
        const QRect sight = globalRect(viewport, viewport.rect());
        // The area in which the menu may appear is the item's rectangle if it is in sight,
        // anywhere in the viewport if it is scrolled away, and the single pixel at the top left
        // corner without a current item.
        QRect expected = sight;
        if (c.current == None)
            expected = QRect(sight.topLeft(), QSize(1, 1));
        else if (c.current != OutOfSight)
            expected = globalRect(viewport, view.itemRect(current));
        // Checks the test's own setup: the expected area must begin inside the visible part of the
        // list.
        ASSERT_TRUE(sight.contains(expected.topLeft()));

        const QPoint shownAt = kvo::ui::test::keyboardMenuShownAt(&view, c.key == MenuKey);
        // A list of exactly one element also shows that the key asked for the menu once and not
        // twice.
        EXPECT_EQ(view.requested, std::vector<Q3ListViewItem*>{current});
        EXPECT_TRUE(liesIn(shownAt, expected));
        // The position handed to populateContextMenu is the global one at which the menu then
        // appears.
        EXPECT_EQ(view.requestedAt, shownAt);
    }
}

// The base class hooks answer 2, so with a plain view no operation is supported, and an empty menu
// must not pop up.
TEST(Qt3ListViewMenu, HooksThatAnswerTwoGiveNoEntriesAndNoMenu)
{
    auto view = newView();
    auto* item = new Qt3ListViewItem(view.get(), nullptr, L"only");
    // Starts as true, so the expected false can only come from the helper.
    bool shown = true;
    EXPECT_TRUE(openAndCloseMenu(*view, item, &shown).empty());
    EXPECT_FALSE(shown);
}

// Codes 0, 1, 0, 1, 0, 0, 1 give cut, paste, paste reference and create enabled, and copy, paste
// value and delete disabled.
TEST(Qt3ListViewMenu, SupportedOperationsGetEntriesEnabledExactlyForZero)
{
    HookedListView view({0, 1, 0, 1, 0, 0, 1});
    view.addColumn(L"Name", 120);
    view.resize(300, 200);
    view.show();
    auto* a = new Qt3ListViewItem(&view, nullptr, L"a");
    auto* b = new Qt3ListViewItem(&view, a, L"b");
    processEvents();
    // Anchor and current item are set apart on purpose, to see what the closing of the menu does
    // to the current item.
    view.setAnchorItem(a);
    // A right press moves the current item, not the anchor.
    click(view.viewport(), view.itemRect(b).center(), Qt::RightButton);
    ASSERT_EQ(view.currentItem(), b);
    ASSERT_EQ(view.getAnchorItem(), a);

    // Must begin as null: the helper adds the status tip entry only once it has found the action.
    QAction* create = nullptr;
    const std::vector<MenuEntry> entries = openAndCloseMenu(view, b, nullptr, &create);
    const std::vector<std::pair<std::string, bool>> expected = {
        {"Cu&t", true},          {"&Copy", false},   {"&Paste", true},   {"Paste Value", false},
        {"Paste Reference", true}, {"C&reate", true}, {"&Delete", false},
        {"status tip: Create new item", true}};
    // Seven operations and the status tip make eight entries. The assertion also guards the
    // indexing in the loop.
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].text, expected[i].first) << i;
        EXPECT_EQ(entries[i].enabled, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(view.currentItem(), a) << "a menu closed unchosen makes the anchor current again";
}

// An exception from a hook must not leave the event handling. It counts as a disabled operation,
// not as an unsupported one, and leaves one line in the log.
TEST(Qt3ListViewMenu, AFailingHookIsLoggedAndOffersItsEntryDisabled)
{
    struct FailingListView : HookedListView
    {
        // The other hooks answer 2 and add nothing, so the single entry must come from the failing
        // one.
        FailingListView() : HookedListView({2, 2, 2, 2, 2, 2, 2}) {}
        int canCut(Q3ListViewItem*) override { throw std::runtime_error("hook failed"); }
    };
    FailingListView view;
    view.addColumn(L"Name", 120);
    view.resize(300, 200);
    view.show();
    auto* item = new Qt3ListViewItem(&view, nullptr, L"a");
    processEvents();
    // Starts capturing after the setup, so only messages from opening the menu are counted.
    kvo::test::LogCapture log;
    const std::vector<MenuEntry> entries = openAndCloseMenu(view, item);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "Cu&t");
    EXPECT_FALSE(entries[0].enabled);
    EXPECT_EQ(log.entries().size(), 1u);
}

// Setting read-only first announces its own fixed values and then asks the hooks again. Cut, with
// code 0, is thus sent as false and then as true, while copy, create and delete appear in the
// second step only.
TEST(Qt3ListViewMenu, ReadOnlyPublishesEveryAvailabilityAndRechecksTheEditActions)
{
    HookedListView view({0, 1, 2, 0, 1, 0, 0});
    view.addColumn(L"Name", 120);
    using Signal = void (Qt3ListView::*)(bool);
    const std::vector<std::pair<std::string, Signal>> availability = {
        {"undo", &Qt3ListView::undoAvailable},
        {"redo", &Qt3ListView::redoAvailable},
        {"cut", &Qt3ListView::cutAvailable},
        {"copy", &Qt3ListView::copyAvailable},
        {"create", &Qt3ListView::createAvailable},
        {"delete", &Qt3ListView::deleteAvailable},
        {"selectAll", &Qt3ListView::selectAllAvailable},
        {"pasteDefault", &Qt3ListView::pasteDefaultAvailable},
        {"pasteAsValue", &Qt3ListView::pasteAsValueAvailable},
        {"pasteAsReference", &Qt3ListView::pasteAsReferenceAvailable},
    };
    // A signal that is not sent leaves no key, so comparing whole maps finds missing signals as
    // well as surplus ones.
    std::map<std::string, std::vector<bool>> emitted;
    for (const auto& [name, signal] : availability) {
        // A structured binding cannot be captured by a lambda in C++17, hence the plain copy of
        // the name.
        const std::string key = name;
        QObject::connect(&view, signal, [&emitted, key](bool available) { emitted[key].push_back(available); });
    }

    view.setReadOnly(true);
    EXPECT_TRUE(view.isReadOnly());
    // The seven of the read-only state, then the forced check of the edit actions by their hooks.
    const std::map<std::string, std::vector<bool>> expected = {
        {"undo", {false}},
        {"redo", {false}},
        {"selectAll", {false}},
        {"cut", {false, true}},
        {"pasteDefault", {false, false}},
        {"pasteAsValue", {false, true}},
        {"pasteAsReference", {false, false}},
        {"copy", {false}},
        {"create", {true}},
        {"delete", {true}},
    };
    EXPECT_EQ(emitted, expected);
    EXPECT_TRUE(view.getCreateAction()->isEnabled());
    EXPECT_TRUE(view.getDeleteAction()->isEnabled());
    EXPECT_EQ(view.getEditState(2), Qt3ListView::NotSupported);

    // In a view whose hooks offer nothing the two actions exist from the start but are disabled.
    Qt3ListView plain(nullptr);
    EXPECT_FALSE(plain.getCreateAction()->isEnabled());
    EXPECT_EQ(plain.getCreateAction()->objectName(), QString("createAction"));
    EXPECT_FALSE(plain.getDeleteAction()->isEnabled());
}

// ---- Renaming ------------------------------------------------------------------------------

TEST(Qt3ListViewRename, OnlyTheKeyboardStartsARenameAndNeverInAReadOnlyView)
{
    // The columns are the view's state, the way the rename is tried, and whether it should begin.
    struct Case
    {
        const char* name;
        bool readOnly;
        bool byKey;
        bool renames;
    };
    const Case cases[] = {
        {"key", false, true, true},
        {"click on the current item", false, false, false},
        {"key in a read-only view", true, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto view = newView();
        auto* item = new Qt3ListViewItem(view.get(), nullptr, L"name");
        item->setRenameEnabled(0, true);
        processEvents();
        view->setAnchorItem(item);
        view->setReadOnly(test.readOnly);
        view->setFocus();
        if (test.byKey) {
            pressKey(view.get(), Qt::Key_F2);
        } else {
            // The first click makes sure the item is current and selected; the second then hits an
            // item that is already current, which must not open an editor.
            click(view->viewport(), view->itemRect(item).center());
            click(view->viewport(), view->itemRect(item).center());
        }
        processEvents();
        EXPECT_EQ(item->isRenaming(), test.renames);
        EXPECT_EQ(view->isRenaming(), test.renames);
        // Looks for the line edit itself, so that the two flags are also checked against what is
        // on screen.
        EXPECT_EQ(view->viewport()->findChild<QLineEdit*>() != nullptr, test.renames) << "the editor";
    }
}

// Enter stores the editor's text in the item and Escape discards it. Both must end the rename.
TEST(Qt3ListViewRename, EnterTakesTheTextAndEscapeKeepsTheOldOne)
{
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "Enter" : "Escape");
        auto view = newView();
        auto* item = new Qt3ListViewItem(view.get(), nullptr, L"old");
        item->setRenameEnabled(0, true);
        processEvents();
        view->setAnchorItem(item);
        pressKey(view.get(), Qt::Key_F2);
        // The open editor takes the focus, which is how the test gets hold of it. The two
        // assertions rule out that the focus stayed in the view.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor, view.get());
        // The line edit inserts the event's text and not its key code, so one event enters the
        // whole word. The result is "new" and not "oldnew", so the old text is replaced by typing.
        QKeyEvent text(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "new");
        QApplication::sendEvent(editor, &text);
        pressKey(editor, accept ? Qt::Key_Return : Qt::Key_Escape);
        processEvents();
        EXPECT_FALSE(item->isRenaming());
        EXPECT_EQ(item->getText(0), accept ? L"new" : L"old");
    }
}

// ---- Columns, elision and tool tips ------------------------------------------------------------

TEST(Qt3ListViewColumns, ElideModesGrowWithTheRightModeAndIgnoreNegativeColumns)
{
    Qt3ListView view(nullptr);
    // Setting column 3 on an empty list of modes must fill columns 0 to 2 with mode 2. Column 7
    // was not set and reads as 2 too.
    view.setColumnElideMode(3, 0);
    EXPECT_EQ(view.getColumnElideMode(0), 2);
    EXPECT_EQ(view.getColumnElideMode(1), 2);
    EXPECT_EQ(view.getColumnElideMode(2), 2);
    EXPECT_EQ(view.getColumnElideMode(3), 0);
    EXPECT_EQ(view.getColumnElideMode(7), 2);
    // A negative column must change nothing, so column 3 keeps 0 and the others keep 2.
    view.setColumnElideMode(-1, 1);
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(view.getColumnElideMode(column), column == 3 ? 0 : 2);
}

// A width of -1 chooses a column that grows with its content, while a width of 30 stays at 30
// although the item's text needs more.
TEST(Qt3ListViewColumns, NegativeWidthsGrowToTheirContentOthersKeepTheirs)
{
    Qt3ListView view(nullptr);
    EXPECT_EQ(view.addColumn(L"auto", -1), 0);
    EXPECT_EQ(view.addColumn(L"fixed", 30), 1);
    EXPECT_EQ(view.columnWidthMode(0), Q3ListView::Maximum);
    EXPECT_EQ(view.columnWidthMode(1), Q3ListView::Manual);
    new Qt3ListViewItem(&view, nullptr, L"a rather long text for the first column", L"a long text");
    // Compares with a slightly shortened text, so the check does not depend on the exact margins
    // of a cell.
    EXPECT_GT(view.columnWidth(0), view.fontMetrics().horizontalAdvance("a rather long text for the first"));
    EXPECT_EQ(view.columnWidth(1), 30);
}

class CellToolTips : public ::testing::Test
{
protected:
    // The first column is narrowed to 80 pixels, so that the long text is cut and "ok" fits. The
    // third item has a tool tip of its own in column 1.
    CellToolTips() : view(newView(2))
    {
        view->setColumnWidth(0, 80);
        fitting = new Qt3ListViewItem(view.get(), nullptr, L"ok", L"x");
        cut = new Qt3ListViewItem(view.get(), fitting, L"<tag> & \"quoted\" 'text' that is too long", L"x");
        own = new Qt3ListViewItem(view.get(), cut, L"ok", L"x");
        own->setToolTip(1, L"a<b>");
        // Paints the cells once, so that the tests ask about elision after the texts have been
        // drawn.
        view->viewport()->grab();
        // The tool tip is shared by the whole application; one left by an earlier test would
        // otherwise be taken for this test's result.
        hideToolTip();
    }
    ~CellToolTips() override { hideToolTip(); }

    // Takes the column from the header and the row from the item, and aims 5 pixels into the cell.
    // The event goes to the viewport, as a real one would.
    void requestToolTip(Q3ListViewItem* item, int column)
    {
        const QRect row = view->itemRect(item);
        const QPoint at(view->header()->sectionViewportPosition(column) + 5, row.center().y());
        QHelpEvent event(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &event);
    }

    std::unique_ptr<Qt3ListView> view;
    Qt3ListViewItem* fitting;
    Qt3ListViewItem* cut;
    Qt3ListViewItem* own;
};

// Neither a text that fits nor a tool tip set for another column may bring up a tip.
TEST_F(CellToolTips, AFittingCellOffersNone)
{
    requestToolTip(fitting, 0);
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_FALSE(fitting->isElided(0));
    requestToolTip(own, 0);
    EXPECT_FALSE(QToolTip::isVisible()) << "an own tool tip belongs to its column only";
}

// The drawn text is shortened, but the tool tip shows all of it, with markup characters escaped so
// that "<tag>" is read as text.
TEST_F(CellToolTips, ACutCellDrawsItsElidedTextAndShowsTheFullTextEscaped)
{
    ASSERT_TRUE(cut->isElided(0));
    std::wstring expected = cut->getText(0);
    // elide shortens the string in place. The room is the column width without its margins: with a
    // margin of 1 that is 80 - 2 = 78 pixels.
    kvo::ui::qt::FontMetrics(view->font()).elide(expected, 80 - 2 * view->itemMargin(), false, 2);
    EXPECT_EQ(cut->getDisplayText(0), expected);
    EXPECT_EQ(cut->getDisplayText(0).back(), L'\x2026');

    requestToolTip(cut, 0);
    EXPECT_TRUE(QToolTip::isVisible());
    // The empty bold element at the start makes Qt treat the string as rich text, so the entities
    // behind it are shown as the characters they stand for.
    EXPECT_EQ(QToolTip::text().toStdWString(),
              L"<b></b>&lt;tag&gt; &amp; &quot;quoted&quot; &apos;text&apos; that is too long");
}

// An item's own tool tip appears although its cell is not cut, and it is escaped in the same way
// as a full text.
TEST_F(CellToolTips, AnOwnToolTipShowsForItsCellEscaped)
{
    requestToolTip(own, 1);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString("<b></b>a&lt;b&gt;"));
}

// Uses the cut cell, which does offer a tip by default, so the switch alone accounts for its
// absence.
TEST_F(CellToolTips, NoneWhenToolTipsAreOff)
{
    view->setShowToolTips(false);
    requestToolTip(cut, 0);
    EXPECT_FALSE(QToolTip::isVisible());
}

// ---- Borders ----------------------------------------------------------------------------------

TEST(Qt3ListViewBorder, AutomaticFlagsAndTheirColumns)
{
    ListViewItemBorder border;
    border.setBorder(ListViewItemBorder::Automatic);
    // Automatic starts from 10; a true first argument adds 1 and a true second one adds 4, giving
    // 10 + 1 + 4 = 15. An explicit value such as 5 is returned unchanged for any column.
    EXPECT_EQ(border.getBorder(true, true), 15);
    EXPECT_EQ(border.getBorder(true, false), 11);
    EXPECT_EQ(border.getBorder(false, true), 14);
    EXPECT_EQ(border.getBorder(false, false), 10);
    border.setBorder(5);
    EXPECT_EQ(border.getBorder(true, true), 5);
}

// The only column is both first and last, so left and right lines appear together. Horizontal
// lines depend on the neighbouring rows, here top, its deeper child, and after.
TEST(Qt3ListViewBorder, AutomaticBordersInAOneColumnListDrawAllFourLinesByTheNeighbourRules)
{
    auto view = newView();
    view->setRootIsDecorated(true);
    auto* top = new Qt3ListViewItem(view.get(), nullptr, L"top");
    auto* child = new Q3ListViewItem(top);
    child->setText(0, "child");
    auto* after = new Qt3ListViewItem(view.get(), top, L"after");
    top->setOpen(true);
    // The child gets no border of its own, so the dark lines at its edges must come from its
    // neighbours.
    for (Qt3ListViewItem* item : {top, after})
        item->setBorder(ListViewItemBorder::Automatic);
    processEvents();
    // The whole viewport is grabbed, so item rectangles can be used directly as positions in the
    // image.
    const QImage image = view->viewport()->grab().toImage();
    const QColor dark = view->palette().color(QPalette::Dark);
    const auto isDark = [&](int x, int y) { return QColor(image.pixel(x, y)).rgb() == dark.rgb(); };

    const QRect first = view->itemRect(top);
    const QRect second = view->itemRect(after);
    // The last pixel inside the column, where the right line is expected.
    const int right = view->columnWidth(0) - 1;
    const int middleX = first.left() + 20;
    EXPECT_TRUE(isDark(first.left(), first.center().y())) << "left";
    EXPECT_TRUE(isDark(right, first.center().y())) << "right";
    EXPECT_FALSE(isDark(middleX, first.top())) << "no top line without a deeper item above";
    EXPECT_TRUE(isDark(middleX, first.bottom())) << "bottom line above a deeper item";
    EXPECT_TRUE(isDark(middleX, second.top())) << "top line below a deeper item";
    EXPECT_TRUE(isDark(middleX, second.bottom())) << "bottom line of the last item";
    EXPECT_TRUE(isDark(second.left(), second.center().y()));
}

TEST(Qt3ListViewPicture, ADisabledViewDrawsItsItemsPicturesDisabledAsThePlainItemDoes)
{
    auto view = newView();
    QPixmap picture(12, 12);
    picture.fill(Qt::red);
    auto* own = new Qt3ListViewItem(view.get(), nullptr, L"own");
    auto* plain = new Q3ListViewItem(view.get());
    plain->setText(0, "plain");
    // Gives the item the picture, paints its cell on white and counts the pixels that are still
    // pure red. The full picture has 12 * 12 = 144 of them.
    const auto redPixels = [&](Q3ListViewItem* item) {
        item->setPixmap(0, picture);
        QImage image(120, item->height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            item->paintCell(&painter, view->palette(), 0, image.width(), Qt::AlignLeft | Qt::AlignVCenter);
        }
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(redPixels(own), 144);
    EXPECT_EQ(redPixels(plain), 144);
    // A picture drawn as disabled changes its colours, so no pure red is left. The plain item is
    // checked alongside to show that both classes look alike.
    view->setEnabled(false);
    EXPECT_EQ(redPixels(own), 0);
    EXPECT_EQ(redPixels(plain), 0);
}

// ---- State --------------------------------------------------------------------------------------

TEST(Qt3ListViewState, WidthsAndSortingRoundTrip)
{
    // Columns a and b are created with -1 and so size themselves; the third has a fixed width. The
    // stored state treats the two kinds differently.
    auto view = newView(0);
    view->addColumn(L"a", -1);
    view->addColumn(L"b", -1);
    view->addColumn(L"manual", 50);
    view->setColumnWidth(0, 70);
    view->setColumnWidth(1, 90);
    view->setSorting(1, false);
    view->setShowSortIndicator(true);
    Array stored;
    view->fillArray(stored);
    // -1 marks a column whose width is not kept, here the third one.
    EXPECT_EQ(stored.getArray(L"columnWidths")->getInt(2u), -1) << "a manual column";
    EXPECT_EQ(stored.getInt(L"sortColumn"), 1);

    // Every stored setting is changed first, so that the checks below can pass only if fromArray
    // brought the old values back.
    view->setColumnWidth(0, 40);
    view->setColumnWidth(1, 45);
    view->setSorting(2, true);
    view->setShowSortIndicator(false);
    view->fromArray(stored, true);
    EXPECT_EQ(view->columnWidth(0), 70);
    EXPECT_EQ(view->columnWidth(1), 90);
    EXPECT_EQ(view->sortColumn(), 1);
    EXPECT_EQ(view->sortOrder(), Qt::DescendingOrder);
    EXPECT_TRUE(view->showSortIndicator());

    Array again;
    view->fillArray(again);
    for (const wchar_t* key : {L"sortColumn"})
        EXPECT_EQ(again.getInt(key), stored.getInt(key));
    EXPECT_EQ(again.getBool(L"sortIndicator"), true);
    // False stands for descending order, matching the setSorting call at the start.
    EXPECT_EQ(again.getBool(L"sortOrder"), false);
}

// A stored list shorter than the number of columns must be rejected as a whole; the one width, 33,
// must not reach the first column either.
TEST(Qt3ListViewState, FewerWidthsThanColumnsChangeNoWidth)
{
    auto view = newView(0);
    view->addColumn(L"a", -1);
    view->addColumn(L"b", -1);
    view->setColumnWidth(0, 70);
    view->setColumnWidth(1, 90);
    Array stored;
    kvo::base::SmartItem<Array> widths(new Array);
    // Lets the array accept values that have no identifier, since widths are stored by position.
    widths->disableIdentifierCheck();
    widths->addInt(33, kvo::Iid::none());
    stored.addArray(L"columnWidths", widths, kvo::Iid::none());
    view->fromArray(stored, true);
    EXPECT_EQ(view->columnWidth(0), 70);
    EXPECT_EQ(view->columnWidth(1), 90);
}

// Ids are answered by class, so an item derived in a test still counts as a list view item. A
// plain Q3ListViewItem and null answer false.
TEST(Qt3ListViewState, IsSubclassOfAnswersForFrameworkItemsOnly)
{
    struct Derived : Qt3ListViewItem
    {
        using Qt3ListViewItem::Qt3ListViewItem;
    };
    auto view = newView();
    auto* own = new Qt3ListViewItem(view.get(), nullptr, L"own");
    auto* derived = new Derived(view.get(), nullptr, L"derived");
    auto* plain = new Q3ListViewItem(view.get());
    EXPECT_EQ(own->rtti(), 1002);
    EXPECT_TRUE(isSubclassOf(own, 0xA0019));
    EXPECT_TRUE(isSubclassOf(derived, 0xA0019));
    EXPECT_FALSE(isSubclassOf(own, 0xA0009));
    EXPECT_FALSE(isSubclassOf(plain, 0xA0019));
    // Needs the full name: the calls above are found through the namespace of the item argument,
    // and nullptr has none.
    EXPECT_FALSE(kvo::ui::qt::isSubclassOf(nullptr, 0xA0019));
    EXPECT_TRUE(view->isSubclassOf(0xA0009));
}

// ---- The installer's use: a list of previous installations -----------------------------------

// An item ordered by a number of its own, against its texts.
class InstallationItem : public Qt3ListViewItem
{
public:
    // The first text is made from the version, for example "v11", and the number is kept as well
    // because the text sorts differently.
    InstallationItem(Q3ListView* list, Q3ListViewItem* after, int version, const std::wstring& path)
        : Qt3ListViewItem(list, after, L"v" + std::to_wstring(version), path, L"2024-01-01", L"RW1", L""),
          version(version)
    {
    }

    // Only column 0 is compared by number; the others keep the inherited comparison.
    int compare(Q3ListViewItem* other, int column, bool ascending) const override
    {
        if (column != 0)
            return Qt3ListViewItem::compare(other, column, ascending);
        // The cast is unchecked, so a list holding such items may not contain items of another
        // class.
        const int theirs = static_cast<InstallationItem*>(other)->version;
        // The result describes ascending order whatever the last argument says; the list turns it
        // round for a descending sort.
        return version < theirs ? -1 : (theirs < version ? 1 : 0);
    }

    int version;
};

// Combines sorting, stretching, elision in the middle, selection and clearing in one list, set up
// the way a dialog would use them.
TEST(Qt3ListViewInstallations, FiveColumnsSortedByTheItemsStretchedAndElidedInTheMiddle)
{
    Qt3ListView view(nullptr);
    view.addColumn(L"Version", -1);
    view.addColumn(L"CMM Settings File", -1);
    view.addColumn(L"File Date", view.fontMetrics().horizontalAdvance("0000-00-00") + 4);
    view.addColumn(L"CMM Serial Number", view.fontMetrics().horizontalAdvance("RW111222333-X44444") + 4);
    view.addColumn(L"", 24);
    view.setAllColumnsShowFocus(true);
    view.setSorting(0, false);
    view.setShowSortIndicator(true);
    view.setColumnElideMode(1, 1);
    // Column 1 takes the space the others leave. Its long path is too wide for that and has to be
    // elided by mode 1, in the middle.
    view.setStretchEnabled(true, 1);
    view.resize(500, 200);
    view.show();
    std::vector<Q3ListViewItem*> selections;
    // selectionChanged is overloaded, so the version with an item argument has to be picked by
    // name and type.
    QObject::connect(&view, qOverload<Q3ListViewItem*>(&Q3ListView::selectionChanged),
                     [&selections](Q3ListViewItem* item) { selections.push_back(item); });
    const std::wstring longPath =
        L"C:\\Documents and Settings\\All Users\\Application Data\\Orlane\\1.9.2\\settings\\Settings.cmm";
    Q3ListViewItem* after = nullptr;
    // Texts "v9" < "v10" < "v11" the other way round than the versions.
    for (const int version : {9, 11, 10})
        after = new InstallationItem(&view, after, version, version == 11 ? longPath : L"short.cmm");
    processEvents();
    // Painting comes before the test reads the display text of a cell.
    view.viewport()->grab();

    std::vector<int> order;
    for (int row = 0; row < view.topLevelItemCount(); ++row)
        order.push_back(static_cast<InstallationItem*>(view.topLevelItem(row))->version);
    // Compared as text, descending order would be v9, v11, v10. Getting 11, 10, 9 shows that the
    // items' own comparison is used.
    EXPECT_EQ(order, (std::vector<int>{11, 10, 9}));
    EXPECT_TRUE(view.header()->isSortIndicatorShown());
    EXPECT_EQ(view.header()->sortIndicatorSection(), 0);
    EXPECT_EQ(view.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(view.header()->sectionResizeMode(1), QHeaderView::Stretch);
    EXPECT_EQ(view.header()->sectionResizeMode(0), QHeaderView::Interactive);
    int total = 0;
    for (int column = 0; column < 5; ++column)
        total += view.columnWidth(column);
    EXPECT_EQ(total, view.viewport()->width()) << "column 1 takes the room left";

    // Row 0 holds version 11, the item that was given the long path.
    auto* newest = static_cast<InstallationItem*>(view.topLevelItem(0));
    const std::wstring shown = newest->getDisplayText(1);
    ASSERT_FALSE(shown.empty());
    const size_t ellipsis = shown.find(L'\x2026');
    // The search result must be valid before it is used in the substring arithmetic below.
    ASSERT_NE(ellipsis, std::wstring::npos);
    EXPECT_GT(ellipsis, 0u);
    EXPECT_LT(ellipsis, shown.size() - 1);
    EXPECT_EQ(longPath.substr(0, ellipsis), shown.substr(0, ellipsis));
    // The tail has shown.size() - ellipsis - 1 characters. With 21 shown and the ellipsis at index
    // 10, the first 10 and the last 10 characters of the path must match.
    EXPECT_EQ(longPath.substr(longPath.size() - (shown.size() - ellipsis - 1)), shown.substr(ellipsis + 1));

    auto* middle = view.topLevelItem(1);
    // One click must both report the selection and move the anchor to the clicked row.
    click(view.viewport(), view.visualItemRect(middle).center());
    ASSERT_FALSE(selections.empty());
    EXPECT_EQ(selections.back(), middle);
    EXPECT_EQ(view.getAnchorItem(), middle);

    // The anchor was just set by the click, so clearing has a real item to forget.
    view.clear();
    EXPECT_EQ(view.getAnchorItem(), nullptr);
    EXPECT_EQ(view.topLevelItemCount(), 0);
}

} // namespace
