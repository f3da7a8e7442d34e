/*
 * Drives ParameterSetTable as a user would, with keys, presses and typed text, and checks how an
 * edit ends: written, reverted or kept open. ParameterTableWindow collects parameters, shows the
 * table and delivers the input; the tests then read the stored values, the cell text, the editing
 * state and the captured log. Where a value is refused, the parameter's message kind decides which
 * buttons the question has and what they do. A box blocks the call that opens it, so the
 * ModalSteps that answer it are set up before the key or call that leads to it. A silent finish
 * opens no box and reverts a refused value.
 */
#include "tests/ui/qt/base/parametertable/parametertabletestsupport.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <vector>

#include "kvo/base/array/arraychange.h"
#include "kvo/base/parameters/psetparameter.h"
#include "kvo/base/parameters/typeinfolist.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/base/parametertable/parameteritemcombobox.h"
#include "kvo/ui/qt/base/parametertable/parameterlabelitem.h"
#include "kvo/ui/qt/base/parametertable/valuelistparameteritem.h"
#include "tests/base/logcapture.h"
#include "tests/ui/qt/modalsteps.h"

using kvo::base::Array;
using kvo::base::MessageKind;
using kvo::base::ParameterSet;
using kvo::base::SmartItem;
using kvo::ui::test::ModalSteps;
using kvo::ui::test::ParameterTableWindow;
using kvo::ui::test::PickyText;
using kvo::ui::test::processEventsUntil;
using kvo::ui::test::sendKey;

namespace {

// A text whose check of "x" raises, as a check that reads damaged data does.
class RaisingText : public kvo::base::WStringParameter
{
public:
    // Starts with the value "ok", which the tests look for afterwards as proof that the edit was
    // reverted.
    explicit RaisingText(const std::wstring& identifier)
        : WStringParameter(identifier, identifier, true, true, L"", L"", L"", L"ok", 100, false, 0, SmartItem<Array>())
    {
    }

    int validateEditValue(const std::wstring& text) const override
    {
        // Only the exact text "x" raises; other text, the start value included, goes through the
        // normal check. Typing x into a cell replaces its text, so one key is enough to get here.
        if (text == L"x") {
            using namespace kvo::ui::qt::base;
            throw kvo::makeException(msg::UnableToDetermineText, KVO_HERE(FNC_processEditValue, CLS_ParameterSetTable));
        }
        return WStringParameter::validateEditValue(text);
    }
};

// In these tests the first number names the button that reverts, the second the one that keeps the
// editor open, and the third the one that writes the value anyway; 0 leaves a button out. So 2, 6,
// 0 gives Cancel to revert and Retry to go on editing, with no way to write.
MessageKind kindOf(int a, int b, int d)
{
    MessageKind kind;
    kind.set(a, b, d);
    return kind;
}

// A container of the given set.
kvo::base::PSetParameter* container(const std::wstring& identifier, SmartItem<ParameterSet> set)
{
    // Renames the set that was passed in, so the caller's set carries the container's identifier
    // from here on. The result is a raw pointer that the caller has to give to an owner at once,
    // such as a SmartItem or the test window.
    set->setIdentifier(identifier, true, kvo::Iid::none());
    return new kvo::base::PSetParameter(identifier, identifier, true, true, L"", L"", L"", set,
                                        kvo::base::TypeInfoList(), SmartItem<kvo::base::SummaryFormat>());
}

SmartItem<ParameterSet> textSet(const std::wstring& identifier)
{
    // The set has one text with the default "t" and no values yet. More parameters can be added to
    // it, as the nested test does, and whoever shows it alone has to create its values first.
    SmartItem<ParameterSet> set(new ParameterSet);
    set->addParameter(SmartItem<kvo::base::Parameter>(new kvo::base::WStringParameter(
                          identifier, identifier, true, true, L"", L"", L"", L"t", 100, false, 0, SmartItem<Array>())),
                      kvo::Iid::none());
    return set;
}

// Answers the box with the button of that standard kind and records the buttons it had.
ModalSteps::Step answer(QMessageBox::StandardButton button, QMessageBox::StandardButtons* shown = nullptr)
{
    // The step runs later, from within the box, so the variable behind shown must outlive the
    // ModalSteps it is given to.
    return [button, shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        // The buttons are read before the click, since the click closes the box.
        if (shown)
            *shown = box->standardButtons();
        // Gives null when the box does not offer this button, so a wrong set of buttons fails here
        // instead of pressing something else.
        QAbstractButton* pressed = box->button(button);
        ASSERT_NE(pressed, nullptr);
        pressed->click();
    };
}

} // namespace

// ---- Keys

