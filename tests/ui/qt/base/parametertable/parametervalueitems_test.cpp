/*
 * Drives the in-place editors of a parameter table, with one row for each kind of value, and
 * checks their fixed texts, validators, masking and browse buttons. The fixture fills a table
 * window, tests start an edit through open() and read the stored value back through shown(), which
 * shows whether the edit was written. Tests that browse set up their ModalSteps before they click
 * the button, because the click returns only after the dialog has been answered. An edit is
 * cancelled before the next cell is opened, so that nothing of it is written.
 */
#include "tests/ui/qt/base/parametertable/parametertabletestsupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QValidator>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "kvo/base/parameters/collectionparameter.h"
#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/numbers/intparameter.h"
#include "kvo/base/parameters/psetparameter.h"
#include "kvo/base/parameters/text/charparameter.h"
#include "kvo/base/parameters/text/filefilter.h"
#include "kvo/base/parameters/text/windowsfileparameter.h"
#include "kvo/base/parameters/typeinfolist.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/os/windowspath.h"
#include "kvo/ui/qt/base/parametertable/collectionparameteritem.h"
#include "kvo/ui/qt/base/parametertable/collectionparameteritemcombobox.h"
#include "kvo/ui/qt/base/parametertable/containerparameteritem.h"
#include "kvo/ui/qt/dialogs/filechooserdialog.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/widgets/label.h"
#include "kvo/ui/qt/listboxes/qt3combobox.h"
#include "tests/base/collections/collectiontestsupport.h"
#include "tests/ui/qt/dialogs/filechoosersteps.h"
#include "tests/ui/qt/modalsteps.h"

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::ui::qt::CompositeEdit;
using kvo::ui::qt::FileChooserDialog;
using kvo::ui::test::ModalSteps;
using kvo::ui::test::ParameterTableWindow;
using kvo::ui::test::processEventsUntil;

namespace {

const kvo::Iid none = kvo::Iid::none();

// The unit of the hexSuffix and real rows. The test of the real editor relies on its text
// containing "mm".
SmartItem<kvo::base::Unit> millimetres()
{
    return SmartItem<kvo::base::Unit>(kvo::base::UnitDefinition::getCached(13, 1, 3, 255).get());
}

// The format decides what surrounds the digits: the tests expect the prefix "0x" for 3, a plain
// signed number for 0 and a text starting with "H " behind the digits for 2. The limits span the
// whole of int, so no narrower range can influence what the editors accept.
kvo::base::IntParameter* integer(const std::wstring& identifier, int format, int value,
                                 const SmartItem<kvo::base::Unit>& unit = SmartItem<kvo::base::Unit>())
{
    return new kvo::base::IntParameter(identifier, identifier, true, true, L"", L"", L"", unit, format, value, INT_MIN,
                                       INT_MAX);
}

// The limit is expected to become the editor's maximum length, and the password flag to mask both
// the cell and the editor.
kvo::base::WStringParameter* text(const std::wstring& identifier, const std::wstring& value, unsigned limit,
                                  bool password)
{
    return new kvo::base::WStringParameter(identifier, identifier, true, true, L"", L"", L"", value, limit, password, 0,
                                           SmartItem<Array>());
}

// Two arguments matter to the tests. Browse mode 1 makes the line read-only while 2 lets the user
// type, and mustExist selects the open dialog instead of the save dialog.
kvo::base::WindowsFileParameter* file(const std::wstring& identifier, int browseMode, bool mustExist,
                                      const std::wstring& path)
{
    kvo::base::FileFilter filter(L"Text", L"*.txt");
    return new kvo::base::WindowsFileParameter(identifier, identifier, true, true, L"", L"", L"", browseMode, 0, L"Pick",
                                               filter, 0, mustExist, false, false, true, kvo::os::WindowsPath(path));
}

// Tells whether the validator would let this text stand while it is being typed. An unfinished
// text, which Qt calls Intermediate, counts as accepted; only Invalid is refused. The validator
// takes its text and position by reference and may change them, so it works on local copies.
bool accepts(const CompositeEdit& editor, const QString& input)
{
    QString text = input;
    int position = 0;
    return editor.getLineEdit()->validator()->validate(text, position) != QValidator::Invalid;
}

// The kinds of cells, one row each.
class KindTable : public ::testing::Test
{
protected:
    // The numbers are the table's rows, so they must follow the order of the add calls in SetUp:
    // Hex is 0 and FileSave is 8. A parameter added in the middle without its enumerator would
    // make open() edit the wrong cell.
    enum Row { Hex, Decimal, HexSuffix, Real, Character, Password, Unlimited, FileOpen, FileSave };

