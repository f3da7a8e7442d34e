/*
 * Tests how a context menu is gathered from a clicked widget and its parents, and how it is shown,
 * both for the current menus and for the Qt 3 style ones. Small widgets offer entries through
 * slots, which the menu code calls while it walks from the clicked widget outwards. Since a shown
 * menu runs its own event loop, a test first leaves a callback with whenPopupShows and then opens
 * the menu. The callback inspects the popup and must close it or choose an entry, or the test
 * would not go on.
 */
#include "tests/base/logcapture.h"
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/exception.h"
#include "kvo/messages.h"
#include "kvo/ui/qt/actions/contextmenu.h"
#include "kvo/ui/qt/widgets/frame.h"
#include "kvo/ui/qt/actions/menu.h"
#include "kvo/ui/qt/actions/qt3contextmenuowner.h"
#include "kvo/ui/qt/actions/qt3popupmenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kvo::ui::qt::ContextMenu;
using kvo::ui::qt::Frame;
using kvo::ui::qt::Menu;
using kvo::ui::qt::Qt3ContextMenuOwner;
using kvo::ui::qt::Qt3PopupMenu;
using kvo::ui::test::DumpPermission;

namespace {

// Adds an entry named after itself; declares its slot with the class name unqualified.
class Contributor : public QWidget
{
    Q_OBJECT

public:
    // The object name doubles as the text of the entry, so the order of the texts in a menu shows
    // the order in which the widgets were asked.
    explicit Contributor(const char* name, QWidget* parent = nullptr) : QWidget(parent) { setObjectName(name); }

public slots:
    // moc records a parameter type as it is spelled, so this slot and the one with the qualified
    // name have different signatures. The menu has to find both.
    void populateContextMenu(ContextMenu& menu) { menu.addAction(objectName()); }
    void extendContextMenu(Qt3ContextMenuOwner& owner) { owner.getPopupMenu().insertItem(objectName()); }
};

// The same with the slot's class name qualified.
class QualifiedContributor : public QWidget
{
    Q_OBJECT

public:
    explicit QualifiedContributor(const char* name, QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(name);
    }

public slots:
    void populateContextMenu(kvo::ui::qt::ContextMenu& menu) { menu.addAction(objectName()); }
};

// Fails while adding its entries.
class Failing : public QWidget
{
    Q_OBJECT

public slots:
    void populateContextMenu(kvo::ui::qt::ContextMenu&)
    {
        // Leaves the slot as an exception, so the tests can see who lets it through and who
        // catches it.
        throw kvo::makeException(kvo::msg::UnexpectedException, kvo::LogLocation());
    }
};

// The dump sub-menu of a menu: its last entry's menu.
const QMenu* dumpMenuOf(const QMenu& menu)
{
    // The check for an empty menu is needed because last() must not be called on an empty list.
    // The result is also null when the last entry opens no sub-menu.
    return menu.actions().isEmpty() ? nullptr : menu.actions().last()->menu();
}

// Chooses the popup's entry at the index as a user would, with the keyboard.
void choose(QWidget* popup, int index)
{
    QMenu* menu = qobject_cast<QMenu*>(popup);
    ASSERT_TRUE(menu);
    // Return triggers the entry that is active, so the entry has to be made active before the key
    // is sent.
    menu->setActiveAction(menu->actions().at(index));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(menu, &press);
}

} // namespace

TEST(ContextMenu, WithNothingToShowItIsNotShown)
{
    QWidget window;
    QLineEdit* editor = new QLineEdit(&window);
    ContextMenu menu(editor);
    bool shown = false;
    // The callback can also be called with null when no popup came up, which is the outcome
    // expected here.
    kvo::ui::test::whenPopupShows([&shown](QWidget* popup) {
        shown = popup != nullptr;
        if (popup)
            popup->close();
    });
    // With no entries exec returns null at once and opens nothing.
    EXPECT_EQ(menu.exec(QPoint(10, 10)), nullptr);
    QApplication::processEvents();   // lets the timer go
    EXPECT_FALSE(shown);
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_TRUE(menu.getDumpWidgets().isEmpty());
}

