/*
 * Tests how action controllers work out which edit operations are possible, announce changes, and
 * drive the actions and context menus built on them. A state is 0 for not possible, 1 for possible
 * and 2 for not supported. A check compares the current states with the last known ones and emits
 * a signal for what changed, or for everything when forced. The tests set up an editor and the
 * system clipboard, then compare the emitted signals or the direct answers with the expected ones.
 * The clipboard is shared by all tests in the process, so a test that depends on its content sets
 * it first.
 */
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/ui/qt/actions/actioncontroller.h"
#include "kvo/ui/qt/actions/clipboardactioncontroller.h"
#include "kvo/ui/qt/actions/contextmenu.h"
#include "kvo/ui/qt/widgets/lineedit.h"
#include "kvo/ui/qt/actions/lineeditactioncontroller.h"
#include "kvo/ui/qt/widgets/textedit.h"
#include "kvo/ui/qt/actions/texteditactioncontroller.h"
#include "kvo/ui/qt/uid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using kvo::ui::qt::ActionController;
using kvo::ui::qt::ActionControllerItem;
using kvo::ui::qt::ClipboardActionController;
using kvo::ui::qt::ContextMenu;
using kvo::ui::qt::LineEdit;
using kvo::ui::qt::LineEditActionController;
using kvo::ui::qt::TextEdit;
using kvo::ui::qt::TextEditActionController;
using kvo::ui::qt::TriState;

namespace {

using Emission = std::pair<std::string, bool>;
using Emissions = std::vector<Emission>;

// Records the nine state signals of a controller in the order they come.
class StateRecorder
{
public:
    // The connections hold this recorder's address, so it has to exist whenever the controller
    // emits a signal.
    explicit StateRecorder(ClipboardActionController& controller)
    {
        using C = ClipboardActionController;
        watch(controller, &C::undoEnabled, "undo");
        watch(controller, &C::redoEnabled, "redo");
        watch(controller, &C::cutEnabled, "cut");
        watch(controller, &C::copyEnabled, "copy");
        watch(controller, &C::pasteDefaultEnabled, "pasteDefault");
        watch(controller, &C::pasteAsValueEnabled, "pasteAsValue");
        watch(controller, &C::pasteAsReferenceEnabled, "pasteAsReference");
        watch(controller, &C::deleteEnabled, "delete");
        watch(controller, &C::selectAllEnabled, "selectAll");
    }

    // Taking empties the record, so each expectation covers just the signals sent since the
    // previous take.
    Emissions take() { return std::exchange(m_emissions, {}); }

private:
    void watch(ClipboardActionController& controller, void (ClipboardActionController::*signal)(bool),
               const char* name)
    {
        // Sender and context are the same object in one thread, so the lambda runs during the
        // emission and the record keeps the order of the signals.
        QObject::connect(&controller, signal, &controller,
                         [this, name](bool state) { m_emissions.emplace_back(name, state); });
    }

    Emissions m_emissions;
};

// A null pointer empties the clipboard, and other text replaces its content.
void setSystemClipboard(const char* text)
{
    if (text)
        QApplication::clipboard()->setText(QString::fromUtf8(text));
    else
        QApplication::clipboard()->clear();
}

// Separators count as entries: Copy is at index 4, Paste at 5 and Select All at 8, the positions
// used when a test triggers them. There is a single Paste entry because a line edit supports
// neither paste as value nor paste as reference.
const std::vector<std::string> lineEditMenu{"&Undo", "&Redo",   "|", "Cu&t", "&Copy",
                                            "&Paste", "&Delete", "|", "Select &All"};

} // namespace

