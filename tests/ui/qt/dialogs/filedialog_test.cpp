/*
 * Exercises the static file dialogs (save, open, folder, rescue path) and the chooser window
 * beneath them against a temporary folder that plays drive C. Tests of the static calls queue
 * ModalSteps first, because such a call blocks until its dialogs have been answered, and then
 * compare the path it returns. Tests of the chooser itself create the window without running it
 * modally, send keys to it and let settle() process what follows. Expected paths are in Windows
 * form, while files are created under native paths, so docs() and inDocs() name the same folder
 * from both sides.
 */
#include "tests/base/logcapture.h"
#include "tests/support/tempdir.h"
#include "tests/ui/qt/dialogs/filechoosersteps.h"
#include "tests/ui/qt/modalsteps.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QToolButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kvo/base/parameters/text/filefilter.h"
#include "kvo/exception.h"
#include "kvo/os/windowspath.h"
#include "kvo/ui/qt/dialogs/dialog.h"
#include "kvo/ui/qt/dialogs/filechooserdialog.h"
#include "kvo/ui/qt/dialogs/filedialog.h"
#include "kvo/ui/qt/messages.h"

using kvo::base::FileFilter;
using kvo::os::WindowsPath;
using kvo::ui::qt::FileDialog;
using kvo::ui::test::BrokenTitleDialog;
using kvo::ui::test::chooseFile;
using kvo::ui::test::ModalSteps;

namespace {

// Drive C of the platform layer lives in the test's folder; "C:\docs" is its folder "docs".
class FileDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(docs());
    }

    std::string docs() const { return m_temp.systemRoot() + "/docs"; }
    // Only for names in Latin-1, as the conversion takes each byte for one character.
    static std::wstring inDocs(const char* name) { return L"C:\\docs\\" + QString::fromLatin1(name).toStdWString(); }
    // Only the existence of the file matters. Touching a name again just rewrites it, so loops may
    // repeat it.
    void touch(const std::string& name) const { std::ofstream(docs() + "/" + name) << "x"; }

    // The order gives the filter index the tests pass: 0 is "*.txt" and 1 is "*.*".
    static FileFilter textAndAll()
    {
        FileFilter filter(L"Text files", L"*.txt");
        filter.addFilter(L"All files", L"*.*");
        return filter;
    }

    kvo::test::TempDir m_temp;
};

// Builds a step that answers a message box. The text is copied before the click, because the click
// ends the box, and `text` must outlive the step. The button has to be one the box offers.
ModalSteps::Step answer(QMessageBox::StandardButton which, QString* text = nullptr)
{
    return [which, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        if (text)
            *text = box->text();
        box->button(which)->click();
    };
}

} // namespace

// The extension is compared with regard to case and added unless the name already ends in it:
// "a.log" becomes "a.log.txt" and even "a.TXT" becomes "a.TXT.txt". With "*.*" there is nothing to
// add, so "report" stays as it is.
TEST_F(FileDialogTest, SaveAppendsTheExtensionOfTheChosenFileType)
{
    const struct {
        const char* typed;
        int filter;
        const wchar_t* result;
    } cases[] = {
        {"report", 0, L"C:\\docs\\report.txt"},
        {"a.txt", 0, L"C:\\docs\\a.txt"},
        {"report", 1, L"C:\\docs\\report"},
        {"a.log", 0, L"C:\\docs\\a.log.txt"},
        {"a.TXT", 0, L"C:\\docs\\a.TXT.txt"},
    };
    for (const auto& c : cases) {
        std::wstring start;
        ModalSteps steps({chooseFile(inDocs(c.typed), &start)});
        const WindowsPath path =
            FileDialog::saveAsDialog(WindowsPath(L"C:\\docs\\start.txt"), textAndAll(), c.filter, nullptr, L"Save", false);
        EXPECT_EQ(path.toWString(), c.result) << c.typed;
        // The first dialog must open at the path passed in, here a file that does not exist.
        EXPECT_EQ(start, L"C:\\docs\\start.txt") << c.typed;
        EXPECT_EQ(steps.done(), 1u);
    }
}

// Runs through the three answers to the question and then through the call that does not ask. Each
// round needs old.txt to exist, which holds because the dialog only returns a path and writes
// nothing.
TEST_F(FileDialogTest, SaveAsksBeforeItReplacesAFile)
{
    touch("old.txt");
    const std::wstring question = L"File 'C:\\docs\\old.txt' already exists.\nReplace existing file?";
    QString asked;
    {
        ModalSteps steps({chooseFile(inDocs("old.txt")), answer(QMessageBox::Yes, &asked)});
        EXPECT_EQ(FileDialog::saveAsDialog(WindowsPath(L"C:\\docs"), textAndAll(), 0, nullptr, L"Save", false).toWString(),
                  L"C:\\docs\\old.txt");
        EXPECT_EQ(asked.toStdWString(), question);
    }
    {
        // "old" is typed without its extension, yet the question still comes: the check for an
        // existing file is made on the completed name old.txt. Cancel gives up the whole save, so
        // the path is empty after two steps.
        ModalSteps steps({chooseFile(inDocs("old")), answer(QMessageBox::Cancel)});
        EXPECT_EQ(FileDialog::saveAsDialog(WindowsPath(L"C:\\docs"), textAndAll(), 0, nullptr, L"Save", false).toWString(),
                  L"");
        EXPECT_EQ(steps.done(), 2u);
    }
    {
        // No opens the dialog again at the refused file.
        std::wstring reopenedAt;
        // The third step answers the reopened dialog. It records old.txt as the file shown and
        // then types "new", which becomes new.txt and raises no question because that file does
        // not exist.
        ModalSteps steps({chooseFile(inDocs("old.txt")), answer(QMessageBox::No), chooseFile(inDocs("new"), &reopenedAt)});
        EXPECT_EQ(FileDialog::saveAsDialog(WindowsPath(L"C:\\docs"), textAndAll(), 0, nullptr, L"Save", false).toWString(),
                  L"C:\\docs\\new.txt");
        EXPECT_EQ(reopenedAt, inDocs("old.txt"));
        EXPECT_EQ(steps.done(), 3u);
    }
    {
        ModalSteps steps({chooseFile(inDocs("old.txt"))});
        // The last argument is true here, which skips the question: the single step is enough
        // although the file exists.
        EXPECT_EQ(FileDialog::saveAsDialog(WindowsPath(L"C:\\docs"), textAndAll(), 0, nullptr, L"Save", true).toWString(),
                  L"C:\\docs\\old.txt");
        EXPECT_EQ(steps.done(), 1u);
    }
}

