// Widgets of the widget layer deleted from inside a nested loop that one of their own handlers,
// menus or dialogs runs: a context menu's dump entries, the Qt 3 widgets' menus and their dumps,
// the file chooser's refusal of a listed file, the save dialog's rescue notice. Nothing touches them afterwards (the sanitizers see to
// that), and each loop runs where it may delete what it shows over.
#include "tests/support/tempdir.h"
#include "tests/ui/qt/dialogs/filechoosersteps.h"
#include "tests/ui/qt/modalsteps.h"
#include "tests/ui/qt/uitestsupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "kvo/base/parameters/text/filefilter.h"
#include "kvo/os/windowspath.h"
#include "kvo/ui/qt/dialogs/filechooserdialog.h"
#include "kvo/ui/qt/dialogs/filedialog.h"
#include "kvo/ui/qt/listview/qt3listview.h"
#include "kvo/ui/qt/listview/qt3listviewitem.h"
#include "kvo/ui/qt/table/table.h"
#include "kvo/ui/qt/widgets/frame.h"

using kvo::ui::test::ModalSteps;

namespace {

// Processes events until the condition holds; false after ten seconds.
bool processUntil(const std::function<bool()>& condition)
{
    // The condition is tested before each round, so nothing is processed when it already holds,
    // and the bound keeps a condition that never comes true from hanging the test.
    for (int round = 0; round < 1000 && !condition(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    // Asked once more, because the last round may have been the one that made it true.
    return condition();
}

// Opens the sub-menu of the menu's last entry and chooses its entry at the index (-1: the last)
// by keys, as a person does.
void chooseInLastSubMenu(QWidget* popup, int index)
{
    // Also covers a null popup, which casts to null. A failed ASSERT leaves only this helper, so
    // the caller carries on and has to close whatever is still open.
    auto* menu = qobject_cast<QMenu*>(popup);
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->actions().isEmpty());
    // The entry must be the active one before the key is sent, since Right opens the sub-menu of
    // the active entry.
    menu->setActiveAction(menu->actions().last());
    QTest::keyClick(menu, Qt::Key_Right);
    // The sub-menu becomes the active popup once it is open; if it did not open, this is still the
    // first menu, which the check against menu catches.
    auto* sub = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub, menu) << "the sub-menu did not open";
    ASSERT_FALSE(sub->actions().isEmpty());
    // Any negative index means the last entry; others must lie within the list.
    sub->setActiveAction(index < 0 ? sub->actions().last() : sub->actions().at(index));
    QTest::keyClick(sub, Qt::Key_Return);
}

// Provides a fresh docs folder with one file for each test. The tests name that folder in two
// ways: as C:\docs towards the dialogs, and through native() when they look at the disk
// themselves.
class WidgetsDeletedInLoop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder has to come first, because an ofstream does not create missing directories.
        std::filesystem::create_directories(m_temp.systemRoot() + "/docs");
        std::ofstream(m_temp.systemRoot() + "/docs/a.txt") << "a";
    }

    std::string native(const char* name) const { return m_temp.systemRoot() + "/docs/" + name; }

    kvo::test::TempDir m_temp;
};

} // namespace