// Runs once with an empty clipboard and once with text on it, as pasteDefault is the one state
// here that depends on it.
TEST(LineEditActionController, FirstCheckReportsEverySupportedState)
{
    for (const bool clipboardHasText : {false, true}) {
        setSystemClipboard(clipboardHasText ? "abc" : nullptr);
        QLineEdit lineEdit;
        LineEditActionController* controller = new LineEditActionController(&lineEdit);
        StateRecorder recorder(*controller);

        // The first check has no earlier states to compare with, so it reports seven of the nine.
        // The two special pastes are unsupported and stay silent.
        controller->checkActionStates(false);
        // Delete is reported as possible although the line edit is empty: for a line edit it
        // depends on whether the text may be changed, not on what there is to delete.
        EXPECT_EQ(recorder.take(), (Emissions{{"undo", false},
                                              {"redo", false},
                                              {"cut", false},
                                              {"copy", false},
                                              {"pasteDefault", clipboardHasText},
                                              {"delete", true},
                                              {"selectAll", true}}))
            << clipboardHasText;

        controller->checkActionStates(false);
        EXPECT_TRUE(recorder.take().empty()) << "nothing changed";

        // Forcing repeats the unchanged states and adds the two unsupported operations, which are
        // reported as false.
        controller->checkActionStates(true);
        EXPECT_EQ(recorder.take(), (Emissions{{"undo", false},
                                              {"redo", false},
                                              {"cut", false},
                                              {"copy", false},
                                              {"pasteDefault", clipboardHasText},
                                              {"pasteAsValue", false},
                                              {"pasteAsReference", false},
                                              {"delete", true},
                                              {"selectAll", true}}))
            << clipboardHasText;
    }
}

TEST(LineEditActionController, StatesFollowTheLineEdit)
{
    setSystemClipboard("abc");
    // Cut needs an editable field and a selection, while Copy needs the selection alone and so
    // still works when the field is read-only or disabled. Paste and Delete follow editability
    // only, and Select All stays possible throughout.
    const struct
    {
        bool readOnly;
        bool enabled;
        bool selection;
        TriState cut, copy, paste, del, selectAll;
    } cases[] = {
        {false, true, false, 0, 0, 1, 1, 1},
        {false, true, true, 1, 1, 1, 1, 1},
        {true, true, false, 0, 0, 0, 0, 1},
        {true, true, true, 0, 1, 0, 0, 1},
        {false, false, true, 0, 1, 0, 0, 1},
    };
    for (const auto& c : cases) {
        LineEdit lineEdit;
        // The text has to be there before the selection is made: setSelection(1, 2) then marks two
        // characters, "el".
        lineEdit.setText(std::wstring(L"hello"));
        if (c.selection)
            lineEdit.setSelection(1, 2);
        lineEdit.setReadOnly(c.readOnly);
        lineEdit.setEnabled(c.enabled);
        LineEditActionController& controller = lineEdit.getActionController();
        // The flags in the order of the struct, so a failure in the third case is labelled "100"
        // without a selection and in the fourth "101".
        const std::string label = std::to_string(c.readOnly) + std::to_string(c.enabled) + std::to_string(c.selection);
        EXPECT_EQ(controller.canCut(), c.cut) << label;
        EXPECT_EQ(controller.canCopy(), c.copy) << label;
        EXPECT_EQ(controller.canPasteDefault(), c.paste) << label;
        EXPECT_EQ(controller.canDelete(), c.del) << label;
        EXPECT_EQ(controller.canSelectAll(), c.selectAll) << label;
        // Unsupported is a fixed answer for a line edit, whatever its flags, clipboard or
        // selection.
        EXPECT_EQ(controller.canPasteAsValue(), 2) << label;
        EXPECT_EQ(controller.canPasteAsReference(), 2) << label;
    }
}

TEST(LineEditActionController, ReadOnlyReportsEveryStateAgain)
{
    setSystemClipboard("abc");
    LineEdit lineEdit;
    lineEdit.setText(std::wstring(L"hello"));
    lineEdit.setSelection(0, 2);
    // Attached after the text and the selection are set, so the signals these may cause are not
    // part of the expectation.
    StateRecorder recorder(lineEdit.getActionController());
    // Switching to read-only acts like a forced check. Copy is reported although the selection
    // left it possible before and after, and the unsupported pastes come as false.
    lineEdit.setReadOnly(true);
    EXPECT_TRUE(lineEdit.isReadOnly());
    EXPECT_TRUE(lineEdit.getActionController().isReadOnly());
    EXPECT_EQ(recorder.take(), (Emissions{{"undo", false},
                                          {"redo", false},
                                          {"cut", false},
                                          {"copy", true},
                                          {"pasteDefault", false},
                                          {"pasteAsValue", false},
                                          {"pasteAsReference", false},
                                          {"delete", false},
                                          {"selectAll", true}}));
}