TEST_F(FileDialogTest, CancellingTheDialogGivesAnEmptyPath)
{
    ModalSteps steps({[](QWidget* modal) { kvo::ui::test::closeModal(modal); }});
    EXPECT_EQ(FileDialog::saveAsDialog(WindowsPath(L"C:\\docs\\a.txt"), textAndAll(), 0, nullptr, L"Save", false)
                  .toWString(),
              L"");
    EXPECT_EQ(steps.done(), 1u);
}

TEST_F(FileDialogTest, AFailureInsideGivesTheRescuePathOnce)
{
    // Runs once with an error of the framework and once with another exception. The user sees the
    // same in both rounds; only the log entry differs.
    for (const bool frameworkError : {true, false}) {
        // Three taken rescue names make 4 the first free number. old.txt has to exist as well,
        // because only the question about replacing it needs the window's title, and reading that
        // title is what fails.
        for (const char* name : {"rescue0000000001.txt", "rescue0000000002.txt", "rescue0000000003.txt", "old.txt"})
            touch(name);
        BrokenTitleDialog window(frameworkError);
        // The dialog gets a child of the broken window as its parent, so the title must come from
        // the window around it. The child belongs to that window and is deleted with it.
        QWidget* parent = new QWidget(&window);
        kvo::test::LogCapture log;
        QString warning;
        QString warningTitle;
        // The second step already meets the warning: the question about replacing old.txt fails
        // before it can open and therefore takes no step.
        ModalSteps steps({chooseFile(inDocs("old.txt")), [&](QWidget* modal) {
                              warningTitle = modal->windowTitle();
                              answer(QMessageBox::Ok, &warning)(modal);
                          }});
        const WindowsPath path = FileDialog::saveAsDialog(WindowsPath(L"C:\\docs\\start"), textAndAll(), 0, parent,
                                                          L"Save report", false);
        // The second round gives number 4 again, so the rescue path is only named and no file is
        // created for it.
        EXPECT_EQ(path.toWString(), L"C:\\docs\\rescue0000000004.txt");
        EXPECT_EQ(steps.done(), 2u);
        EXPECT_EQ(warningTitle.toStdString(), "Save report");
        EXPECT_EQ(warning.toStdWString(),
                  L"Error in save dialog. The file will be saved as 'C:\\docs\\rescue0000000004.txt'.");
        const auto entries = log.entries();
        ASSERT_EQ(entries.size(), 1u);
        // An error of the framework is logged under number 12 with its own message as the cause;
        // any other exception gets number 13 and no cause.
        EXPECT_EQ(entries[0].message->number, frameworkError ? 12 : 13);
        EXPECT_EQ(entries[0].message->ns->id, 10);
        EXPECT_EQ(entries[0].type, 6);
        EXPECT_EQ(entries[0].causeMessage, frameworkError ? &kvo::ui::qt::msg::InternalError : nullptr);
        EXPECT_NE(entries[0].text.find(L"'C:\\docs\\rescue0000000004.txt'"), std::wstring::npos) << entries[0].text;
    }
}

// The number has ten digits and goes in place of the file's base name, while an extension already
// there is kept. "report.log" with ".txt" therefore gives "rescue0000000001.log.txt". Whether a
// number is free depends on the complete name: an existing rescue0000000001.txt does not block
// rescue0000000001.log in the last case.
TEST_F(FileDialogTest, RescueNamesAreTheFirstFreeNumberBesideThePath)
{
    const struct {
        const wchar_t* path;
        const wchar_t* extension;
        std::vector<const char*> existing;
        const wchar_t* rescue;
    } cases[] = {
        {L"C:\\docs\\report.txt", L".txt", {}, L"C:\\docs\\rescue0000000001.txt"},
        {L"C:\\docs\\report", L".txt", {"rescue0000000001.txt", "rescue0000000002.txt"},
         L"C:\\docs\\rescue0000000003.txt"},
        {L"C:\\docs\\report.log", L".txt", {}, L"C:\\docs\\rescue0000000001.log.txt"},
        {L"C:\\docs\\report.log", L"", {"rescue0000000001.txt"}, L"C:\\docs\\rescue0000000001.log"},
    };
    for (const auto& c : cases) {
        // Starts each case with an empty folder, as rescue files left from the case before would
        // shift the numbers.
        std::filesystem::remove_all(docs());
        std::filesystem::create_directories(docs());
        for (const char* name : c.existing)
            touch(name);
        // Asking for a rescue path always shows the warning here, so each case needs one answer.
        ModalSteps steps({answer(QMessageBox::Ok)});
        EXPECT_EQ(FileDialog::getRescuePath(WindowsPath(c.path), nullptr, L"Save", c.extension).toWString(), c.rescue);
        EXPECT_EQ(steps.done(), 1u);
    }
}