TEST(ParameterTableKeys, UpAndDownSkipSeparators)
{
    // The parameters are in rows 0, 2 and 4, with a plain separator in row 1 and a titled one in
    // row 3.
    ParameterTableWindow w;
    w.addText(L"a", L"A");
    w.addSeparator();
    w.addText(L"b", L"B");
    w.addSeparator(L"Title");
    w.addText(L"c", L"C");
    w.show();
    auto& table = w.table();
    ASSERT_EQ(table.getCurrentRow(), 0);
    // Each step starts from the row the one before it reached. Down moves from 0 to 2 to 4 and
    // then stays, Up goes the same way back and stays at 0, and End and Home go to the last and
    // first parameter row.
    const struct
    {
        int key;
        int row;
    } steps[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 4}, {Qt::Key_Down, 4}, {Qt::Key_Up, 2},
                 {Qt::Key_Up, 0},   {Qt::Key_Up, 0},   {Qt::Key_End, 4},  {Qt::Key_Home, 0}};
    for (const auto& step : steps) {
        sendKey(&table, step.key);
        EXPECT_EQ(table.getCurrentRow(), step.row) << step.key;
        EXPECT_EQ(table.currentColumn(), table.getValueColumn());
    }
}

TEST(ParameterTableKeys, WhenEveryRowIsASeparatorHomeAndDownGoToRowZero)
{
    ParameterTableWindow w;
    w.addSeparator();
    w.addSeparator(L"Title");
    w.show();
    auto& table = w.table();
    for (int key : {Qt::Key_Home, Qt::Key_Down}) {
        // Starts from row 1 each time, so that reaching row 0 is a real move. No row qualifies as
        // a target here, and row 0 is the fallback for both keys.
        table.setCurrentCell(1, table.getValueColumn());
        sendKey(&table, key);
        EXPECT_EQ(table.currentRow(), 0) << key;
    }
}

TEST(ParameterTableKeys, RightExpandsLeftCollapsesThenGoesToTheParent)
{
    ParameterTableWindow w;
    SmartItem<ParameterSet> inner = textSet(L"y");
    SmartItem<ParameterSet> outer = textSet(L"x");
    outer->addParameter(SmartItem<kvo::base::Parameter>(container(L"inner", inner)), kvo::Iid::none());
    w.add(container(L"outer", outer));
    w.addText(L"after", L"A");
    // Level 0 leaves the top container closed, so the table starts with just outer and after. It
    // is set before the table is shown.
    w.table().setExpansionLevel(0);
    w.show();
    auto& table = w.table();
    ASSERT_EQ(table.numRows(), 2);
    ASSERT_EQ(table.getCurrentRow(), 0);

    // Opens one level: x and inner appear, while inner itself stays closed and y hidden.
    sendKey(&table, Qt::Key_Right);
    EXPECT_EQ(table.numRows(), 4);   // outer, x, inner, after
    // On a row that is already open the key neither opens deeper levels nor moves to a child.
    sendKey(&table, Qt::Key_Right);
    EXPECT_EQ(table.numRows(), 4);
    EXPECT_EQ(table.getCurrentRow(), 0);

    sendKey(&table, Qt::Key_Down);
    ASSERT_EQ(table.getCurrentRow(), 1);
    sendKey(&table, Qt::Key_Left);   // a collapsed child: to its parent
    EXPECT_EQ(table.getCurrentRow(), 0);
    // On an open row the key closes it first, which takes x and inner away again; only the next
    // press would look for a parent.
    sendKey(&table, Qt::Key_Left);
    EXPECT_EQ(table.numRows(), 2);
    EXPECT_EQ(table.getCurrentRow(), 0);
    sendKey(&table, Qt::Key_Left);   // a collapsed top row stays
    EXPECT_EQ(table.getCurrentRow(), 0);

    // With Ctrl the nested container opens as well, so y shows up and the count is 5 where the
    // plain key gave 4.
    sendKey(&table, Qt::Key_Right, Qt::ControlModifier);   // all levels
    EXPECT_EQ(table.numRows(), 5);   // outer, x, inner, y, after
}

TEST(ParameterTableKeys, PageDownNearTheEndReachesTheLastRowThatIsNoSeparator)
{
    ParameterTableWindow w;
    for (int i = 0; i < 30; ++i)
        w.addText(L"t" + std::to_wstring(i), L"T");
    w.addSeparator();
    w.addSeparator(L"End");
    w.show();
    auto& table = w.table();
    // Rows 0 to 29 are texts and rows 30 and 31 separators. A page down from row 27 would pass the
    // end, so it has to settle on row 29, and a second press must not leave it.
    table.setCurrentCell(27, table.getValueColumn());
    sendKey(&table, Qt::Key_PageDown);
    EXPECT_EQ(table.getCurrentRow(), 29);
    sendKey(&table, Qt::Key_PageDown);
    EXPECT_EQ(table.getCurrentRow(), 29);
}