TEST(ContextMenu, WidgetsAddTheirEntriesInnermostFirst)
{
    Contributor window("window");
    Frame* frame = new Frame(&window);
    QualifiedContributor* inner = new QualifiedContributor("inner", frame);
    Contributor* clicked = new Contributor("clicked", inner);
    ContextMenu menu(clicked);
    menu.populate();
    // The Frame between inner and window adds no entry and does not stop the walk, and both
    // spellings of the slot are found.
    EXPECT_EQ(kvo::ui::test::menuTexts(menu), (std::vector<std::string>{"clicked", "inner", "window"}));
}

TEST(ContextMenu, DumpSubMenuListsTheChainForPermittedUsers)
{
    QWidget window;
    Frame* frame = new Frame(&window);
    frame->setObjectName("main");
    QLineEdit* editor = new QLineEdit(frame);
    editor->setObjectName("editor");
    {
        // Without the permission the same chain yields an empty menu. The block ends this menu
        // before the permission is granted for the rest of the test.
        ContextMenu menu(editor);
        menu.populate();
        EXPECT_TRUE(menu.actions().isEmpty());
    }
    DumpPermission permitted;
    ContextMenu menu(editor);
    menu.populate();
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions().at(0)->text(), QString("(dev) Dump to Dot"));
    const QMenu* dump = dumpMenuOf(menu);
    ASSERT_TRUE(dump);
    // Each line is the class name, followed by the object name in quotes if there is one. The
    // unnamed window is listed as plain "QWidget".
    EXPECT_EQ(kvo::ui::test::menuTexts(*dump),
              (std::vector<std::string>{"QLineEdit, \"editor\"", "kvo::ui::qt::Frame, \"main\"", "QWidget"}));
    // The widgets stand in the same order as the texts, so an entry's position leads to its
    // widget.
    EXPECT_EQ(menu.getDumpWidgets(), (QList<QWidget*>{editor, frame, &window}));

    // A widget's own entries come before the dump sub-menu; the menu is shown then.
    Contributor* contributor = new Contributor("entry", editor);
    ContextMenu withEntry(contributor);
    withEntry.populate();
    EXPECT_EQ(kvo::ui::test::menuTexts(withEntry), (std::vector<std::string>{"entry", "(dev) Dump to Dot"}));
    // The chain now starts one level deeper: contributor, editor, frame and window make four.
    EXPECT_EQ(dumpMenuOf(withEntry)->actions().size(), 4);
}

TEST(ContextMenu, AFailingWidgetStopsTheMenu)
{
    Failing window;
    Contributor* clicked = new Contributor("clicked", &window);
    ContextMenu menu(clicked);
    // The clicked widget adds its entry first, then its parent throws. The exception reaches the
    // caller of exec, and what was added before the failure stays in the menu.
    EXPECT_THROW(menu.exec(QPoint(10, 10)), kvo::Exception);
    EXPECT_EQ(kvo::ui::test::menuTexts(menu), (std::vector<std::string>{"clicked"}));
}

TEST(Frame, ContextMenuEventShowsTheCollectedMenu)
{
    Contributor window("window");
    Frame* frame = new Frame(&window);
    window.show();
    std::vector<std::string> shown;
    kvo::ui::test::whenPopupShows([&shown](QWidget* popup) {
        if (!popup)
            return;
        shown = kvo::ui::test::menuTexts(*qobject_cast<QMenu*>(popup));
        popup->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), frame->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(frame, &event);
    // The event goes to the frame, which offers nothing itself, so the entry can only have come
    // from the walk to its parent.
    EXPECT_EQ(shown, (std::vector<std::string>{"window"}));
    // Qt would pass an event that is not accepted on to the parent widget.
    EXPECT_TRUE(event.isAccepted());
}

TEST(Frame, ContextMenuEventLogsAFailureInsteadOfPassingItToQt)
{
    Failing window;
    Frame* frame = new Frame(&window);
    // Has to exist before the event is sent to catch what is logged while it is handled.
    kvo::test::LogCapture log;
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
    // The call returns normally, so the exception was caught inside the frame's event handler and
    // shows up as a single log entry.
    QApplication::sendEvent(frame, &event);
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, &kvo::msg::UnexpectedException);
}