TEST(LineEditActionController, EditingTheTextReportsChangedStates)
{
    // With the clipboard empty, Paste stays impossible throughout and adds no signal to the two
    // expectations below.
    setSystemClipboard(nullptr);
    LineEdit lineEdit;
    StateRecorder recorder(lineEdit.getActionController());
    // setText would not do here, because a QLineEdit drops its undo history when the whole text is
    // set from code.
    lineEdit.insert(QStringLiteral("abc"));   // an edit the user can undo
    // A single signal shows that the starting states were already known to the controller before
    // the edit. Otherwise the other supported states would be reported along with undo.
    EXPECT_EQ(recorder.take(), (Emissions{{"undo", true}}));
    lineEdit.selectAll();
    // Delete is missing because it was possible without a selection too, so selecting the text
    // does not change it.
    EXPECT_EQ(recorder.take(), (Emissions{{"cut", true}, {"copy", true}}));
}

// In contrast to the line edit, Delete here looks at the text: without a selection there must be a
// character after the cursor.
TEST(TextEditActionController, StatesFollowTheTextEdit)
{
    setSystemClipboard("abc");
    const struct
    {
        bool enabled;
        int selectionStart;   // -1: none
        int cursor;           // without selection; -1: the end
        TriState copy, cut, del;
    } cases[] = {
        {true, 0, 0, 1, 1, 1},
        {false, 0, 0, 1, 0, 0},   // a disabled text edit still copies
        {true, -1, -1, 0, 0, 0},  // at the end nothing follows to delete
        {true, -1, 0, 0, 0, 1},
        {false, -1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        TextEdit textEdit;
        textEdit.setPlainText(std::wstring(L"hello"));
        QTextCursor cursor = textEdit.textCursor();
        if (c.selectionStart >= 0) {
            // The first call moves cursor and anchor together to the start position. The second
            // leaves the anchor there, so the selection runs from 0 to 3 and holds "hel".
            cursor.setPosition(c.selectionStart);
            cursor.setPosition(3, QTextCursor::KeepAnchor);
        } else {
            cursor.movePosition(c.cursor < 0 ? QTextCursor::End : QTextCursor::Start);
        }
        // textCursor() gives a copy, so the position and selection take effect in the editor only
        // once the cursor is set back.
        textEdit.setTextCursor(cursor);
        textEdit.setEnabled(c.enabled);
        TextEditActionController& controller = textEdit.getActionController();
        const std::string label = std::to_string(c.enabled) + std::to_string(c.selectionStart) + std::to_string(c.cursor);
        EXPECT_EQ(controller.canCopy(), c.copy) << label;
        EXPECT_EQ(controller.canCut(), c.cut) << label;
        EXPECT_EQ(controller.canDelete(), c.del) << label;
        // The clipboard holds text in all cases, which leaves the enabled flag to decide about
        // Paste.
        EXPECT_EQ(controller.canPasteDefault(), c.enabled ? 1 : 0) << label;
        // Select All remains possible even for the disabled editor.
        EXPECT_EQ(controller.canSelectAll(), 1) << label;
    }
}

// From position 1 in "hello" the first delete removes the "e" and leaves "hllo". The second has
// positions 1 to 3 selected, which is "ll", and leaves "ho".
TEST(TextEditActionController, DeleteRemovesTheNextCharacterOrTheSelection)
{
    TextEdit textEdit;
    textEdit.setPlainText(std::wstring(L"hello"));
    QTextCursor cursor = textEdit.textCursor();
    cursor.setPosition(1);
    textEdit.setTextCursor(cursor);
    textEdit.getActionController().del();
    EXPECT_EQ(textEdit.toPlainText(), QStringLiteral("hllo"));
    // A forward delete leaves the cursor where it was, so repeated calls would eat the text to its
    // right.
    EXPECT_EQ(textEdit.textCursor().position(), 1);
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    textEdit.setTextCursor(cursor);
    textEdit.getActionController().del();
    EXPECT_EQ(textEdit.toPlainText(), QStringLiteral("ho"));
}

TEST(ClipboardActionController, ActionsOfUnsupportedOperationsOnlyWhenForced)
{
    // The base class answers every operation as unsupported, which makes it the plain case for
    // unforced and forced creation.
    ClipboardActionController controller(nullptr);
    EXPECT_EQ(controller.getUid(), kvo::ui::qt::Uid::ClipboardActionController);
    EXPECT_TRUE(controller.isSubclassOf(kvo::ui::qt::Uid::ActionController));
    QWidget parent;
    // Without force an unsupported operation yields no action at all, so callers must expect null.
    EXPECT_EQ(controller.createCutAction(&parent, false), nullptr);
    QAction* cut = controller.createCutAction(&parent, true);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->text(), QStringLiteral("Cu&t"));
    // A forced action starts enabled although the operation is unsupported, and it belongs to the
    // parent handed in.
    EXPECT_TRUE(cut->isEnabled());
    EXPECT_EQ(cut->parent(), &parent);

    // Nothing is supported, so the menu holds only its two separators.
    ContextMenu menu(&parent);
    controller.populateContextMenu(menu);
    EXPECT_EQ(kvo::ui::test::menuTexts(menu), (std::vector<std::string>{"|", "|"}));
}