TEST_F(FileDialogTest, OpenDialogAnswersWindowsPaths)
{
    touch("a.txt");
    std::filesystem::create_directories(docs() + "/sub");
    {
        QString filterShown;
        // Reads the selected filter first and then runs the step from chooseFile() at once on the
        // same dialog, so both together count as one step.
        ModalSteps steps({[&](QWidget* modal) {
            filterShown = kvo::ui::test::fileChooser(modal)->getSelectedFilter();
            chooseFile(inDocs("a.txt"))(modal);
        }});
        EXPECT_EQ(FileDialog::openDialog(WindowsPath(L"C:\\docs"), textAndAll(), 1, nullptr, L"Open").toWString(),
                  L"C:\\docs\\a.txt");
        // Index 1 selects the second type, shown with its pattern in brackets.
        EXPECT_EQ(filterShown, "All files (*.*)");
    }
}

namespace {

// What the folder dialog showed when it opened, and the folder it then chose (none: cancel).
struct FolderChoice
{
    std::wstring startedAt;
    std::vector<std::wstring> drives;
    std::wstring chosen;
    // Stays false when the dialog has no such button.
    bool okEnabled = false;
};

// Builds a step that records how the folder dialog opened, selects the named child of the current
// folder and accepts. Without a current folder or a child's name it rejects the dialog instead.
// `choice` is captured by reference and has to outlive the step; the name is copied.
ModalSteps::Step chooseFolder(FolderChoice& choice, const std::wstring& child)
{
    return [&choice, child](QWidget* modal) {
        auto* tree = modal->findChild<QTreeWidget*>("folderTree");
        auto* field = modal->findChild<QLineEdit*>("folderField");
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(field, nullptr);
        // Taken before anything is selected, as the field follows the selection.
        choice.startedAt = field->text().toStdWString();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            choice.drives.push_back(tree->topLevelItem(i)->text(0).toStdWString());
        QTreeWidgetItem* current = tree->currentItem();
        if (current && !child.empty()) {
            // Expanded before its children are read, since a tree that fills its folders on demand
            // would have none to search.
            current->setExpanded(true);
            for (int i = 0; i < current->childCount(); ++i)
                if (current->child(i)->text(0).toStdWString() == child)
                    tree->setCurrentItem(current->child(i));
        }
        // Looks the button up by its label, mnemonic included, and reads its state after the
        // selection was made.
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->text() == "&Ok")
                choice.okEnabled = button->isEnabled();
        if (current && !child.empty())
            static_cast<QDialog*>(modal)->accept();
        else
            static_cast<QDialog*>(modal)->reject();
    };
}

} // namespace

// The dialog starts at the deepest part of the path that exists and in the spelling on disk:
// "c:\DOCS\sub" opens as "C:\docs\sub". The case of "Z:\tmp" relies on the native root having a
// folder "tmp", as Unix systems do; it passes no child, so it is cancelled although Ok is enabled.
TEST_F(FileDialogTest, FolderDialogOpensAtTheNearestExistingFolderAndAnswersWindowsPaths)
{
    std::filesystem::create_directories(docs() + "/sub/deeper");
    std::filesystem::create_directories(docs() + "/Zebra");
    const struct
    {
        const wchar_t* start;
        const wchar_t* startedAt;
        const wchar_t* child;
        const wchar_t* chosen;
    } cases[] = {
        {L"C:\\docs", L"C:\\docs", L"sub", L"C:\\docs\\sub"},
        {L"c:\\DOCS\\sub", L"C:\\docs\\sub", L"deeper", L"C:\\docs\\sub\\deeper"},
        // A folder that does not exist yet: what exists of it.
        {L"C:\\docs\\new\\folder", L"C:\\docs", L"Zebra", L"C:\\docs\\Zebra"},
        {L"C:\\docs\\sub\\..\\x", L"C:\\docs", L"sub", L"C:\\docs\\sub"},
        {L"Z:\\tmp", L"Z:\\tmp", L"", L""},
        // Nothing of it exists: the drives, none chosen, so Ok is disabled.
        {L"Q:\\nothing", L"", L"", L""},
        {L"relative\\folder", L"", L"", L""},
    };
    for (const auto& c : cases) {
        FolderChoice choice;
        ModalSteps steps({chooseFolder(choice, c.child)});
        EXPECT_EQ(FileDialog::directoryDialog(WindowsPath(c.start), nullptr, L"Folder").toWString(), c.chosen)
            << c.start;
        EXPECT_EQ(steps.done(), 1u);
        EXPECT_EQ(choice.startedAt, c.startedAt) << c.start;
        // Looks at the first character: an empty start means no folder was current, and Ok must
        // then be disabled.
        EXPECT_EQ(choice.okEnabled, *c.startedAt != 0) << c.start;
        EXPECT_EQ(choice.drives, (std::vector<std::wstring>{L"C:", L"Z:"})) << c.start;
    }
}