TEST(ParameterTableKeys, ReturnAndEnterReachTheDialogsDefaultButton)
{
    kvo::test::TempDir dir;
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    // The table is placed in a real QDialog rather than in the test window, because the default
    // button is a feature of dialogs. The dialog owns table, layout and button, and deletes them
    // when it leaves scope.
    auto* table = new kvo::ui::qt::base::ParameterSetTable(&dialog, "table");
    auto* button = new QPushButton(QStringLiteral("Go"), &dialog);
    layout->addWidget(table);
    layout->addWidget(button);
    button->setDefault(true);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    SmartItem<ParameterSet> set = textSet(L"a");
    // textSet gives a set without values, so they are created from the parameters' defaults and
    // attached before the table shows the set.
    SmartItem<Array> values(new Array);
    set->createValues(*values, kvo::Iid::none());
    set->setValues(values, false, kvo::Iid::none());
    table->setParameterSet(set.get(), false);
    dialog.show();
    sendKey(table, Qt::Key_Return);
    sendKey(table, Qt::Key_Enter);
    // Each of the two keys must pass through the table to the button once. If the table took one
    // of them, the count would be less than 2.
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(table->isEditing());
}

// ---- Mouse

TEST(ParameterTableMouse, APressOnASeparatorChangesNothing)
{
    ParameterTableWindow w;
    w.addText(L"a", L"A");
    w.addSeparator(L"Title");
    w.addText(L"b", L"B");
    w.show();
    auto& table = w.table();
    // The separator spans both columns, so a press is tried at the place of each one. Row 0 has to
    // stay current both for the table and for Qt.
    for (int column : {0, 1}) {
        w.pressAt(1, column);
        EXPECT_EQ(table.getCurrentRow(), 0) << column;
        EXPECT_EQ(table.currentRow(), 0) << column;
    }
    // A press on the label of a real row does move the current row, which shows that presses
    // arrive at the table at all.
    w.pressAt(2, table.getLabelColumn());
    EXPECT_EQ(table.getCurrentRow(), 2);
}

TEST(ParameterTableMouse, RightToLeftAPressAnywhereMakesTheValueCellCurrent)
{
    // The direction applies to the whole application. It is restored after the inner block, so the
    // window is created and destroyed while right-to-left is in force.
    const Qt::LayoutDirection previous = QApplication::layoutDirection();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    {
        ParameterTableWindow w;
        w.addText(L"a", L"A");
        w.addText(L"b", L"B");
        w.addText(L"c", L"C");
        w.show();
        auto& table = w.table();
        ASSERT_EQ(table.getValueColumn(), 0);
        // The rows are taken as 2 and then 1, so the first press on each, on the label in column
        // 1, has to change the row as well as land in column 0.
        for (int row : {2, 1}) {
            for (int column : {1, 0}) {
                w.pressAt(row, column);
                EXPECT_EQ(table.currentRow(), row) << column;
                EXPECT_EQ(table.currentColumn(), 0) << column;
            }
        }
    }
    QApplication::setLayoutDirection(previous);
}

// ---- Editing

TEST(ParameterTableEditing, ATypedCharacterOpensTheEditorHoldingItOnce)
{
    ParameterTableWindow w;
    w.addText(L"a", L"abc");
    w.show();
    auto* editor = w.typeInto(0, L'q');
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(w.table().isEditing());
    // Lets queued events run before the text is read, since a key delivered a second time would
    // show up as "qq" only then.
    QApplication::processEvents();
    EXPECT_EQ(editor->getLineEdit()->getText(), L"q");
}

TEST(ParameterTableEditing, EscapeRevertsTheCell)
{
    ParameterTableWindow w;
    w.addText(L"a", L"abc");
    w.show();
    ASSERT_NE(w.typeInto(0, L'q'), nullptr);
    // The typed q is dropped in both places: neither the stored value nor the cell's text may
    // differ from the start.
    w.keyToEditor(Qt::Key_Escape);
    EXPECT_FALSE(w.table().isEditing());
    EXPECT_EQ(w.values().getWString(L"a"), L"abc");
    EXPECT_EQ(w.table().text(0, w.table().getValueColumn()), QStringLiteral("abc"));
}

TEST(ParameterTableEditing, ReturnWritesAndMovesToTheNextRowThatIsNoSeparator)
{
    ParameterTableWindow w;
    w.addText(L"a", L"abc");
    w.addSeparator();
    w.addText(L"b", L"def");
    w.show();
    ASSERT_NE(w.typeInto(0, L'q'), nullptr);
    // Writes the text, closes the editor and moves on. Row 1 is a separator, so the next row is 2.
    w.keyToEditor(Qt::Key_Return);
    EXPECT_FALSE(w.table().isEditing());
    EXPECT_EQ(w.values().getWString(L"a"), L"q");
    EXPECT_EQ(w.table().text(0, w.table().getValueColumn()), QStringLiteral("q"));
    EXPECT_EQ(w.table().getCurrentRow(), 2);
}