// Runs five ways of losing the owner while a menu or dialog is open over it. Each case sets up its
// answers first, triggers the action, and then checks that the owner is gone, how many modal steps
// ran and that no dump was written.
TEST_F(WidgetsDeletedInLoop, NothingOfTheOwnerIsUsedAfterTheLoop)
{
    enum Site { Qt3MenuDump, MenuDump, ListDoubleClick, ListReturn, SaveRescue };
    const struct
    {
        const char* name;
        Site site;
    } cases[] = {
        {"Qt3 context menu: its window deleted before the window's dump entry is chosen", Qt3MenuDump},
        {"context menu: the widget deleted in the dump's save dialog", MenuDump},
        {"file chooser: a vanished file double-clicked, the owner deleted in the refusal", ListDoubleClick},
        {"file chooser: Return on a vanished file, the owner deleted in the refusal", ListReturn},
        {"save dialog: the owner deleted in the rescue notice", SaveRescue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kvo::ui::test::DumpPermission permitted;
        // Undoes what earlier cases did to the folder: the two file chooser cases remove a.txt.
        // Removing a dump file that does not exist is no error.
        std::filesystem::remove(native("dump.dot"));
        std::ofstream(native("a.txt")) << "a";
        auto* window = new QWidget;
        window->setObjectName("window");
        // The pointer turns null when the window is destroyed, so it serves both to detect the
        // deletion and to make a later delete harmless.
        const QPointer<QWidget> owner(window);
        switch (c.site) {
        case Qt3MenuDump: {
            auto* table = new kvo::ui::qt::Table(window, "table");
            window->show();
            // Nothing is left to dump: no dialog opens.
            ModalSteps answers({kvo::ui::test::chooseFile(L"C:\\docs\\dump.dot")});
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), table->viewport()->mapToGlobal(QPoint(5, 5)));
            // Returns before the menu opens, which is why the popup handler can still be
            // registered below.
            QApplication::sendEvent(table->viewport(), &event);
            // The owner's menu has no parent: it stays open when the window goes. It starts from
            // the event loop, after this.
            kvo::ui::test::whenPopupShows([window](QWidget* popup) {
                // The window and the table in it go while the menu is open. The entry is chosen
                // only after that, so it acts for a window that no longer exists.
                delete window;
                chooseInLastSubMenu(popup, -1);
                // The choice may have failed and left a popup open; closing it lets the menu's
                // loop end.
                if (QApplication::activePopupWidget())
                    QApplication::activePopupWidget()->close();
            });
            // Runs the event loop for the menu and leaves time for a dialog that should not
            // appear.
            QTest::qWait(50);
            // One answer was prepared, yet none may be used: a count of 1 would mean that a save
            // dialog opened for the deleted window.
            EXPECT_EQ(answers.done(), 0u);
            break;
        }
        case MenuDump: {
            auto* frame = new kvo::ui::qt::Frame(window);
            frame->setObjectName("frame");
            window->show();
            // Lets the dialog step see whether the menu object still exists by then.
            QPointer<QWidget> menu;
            kvo::ui::test::whenPopupShows([&menu](QWidget* popup) {
                menu = popup;
                chooseInLastSubMenu(popup, 0);
            });
            // The step runs while the save dialog is open. The menu must already be destroyed,
            // since otherwise deleting the owner would happen with the menu's loop still on the
            // stack.
            ModalSteps answers({[&menu, owner](QWidget* modal) {
                EXPECT_NE(kvo::ui::test::fileChooser(modal), nullptr);
                EXPECT_TRUE(menu.isNull()) << "the save dialog runs inside the menu's loop";
                delete owner.data();
            }});
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), frame->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(frame, &event);
            // The menu, the dialog and the deletion all follow from the event loop, so the owner's
            // end is what has to be waited for.
            EXPECT_TRUE(processUntil([&] { return owner.isNull(); }));
            EXPECT_EQ(answers.done(), 1u);
            break;
        }
        case ListDoubleClick:
        // Both cases share the set-up and differ only in how the row is chosen. The chooser is a
        // child of the window, so deleting the window takes the chooser and its list along.
        case ListReturn: {
            window->show();
            const QStringList filters{"Text files (*.txt)"};
            auto* chooser = new kvo::ui::qt::FileChooserDialog(kvo::ui::qt::FileChooserDialog::Open,
                                                               kvo::os::WindowsPath(L"C:\\docs"), filters, filters[0],
                                                               window, L"Open");
            chooser->show();
            auto* list = chooser->findChild<QTreeWidget*>("fileList");
            ASSERT_NE(list, nullptr);
            const QList<QTreeWidgetItem*> rows = list->findItems("a.txt", Qt::MatchExactly);
            // Stops here if the row is missing, because rows[0] is used below.
            ASSERT_EQ(rows.size(), 1);
            // Listed, then gone before it is chosen: the chooser refuses it.
            std::filesystem::remove(native("a.txt"));
            // True for as long as the clicks or the key are being delivered. Those calls are
            // synchronous, so a refusal that still sees true was opened from inside the list's
            // handler, and deleting the list there would pull it away from under its own code.
            bool inHandler = true;
            ModalSteps answers({[&inHandler, owner](QWidget* modal) {
                EXPECT_NE(qobject_cast<QMessageBox*>(modal), nullptr);
                EXPECT_FALSE(inHandler) << "the refusal runs inside the list's own event handler";
                delete owner.data();
            }});
            if (c.site == ListDoubleClick) {
                // The rectangle is in viewport coordinates, so the clicks must go to the viewport
                // and not to the list itself.
                const QPoint at = list->visualItemRect(rows[0]).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            } else {
                // Return acts on the current item, so the row has to be made current first.
                list->setCurrentItem(rows[0]);
                QTest::keyClick(list, Qt::Key_Return);
            }
            inHandler = false;
            // The refusal opens only now that events are processed again; its step deletes the
            // owner, which ends the wait.
            EXPECT_TRUE(processUntil([&] { return owner.isNull(); }));
            EXPECT_EQ(answers.done(), 1u);
            break;
        }
        case SaveRescue: {
            // This case has an owner of its own, so the common window is not needed; deleting it
            // now also satisfies the check on owner after the switch.
            delete window;
            auto* failing = new kvo::ui::test::BrokenTitleDialog(true);
            const QPointer<QWidget> saveOwner(failing);
            // The dialog gets a child of the failing window as its parent, so deleting that window
            // destroys the parent too.
            QWidget* parent = new QWidget(failing);
            // The chosen file must exist, or the question about replacing it would not come up.
            std::ofstream(native("old.txt")) << "old";
            // The replace question fails over the window; the rescue notice opens, and the window
            // goes in it.
            ModalSteps answers({kvo::ui::test::chooseFile(L"C:\\docs\\old.txt"), [saveOwner](QWidget* modal) {
                                    EXPECT_NE(qobject_cast<QMessageBox*>(modal), nullptr);
                                    delete saveOwner.data();
                                }});
            // Blocks until both steps have run. By the time it returns, failing and parent are
            // dangling pointers, so only saveOwner may be asked about them.
            const kvo::os::WindowsPath path = kvo::ui::qt::FileDialog::saveAsDialog(
                kvo::os::WindowsPath(L"C:\\docs\\start"), kvo::base::FileFilter(L"Text", L"*.txt"), 0, parent,
                L"Save", false);
            EXPECT_EQ(answers.done(), 2u);
            EXPECT_TRUE(saveOwner.isNull());
            // The callers' contract: empty when the owner went.
            EXPECT_EQ(path.toWString(), L"");
            break;
        }
        }
        EXPECT_TRUE(owner.isNull());
        EXPECT_FALSE(std::filesystem::exists(native("dump.dot")));
        // Does nothing when the case went as expected; it frees the window if an expectation above
        // failed.
        delete owner.data();
        // Carries out pending deleteLater() calls now, so that leftovers of one case cannot reach
        // into the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Opens the menu of a list view and of a table in three situations each and checks that menu and