// Walks up the path until a folder exists and drops separators at the end. A file does not count
// as a folder, so "C:\docs\a.txt\b" gives "C:\docs". "C:\missing" stops at the drive's root, while
// an unknown drive, a relative path and an empty one give an empty path.
TEST_F(FileDialogTest, NearestExistingFolder)
{
    touch("a.txt");
    const struct
    {
        const wchar_t* path;
        const wchar_t* nearest;
    } cases[] = {
        {L"C:\\docs", L"C:\\docs"},
        {L"C:\\docs\\", L"C:\\docs"},
        {L"C:\\docs\\a\\b\\", L"C:\\docs"},
        {L"C:\\docs\\a\\b\\c", L"C:\\docs"},
        {L"C:\\docs\\a.txt\\b", L"C:\\docs"},
        {L"C:\\missing", L"C:\\"},
        {L"Q:\\x", L""},
        {L"x\\y", L""},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileDialog::getNearestExistingFolder(WindowsPath(c.path)).toWString(), c.nearest) << c.path;
}

namespace {

// Processes events for a while: a refusal box opens from the event loop.
void settle()
{
    // One pass returns as soon as no event is waiting, so several are made to catch what earlier
    // passes have triggered.
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The names in the list's first column from top to bottom. A missing list gives an empty result,
// just as an empty folder does.
std::vector<std::wstring> listed(const kvo::ui::qt::FileChooserDialog& dialog)
{
    std::vector<std::wstring> names;
    auto* list = dialog.findChild<QTreeWidget*>("fileList");
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        names.push_back(list->topLevelItem(i)->text(0).toStdWString());
    return names;
}

} // namespace

TEST_F(FileDialogTest, TheChooserShowsAFolderOfTheDrivesFilteredByTypeAsWindowsPaths)
{
    std::filesystem::create_directories(docs() + "/sub");
    for (const char* name : {"a.txt", "b.log", "C.TXT"})
        touch(name);
    const QStringList filters{"Text files (*.txt)", "All files (*.*)"};
    // The window is never shown in this test; its widgets are operated directly through their
    // object names.
    kvo::ui::qt::FileChooserDialog dialog(kvo::ui::qt::FileChooserDialog::Open, WindowsPath(L"C:\\docs"), filters,
                                          filters[0], nullptr, L"Open");
    EXPECT_EQ(dialog.getFolder().toWString(), L"C:\\docs");
    // Folders first; a type's pattern matches without regard to case, as on Windows.
    EXPECT_EQ(listed(dialog), (std::vector<std::wstring>{L"sub", L"a.txt", L"C.TXT"}));
    auto* lookIn = dialog.findChild<QComboBox*>("lookInCombo");
    ASSERT_NE(lookIn, nullptr);
    std::vector<std::wstring> entries;
    for (int i = 0; i < lookIn->count(); ++i)
        entries.push_back(lookIn->itemText(i).toStdWString());
    // The box lists the drives and, below the current one, the folders leading to the current
    // folder, indented by three blanks per level. The item's data holds the same path without the
    // blanks.
    EXPECT_EQ(entries, (std::vector<std::wstring>{L"C:\\", L"   C:\\docs", L"Z:\\"}));
    EXPECT_EQ(lookIn->currentData().toString(), "C:\\docs");

    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    // Changing the type has to list the folder again at once: b.log appears, sorted between the
    // others without regard to case.
    types->setCurrentIndex(1);
    EXPECT_EQ(dialog.getSelectedFilter(), "All files (*.*)");
    EXPECT_EQ(listed(dialog), (std::vector<std::wstring>{L"sub", L"a.txt", L"b.log", L"C.TXT"}));

    // Into a folder, up to the drive's root, up to the drives.
    auto* list = dialog.findChild<QTreeWidget*>("fileList");
    // Raises the list's signal directly, in place of a double click on a window that is not
    // visible. Row 0 is "sub", as folders come first.
    emit list->itemActivated(list->topLevelItem(0), 0);
    EXPECT_EQ(dialog.getFolder().toWString(), L"C:\\docs\\sub");
    auto* up = dialog.findChild<QToolButton*>("upButton");
    ASSERT_NE(up, nullptr);
    // The first click leads from sub to docs and the second to the root of drive C.
    up->click();
    up->click();
    EXPECT_EQ(dialog.getFolder().toWString(), L"C:\\");
    // Above a drive's root is the list of drives, which has an empty path. Nothing lies above
    // that, so the button is disabled.
    up->click();
    EXPECT_EQ(dialog.getFolder().toWString(), L"");
    EXPECT_EQ(listed(dialog), (std::vector<std::wstring>{L"C:", L"Z:"}));
    EXPECT_FALSE(up->isEnabled());
}

// Return on a typed folder opens it and leaves the dialog open, in both its plain form and with
// "..". A missing file is refused only when opening; for saving it is enough that its folder
// exists. A refusal leaves the current folder unchanged.
TEST_F(FileDialogTest, TheChooserOpensATypedFolderAndTakesOnlyAFileItCanUse)
{
    using Mode = kvo::ui::qt::FileChooserDialog::Mode;
    std::filesystem::create_directories(docs() + "/sub");
    touch("a.txt");
    const struct
    {
        Mode mode;
        const wchar_t* typed;
        bool accepted;
        const char* refusal;   // the warning's text, none when there is none
        const wchar_t* folderAfter;
    } cases[] = {
        {Mode::Open, L"a.txt", true, nullptr, L"C:\\docs"},
        {Mode::Open, L"sub", false, nullptr, L"C:\\docs\\sub"},
        {Mode::Open, L"C:\\docs\\sub\\..", false, nullptr, L"C:\\docs"},
        {Mode::Open, L"missing.txt", false, "The file 'C:\\docs\\missing.txt' does not exist.", L"C:\\docs"},
        {Mode::Save, L"missing.txt", true, nullptr, L"C:\\docs"},
        {Mode::Save, L"C:\\nowhere\\x.txt", false, "The folder 'C:\\nowhere' does not exist.", L"C:\\docs"},
    };
    for (const auto& c : cases) {
        const QStringList filters{"Text files (*.txt)"};
        const QPointer<kvo::ui::qt::FileChooserDialog> dialog(
            new kvo::ui::qt::FileChooserDialog(c.mode, WindowsPath(L"C:\\docs\\start.txt"), filters, filters[0],
                                               nullptr, L"Choose"));
        dialog->show();
        QString told;
        std::vector<ModalSteps::Step> steps;
        // An answer is queued only where a warning is expected, so the later comparison with
        // done() also finds a warning that is missing.
        if (c.refusal)
            steps.push_back(answer(QMessageBox::Ok, &told));
        ModalSteps answers(steps);
        kvo::ui::test::typeName(dialog, c.typed);
        QTest::keyClick(kvo::ui::test::nameField(dialog), Qt::Key_Return);
        // The answers must still be alive here, since the warning opens only while events are
        // processed.
        settle();
        EXPECT_EQ(answers.done(), steps.size()) << c.typed;
        EXPECT_EQ(told.toStdString(), c.refusal ? c.refusal : "") << c.typed;
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted) << c.typed;
        EXPECT_EQ(dialog->getFolder().toWString(), c.folderAfter) << c.typed;
        // The window has no parent and the QPointer does not own it, so each case deletes its own.
        delete dialog.data();
    }
}