TEST(ParameterTableEditing, AnEditInASecondTableFinishesTheFirstSilently)
{
    kvo::test::LogCapture log;
    ParameterTableWindow first;
    // With this kind a normal finish would ask with Retry and Cancel, so the case would notice a
    // box if the first table asked.
    first.add(new PickyText(L"p", kindOf(2, 6, 0)));
    first.show();
    ParameterTableWindow second;
    second.addText(L"a", L"abc");
    second.show();
    ASSERT_NE(first.typeInto(0, L'x'), nullptr);
    // Opening the second editor ends the first table's edit silently: x is refused, the cell goes
    // back to "ok", and the reason goes to the log as a warning because nobody is asked.
    ASSERT_NE(second.typeInto(0, L'q'), nullptr);   // no box may open
    EXPECT_FALSE(first.table().isEditing());
    EXPECT_TRUE(second.table().isEditing());
    // The editing table is known for the whole application, and it has to be the second one after
    // the change.
    EXPECT_EQ(kvo::ui::qt::base::ParameterSetTable::getEditingTable(), &second.table());
    EXPECT_EQ(first.values().getWString(L"p"), L"ok");
    EXPECT_EQ(first.table().text(0, first.table().getValueColumn()), QStringLiteral("ok"));
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, &kvo::ui::qt::base::msg::ValidationError);
    EXPECT_EQ(entries[0].type, kvo::LogType::Warning);
    EXPECT_NE(entries[0].text.find(L"x is not welcome."), std::wstring::npos) << entries[0].text;
}

TEST(ParameterTableEditing, AFirstTableWhoseCheckRaisesStillYieldsItsEditorToTheSecond)
{
    kvo::test::LogCapture log;
    ParameterTableWindow first;
    first.add(new RaisingText(L"p"));
    first.show();
    ParameterTableWindow second;
    second.addText(L"a", L"abc");
    second.show();
    ASSERT_NE(first.typeInto(0, L'x'), nullptr);
    // The first table's check throws while the second is opening its editor. That must neither
    // stop the second editor nor leave the first one open, and the exception ends up in the log.
    ASSERT_NE(second.typeInto(0, L'q'), nullptr);
    EXPECT_TRUE(second.table().isEditing());
    EXPECT_FALSE(first.table().isEditing());
    EXPECT_EQ(first.table().cellEditor(), nullptr);
    EXPECT_EQ(kvo::ui::qt::base::ParameterSetTable::getEditingTable(), &second.table());
    EXPECT_EQ(first.values().getWString(L"p"), L"ok");
    ASSERT_FALSE(log.entries().empty());
    EXPECT_EQ(log.entries()[0].message, &kvo::ui::qt::base::msg::UnableToDetermineText);
}

TEST(ParameterTableEditing, APasswordIsAmendedAsStoredAndNeverAsItsMask)
{
    struct Key
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    };
    // The stored password is "abc". End and d give "abcd", End and Backspace "ab", and Ctrl+A with
    // x replaces the whole text by "x". Working on the mask instead would store bullet characters.
    const struct
    {
        const char* name;
        std::vector<Key> keys;
        std::wstring stored;
        bool written;
    } cases[] = {
        {"End and type", {{Qt::Key_End, Qt::NoModifier, ""}, {Qt::Key_D, Qt::NoModifier, "d"}}, L"abcd", true},
        {"End and Backspace", {{Qt::Key_End, Qt::NoModifier, ""}, {Qt::Key_Backspace, Qt::NoModifier, ""}}, L"ab", true},
        {"select all and type", {{Qt::Key_A, Qt::ControlModifier, ""}, {Qt::Key_X, Qt::NoModifier, "x"}}, L"x", true},
        {"no change", {}, L"abc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParameterTableWindow w;
        w.add(new kvo::base::WStringParameter(L"pw", L"pw", true, true, L"", L"", L"", L"abc", 100, true, 0,
                                              SmartItem<Array>()));
        w.addText(L"next", L"n");
        w.show();
        auto& table = w.table();
        // The cell shows one bullet for each character of the password, three for "abc".
        ASSERT_EQ(table.text(0, table.getValueColumn()), QString(3, QChar(0x2022)));
        table.setCurrentCell(0, table.getValueColumn());
        // Opens the editor without typing, because a typed character would replace the text and
        // the case is about amending it.
        table.edit(table.model()->index(0, table.getValueColumn()));
        kvo::ui::qt::CompositeEdit* editor = w.compositeEditor();
        ASSERT_NE(editor, nullptr);
        // The editor holds the real text, so the line itself has to hide it.
        EXPECT_EQ(editor->getLineEdit()->echoMode(), QLineEdit::Password);
        int changes = 0;
        struct Counter
        {
            int* count;
            void onChange(kvo::base::ArrayChange&) { ++*count; }
        } counter{&changes};
        // Added once the editor is open, so only changes made by the edit are counted. The
        // listener is a local of this pass and is removed again before it goes out of scope.
        w.values().addListener(&counter, &Counter::onChange);
        for (const Key& key : c.keys)
            sendKey(editor->getLineEdit(), key.key, key.modifiers, QString::fromLatin1(key.text));
        w.keyToEditor(Qt::Key_Return);
        w.values().removeListener(&counter, &Counter::onChange);
        EXPECT_FALSE(table.isEditing());
        EXPECT_EQ(w.values().getWString(L"pw"), c.stored);
        // Comparing values can't show a needless write of the same text, so the change events are
        // looked at: Return on an untouched password must send none.
        EXPECT_EQ(changes > 0, c.written);
        EXPECT_EQ(table.text(0, table.getValueColumn()), QString(int(c.stored.size()), QChar(0x2022)));
    }
}