// save dialog run one after the other, outside the handler of the event that asked for them. The
// kept cases also read the dump that was written.
TEST_F(WidgetsDeletedInLoop, Qt3MenusAndTheirDumpsRunFromTheEventLoop)
{
    enum Site { ListView, Table };
    // Kept deletes nothing and lets the dump be saved. The other two delete the window, either
    // while the save dialog is open or while the menu is, before an entry is chosen.
    enum Moment { Kept, DeletedInDialog, DeletedInMenu };
    const struct
    {
        const char* name;
        Site site;
        Moment moment;
    } cases[] = {
        {"list view: its own dump saved", ListView, Kept},
        {"table: its own dump saved", Table, Kept},
        {"list view: its window deleted in the dump's save dialog", ListView, DeletedInDialog},
        {"table: its window deleted in the dump's save dialog", Table, DeletedInDialog},
        {"list view: its window deleted while its menu runs", ListView, DeletedInMenu},
        {"table: its window deleted while its menu runs", Table, DeletedInMenu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kvo::ui::test::DumpPermission permitted;
        std::filesystem::remove(native("dump.dot"));
        auto* window = new QWidget;
        window->setObjectName("window");
        const QPointer<QWidget> owner(window);
        QWidget* target = nullptr;
        QPoint at(5, 5);
        if (c.site == ListView) {
            auto* view = new kvo::ui::qt::Qt3ListView(window, "list");
            view->addColumn(L"Column", 120);
            auto* item = new kvo::ui::qt::Qt3ListViewItem(view, nullptr, L"item");
            window->show();
            // Taken after the window is shown, so that the event lands on the item's place in the
            // finished layout.
            at = view->itemRect(item).center();
            target = view->viewport();
        } else {
            auto* table = new kvo::ui::qt::Table(window, "table");
            table->setNumRows(2);
            table->setNumCols(2);
            window->show();
            target = table->viewport();
        }
        bool shown = false;
        QPointer<QWidget> popup;
        std::vector<ModalSteps::Step> steps;
        // When the window goes during the menu, no dialog may follow, so no step is prepared and
        // the expected count is 0; in the other cases it is 1.
        if (c.moment != DeletedInMenu)
            steps.push_back([&popup, &c, owner](QWidget* modal) {
                // The menu must have been destroyed before the dialog opens, because the step may
                // delete the widget that the menu belongs to.
                EXPECT_TRUE(popup.isNull()) << "the save dialog runs inside the popup's loop";
                if (c.moment == Kept)
                    kvo::ui::test::chooseFile(L"C:\\docs\\dump.dot")(modal);
                else if (kvo::ui::test::fileChooser(modal))
                    delete owner.data();
            });
        // Read before the vector is moved into the answers, after which its size can no longer be
        // relied on.
        const size_t expected = steps.size();
        ModalSteps answers(std::move(steps));
        // A popup that opens inside the event's handler is closed at once.
        bool shownInHandler = false;
        // Must be armed before the event is sent. If the handler ran a menu loop of its own, the
        // timer would fire inside it, find the popup and record that; otherwise it fires later in
        // the event loop, where it normally finds none.
        QTimer::singleShot(0, [&shownInHandler]() {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                shownInHandler = true;
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        // The menu starts from the event loop, after this.
        kvo::ui::test::whenPopupShows([&shown, &popup, &c, window](QWidget* menu) {
            // The handler can also be called without a menu; shown then stays false and the check
            // below fails instead of a null pointer being used.
            shown = menu != nullptr;
            popup = menu;
            if (!menu)
                return;
            if (c.moment == DeletedInMenu)
                delete window;
            // The menu's own widget; once the window went, nothing is left to dump.
            chooseInLastSubMenu(menu, 0);
            // Closes anything the choice left open, so that the menu's loop can return.
            if (QApplication::activePopupWidget())
                QApplication::activePopupWidget()->close();
        });
        // The wait ends on the result that fits the case: the written file when the window is
        // kept, the owner's destruction otherwise.
        if (c.moment == Kept)
            EXPECT_TRUE(processUntil([&] { return std::filesystem::exists(native("dump.dot")); }));
        else
            EXPECT_TRUE(processUntil([&] { return owner.isNull(); }));
        // Time for a dialog that should not come.
        QTest::qWait(50);
        EXPECT_FALSE(shownInHandler) << "the popup runs inside the widget's own event handler";
        EXPECT_TRUE(shown);
        // The menu must not outlive its use, whether or not its widget was deleted meanwhile.
        EXPECT_TRUE(popup.isNull());
        EXPECT_EQ(answers.done(), expected);
        if (c.moment == Kept) {
            std::ifstream file(native("dump.dot"));
            const std::string dot{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            // The raw strings match the file's text literally: the backslash before n and those
            // before the inner quotes are characters in the dump. The root node "w" is labelled
            // with the class name and then the object name, which proves that the first entry
            // dumps the clicked widget and not its window.
            EXPECT_NE(dot.find(c.site == ListView ? R"("w" [ label = "Qt3ListView\n\"list\"")"
                                                  : R"("w" [ label = "Table\n\"table\"")"),
                      std::string::npos)
                << dot;
            EXPECT_FALSE(owner.isNull());
        } else {
            EXPECT_TRUE(owner.isNull());
            EXPECT_FALSE(std::filesystem::exists(native("dump.dot")));
        }
        // Frees the window in the kept cases; in the others the pointer is already null and
        // nothing happens.
        delete owner.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