namespace {

// One key pressed on the chooser's list, its name field or its "Look in" box, or text typed
// into the field.
struct Key
{
    // The target decides which fields count: Type uses only the text, the other three only the key
    // and its modifiers.
    enum Target { List, Field, LookIn, Type } target;
    int key;
    Qt::KeyboardModifiers modifiers;
    const wchar_t* text;
};

Key onList(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {Key::List, key, modifiers, nullptr};
}

Key onField(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {Key::Field, key, modifiers, nullptr};
}

Key onLookIn(int key)
{
    return {Key::LookIn, key, Qt::NoModifier, nullptr};
}

Key typed(const wchar_t* text)
{
    return {Key::Type, 0, Qt::NoModifier, text};
}

// Looks the target up again at each press, by object name. Typing replaces the field's whole text
// instead of adding to it. A missing target ends only this helper; the calling test goes on with
// its next key.
void press(kvo::ui::qt::FileChooserDialog* dialog, const Key& key)
{
    if (key.target == Key::Type) {
        kvo::ui::test::typeName(dialog, key.text);
        return;
    }
    QWidget* target = key.target == Key::List     ? static_cast<QWidget*>(dialog->findChild<QTreeWidget*>("fileList"))
                      : key.target == Key::LookIn ? static_cast<QWidget*>(dialog->findChild<QComboBox*>("lookInCombo"))
                                                  : kvo::ui::test::nameField(dialog);
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key(key.key), key.modifiers);
}

// A chooser shown and active, so that its shortcuts work.
QPointer<kvo::ui::qt::FileChooserDialog> showChooser(kvo::ui::qt::FileChooserDialog::Mode mode, const wchar_t* start)
{
    const QStringList filters{"Text files (*.txt)", "All files (*.*)"};
    // The returned QPointer does not own the window, so the caller has to delete it. It turns null
    // if the window goes away earlier, which lets the tests check for that between keys.
    const QPointer<kvo::ui::qt::FileChooserDialog> dialog(
        new kvo::ui::qt::FileChooserDialog(mode, WindowsPath(start), filters, filters[0], nullptr, L"Choose"));
    dialog->show();
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.data()));
    return dialog;
}

// The leading blanks are kept, because they show how deep a folder lies.
std::vector<std::wstring> lookInRows(const kvo::ui::qt::FileChooserDialog& dialog)
{
    std::vector<std::wstring> rows;
    auto* lookIn = dialog.findChild<QComboBox*>("lookInCombo");
    for (int i = 0; lookIn && i < lookIn->count(); ++i)
        rows.push_back(lookIn->itemText(i).toStdWString());
    return rows;
}

} // namespace