// ---- The validation box

TEST(ParameterTableValidation, KindsOneToSevenNameTheButtonThatWritesAnyway)
{
    // The order is the numbering of the codes: kind 1 is Ok, 3 is Yes and 7 is Ignore, so the
    // button for a kind is found at index kind - 1.
    const QMessageBox::StandardButton buttons[] = {QMessageBox::Ok,    QMessageBox::Cancel, QMessageBox::Yes,
                                                   QMessageBox::No,    QMessageBox::Abort,  QMessageBox::Retry,
                                                   QMessageBox::Ignore};
    for (int kind = 1; kind <= 7; ++kind) {
        ParameterTableWindow w;
        w.add(new PickyText(L"p", kindOf(0, 0, kind)));
        w.show();
        ASSERT_NE(w.typeInto(0, L'x'), nullptr) << kind;
        QMessageBox::StandardButtons shown;
        ModalSteps steps({answer(buttons[kind - 1], &shown)});
        w.keyToEditor(Qt::Key_Return);
        EXPECT_EQ(steps.done(), 1u) << kind;
        EXPECT_EQ(shown, QMessageBox::StandardButtons(buttons[kind - 1])) << kind;
        // The parameter's check refused x, yet it is stored, since the button pressed is the one
        // that writes anyway.
        EXPECT_EQ(w.values().getWString(L"p"), L"x") << kind;
        EXPECT_FALSE(w.table().isEditing()) << kind;
    }
}

