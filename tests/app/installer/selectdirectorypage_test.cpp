/*
 * Drives the installer's folder page through its widgets and checks what it makes of a path: the
 * normalised directory, whether the page is complete, and the warning shown. The tests construct a
 * page, set the line edit or the check box, and read the results from getters and child widgets.
 * Temporary folders and files stand behind the paths where the warning depends on what exists.
 * Only the eliding test waits for events, since that result follows the page's width.
 */
#include "kvo/app/installer/selectdirectorypage.h"
#include "kvo/os/windowspath.h"
#include "kvo/ui/qt/widgets/compositelabel.h"
#include "kvo/ui/qt/widgets/decoratedlabel.h"
#include "tests/app/installer/installertestsupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>

using kvo::app::installer::SelectDirectoryPage;
using kvo::app::installer::test::windowsPathOf;
using kvo::os::WindowsPath;

namespace {

struct Shown
{
    std::wstring selected;
    bool complete;
    bool warningVisible;
    std::wstring warning;
};

// Reads the state at once, without running the event loop, so the page has to update while the
// text is being set. isHidden() asks about the label alone; isVisible() would be false throughout,
// because the callers never show the page.
Shown shownBy(SelectDirectoryPage& page)
{
    auto* warning = page.findChild<kvo::ui::qt::CompositeLabel*>("_warningLabel");
    return {page.getSelectedDirectory().toWString(), page.isComplete(), !warning->isHidden(),
            warning->getTextLabel()->text().toStdWString()};
}

} // namespace

TEST(SelectDirectoryPage, NormalisesTheFieldAndSaysWhatIsThere)
{
    kvo::test::TempDir dir;
    kvo::app::installer::test::writeFile(dir.file("full/one.txt"), "1");
    kvo::app::installer::test::writeFile(dir.file("plain.txt"), "1");
    std::filesystem::create_directories(dir.file("empty"));
    const std::wstring root = windowsPathOf(dir.path()).toWString();
    const std::wstring missing = L"The directory does not exist and will be created.";
    const std::wstring notEmpty =
        L"Directory exists and is not empty. Existing files may be overwritten by the installer.";
    // A warning and completeness are independent: a missing folder warns but is accepted, while a
    // file or a relative path blocks. Doubled separators and blanks at the end fall away. In the
    // second case the inner name keeps its blanks and the last one loses both of its own.
    const struct
    {
        std::wstring field;
        Shown shown;
    } cases[] = {
        {root + L"\\empty\\\\  ", {root + L"\\empty", true, false, L""}},
        {root + L"\\ empty \\ x ", {root + L"\\ empty \\x", true, true, missing}},
        {L"  \\ \\  ", {L"", false, true, missing}},
        {root + L"\\plain.txt", {root + L"\\plain.txt", false, true, L"Entered path is a file. Please enter directory."}},
        {root + L"\\full", {root + L"\\full", true, true, notEmpty}},
        {L"Orlane\\bin", {L"Orlane\\bin", false, true, L"Please enter a complete path."}},
    };
    SelectDirectoryPage page(2, WindowsPath(root), WindowsPath(), false, nullptr);
    for (const auto& c : cases) {
        page.findChild<QLineEdit*>()->setText(QString::fromStdWString(c.field));
        const Shown shown = shownBy(page);
        EXPECT_EQ(shown.selected, c.shown.selected) << c.field;
        EXPECT_EQ(shown.complete, c.shown.complete) << c.field;
        EXPECT_EQ(shown.warningVisible, c.shown.warningVisible) << c.field;
        EXPECT_EQ(shown.warning, c.shown.warning) << c.field;
    }
}

TEST(SelectDirectoryPage, AppendsTheVersionEndingOfTheAlternative)
{
    const struct
    {
        const wchar_t* directory;
        const wchar_t* alternative;
    } cases[] = {
        {L"C:\\Apps\\Orlane", L"C:\\Apps\\Orlane 1.5"},
        {L"C:\\Apps\\Orlane 1.5", L"C:\\Apps\\Orlane"},   // exchanged: the same ending
    };
    for (const auto& c : cases) {
        SelectDirectoryPage page(2, WindowsPath(c.directory), WindowsPath(c.alternative), true, nullptr);
        page.show();
        auto* box = page.findChild<QCheckBox*>();
        EXPECT_FALSE(box->isHidden());
        // The ending is what the longer of the two paths has beyond the shorter, so exchanging
        // them makes no difference.
        EXPECT_EQ(page.getVersionSuffix(), L" 1.5") << c.directory;
        const std::wstring field = page.findChild<QLineEdit*>()->text().toStdWString();
        EXPECT_EQ(field, c.directory);
        box->setChecked(true);
        // The ending is added to whatever the field holds, even if that ends the same way already:
        // the second case gives "C:\Apps\Orlane 1.5 1.5".
        EXPECT_EQ(page.getSelectedDirectory().toWString(), field + L" 1.5");
        EXPECT_TRUE(page.isAppendVersionChecked());
        box->setChecked(false);
        EXPECT_EQ(page.getSelectedDirectory().toWString(), field);
    }
}