// Each case starts from a fresh chooser at C:\docs\start.txt, sends its keys and then checks the
// whole visible state. The current row and the name field are compared in each case, so a key that
// does its work but disturbs the selection or the typed text is noticed too.
TEST_F(FileDialogTest, TheChooserByKeyboard)
{
    using Mode = kvo::ui::qt::FileChooserDialog::Mode;
    std::filesystem::create_directories(docs() + "/sub");
    std::filesystem::create_directories(docs() + "/vanished");
    touch("a.txt");
    touch("b.log");
    // "?" and "*" make a filter: the text lists only what is refused.
    const QString invalid = "' is not valid.\nA file name cannot end with a dot or a blank, nor contain any of these "
                            "characters:\n< > : \" / |";
    const struct
    {
        const char* name;
        Mode mode;
        std::vector<Key> keys;
        bool accepted;
        const wchar_t* folderAfter;
        std::vector<std::wstring> listAfter;   // the names listed, none to leave them unchecked
        const wchar_t* currentAfter;           // the list's current row, none when there is none
        const wchar_t* fieldAfter;
        QString refusal;                       // the warning's text, empty when there is none
        QString note;                          // the text under the list, empty when it is hidden
    } cases[] = {
        // Folders come first: Home is "sub", then "vanished"; End is the last file. The first key
        // on a list without a current row makes the first row current, whatever it is.
        {"Return on a folder opens it", Mode::Open, {onList(Qt::Key_Home), onList(Qt::Key_Return)},
         false, L"C:\\docs\\sub", {}, nullptr, L"start.txt", "", ""},
        {"Return on a folder opens it", Mode::Save, {onList(Qt::Key_Home), onList(Qt::Key_Return)},
         false, L"C:\\docs\\sub", {}, nullptr, L"start.txt", "", ""},
        {"Enter on a folder opens it", Mode::Save, {onList(Qt::Key_Home), onList(Qt::Key_Enter, Qt::KeypadModifier)},
         false, L"C:\\docs\\sub", {}, nullptr, L"start.txt", "", ""},
        {"Return on a file chooses it", Mode::Open, {onList(Qt::Key_Home), onList(Qt::Key_End), onList(Qt::Key_Return)},
         true, L"C:\\docs", {}, L"a.txt", L"a.txt", "", ""},
        {"Backspace goes up", Mode::Open, {onList(Qt::Key_Home), onList(Qt::Key_Backspace)},
         false, L"C:\\", {L"docs"}, L"docs", L"start.txt", "", ""},
        {"Backspace in the field deletes", Mode::Save, {onField(Qt::Key_End), onField(Qt::Key_Backspace)},
         false, L"C:\\docs", {}, nullptr, L"start.tx", "", ""},
        {"Alt+Up goes up", Mode::Save, {onField(Qt::Key_Up, Qt::AltModifier)},
         false, L"C:\\", {L"docs"}, L"docs", L"start.txt", "", ""},
        {"Alt+Up from the list goes up", Mode::Open, {onList(Qt::Key_Home), onList(Qt::Key_Up, Qt::AltModifier)},
         false, L"C:\\", {L"docs"}, L"docs", L"start.txt", "", ""},
        {"Alt+Up twice lists the drives", Mode::Save, {onField(Qt::Key_Up, Qt::AltModifier), onList(Qt::Key_Backspace)},
         false, L"", {L"C:", L"Z:"}, L"C:", L"start.txt", "", ""},
        {"a wildcard filters", Mode::Save, {typed(L"*.log"), onField(Qt::Key_Return)},
         false, L"C:\\docs", {L"sub", L"b.log"}, nullptr, L"*.log", "", ""},
        {"a wildcard filters", Mode::Open, {typed(L"?.*;*.txt"), onField(Qt::Key_Return)},
         false, L"C:\\docs", {L"sub", L"a.txt", L"b.log"}, nullptr, L"?.*;*.txt", "", ""},
        {"a wildcard with its folder", Mode::Save, {typed(L"C:\\docs\\sub\\*.log"), onField(Qt::Key_Return)},
         false, L"C:\\docs\\sub", {}, nullptr, L"*.log", "", ""},
        {"a forbidden character", Mode::Save, {typed(L"a|b.txt"), onField(Qt::Key_Return)},
         false, L"C:\\docs", {}, nullptr, L"a|b.txt", "The name 'a|b.txt" + invalid, ""},
        {"a forbidden character", Mode::Open, {typed(L"a<b"), onField(Qt::Key_Return)},
         false, L"C:\\docs", {}, nullptr, L"a<b", "The name 'a<b" + invalid, ""},
        {"a colon in the name", Mode::Save, {typed(L"C:\\docs\\a:b.txt"), onField(Qt::Key_Return)},
         false, L"C:\\docs", {}, nullptr, L"C:\\docs\\a:b.txt", "The name 'a:b.txt" + invalid, ""},
        {"a trailing dot", Mode::Save, {typed(L"report."), onField(Qt::Key_Return)},
         false, L"C:\\docs", {}, nullptr, L"report.", "The name 'report." + invalid, ""},
        {"a trailing blank", Mode::Save, {typed(L"report "), onField(Qt::Key_Return)},
         false, L"C:\\docs", {}, nullptr, L"report ", "The name 'report " + invalid, ""},
        {"a plain name is taken", Mode::Save, {typed(L"report"), onField(Qt::Key_Return)},
         true, L"C:\\docs", {}, nullptr, L"report", "", ""},
        {"a folder that cannot be listed", Mode::Open,
         {onList(Qt::Key_Home), onList(Qt::Key_Down), onList(Qt::Key_Return)},
         false, L"C:\\docs\\vanished", {}, nullptr, L"start.txt", "", "The folder 'C:\\docs\\vanished' cannot be opened."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.mode == Mode::Open ? " (open)" : " (save)"));
        // Must be created while "vanished" still exists, so that its list offers that folder to
        // the last case: Home goes to "sub", Down to "vanished", and Return tries to open it.
        const QPointer<kvo::ui::qt::FileChooserDialog> dialog = showChooser(c.mode, L"C:\\docs\\start.txt");
        auto* list = dialog->findChild<QTreeWidget*>("fileList");
        QLineEdit* field = kvo::ui::test::nameField(dialog);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(field, nullptr);
        // The folder goes after it was listed: the next listing fails.
        std::filesystem::remove(docs() + "/vanished");
        QString told;
        std::vector<ModalSteps::Step> steps;
        if (!c.refusal.isEmpty())
            steps.push_back(answer(QMessageBox::Ok, &told));
        {
            // The answers cover both the keys and settle(), as a warning may open only after the
            // last key was handled.
            ModalSteps answers(steps);
            for (const Key& key : c.keys) {
                press(dialog, key);
                // An accepted chooser is merely hidden. If it were deleted, the next key would go
                // to a dead window.
                ASSERT_FALSE(dialog.isNull());
            }
            settle();
            EXPECT_EQ(answers.done(), steps.size());
        }
        EXPECT_EQ(told, c.refusal);
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted);
        // Visibility is checked beside the result: a refused or merely navigated chooser must stay
        // open for the next attempt.
        EXPECT_EQ(dialog->isVisible(), !c.accepted);
        EXPECT_EQ(dialog->getFolder().toWString(), c.folderAfter);
        if (!c.listAfter.empty()) {
            EXPECT_EQ(listed(*dialog), c.listAfter);
        }
        // After going up, the folder just left is the current row: "docs" in the root, or "C:"
        // among the drives. Entering a folder leaves no row current.
        QTreeWidgetItem* current = list->currentItem();
        // The word "(none)" stands for a missing row on both sides, so a failure prints something
        // readable and null is never dereferenced.
        EXPECT_EQ(current ? current->text(0).toStdWString() : std::wstring(L"(none)"),
                  c.currentAfter ? c.currentAfter : L"(none)");
        // Moving between folders keeps the name in the field. A wildcard typed with a folder keeps
        // only its pattern, "*.log", while a refused name stays exactly as typed so that it can be
        // corrected.
        EXPECT_EQ(field->text().toStdWString(), c.fieldAfter);
        auto* note = dialog->findChild<QLabel*>("folderNote");
        // A hidden note counts as empty, whatever text it may still hold.
        EXPECT_EQ(note && note->isVisible() ? note->text() : QString(), c.note);
        delete dialog.data();
        // Puts the folder back, so that the next case can list it and remove it again.
        std::filesystem::create_directories(docs() + "/vanished");
    }
}