TEST(Menu, SubMenuEntriesFollowWhatTheirMenusOffer)
{
    enum Entry { Enabled, Disabled, Hidden, Separator };
    // A sub-menu's entry is visible if at least one real entry in it is, and enabled if a visible
    // one is enabled. Separators never count: two of them alone leave the sub-menu hidden, and a
    // hidden entry beside one changes nothing although it is itself enabled.
    const struct {
        std::vector<Entry> entries;
        bool visible;
        bool enabled;
    } cases[] = {
        {{}, false, false},
        {{Separator, Separator}, false, false},
        {{Separator, Hidden}, false, false},
        {{Disabled, Hidden, Separator}, true, false},
        {{Disabled, Enabled}, true, true},
        {{Hidden, Enabled}, true, true},
    };
    for (const auto& c : cases) {
        Menu menu;
        Menu* sub = new Menu(std::wstring(L"sub"), &menu);
        for (Entry entry : c.entries) {
            if (entry == Separator) {
                sub->addSeparator();
                continue;
            }
            // An entry of the kind Hidden is left enabled and one of the kind Disabled is left
            // visible, so each case tests one property alone.
            QAction* action = sub->addAction("entry");
            action->setEnabled(entry != Disabled);
            action->setVisible(entry != Hidden);
        }
        menu.addMenu(sub);
        // One level deeper the state travels up as well.
        Menu outer;
        Menu* middle = new Menu(std::wstring(L"middle"), &outer);
        // This sub-menu has nothing to offer, so the state of middle, and with it that of outer,
        // comes from menu alone.
        middle->addMenu(new Menu(std::wstring(L"empty"), middle));
        outer.addMenu(middle);
        middle->addMenu(&menu);

        bool anyVisible = false;
        bool anyEnabled = false;
        // One call on the top menu both sets the state of the sub-menu's own entry and hands the
        // combined result back, which is how it travels up a level.
        menu.updateActionStates(anyVisible, anyEnabled);
        EXPECT_EQ(sub->menuAction()->isVisible(), c.visible) << c.entries.size();
        EXPECT_EQ(sub->menuAction()->isEnabled(), c.enabled) << c.entries.size();
        EXPECT_EQ(anyVisible, c.visible);
        EXPECT_EQ(anyEnabled, c.enabled);

        bool outerVisible = false;
        bool outerEnabled = false;
        outer.updateActionStates(outerVisible, outerEnabled);
        EXPECT_EQ(outerVisible, c.visible);
        EXPECT_EQ(outerEnabled, c.enabled);
        // middle does not own menu, as both are separate objects of this loop pass, so the entry
        // is taken out before they are destroyed.
        middle->removeAction(menu.menuAction());
    }
}

TEST(Qt3ContextMenuOwner, IsAHiddenParentlessWidget)
{
    Qt3ContextMenuOwner owner;
    EXPECT_EQ(owner.objectName(), QString("Qt3ContextMenuOwner"));
    EXPECT_EQ(owner.parent(), nullptr);
    EXPECT_FALSE(owner.isVisible());
    EXPECT_EQ(owner.getPopupMenu().parent(), nullptr);

    owner.addSeparator();   // nothing to separate yet
    EXPECT_TRUE(owner.getPopupMenu().actions().isEmpty());
    // An empty menu answers -1, the same as one closed without a choice, and needs no popup
    // callback.
    EXPECT_EQ(owner.exec(QPoint(5, 5), -1), -1);
    owner.getPopupMenu().insertItem("first");
    // Now there is an entry before it, so the separator is added.
    owner.addSeparator();
    EXPECT_EQ(kvo::ui::test::menuTexts(owner.getPopupMenu()), (std::vector<std::string>{"first", "|"}));
}