TEST(SelectDirectoryPage, WithoutAlternativeTheBoxStaysHidden)
{
    // A second path is given here too; with false as the fourth argument the box stays hidden all
    // the same.
    SelectDirectoryPage page(2, WindowsPath(L"C:\\A"), WindowsPath(L"C:\\A 2"), false, nullptr);
    EXPECT_TRUE(page.findChild<QCheckBox*>()->isHidden());
}

TEST(SelectDirectoryPage, AnEmptyScriptDirectoryProposesProgramFiles)
{
    kvo::test::TempDir dir;
    SelectDirectoryPage page(2, WindowsPath(), WindowsPath(), false, nullptr);
    EXPECT_EQ(page.getSelectedDirectory().toWString(), L"C:\\Program Files\\Orlane for Talvor");
    // A relative script text lies below the default folder.
    SelectDirectoryPage relative(2, WindowsPath(L"Sub"), WindowsPath(), false, nullptr);
    // Relative text is completed when it comes through the constructor; typed into the field, as
    // in the first test, it is kept as it is and makes the page incomplete.
    EXPECT_EQ(relative.getSelectedDirectory().toWString(), L"C:\\Program Files\\Orlane for Talvor\\Sub");
}

TEST(SelectDirectoryPage, ACompletePathWiderThanTheLabelIsElidedAtItsBeginning)
{
    const std::wstring directory = L"C:\\A rather long folder name\\that goes on\\and on\\Orlane";
    SelectDirectoryPage page(2, WindowsPath(directory), WindowsPath(directory + L" 1.5"), true, nullptr);
    page.findChild<QCheckBox*>()->setChecked(true);
    QLabel* label = nullptr;
    // The label is recognised by its text. Both beginnings are tried because the path may have
    // been shortened already.
    for (QLabel* candidate : page.findChildren<QLabel*>())
        if (candidate->text().startsWith("Complete path: ") || candidate->text().startsWith(QChar(0x2026)))
            label = candidate;
    ASSERT_NE(label, nullptr);
    page.resize(200, 300);
    page.show();
    // The tooltip doubles as the sign of shortening: it holds the whole path while the label is
    // elided and is empty otherwise.
    ASSERT_TRUE(kvo::app::installer::test::processUntil([&]() { return !label->toolTip().isEmpty(); }));
    EXPECT_EQ(label->toolTip().toStdWString(), directory + L" 1.5");
    EXPECT_TRUE(label->text().endsWith("Orlane 1.5"));
    EXPECT_FALSE(label->text().startsWith("Complete path: "));
    page.resize(2000, 300);
    ASSERT_TRUE(kvo::app::installer::test::processUntil([&]() { return label->toolTip().isEmpty(); }));
    EXPECT_EQ(label->text().toStdWString(), L"Complete path: " + directory + L" 1.5");
}

TEST(SelectDirectoryPage, ALinkToAFolderStandsForTheFolderItNames)
{
    kvo::test::TempDir dir;
    kvo::app::installer::test::writeFile(dir.file("real/one.txt"), "1");
    std::filesystem::create_directory_symlink(dir.file("real"), dir.file("linked"));
    const std::wstring root = windowsPathOf(dir.path()).toWString();
    SelectDirectoryPage page(2, WindowsPath(root), WindowsPath(), false, nullptr);
    page.findChild<QLineEdit*>()->setText(QString::fromStdWString(root + L"\\linked"));
    const Shown shown = shownBy(page);
    EXPECT_TRUE(shown.complete);
    EXPECT_EQ(shown.warning,
              L"Directory exists and is not empty. Existing files may be overwritten by the installer.");
    EXPECT_EQ(page.getSelectedDirectory().toWString(), root + L"\\linked");
    // The selection keeps the link as entered, whereas the installation directory is resolved to
    // the folder behind it.
    EXPECT_EQ(page.getInstallationDirectory().toWString(), root + L"\\real");
}
