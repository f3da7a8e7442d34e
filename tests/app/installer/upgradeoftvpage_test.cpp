/*
 * Runs the installer's upgrade page against previous installations written to a temporary drive C.
 * Each test lays out its files first and then calls setTargetDirectory, which makes the page look
 * for candidates and preselect one. Choices are made by clicking radio buttons, and results are
 * read back from the list, the labels, the message box or the files on disk. A message box blocks
 * validatePage until it is answered, so the answer is prepared before the call.
 */
#include "tests/app/installer/userdatafixture.h"
#include "tests/ui/qt/modalsteps.h"

#include "kvo/app/installer/upgradeoftvlistviewitem.h"
#include "kvo/app/installer/upgradeoftvpage.h"
#include "kvo/ui/qt/base/logviews/logmessagebox.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/widgets/compositelabel.h"
#include "kvo/ui/qt/widgets/decoratedlabel.h"
#include "kvo/ui/qt/listview/qt3listview.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using installertest::ProductFolder;
using installertest::TargetFolder;
using installertest::UserDataTest;
using kvo::app::installer::UpgradeCandidate;
using kvo::app::installer::UpgradeOfTvListViewItem;
using kvo::app::installer::UpgradeOfTvPage;
using kvo::os::WindowsPath;
using kvo::ui::test::ModalSteps;

namespace {

// The directory most tests install into. A Settings.cmm directly inside it is listed as "Before
// 1.3", while versioned installations lie below ProductFolder.
const WindowsPath installation(L"C:\\Program Files\\Orlane for Talvor");

// Adds the page under test to the user data helpers. The temporary drive is a member of the base
// class, so the page is destroyed before the folders it reads from.
class UpgradePageTest : public UserDataTest
{
public:
    void SetUp() override
    {
        // The message box is inspected through its child widgets, which needs a dialog drawn by
        // Qt. The attribute belongs to the application and stays set for later tests.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        m_page = std::make_unique<UpgradeOfTvPage>(nullptr);
    }

    // Finds a button by its whole text, including the ampersand of its shortcut: "Ignore Previous
    // Installation" would not match "I&gnore Previous Installation". A miss is recorded with the
    // text looked for before null is returned.
    QRadioButton* radio(const char* text) const
    {
        for (QRadioButton* button : m_page->findChildren<QRadioButton*>())
            if (button->text() == text)
                return button;
        ADD_FAILURE() << "no radio button " << text;
        return nullptr;
    }

    kvo::ui::qt::Qt3ListView* list() const { return m_page->findChild<kvo::ui::qt::Qt3ListView*>(); }

    // The texts of columns 0 to 3 of every item, top to bottom.
    std::vector<std::vector<std::string>> rows() const
    {
        std::vector<std::vector<std::string>> out;
        // Walks the top-level items in the list's present order, so a caller that does not test
        // the order has to sort the result.
        for (auto* item = list()->firstChild(); item; item = item->nextSibling()) {
            std::vector<std::string> row;
            // Column 4, the state, is left out; its wording is checked through the tool tip in
            // another test.
            for (int column = 0; column < 4; ++column)
                row.push_back(item->text(column).toStdString());
            out.push_back(row);
        }
        return out;
    }

    // Copies of what the message box showed, taken while it was open, so they can be checked after
    // it has closed. The default button stays empty if no visible button is the default.
    struct Box
    {
        std::string caption;
        std::string text;
        std::vector<std::string> buttons;
        std::string defaultButton;
    };

    // Runs validatePage, answering the one box it shows with accept or reject.
    bool validate(Box& box, bool accept)
    {
        // The step has to be registered before validatePage is called, because that call returns
        // only once the box is answered.
        ModalSteps steps({[&](QWidget* modal) {
            auto* shown = qobject_cast<kvo::ui::qt::base::LogMessageBox*>(modal);
            // A fatal assertion leaves only this lambda, not validate itself.
            ASSERT_NE(shown, nullptr);
            box.caption = shown->windowTitle().toStdString();
            box.text = shown->getLabel()->getTextLabel()->text().toStdString();
            for (QPushButton* button : shown->findChildren<QPushButton*>()) {
                // The box may own buttons it does not offer. Only those a user could see are
                // recorded.
                if (button->isHidden())
                    continue;
                box.buttons.push_back(button->text().toStdString());
                if (button->isDefault())
                    box.defaultButton = button->text().toStdString();
            }
            // Falls back from accept to reject to close, so a box lacking one of the buttons still
            // ends. With accept set and no accept button, the reject button is clicked.
            if (accept && shown->getAcceptButton())
                shown->getAcceptButton()->click();
            else if (shown->getRejectButton())
                shown->getRejectButton()->click();
            else
                shown->close();
        }});
        const bool result = m_page->validatePage();
        // Catches a validatePage that returned without showing a box, which would leave the count
        // at 0 and the Box empty.
        EXPECT_EQ(steps.done(), 1u);
        return result;
    }