    void SetUp() override
    {
        // The folder has to come first: an ofstream creates a file but no folders, and a.txt would
        // silently be missing. Drive C is this system root, so the file is C:\docs\a.txt to the
        // parameters below.
        std::filesystem::create_directories(m_w.dir().systemRoot() + "/docs");
        std::ofstream(m_w.dir().systemRoot() + "/docs/a.txt") << "a";
        m_w.add(integer(L"hex", 3, 0xAB));
        m_w.add(integer(L"decimal", 0, -42));
        m_w.add(integer(L"hexSuffix", 2, 0x1F, millimetres()));
        m_w.add(new kvo::base::DoubleParameter(L"real", L"real", true, true, L"", L"", L"", millimetres(), 1.5, -100,
                                               100));
        m_w.add(new kvo::base::CharParameter(L"character", L"character", true, true, L"", L"", L"", 'a', 0,
                                             SmartItem<Array>()));
        // Three characters, which the password test expects to see as three bullets.
        m_w.add(text(L"password", L"abc", 100, true));
        // The largest signed 32-bit number acts as no limit at all: the editor is expected to keep
        // the maximum length Qt gives it.
        m_w.add(text(L"unlimited", L"t", 2147483647u, false));
        // Both file rows start with the same existing path, so a test can run over both and expect
        // the same text whenever nothing was written.
        m_w.add(file(L"fileOpen", 1, true, L"C:\\docs\\a.txt"));
        m_w.add(file(L"fileSave", 2, false, L"C:\\docs\\a.txt"));
        m_w.show();
    }

    // Makes the cell current and then starts its edit. The result is null when no editor opened or
    // when it is of another class, so callers must check it before use.
    CompositeEdit* open(Row row)
    {
        auto& table = m_w.table();
        table.setCurrentCell(row, table.getValueColumn());
        table.edit(table.model()->index(row, table.getValueColumn()));
        return dynamic_cast<CompositeEdit*>(table.cellEditor());
    }

    // Reads from the array of values and not from the cell, so a text that is merely displayed
    // cannot pass for one that was stored.
    std::wstring shown(const wchar_t* identifier)
    {
        return m_w.set().getParameter(identifier)->valueToWString(m_w.values(), -1);
    }

    ParameterTableWindow m_w;
};

} // namespace

TEST_F(KindTable, HexadecimalEditorsTakeDigitsBetweenTheirFixedTexts)
{
    CompositeEdit* hex = open(Hex);
    ASSERT_NE(hex, nullptr);
    EXPECT_EQ(hex->getPrefixLabel()->getText(), L"0x");
    EXPECT_EQ(hex->getLineEdit()->getText(), L"AB");
    // Sixteen digits in mixed case are the most the editor takes. The input two lines below has
    // seventeen and is refused for its length alone.
    EXPECT_TRUE(accepts(*hex, QStringLiteral("0123456789abcdeF")));
    EXPECT_FALSE(accepts(*hex, QStringLiteral("G")));
    EXPECT_FALSE(accepts(*hex, QStringLiteral("0123456789abcdef0")));
    m_w.table().cancelEdit();

    CompositeEdit* suffix = open(HexSuffix);
    ASSERT_NE(suffix, nullptr);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with "H ". The next check then demands that something follows it, which is
    // where the unit belongs.
    EXPECT_TRUE(suffix->getPostfixLabel()->getText().rfind(L"H ", 0) == 0) << suffix->getPostfixLabel()->getText();
    EXPECT_NE(suffix->getPostfixLabel()->getText(), L"H ");
    EXPECT_FALSE(suffix->getPrefixLabel()->isVisible());
    m_w.table().cancelEdit();
}

TEST_F(KindTable, DecimalEditorsTakeASignAndTenDigits)
{
    CompositeEdit* decimal = open(Decimal);
    ASSERT_NE(decimal, nullptr);
    EXPECT_EQ(decimal->getLineEdit()->getText(), L"-42");
    // The sign does not count towards the ten digits: this input has eleven characters and is
    // accepted, while the eleven digits of the next one are refused.
    EXPECT_TRUE(accepts(*decimal, QStringLiteral("-1234567890")));
    EXPECT_FALSE(accepts(*decimal, QStringLiteral("12345678901")));
    EXPECT_FALSE(accepts(*decimal, QStringLiteral("1a")));
}

TEST_F(KindTable, ARealShowsItsUnitAndACharacterEditsOneCharacter)
{
    CompositeEdit* real = open(Real);
    ASSERT_NE(real, nullptr);
    EXPECT_NE(real->getPostfixLabel()->getText().find(L"mm"), std::wstring::npos)
        << real->getPostfixLabel()->getText();
    EXPECT_TRUE(accepts(*real, QStringLiteral("2.25")));
    m_w.table().cancelEdit();
    CompositeEdit* character = open(Character);
    ASSERT_NE(character, nullptr);
    // A character parameter holds a single character, so the length is bounded by the line edit
    // itself and not by a refusal after typing.
    EXPECT_EQ(character->getLineEdit()->maxLength(), 1);
    EXPECT_EQ(character->getLineEdit()->getText(), L"a");
}