TEST(ParameterTableValidation, ButtonsFollowTheMessagesCodes)
{
    // Each number from 1 to 7 stands for a button as in the test above, and 0 for none. So 2, 4, 3
    // gives Cancel, No and Yes, and 2, 0, 1 gives Cancel and Ok.
    const struct
    {
        MessageKind kind;
        QMessageBox::StandardButtons buttons;
    } cases[] = {
        {kindOf(2, 6, 0), QMessageBox::Retry | QMessageBox::Cancel},
        {kindOf(2, 4, 3), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
        {kindOf(2, 0, 1), QMessageBox::Ok | QMessageBox::Cancel},
        {kindOf(2, 0, 0), QMessageBox::Cancel},
    };
    for (const auto& c : cases) {
        ParameterTableWindow w;
        w.add(new PickyText(L"p", c.kind));
        w.show();
        ASSERT_NE(w.typeInto(0, L'x'), nullptr);
        QMessageBox::StandardButtons shown;
        // Cancel is named by the first number in all four cases, so the same answer fits each of
        // them.
        ModalSteps steps({answer(QMessageBox::Cancel, &shown)});
        w.keyToEditor(Qt::Key_Return);
        EXPECT_EQ(shown, c.buttons) << c.kind.first << c.kind.second << c.kind.third;
        // Cancel reverts.
        EXPECT_EQ(w.values().getWString(L"p"), L"ok");
        EXPECT_EQ(w.table().text(0, w.table().getValueColumn()), QStringLiteral("ok"));
        EXPECT_FALSE(w.table().isEditing());
    }
}

TEST(ParameterTableValidation, KeepingOnEditingRefusesTheNextFinishAndPressWithoutABox)
{
    ParameterTableWindow w;
    w.add(new PickyText(L"p", kindOf(2, 6, 0)));
    w.addText(L"b", L"B");
    w.show();
    ASSERT_NE(w.typeInto(0, L'x'), nullptr);
    {
        // Any second box fails the test.
        ModalSteps steps({answer(QMessageBox::Retry)});
        // Retry is the second number's button: the question closes, and the edit stays open with x
        // still not stored.
        w.keyToEditor(Qt::Key_Return);
        EXPECT_EQ(steps.done(), 1u);
        EXPECT_TRUE(w.table().isEditing());
        // After the question the focus is on the table, not on the editor, so keys that follow
        // reach the table first.
        EXPECT_EQ(w.window().focusWidget(), &w.table());
        // Shortly after the answer a kept edit refuses to end without asking again. Otherwise a
        // press that follows the question would open the same box once more.
        EXPECT_FALSE(w.table().finishEdit(false));
        // The press would have to end the edit to reach row 1. As that is refused, the current row
        // stays 0 and the editor stays open.
        w.pressAt(1, w.table().getValueColumn());
        EXPECT_EQ(w.table().getCurrentRow(), 0);
        EXPECT_TRUE(w.table().isEditing());
    }
    EXPECT_EQ(w.values().getWString(L"p"), L"ok");
    // A silent finish reverts.
    EXPECT_TRUE(w.table().finishEdit(true));
    EXPECT_EQ(w.values().getWString(L"p"), L"ok");
}

TEST(ParameterTableValidation, AWriteAnywayThatTheParameterRefusesIsToldAndTheEditStays)
{
    // Both ends of an edit that ask: Return in the editor, and the finish a dialog's Ok runs.
    for (const bool byReturn : {true, false}) {
        SCOPED_TRACE(byReturn ? "Return" : "finishEdit");
        kvo::test::LogCapture log;
        ParameterTableWindow w;
        // The kind offers Ok to write anyway, and the last argument makes the parameter refuse
        // that write too.
        w.add(new PickyText(L"p", kindOf(2, 0, 1), true));
        w.show();
        ASSERT_NE(w.typeInto(0, L'x'), nullptr);
        QString told;
        // Two boxes are expected in turn: the question, answered with Ok, and then the message
        // that the write failed, which has just an Ok button.
        ModalSteps steps({answer(QMessageBox::Ok), [&told](QWidget* modal) {
                              auto* box = qobject_cast<QMessageBox*>(modal);
                              ASSERT_NE(box, nullptr);
                              told = box->text();
                              EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
                              box->button(QMessageBox::Ok)->click();
                          }});
        if (byReturn)
            w.keyToEditor(Qt::Key_Return);
        else
            EXPECT_FALSE(w.table().finishEdit(false));
        EXPECT_EQ(steps.done(), 2u);
        EXPECT_EQ(told.toStdWString(), std::wstring(kvo::ui::qt::base::msg::UnableToDetermineText.text));
        EXPECT_TRUE(w.table().isEditing());
        // The editor is still there with the user's text, so nothing typed is lost by the failed
        // write.
        ASSERT_NE(w.compositeEditor(), nullptr);
        EXPECT_EQ(w.compositeEditor()->getLineEdit()->getText(), L"x");
        EXPECT_EQ(w.values().getWString(L"p"), L"ok");
        const auto entries = log.entries();
        // The failure is logged once, although it is also shown to the user.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].message, &kvo::ui::qt::base::msg::UnableToDetermineText);
        // A silent finish still reverts.
        EXPECT_TRUE(w.table().finishEdit(true));
        EXPECT_EQ(w.values().getWString(L"p"), L"ok");
        EXPECT_EQ(w.table().text(0, w.table().getValueColumn()), QStringLiteral("ok"));
    }
}

TEST(ParameterTableValidation, RowsRebuiltWhileTheQuestionIsOpenEndTheEditUntouched)
{
    // The set is shown again while the user reads the box, as after a change from elsewhere;
    // the cell the question was about is gone by the time it is answered.
    for (const QMessageBox::StandardButton button : {QMessageBox::Cancel, QMessageBox::Retry}) {
        kvo::test::LogCapture log;
        ParameterTableWindow w;
        w.add(new PickyText(L"p", kindOf(2, 6, 0)));
        w.addText(L"b", L"B");
        w.show();
        ASSERT_NE(w.typeInto(0, L'x'), nullptr);
        // Runs inside the open question. Showing the set again replaces the row under the editor,
        // and the events are processed so that follow-up work is done before the answer is given.
        ModalSteps steps({[&w, button](QWidget* modal) {
            w.table().setParameterSet(&w.set(), false);
            QApplication::processEvents();
            answer(button)(modal);
        }});
        w.keyToEditor(Qt::Key_Return);
        EXPECT_EQ(steps.done(), 1u);
        // Holds for both answers: even Retry can't keep an edit whose cell is gone, so the edit
        // ends without writing x.
        EXPECT_FALSE(w.table().isEditing()) << button;
        EXPECT_EQ(w.table().cellEditor(), nullptr) << button;
        EXPECT_EQ(w.values().getWString(L"p"), L"ok") << button;
        EXPECT_EQ(w.table().text(0, w.table().getValueColumn()), QStringLiteral("ok")) << button;
        // The table edits again afterwards.
        ASSERT_NE(w.typeInto(1, L'q'), nullptr) << button;
        w.keyToEditor(Qt::Key_Return);
        EXPECT_EQ(w.values().getWString(L"b"), L"q") << button;
    }
}

TEST(ParameterTableEditing, TheSlotsLogWhatTheCheckOfTheEditRaises)
{
    // Both slots are called by Qt: the combos' list end their edit through endEdit(bool), the
    // owning widget switches setReadOnly(bool). Nothing may unwind into the caller.
    for (const char* slot : {"endEdit", "setReadOnly"}) {
        SCOPED_TRACE(slot);
        kvo::test::LogCapture log;
        ParameterTableWindow w;
        w.add(new RaisingText(L"p"));
        w.show();
        ASSERT_NE(w.typeInto(0, L'x'), nullptr);
        // Tells a slot that ran from one that was not found: invokeMethod answers false for an
        // unknown name and does not throw, so the check for exceptions alone would pass.
        bool invoked = false;
        EXPECT_NO_THROW(invoked = QMetaObject::invokeMethod(&w.table(), slot, Qt::DirectConnection, Q_ARG(bool, true)));
        EXPECT_TRUE(invoked);
        EXPECT_EQ(w.values().getWString(L"p"), L"ok");
        ASSERT_FALSE(log.entries().empty());
        EXPECT_EQ(log.entries()[0].message, &kvo::ui::qt::base::msg::UnableToDetermineText);
        // Only the switch to read-only has to close the editor. For endEdit the test leaves open
        // whether the edit goes on, and checks just the log and the stored value.
        if (std::string(slot) == "setReadOnly") {
            // The table takes no more edits, so none stays open.
            EXPECT_TRUE(w.table().isReadOnly());
            EXPECT_FALSE(w.table().isEditing());
            EXPECT_EQ(w.table().text(0, w.table().getValueColumn()), QStringLiteral("ok"));
        }
    }
}

// ---- Tool tips and combo arrows

TEST(ParameterTableTips, ACutOffCellShowsItsFullTextAsPlainText)
{
    ParameterTableWindow w;
    // The 80 letters make the text too wide for the cell, and the tags in front show whether
    // stored markup is displayed literally.
    const std::wstring text = L"<i>stored</i> " + std::wstring(80, L'w');
    w.addText(L"a", text);
    w.show();
    auto& table = w.table();
    table.viewport()->repaint();
    QApplication::processEvents();
    const QRect cell = table.visualRect(table.model()->index(0, table.getValueColumn()));
    // The event carries the position in the viewport and on the screen, as Qt sends it, so the
    // table can find the cell under the pointer.
    QHelpEvent help(QEvent::ToolTip, cell.center(), table.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(table.viewport(), &help);
    // The stored text is escaped so that its tags appear as characters. The empty bold pair in
    // front makes Qt treat the whole as rich text, without which the escapes themselves would be
    // shown.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("<b></b>&lt;i&gt;stored&lt;/i&gt; ") + QString(80, QChar('w')));
    QToolTip::hideText();
}

TEST(ParameterTableMouse, APressOnTheComboArrowOpensTheEditor)
{
    ParameterTableWindow w;
    // A parameter with a list of values gets a ValueListParameterItem as its cell, and that item
    // knows where the arrow is.
    SmartItem<Array> list(new Array);
    list->addWString(L"Low", L"l", kvo::Iid::none());
    list->addWString(L"High", L"h", kvo::Iid::none());
    w.add(new kvo::base::WStringParameter(L"level", L"Level", true, true, L"", L"", L"", L"l", 100, false, 0, list));
    w.addText(L"b", L"B");
    w.show();
    auto& table = w.table();
    table.viewport()->repaint();
    QApplication::processEvents();
    auto* item = dynamic_cast<kvo::ui::qt::base::ValueListParameterItem*>(table.valueItemAt(0));
    ASSERT_NE(item, nullptr);
    // The same cell is pressed twice, first away from the arrow, so the editor that opens at the
    // second press is due to the arrow and not to the cell.
    w.pressAt(0, table.getValueColumn(), QPoint(5, 5));   // beside the arrow: no editor
    EXPECT_FALSE(table.isEditing());
    w.pressAt(0, table.getValueColumn(), item->getArrowRect().center());
    EXPECT_TRUE(table.isEditing());
    EXPECT_NE(dynamic_cast<kvo::ui::qt::base::ParameterItemComboBox*>(table.cellEditor()), nullptr);
    // Ends the edit before the window is destroyed.
    table.cancelEdit();
}

TEST(ParameterTableValidation, TabOutOfAnEditAsksFromTheEventLoop)
{
    // Tab ends the edit by moving on, and the question about the value may delete the table: it
    // runs from the event loop, and what went before it is asked drops it.
    // StaysKept: the edit kept after the question refuses to end for a while, and the Tab with it.
    enum Then { Answer, DeleteInQuestion, DeleteBefore, FinishBefore, StaysKept };
    // The key reaches the editor's line as typed, the editor itself (the delegate's path), or the
    // table, which has the focus while an edit is kept after the question.
    enum Target { Line, Editor, KeptTable };
    // Each case combines the key, the widget that receives it, and what happens between the key
    // and the question. The Line and Editor targets are both needed because the key takes a
    // different way through each.
    const struct
    {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        Target target;
        Then then;
    } cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, Line, Answer},
        {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, Line, Answer},
        {"Tab to the editor", Qt::Key_Tab, Qt::NoModifier, Editor, Answer},
        {"Tab on the table, edit kept", Qt::Key_Tab, Qt::NoModifier, KeptTable, StaysKept},
        {"Tab on the table, edit kept a while", Qt::Key_Tab, Qt::NoModifier, KeptTable, Answer},
        {"Tab, deleted in the question", Qt::Key_Tab, Qt::NoModifier, Line, DeleteInQuestion},
        {"Tab to the editor, deleted in the question", Qt::Key_Tab, Qt::NoModifier, Editor, DeleteInQuestion},
        {"Tab, deleted before", Qt::Key_Tab, Qt::NoModifier, Line, DeleteBefore},
        {"Tab to the editor, deleted before", Qt::Key_Tab, Qt::NoModifier, Editor, DeleteBefore},
        {"Tab, finished before", Qt::Key_Tab, Qt::NoModifier, Line, FinishBefore},
        {"Tab to the editor, finished before", Qt::Key_Tab, Qt::NoModifier, Editor, FinishBefore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParameterTableWindow w;
        w.add(new PickyText(L"p", kindOf(2, 6, 0)));
        w.addText(L"b", L"B");
        w.show();
        ASSERT_NE(w.typeInto(0, L'x'), nullptr);
        QWidget* editor = w.table().cellEditor();
        // The typed character has put the focus on the input line inside the editor, which is
        // where a real Tab would arrive.
        QWidget* line = QApplication::focusWidget();
        ASSERT_TRUE(line && editor->isAncestorOf(line));
        if (c.target == KeptTable) {
            // Brings the edit into the kept state first, by answering Return's question with
            // Retry. These steps end with the block, so they can't take the question that the Tab
            // leads to.
            ModalSteps keep({answer(QMessageBox::Retry)});
            w.keyToEditor(Qt::Key_Return);
            ASSERT_EQ(keep.done(), 1u);
            ASSERT_TRUE(w.table().isEditing());
            // The window is active again once the question has gone.
            QApplication::setActiveWindow(&w.window());
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), &w.table());
            // Past the short while in which the kept edit refuses to end.
            if (c.then != StaysKept)
                QTest::qWait(700);
        }
        // True while sendKey is still running. A question opened directly from the key's handler
        // would see it as true, one opened from the event loop sees false.
        bool inHandler = true;
        std::vector<ModalSteps::Step> steps;
        // Steps exist only for the two cases in which a question is expected; in the others the
        // list stays empty and any box is an error.
        if (c.then == Answer)
            steps.push_back([&inHandler](QWidget* modal) {
                EXPECT_FALSE(inHandler) << "the question runs inside the key's handler";
                answer(QMessageBox::Cancel)(modal);
            });
        else if (c.then == DeleteInQuestion)
            steps.push_back([&inHandler, &w](QWidget* modal) {
                EXPECT_FALSE(inHandler) << "the question runs inside the key's handler";
                EXPECT_NE(qobject_cast<QMessageBox*>(modal), nullptr);
                // Deletes the window with the table while its question is still open, so code that
                // goes on after the box must not touch the table again.
                delete w.windowPointer();
            });
        // Any question without a step fails the test.
        ModalSteps answers(std::move(steps));
        sendKey(c.target == Line ? line : c.target == Editor ? editor : &w.table(), c.key, c.modifiers);
        inHandler = false;
        // Both branches act after the key but before the event loop runs, so the postponed end of
        // the edit finds its table deleted or its edit already finished and has to do nothing.
        if (c.then == DeleteBefore) {
            delete w.windowPointer();
        } else if (c.then == FinishBefore) {
            EXPECT_TRUE(w.table().finishEdit(true));
        }
        const bool asks = c.then == Answer || c.then == DeleteInQuestion;
        if (asks)
            processEventsUntil([&] { return answers.done() == 1; });
        // Runs a few more rounds of events, so that leftover work, such as a second question or a
        // late access to a deleted table, would happen inside the test.
        for (int round = 0; round < 5; ++round)
            QApplication::processEvents();
        EXPECT_EQ(answers.done(), asks ? 1u : 0u);
        // The window is gone in these cases, so the remaining checks, which go through the table,
        // are skipped.
        if (c.then == DeleteInQuestion || c.then == DeleteBefore) {
            EXPECT_EQ(w.windowPointer(), nullptr);
            continue;
        }
        ASSERT_NE(w.tablePointer(), nullptr);
        // In the StaysKept case the Tab came too soon after the question: the edit refused to end,
        // so it is still open. In the other cases left here the edit is over.
        EXPECT_EQ(w.table().isEditing(), c.then == StaysKept);
        EXPECT_EQ(w.values().getWString(L"p"), L"ok");
        if (c.then != StaysKept) {
            EXPECT_EQ(w.table().text(0, w.table().getValueColumn()), QStringLiteral("ok"));
        }
        // A finish before the event loop leaves the Tab nothing to move from.
        if (c.then == FinishBefore || c.then == StaysKept) {
            // The row must not have moved: in one case the edit was finished before the Tab's turn
            // came, in the other the Tab was refused along with the end of the edit.
            EXPECT_EQ(w.table().getCurrentRow(), 0);
        }
    }
}