    std::unique_ptr<UpgradeOfTvPage> m_page;
};

} // namespace

TEST_F(UpgradePageTest, ListShowsEachCandidateAndSelectsTheNewestFile)
{
    // In UTC, 2000000000 seconds is 2033-05-18 and 1000000000 is 2001-09-09, the dates expected in
    // column 2 below.
    setTime(addInstallation(L"1.4\\1.4.0") + std::wstring(L"CMM.cmm"), 2000000000);
    // These options name a settings file that does not exist. The candidate is still listed, but
    // without a date or serial number.
    writeUserOptions(WindowsPath(ProductFolder) + std::wstring(L"1.3\\1.3.0\\OfTv.uopt"), L"C:\\Gone\\S.cmm");
    writeCmmSettings(installation + std::wstring(L"Settings.cmm"));
    setTime(installation + std::wstring(L"Settings.cmm"), 1000000000);

    m_page->setTargetDirectory(installation);

    // Sorting makes the comparison independent of the list's own order, which is not the subject
    // here.
    auto sorted = rows();
    std::sort(sorted.begin(), sorted.end());
    // A settings file below the product folder is shown relative to it, others with their full
    // path. The serial numbers end in A123, the suffix the fixture writes by default.
    EXPECT_EQ(sorted, (std::vector<std::vector<std::string>>{
                          {"1.3.0", "C:\\Gone\\S.cmm", "File Not Found", ""},
                          {"1.4.0", "1.4\\1.4.0\\CMM.cmm", "2033-05-18", "RW220150100-A123"},
                          {"Before 1.3", "C:\\Program Files\\Orlane for Talvor\\Settings.cmm", "2001-09-09",
                           "RW220150100-A123"},
                      }));
    auto* selected = dynamic_cast<UpgradeOfTvListViewItem*>(list()->selectedItem());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->getCandidate().getFolder().toWString(), std::wstring(ProductFolder) + L"\\1.4\\1.4.0");
    EXPECT_TRUE(m_page->isComplete());
}

TEST_F(UpgradePageTest, IgnoreDisablesTheChoicesAndCompletesThePage)
{
    writeUserOptions(WindowsPath(ProductFolder) + std::wstring(L"1.4\\1.4.0\\OfTv.uopt"), L"C:\\Gone\\S.cmm");
    m_page->setTargetDirectory(installation);
    // The only candidate is selected although its file is missing, so the page is incomplete
    // because of the item's state and not for want of a selection.
    ASSERT_NE(list()->selectedItem(), nullptr);
    // A NotFound item cannot be used.
    EXPECT_FALSE(m_page->isComplete());

    radio("I&gnore Previous Installation")->click();
    EXPECT_TRUE(m_page->isComplete());
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_FALSE(radio("&Import CMM Settings")->isEnabled());
    EXPECT_FALSE(radio("&Activate CMM Settings")->isEnabled());

    // Going back brings the incomplete state back too, since the selected item still has no
    // settings file.
    radio("&Use Previous Installation")->click();
    EXPECT_FALSE(m_page->isComplete());
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_TRUE(radio("&Activate CMM Settings")->isEnabled());
}

TEST_F(UpgradePageTest, TheSelectedStateIsSaidInWordsAndADisabledListLooksDisabled)
{
    writeUserOptions(WindowsPath(ProductFolder) + std::wstring(L"1.4\\1.4.0\\OfTv.uopt"), L"C:\\Gone\\S.cmm");
    m_page->setTargetDirectory(installation);
    auto* state = m_page->findChild<kvo::ui::qt::CompositeLabel*>("_stateLabel");
    ASSERT_NE(state, nullptr);
    // The page is never shown in this test, so isVisible would be false in any case. isHidden
    // tells whether the label itself was hidden.
    EXPECT_FALSE(state->isHidden());
    EXPECT_EQ(state->getTextLabel()->text().toStdString(),
              "CMM settings file can not be found.\nSelect another installation, or ignore the previous installation.");
    EXPECT_EQ(list()->firstChild()->toolTip(4).toStdString(), "CMM settings file can not be found");
    // No candidate has a serial number: its column gives its room to the paths.
    EXPECT_TRUE(list()->isColumnHidden(3));
    // Columns whose headers must stay readable. Column 3 is hidden, and column 1 holds the paths.
    for (int column : {0, 2, 4})
        EXPECT_GE(list()->columnWidth(column), list()->header()->sectionSizeHint(column)) << column;

    radio("I&gnore Previous Installation")->click();
    EXPECT_TRUE(state->isHidden());
    const QPalette& palette = list()->palette();
    // A disabled list must not paint its selected row like an active one, and its background must
    // match the surrounding window.
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::Highlight),
              palette.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Base), palette.color(QPalette::Disabled, QPalette::Window));
}