TEST_F(KindTable, APasswordShowsOneBulletPerCharacterAndEditsMasked)
{
    const QString cell = m_w.table().text(Password, m_w.table().getValueColumn());
    // U+2022 is the bullet. The stored text is "abc", so the cell gives away the length but not
    // the letters.
    EXPECT_EQ(cell, QString(3, QChar(0x2022)));
    CompositeEdit* password = open(Password);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->getLineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->getLineEdit()->maxLength(), 100);
    m_w.table().cancelEdit();
    CompositeEdit* unlimited = open(Unlimited);
    ASSERT_NE(unlimited, nullptr);
    // A fresh line edit supplies Qt's own default for comparison, which spares the test a fixed
    // number.
    EXPECT_EQ(unlimited->getLineEdit()->maxLength(), QLineEdit().maxLength());
    EXPECT_EQ(unlimited->getLineEdit()->echoMode(), QLineEdit::Normal);
}

// The two modes differ in the line and not in the button: with mode 1 the path can be changed only
// by browsing, with mode 2 also by typing.
TEST_F(KindTable, BrowseModeOneIsReadOnlyWithABrowseButton)
{
    CompositeEdit* browse = open(FileOpen);
    ASSERT_NE(browse, nullptr);
    EXPECT_TRUE(browse->getLineEdit()->isReadOnly());
    EXPECT_TRUE(browse->isBrowseButtonVisible());
    EXPECT_EQ(browse->getBrowseButton()->text(), QStringLiteral("..."));
    m_w.table().cancelEdit();
    CompositeEdit* typed = open(FileSave);
    ASSERT_NE(typed, nullptr);
    EXPECT_FALSE(typed->getLineEdit()->isReadOnly());
    EXPECT_TRUE(typed->isBrowseButtonVisible());
}

TEST_F(KindTable, MustExistOpensTheOpenDialogElseSaveAsAndCancelEndsTheEdit)
{
    const struct
    {
        Row row;
        FileChooserDialog::Mode mode;
    } cases[] = {{FileOpen, FileChooserDialog::Open}, {FileSave, FileChooserDialog::Save}};
    for (const auto& c : cases) {
        CompositeEdit* editor = open(c.row);
        ASSERT_NE(editor, nullptr);
        // -1 stands for "no dialog seen yet", so a click that opens nothing cannot match the
        // expected mode.
        int seen = -1;
        ModalSteps steps({[&](QWidget* modal) {
            FileChooserDialog* dialog = kvo::ui::test::fileChooser(modal);
            ASSERT_NE(dialog, nullptr);
            seen = dialog->getMode();
            // Closing without a choice counts as cancelling. The edit must then be over and the
            // stored path unchanged, which the checks after the click confirm.
            kvo::ui::test::closeModal(modal);
        }});
        editor->getBrowseButton()->click();
        EXPECT_EQ(steps.done(), 1u);
        EXPECT_EQ(seen, c.mode);
        EXPECT_FALSE(m_w.table().isEditing()) << c.row;
        EXPECT_EQ(shown(c.row == FileOpen ? L"fileOpen" : L"fileSave"), L"C:\\docs\\a.txt");
    }
}

// Counts the array's change notifications to tell "not written" from "written with the same text",
// which reading the value alone could not show.
TEST_F(KindTable, TheSamePathAgainEndsTheEditWithoutWriting)
{
    std::filesystem::create_directories(m_w.dir().systemRoot() + "/docs");
    std::ofstream(m_w.dir().systemRoot() + "/docs/b.txt") << "b";
    CompositeEdit* editor = open(FileOpen);
    ASSERT_NE(editor, nullptr);

    int changes = 0;
    struct Counter
    {
        int* count;
        void onChange(kvo::base::ArrayChange&) { ++*count; }
    } counter{&changes};
    // The array calls this local object on each change, so the object and the number it points to
    // must stay alive until the listener is removed.
    m_w.values().addListener(&counter, &Counter::onChange);
    {
        ModalSteps steps({kvo::ui::test::chooseFile(L"C:\\docs\\a.txt")});
        editor->getBrowseButton()->click();
    }
    EXPECT_FALSE(m_w.table().isEditing());
    // Choosing the path the cell already holds ends the edit without a single notification.
    EXPECT_EQ(changes, 0);

    editor = open(FileOpen);
    ASSERT_NE(editor, nullptr);
    {
        ModalSteps steps({kvo::ui::test::chooseFile(L"C:\\docs\\b.txt")});
        editor->getBrowseButton()->click();
    }
    EXPECT_FALSE(m_w.table().isEditing());
    // Only some change is required and not an exact number, as one write may notify more than
    // once.
    EXPECT_GT(changes, 0);
    EXPECT_EQ(shown(L"fileOpen"), L"C:\\docs\\b.txt");
    // The array belongs to the fixture and outlives this function, so a listener left behind would
    // point to an object that is gone.
    m_w.values().removeListener(&counter, &Counter::onChange);
}