TEST(Qt3ContextMenuOwner, WalkStartsAtTheWidgetItself)
{
    Contributor window("window");
    QWidget* middle = new QWidget(&window);
    Contributor* clicked = new Contributor("clicked", middle);
    Qt3ContextMenuOwner owner;
    owner.getPopupMenu().insertItem("own");
    owner.extendContextMenu(clicked);
    // Entries already in the popup stay in front. The plain widget in the middle has no slot to
    // call and is passed over.
    EXPECT_EQ(kvo::ui::test::menuTexts(owner.getPopupMenu()), (std::vector<std::string>{"own", "clicked", "window"}));

    DumpPermission permitted;
    // A new owner is used because the first one's popup was filled without the permission.
    Qt3ContextMenuOwner dumping;
    dumping.extendContextMenu(clicked);
    EXPECT_EQ(kvo::ui::test::menuTexts(dumping.getPopupMenu()),
              (std::vector<std::string>{"clicked", "window", "(dev) Dump to Dot (Qt3)"}));
    // The dump list names the middle widget too, although it adds no entry: it holds the whole
    // chain and not just the widgets with a slot.
    EXPECT_EQ(kvo::ui::test::menuTexts(*dumpMenuOf(dumping.getPopupMenu())),
              (std::vector<std::string>{"Contributor, \"clicked\"", "QWidget", "Contributor, \"window\""}));
    EXPECT_EQ(dumping.getDumpWidgets(), (QList<QWidget*>{clicked, middle, &window}));
}

TEST(Qt3PopupMenu, ExecAnswersTheChosenItemsId)
{
    // Positions count from zero over all entries. "next" gets the id 1 as the second entry even
    // though the first has the id 7, and "plain" gets 2 without going through insertItem.
    const struct {
        int chosen;   // index of the entry chosen; -1 closes the menu
        int id;
    } cases[] = {
        {0, 7},
        {1, 1},    // inserted without an id: its position
        {2, 2},    // added as a plain action: its position
        {-1, -1},
    };
    for (const auto& c : cases) {
        Qt3PopupMenu menu(nullptr, "popup");
        EXPECT_EQ(menu.objectName(), QString("popup"));
        EXPECT_EQ(menu.insertItem("seven", 7), 7);
        EXPECT_EQ(menu.insertItem("next"), 1);
        menu.addAction("plain");
        // Set up anew in each pass, before exec blocks in the menu's event loop.
        kvo::ui::test::whenPopupShows([&c](QWidget* popup) {
            if (c.chosen < 0)
                popup->close();
            else
                choose(popup, c.chosen);
        });
        EXPECT_EQ(menu.exec(QPoint(5, 5), 1), c.id) << c.chosen;
    }
}

#include "contextmenu_test.moc"

TEST(ContextMenu, AWidgetDeletedWhileItsMenuRunsTakesTheMenuAlong)
{
    // Created with new because the callback deletes it while the menu is open. An object on the
    // stack would be destroyed a second time at the end of the test.
    auto* window = new Contributor("window");
    QWidget* clicked = new QWidget(window);
    window->show();
    // A QPointer turns null when its object is destroyed, so the test can ask about the window
    // without touching freed memory.
    QPointer<QWidget> gone(window);
    bool shown = false;
    kvo::ui::test::whenPopupShows([&shown, window](QWidget* popup) {
        shown = popup != nullptr;
        // Deletes the clicked widget along with its parent while execForEvent is still waiting on
        // the menu, so nothing after that wait may use the widget or the menu.
        delete window;
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(20, 20));
    kvo::test::LogCapture log;
    ContextMenu::execForEvent(clicked, &event, kvo::LogLocation());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(gone.isNull());
    // The event lives on the test's stack and survives the widget, so it can still be marked as
    // accepted after the deletion.
    EXPECT_TRUE(event.isAccepted());
    // Losing the widget is treated as an ordinary end of the menu and not as a failure, so nothing
    // is logged.
    EXPECT_TRUE(log.entries().empty());
}