TEST_F(UpgradePageTest, ImportIsRefusedIntoTheFilesOwnFolderAndOverATakenName)
{
    // In the first case the candidate lies in TargetFolder itself, so source and destination are
    // the same file. In the second the source is elsewhere, but another file already has the
    // destination's name.
    const struct
    {
        const char* name;
        const wchar_t* folder;
        bool taken;
        std::string text;
    } cases[] = {
        {"in the default directory", L"1.5\\1.5.0", false,
         "'C:\\ProgramData\\Orlane for Talvor\\1.5\\1.5.0\\CMM.cmm' is already in the default directory."},
        {"name taken", L"1.4\\1.4.0", true,
         "The settings filename 'C:\\ProgramData\\Orlane for Talvor\\1.5\\1.5.0\\CMM.cmm' already exists."},
    };
    for (const auto& c : cases) {
        // Both cases share one page and one drive. Without this, the installation of the first
        // case would still be a candidate in the second.
        std::filesystem::remove_all(native(WindowsPath(L"C:\\ProgramData")));
        addInstallation(c.folder);
        if (c.taken)
            writeBytes(WindowsPath(TargetFolder) + std::wstring(L"CMM.cmm"), "taken");
        m_page->setTargetDirectory(installation);
        ASSERT_TRUE(m_page->isComplete()) << c.name;
        Box box;
        // The box is answered with accept where it can be, and validatePage must still return
        // false: this box reports a refusal and does not ask for consent.
        EXPECT_FALSE(validate(box, true)) << c.name;
        EXPECT_EQ(box.caption, "Import CMM Settings") << c.name;
        EXPECT_NE(box.text.find(c.text), std::string::npos) << c.name << ": " << box.text;
    }
}

TEST_F(UpgradePageTest, ActivateWarnsAndCancelIsTheDefaultThatStays)
{
    addInstallation(L"1.4\\1.4.0");
    m_page->setTargetDirectory(installation);
    radio("&Activate CMM Settings")->click();
    // Cancel comes first because it leaves the page as it was, so the same page can be validated
    // again and accepted.
    for (const bool accept : {false, true}) {
        Box box;
        EXPECT_EQ(validate(box, accept), accept);
        EXPECT_EQ(box.caption, "Activate CMM Settings");
        EXPECT_NE(box.text.find("'C:\\ProgramData\\Orlane for Talvor\\1.4\\1.4.0\\CMM.cmm'\nwill become unusable"),
                  std::string::npos)
            << box.text;
        EXPECT_NE(std::find(box.buttons.begin(), box.buttons.end(), "C&ontinue"), box.buttons.end());
        // Pressing Enter without reading the warning therefore rejects the activation.
        EXPECT_EQ(box.defaultButton, "&Cancel");
    }
}

TEST_F(UpgradePageTest, UpgradeSettingsCarriesOutThePreselection)
{
    addInstallation(L"1.4\\1.4.0");
    m_page->setTargetDirectory(installation);
    EXPECT_TRUE(m_page->needsDecision());
    m_page->upgradeSettings();
    // readBytes gives an empty string for a missing file, so equality with the source archive also
    // shows that the copy was made.
    EXPECT_EQ(readBytes(WindowsPath(TargetFolder) + std::wstring(L"CMM.cmm")),
              readBytes(WindowsPath(ProductFolder) + std::wstring(L"1.4\\1.4.0\\CMM.cmm")));
}