TEST_F(KindTable, AFileChosenAfterTypingReplacesTheTypedText)
{
    CompositeEdit* editor = open(FileSave);
    ASSERT_NE(editor, nullptr);
    // The text is put in with insert(), which replaces the selection and marks the line as
    // modified. setText() would clear that mark, and the case of typed but unwritten text would
    // not arise.
    editor->getLineEdit()->selectAll();
    editor->getLineEdit()->insert(QStringLiteral("C:\\docs\\typed.txt"));
    ASSERT_TRUE(editor->getLineEdit()->isModified());
    {
        ModalSteps steps({kvo::ui::test::chooseFile(L"C:\\docs\\c.txt")});
        editor->getBrowseButton()->click();
        EXPECT_EQ(steps.done(), 1u);
    }
    EXPECT_FALSE(m_w.table().isEditing());
    // Both the array and the cell are checked: the typed path must survive neither as the value
    // nor as what is displayed.
    EXPECT_EQ(shown(L"fileSave"), L"C:\\docs\\c.txt");
    EXPECT_EQ(m_w.table().text(FileSave, m_w.table().getValueColumn()), QStringLiteral("C:\\docs\\c.txt"));
}

// While the browse dialog runs, the table it was opened from changes under it. The dialog is still
// accepted with a valid file, b.txt, so an unchanged a.txt afterwards proves that the answer was
// dropped and not merely absent.
TEST_F(KindTable, RowsRebuiltOrMadeReadOnlyWhileTheBrowseDialogIsOpenEndTheEditUntouched)
{
    std::ofstream(m_w.dir().systemRoot() + "/docs/b.txt") << "b";
    enum Change { Rebuild, ReadOnly };
    const struct
    {
        Row row;
        Change change;
    } cases[] = {{FileSave, Rebuild}, {FileOpen, Rebuild}, {FileSave, ReadOnly}, {FileOpen, ReadOnly}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + (c.change == Rebuild ? " rebuilt" : " made read-only"));
        auto& table = m_w.table();
        // The case before may have left the table read-only, and open() would then yield no
        // editor.
        table.setReadOnly(false);
        CompositeEdit* editor = open(c.row);
        ASSERT_NE(editor, nullptr);
        ModalSteps steps({[&](QWidget* modal) {
            FileChooserDialog* dialog = kvo::ui::test::fileChooser(modal);
            ASSERT_NE(dialog, nullptr);
            // The file is selected before the table changes, so that accepting the dialog later
            // has a proper answer to deliver.
            dialog->selectFile(kvo::os::WindowsPath(L"C:\\docs\\b.txt"));
            if (c.change == Rebuild)
                table.setParameterSet(&m_w.set(), false);
            else
                table.setReadOnly(true);
            // What the change let go of is deleted here, inside the dialog's loop.
            QElapsedTimer waited;
            waited.start();
            // Keeps processing for a full 50 ms, since a single pass could return before the
            // deletions have taken place.
            while (waited.elapsed() < 50)
                QApplication::processEvents(QEventLoop::AllEvents, 10);
            ASSERT_EQ(QApplication::activeModalWidget(), modal) << "the dialog stays until it is answered";
            dialog->accept();
        }});
        editor->getBrowseButton()->click();
        EXPECT_EQ(steps.done(), 1u);
        // Handles what the closing dialog and the ending edit have left in the queue before the
        // table's state is judged.
        QApplication::processEvents();
        EXPECT_FALSE(table.isEditing());
        EXPECT_EQ(table.cellEditor(), nullptr);
        EXPECT_EQ(shown(c.row == FileOpen ? L"fileOpen" : L"fileSave"), L"C:\\docs\\a.txt");
        EXPECT_EQ(table.text(c.row, table.getValueColumn()), QStringLiteral("C:\\docs\\a.txt"));
    }
    // The table edits again.
    m_w.table().setReadOnly(false);
    CompositeEdit* editor = open(FileSave);
    ASSERT_NE(editor, nullptr);
    m_w.table().cancelEdit();
}