// The reference decides as long as it is supported, even when it is not possible at the moment:
// value 1 with reference 0 gives 0 for the default paste and not 1. Only a reference answer of 2
// hands over to the value, as in the last two cases.
TEST(ClipboardActionController, PasteDefaultPrefersTheReference)
{
    // Answers chosen per case; pasting records which paste ran.
    class Paster : public ClipboardActionController
    {
    public:
        Paster(TriState asValue, TriState asReference)
            : ClipboardActionController(nullptr), m_asValue(asValue), m_asReference(asReference)
        {
        }
        TriState canPasteAsValue() override { return m_asValue; }
        TriState canPasteAsReference() override { return m_asReference; }
        void pasteAsValue() override { pasted = "value"; }
        void pasteAsReference() override { pasted = "reference"; }
        std::string pasted;

    private:
        TriState m_asValue;
        TriState m_asReference;
    };
    const struct
    {
        TriState asValue, asReference, pasteDefault;
        const char* pasted;
    } cases[] = {
        {1, 0, 0, "reference"},
        {0, 1, 1, "reference"},
        {1, 2, 1, "value"},
        {2, 2, 2, "value"},
    };
    for (const auto& c : cases) {
        Paster paster(c.asValue, c.asReference);
        EXPECT_EQ(paster.canPasteDefault(), c.pasteDefault) << c.asValue << c.asReference;
        // pasteDefault picks its target by the same rule but does not check that the paste is
        // possible. With 1 and 0 it still calls the reference paste, and with 2 and 2 the value
        // paste.
        paster.pasteDefault();
        EXPECT_EQ(paster.pasted, c.pasted) << c.asValue << c.asReference;
    }
}

// Follows one item through its life: registration under a name, checks, an action made from it,
// and deletion while the controller still exists.
TEST(ActionController, ItemsAreCheckedAndMakeActions)
{
    class Item : public ActionControllerItem
    {
    public:
        using ActionControllerItem::ActionControllerItem;
        // The test changes state directly. The controller does not learn of it until the next
        // checkActionStates.
        TriState getState() override { return state; }
        void performAction() override { ++performed; }
        TriState state = 2;
        int performed = 0;

    protected:
        QAction* makeAction(QObject* parent) override { return new QAction(QStringLiteral("item"), parent); }
    };
    ActionController controller(nullptr);
    Item* item = new Item(&controller);
    controller.addActionControllerItem("item", item);
    // A second item under a name already taken does not replace the first and is not kept in
    // reserve: after the first is deleted below, the name is unknown.
    controller.addActionControllerItem("item", new Item(&controller));
    EXPECT_EQ(controller.getActionControllerItem("item"), item) << "the first registration stays";
    EXPECT_FALSE(controller.hasActionControllerItem("other"));

    std::vector<bool> reports;
    QObject::connect(item, &ActionControllerItem::actionEnabled, [&reports](bool state) { reports.push_back(state); });
    // Unsupported counts as the known starting state, so an unforced first check of a state 2 item
    // has nothing to report.
    controller.checkActionStates(false);
    EXPECT_TRUE(reports.empty()) << "state 2 from the start";
    // Going from 2 to 0 gives one report, the second check finds no change, and the forced one
    // repeats it. That makes two reports of false from three checks.
    item->state = 0;
    controller.checkActionStates(false);
    controller.checkActionStates(false);
    controller.checkActionStates(true);
    EXPECT_EQ(reports, (std::vector<bool>{false, false}));

    QObject parent;
    item->state = 2;
    // This check makes the item unsupported again before an action is asked for, so that the
    // unforced request gives null.
    controller.checkActionStates(false);
    EXPECT_EQ(item->createAction(&parent, false), nullptr);
    QAction* action = item->createAction(&parent, true);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled()) << "a forced unsupported item starts enabled";
    // Qt ignores trigger() on a disabled action, so the count of 1 also depends on the forced
    // action being enabled.
    action->trigger();
    EXPECT_EQ(item->performed, 1);
    item->state = 0;
    // An action made earlier keeps following its item: the check that finds state 0 disables it.
    controller.checkActionStates(false);
    EXPECT_FALSE(action->isEnabled());

    // The item is deleted from outside, and the controller has to drop the name by itself instead
    // of keeping a dangling pointer for the next check.
    delete item;
    EXPECT_FALSE(controller.hasActionControllerItem("item"));
    controller.checkActionStates(true);   // a deleted item is passed over
}