TEST_F(UpgradePageTest, AnotherFolderDropsAnEarlierChoiceAndASkippedPageImportsTheNewest)
{
    // Folder one holds a legacy installation beside the current one: a decision is needed there.
    // Folder two holds none: the current installation alone needs none, and the page is skipped.
    const WindowsPath one(L"C:\\Program Files\\One");
    const WindowsPath two(L"C:\\Program Files\\Two");
    writeCmmSettings(one + std::wstring(L"Settings.cmm"));
    makeFolder(two);
    // The current version, but outside TargetFolder, so there is a file to import into it.
    const WindowsPath current = addInstallation(L"other\\1.5.0");
    const WindowsPath target(TargetFolder);
    writeBytes(target + std::wstring(L"OfTv.uiset"), "interface of the last run");
    // In folder one the legacy file is the newest, dated 2033 against 2001. Folder two lacks it,
    // so the selection has to move to the current installation.
    setTime(one + std::wstring(L"Settings.cmm"), 2000000000);
    setTime(current + std::wstring(L"CMM.cmm"), 1000000000);

    m_page->setTargetDirectory(one);
    ASSERT_TRUE(m_page->needsDecision());
    // Ignore is still chosen when the folder changes. setTargetDirectory must reset the choice and
    // enable the buttons again.
    radio("I&gnore Previous Installation")->click();
    radio("&Activate CMM Settings")->click();
    EXPECT_FALSE(radio("&Import CMM Settings")->isEnabled());

    m_page->setTargetDirectory(two);
    ASSERT_FALSE(m_page->needsDecision());
    EXPECT_TRUE(radio("&Use Previous Installation")->isChecked());
    EXPECT_TRUE(radio("&Import CMM Settings")->isChecked());
    EXPECT_TRUE(radio("&Import CMM Settings")->isEnabled());
    EXPECT_TRUE(m_page->isComplete());
    // Called without validatePage, as for a page the user never saw, so it has to work from the
    // preselection alone.
    m_page->upgradeSettings();

    // Imported, as preselected: nothing of the dropped Ignore.
    EXPECT_EQ(readBytes(target + std::wstring(L"CMM.cmm")), readBytes(current + std::wstring(L"CMM.cmm")));
    ASSERT_TRUE(exists(target + std::wstring(L"OfTv.uopt")));
    const WindowsPath options = target + std::wstring(L"OfTv.uopt");
    kvo::base::SmartItem<kvo::util::EncryptedZipArchive> archive(
        new kvo::util::EncryptedZipArchive(options, kvo::util::Archive::ReadOnly, false));
    // An import makes the new user options name the copy in the target folder. The path of the
    // source would mean that the old file was activated instead.
    EXPECT_EQ(kvo::app::installer::readSettingsFilePath(*archive, options).toWString(),
              (target + std::wstring(L"CMM.cmm")).toWString());
    // The interface settings already in the target folder must survive the import.
    EXPECT_TRUE(exists(target + std::wstring(L"OfTv.uiset")));
}

TEST_F(UpgradePageTest, ItemsCompareByTheirColumnsAndFallBackToTheVersion)
{
    // Builds four items that differ by column: 1.4.0 and the legacy one have dates and equal
    // serial numbers, while 1.3.0 and 1.2.0 name missing files and have neither.
    setTime(addInstallation(L"1.4\\1.4.0") + std::wstring(L"CMM.cmm"), 2000000000);
    writeUserOptions(WindowsPath(ProductFolder) + std::wstring(L"1.3\\1.3.0\\OfTv.uopt"), L"C:\\Gone\\S.cmm");
    writeUserOptions(WindowsPath(ProductFolder) + std::wstring(L"1.2\\1.2.0\\OfTv.uopt"), L"C:\\Gone\\T.cmm");
    writeCmmSettings(installation + std::wstring(L"Settings.cmm"));
    setTime(installation + std::wstring(L"Settings.cmm"), 1000000000);
    m_page->setTargetDirectory(installation);

    std::map<std::string, kvo::ui::qt::Q3ListViewItem*> items;
    for (auto* item = list()->firstChild(); item; item = item->nextSibling())
        items[item->text(0).toStdString()] = item;
    // Items are keyed by their version text, so a count of four also shows that no two share it.
    ASSERT_EQ(items.size(), 4u);
    // Only the sign of compare matters, so it is reduced to -1, 0 or 1. The last argument asks for
    // ascending order.
    const auto sign = [&](const char* a, const char* b, int column) {
        const int result = items.at(a)->compare(items.at(b), column, true);
        return result < 0 ? -1 : (result > 0 ? 1 : 0);
    };
    // In column 3 the expected -1 fits the paths as displayed: "1.4\1.4.0\CMM.cmm" comes before
    // "C:\Program Files...". By character code the full paths would give the opposite, as the
    // space in "Program Files" precedes the D in "ProgramData". In column 4 missing files come
    // after usable ones.
    const struct
    {
        const char* a;
        const char* b;
        int column;
        int expected;
    } cases[] = {
        {"Before 1.3", "1.4.0", 0, -1},
        {"1.4.0", "1.3.0", 0, 1},
        // Dates: an item with a date sorts after one without; none on either side: the version.
        {"Before 1.3", "1.4.0", 2, -1},
        {"1.4.0", "1.3.0", 2, 1},
        {"1.3.0", "Before 1.3", 2, -1},
        {"1.3.0", "1.2.0", 2, 1},
        // Equal serial numbers fall back to the settings file's path.
        {"1.4.0", "Before 1.3", 3, -1},
        // States, then versions.
        {"1.3.0", "1.4.0", 4, 1},
        {"Before 1.3", "1.4.0", 4, -1},
        {"1.2.0", "1.3.0", 4, -1},
        {"1.4.0", "1.4.0", 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sign(c.a, c.b, c.column), c.expected) << c.a << " / " << c.b << " column " << c.column;
}