// However a folder is reached or written, the chooser must hold it without a separator at its end
// and without "." or "..". Were "C:\docs\" kept as it stands, going up by cutting off the last
// part could end in C:\docs again instead of C:\. Only a drive's root keeps its separator.
TEST_F(FileDialogTest, TheChooserHoldsEachFolderInOneForm)
{
    std::filesystem::create_directories(docs() + "/sub");
    // The rows of the "Look in" box for the three folders the cases end in. Drive Z always comes
    // last, after the path on drive C.
    const std::vector<std::wstring> atRoot{L"C:\\", L"Z:\\"};
    const std::vector<std::wstring> atDocs{L"C:\\", L"   C:\\docs", L"Z:\\"};
    const std::vector<std::wstring> atSub{L"C:\\", L"   C:\\docs", L"      C:\\docs\\sub", L"Z:\\"};
    // In the case that uses "Look in", the chooser starts in sub. The Up key moves the box to the
    // row above, C:\docs, and Backspace then has to lead to C:\.
    const struct
    {
        const char* name;
        const wchar_t* start;
        std::vector<Key> keys;
        const wchar_t* folderAfter;
        std::vector<std::wstring> lookInAfter;
    } cases[] = {
        {"started at the folder", L"C:\\docs", {}, L"C:\\docs", atDocs},
        {"started at the folder with a separator at its end", L"C:\\docs\\", {}, L"C:\\docs", atDocs},
        {"started at the folder with two", L"C:\\docs\\\\", {}, L"C:\\docs", atDocs},
        {"started at the folder written with ..", L"C:\\docs\\sub\\..", {}, L"C:\\docs", atDocs},
        {"started with a separator at the end, then Backspace", L"C:\\docs\\", {onList(Qt::Key_Backspace)}, L"C:\\",
         atRoot},
        {"started with a separator at the end, then Alt+Up", L"C:\\docs\\", {onField(Qt::Key_Up, Qt::AltModifier)},
         L"C:\\", atRoot},
        {"sub\\ typed", L"C:\\docs", {typed(L"sub\\"), onField(Qt::Key_Return)}, L"C:\\docs\\sub", atSub},
        {"sub\\ typed, then Backspace", L"C:\\docs",
         {typed(L"sub\\"), onField(Qt::Key_Return), onList(Qt::Key_Backspace)}, L"C:\\docs", atDocs},
        {"sub\\ typed, then Alt+Up", L"C:\\docs",
         {typed(L"sub\\"), onField(Qt::Key_Return), onField(Qt::Key_Up, Qt::AltModifier)}, L"C:\\docs", atDocs},
        {"the whole path typed with a separator, then Backspace", L"C:\\docs",
         {typed(L"C:\\docs\\sub\\"), onField(Qt::Key_Return), onList(Qt::Key_Backspace)}, L"C:\\docs", atDocs},
        {"sub\\.\\ typed", L"C:\\docs", {typed(L"sub\\.\\"), onField(Qt::Key_Return)}, L"C:\\docs\\sub", atSub},
        {"the drive's root typed", L"C:\\docs\\sub", {typed(L"C:\\"), onField(Qt::Key_Return)}, L"C:\\", atRoot},
        {"a folder chosen in Look in, then Backspace", L"C:\\docs\\sub\\",
         {onLookIn(Qt::Key_Up), onList(Qt::Key_Backspace)}, L"C:\\", atRoot},
        {"a folder opened in the list, then Backspace", L"C:\\docs\\",
         {onList(Qt::Key_Home), onList(Qt::Key_Return), onList(Qt::Key_Backspace)}, L"C:\\docs", atDocs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPointer<kvo::ui::qt::FileChooserDialog> dialog =
            showChooser(kvo::ui::qt::FileChooserDialog::Open, c.start);
        for (const Key& key : c.keys) {
            press(dialog, key);
            ASSERT_FALSE(dialog.isNull());
        }
        settle();
        EXPECT_EQ(dialog->getFolder().toWString(), c.folderAfter);
        EXPECT_EQ(lookInRows(*dialog), c.lookInAfter);
        // The closed box shows the folder's own row, the one above drive Z.
        auto* lookIn = dialog->findChild<QComboBox*>("lookInCombo");
        ASSERT_NE(lookIn, nullptr);
        // The row before the last one: for C:\docs\sub that is index 2 of 4, for the root index 0
        // of 2.
        EXPECT_EQ(lookIn->currentText().toStdWString(), c.lookInAfter[c.lookInAfter.size() - 2]);
        // The text above still has its indent; the data is the bare path and must equal the
        // folder.
        EXPECT_EQ(lookIn->currentData().toString().toStdWString(), c.folderAfter);
        EXPECT_TRUE(dialog->isVisible());
        delete dialog.data();
    }
}

// What counts is the part before the first dot, without blanks at its end and without regard to
// case: "PRN.tar.gz" and "nul .txt" are refused. The whole part has to match, so "CONSOLE",
// "com10" and "nul-list.txt" are taken, and "report.con" is too, since only its extension looks
// like a device.
TEST_F(FileDialogTest, TheChooserRefusesTheNamesWindowsKeepsForDevices)
{
    using Mode = kvo::ui::qt::FileChooserDialog::Mode;
    // Gives the two cases with "aux.txt" a file that really exists, so their refusal can come only
    // from the name.
    touch("aux.txt");
    const QString kept = "' is not valid.\nWindows keeps the names CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 "
                         "for devices, also with an extension.";
    const struct
    {
        Mode mode;
        const wchar_t* typed;
        const wchar_t* refused;   // the name the refusal names; none when the name is taken
    } cases[] = {
        {Mode::Save, L"CON", L"CON"},
        {Mode::Save, L"con.txt", L"con.txt"},
        {Mode::Save, L"Nul", L"Nul"},
        {Mode::Save, L"COM1", L"COM1"},
        {Mode::Save, L"lpt9.log", L"lpt9.log"},
        {Mode::Save, L"aux", L"aux"},
        {Mode::Save, L"PRN.tar.gz", L"PRN.tar.gz"},
        {Mode::Save, L"nul .txt", L"nul .txt"},
        {Mode::Save, L"C:\\docs\\Com5", L"Com5"},
        {Mode::Open, L"con.txt", L"con.txt"},
        {Mode::Open, L"LPT1", L"LPT1"},
        // A file of that name on this platform changes nothing: Windows would open the device.
        {Mode::Save, L"aux.txt", L"aux.txt"},
        {Mode::Open, L"aux.txt", L"aux.txt"},
        {Mode::Save, L"CONSOLE", nullptr},
        {Mode::Save, L"com10", nullptr},
        {Mode::Save, L"lpt", nullptr},
        {Mode::Save, L"auxiliary.txt", nullptr},
        {Mode::Save, L"report.con", nullptr},
        {Mode::Save, L"nul-list.txt", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.typed).toStdString() + (c.mode == Mode::Open ? " (open)" : " (save)"));
        const QPointer<kvo::ui::qt::FileChooserDialog> dialog = showChooser(c.mode, L"C:\\docs\\start.txt");
        QString told;
        std::vector<ModalSteps::Step> steps;
        // Names that are taken get no answer queued, and the count of finished steps must then be
        // 0.
        if (c.refused)
            steps.push_back(answer(QMessageBox::Ok, &told));
        {
            ModalSteps answers(steps);
            press(dialog, typed(c.typed));
            press(dialog, onField(Qt::Key_Return));
            settle();
            EXPECT_EQ(answers.done(), steps.size());
        }
        ASSERT_FALSE(dialog.isNull());
        if (c.refused) {
            // The refusal names only the last part of what was typed: "C:\docs\Com5" is reported
            // as "Com5".
            EXPECT_EQ(told, "The name '" + QString::fromWCharArray(c.refused) + kept);
            EXPECT_NE(dialog->result(), QDialog::Accepted);
            EXPECT_TRUE(dialog->isVisible());
            // The field keeps the whole input, folder included.
            EXPECT_EQ(kvo::ui::test::nameField(dialog)->text().toStdWString(), c.typed);
        } else {
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            // The chooser adds no extension, even with "*.txt" selected: "CONSOLE" gives
            // "C:\docs\CONSOLE". Completing the name is left to FileDialog::saveAsDialog.
            EXPECT_EQ(dialog->getFile().toWString(), L"C:\\docs\\" + std::wstring(c.typed));
        }
        EXPECT_EQ(dialog->getFolder().toWString(), L"C:\\docs");
        delete dialog.data();
    }
}