TEST(LineEdit, ContextMenuHoldsTheEditEntriesInOrder)
{
    setSystemClipboard("abc");
    QWidget window;
    LineEdit* lineEdit = new LineEdit(&window);
    lineEdit->setText(std::wstring(L"hello"));
    std::vector<std::string> shown;
    std::vector<bool> enabled;
    // Has to be in place before the event is sent, as the results are read right after sendEvent,
    // when the menu has come and gone.
    kvo::ui::test::whenPopupShows([&](QWidget* popup) {
        QMenu* menu = qobject_cast<QMenu*>(popup);
        ASSERT_TRUE(menu);
        shown = kvo::ui::test::menuTexts(*menu);
        // Separators are left out, so the nine menu entries give seven flags.
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                enabled.push_back(action->isEnabled());
        // Closing the menu ends its event loop, which lets sendEvent return to the test.
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), lineEdit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(lineEdit, &event);
    EXPECT_EQ(shown, lineEditMenu);
    // Undo, Redo, Cut, Copy off; Paste, Delete, Select All on.
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, true, true, true}));
}

TEST(LineEdit, ContextMenuActionsWorkOnTheLineEdit)
{
    setSystemClipboard(nullptr);
    LineEdit lineEdit;
    lineEdit.setText(std::wstring(L"hello"));
    ContextMenu menu(&lineEdit);
    menu.populate();
    ASSERT_EQ(kvo::ui::test::menuTexts(menu), lineEditMenu);
    // The actions are fetched once and reused, so the checks below show that existing actions
    // change state without the menu being filled again.
    QAction* copy = menu.actions().at(4);
    QAction* paste = menu.actions().at(5);
    QAction* selectAll = menu.actions().at(8);
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(paste->isEnabled());
    // Triggering works on the line edit itself. The new selection then reaches the Copy action
    // through the controller's state signals.
    selectAll->trigger();
    EXPECT_EQ(lineEdit.selectedText(), QStringLiteral("hello"));
    EXPECT_TRUE(copy->isEnabled()) << "the selection enables Copy";
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("hello"));
    // The controller is told directly to look at the clipboard again, and the Paste action of the
    // open menu object follows.
    lineEdit.getActionController().clipboardDataChanged();
    EXPECT_TRUE(paste->isEnabled()) << "the clipboard's text enables Paste";
}

TEST(LineEdit, IsAFrameworkObjectWithWideText)
{
    LineEdit lineEdit;
    lineEdit.setText(std::wstring(L"Gr\u00f6\u00dfe"));
    EXPECT_EQ(lineEdit.text(), QString::fromUtf8("Gr\xc3\xb6\xc3\x9f" "e"));
    EXPECT_EQ(lineEdit.getText(), L"Gr\u00f6\u00dfe");
    EXPECT_EQ(lineEdit.getUid(), 0xA0007u);
    EXPECT_EQ(lineEdit.getClassName(), L"LineEdit");
}
