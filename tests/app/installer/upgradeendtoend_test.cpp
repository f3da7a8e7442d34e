/*
 * Runs the complete installer in this process on a payload built for the test, and clicks through
 * its wizard with a list of condition and action steps. The steps must be registered before
 * runInstaller is called, since they are what brings the wizard to its end. Afterwards the files
 * in the target data folder are checked, to see whether the settings were imported and the user
 * options point to the copy. The record of visited pages shows whether the upgrade page appeared
 * or was skipped.
 */
#include "tests/app/installer/installertestsupport.h"
#include "tests/app/installer/userdatafixture.h"

#include "kvo/app/installer/installationwizard.h"
#include "kvo/app/installer/programentry.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using installertest::ProductFolder;
using installertest::TargetFolder;
using installertest::UserDataTest;
using kvo::app::installer::InstallationWizard;
using kvo::app::installer::test::Driver;
using kvo::app::installer::test::findWizard;
using kvo::app::installer::test::Payload;
using kvo::os::WindowsPath;

namespace {

// Looks the wizard up on each call and is false while there is none, so a condition can be polled
// before the window exists.
bool onPage(int id)
{
    InstallationWizard* wizard = findWizard();
    return wizard && wizard->currentId() == id;
}

} // namespace

TEST_F(UserDataTest, APreviousInstallationIsImportedThroughTheUpgradePage)
{
    Payload payload;
    payload.addFile("readme.txt", "Read me.\r\n", "readme.txt");
    payload.setScriptLines("enableUpgradeOfTvScenarios = true\n");
    const std::string installer = payload.build(KVO_INSTALLER_EXE);
    // Older than the installed 1.5.0, so a decision is needed and the upgrade page has to appear.
    const WindowsPath previous = addInstallation(L"1.4\\1.4.0");

    std::vector<int> pages;
    Driver driver;
    driver
        .when([]() { return onPage(2); },
              [&]() {
                  InstallationWizard* wizard = findWizard();
                  // The field takes a Windows path, so the payload's native folder is converted
                  // first.
                  wizard->currentPage()->findChild<QLineEdit*>()->setText(
                      QString::fromStdWString(kvo::app::installer::test::windowsPathOf(payload.dir().file("target"))
                                                  .toWString()));
                  wizard->button(QWizard::NextButton)->click();
              })
        .when([]() { return onPage(3); },
              [&]() {
                  pages.push_back(3);
                  // Nothing is selected on the page, so what gets carried out is its preselection.
                  findWizard()->button(QWizard::NextButton)->click();
              })
        .when([]() { return onPage(7); }, []() { findWizard()->button(QWizard::FinishButton)->click(); });
    EXPECT_EQ(kvo::app::installer::runInstaller({"setup"}, kvo::app::installer::test::windowsPathOf(installer)), 0);
    // A return value of 0 alone would not show that each of the steps was reached.
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(pages, std::vector<int>{3});

    const WindowsPath options = WindowsPath(TargetFolder) + std::wstring(L"OfTv.uopt");
    kvo::base::SmartItem<kvo::util::EncryptedZipArchive> archive(
        new kvo::util::EncryptedZipArchive(options, kvo::util::Archive::ReadOnly, false));
    // The imported options must name the copy in the target folder; with the old path left in
    // them, the program would go on using the previous installation's file.
    EXPECT_EQ(kvo::app::installer::readSettingsFilePath(*archive, options).toWString(),
              std::wstring(TargetFolder) + L"\\CMM.cmm");
    EXPECT_EQ(readBytes(WindowsPath(TargetFolder) + std::wstring(L"CMM.cmm")),
              readBytes(previous + std::wstring(L"CMM.cmm")));
}

TEST_F(UserDataTest, AnIgnoreChosenForAnotherFolderIsNotAppliedWhenThePageIsSkipped)
{
    Payload payload;
    payload.addFile("readme.txt", "Read me.\r\n", "readme.txt");
    payload.setScriptLines("enableUpgradeOfTvScenarios = true\n");
    const std::string installer = payload.build(KVO_INSTALLER_EXE);
    // The current version's settings alone need no decision; folder one adds a legacy
    // installation, which does.
    const WindowsPath current = addInstallation(L"other\\1.5.0");
    setTime(current + std::wstring(L"CMM.cmm"), 1000000000);
    const WindowsPath one(L"C:\\Program Files\\One");
    writeCmmSettings(one + std::wstring(L"Settings.cmm"));
    // Later than the current settings' time, which makes the legacy file the newest one as long as
    // folder One is chosen.
    setTime(one + std::wstring(L"Settings.cmm"), 2000000000);
    // A marker in the target folder: carrying out the ignore choice would delete it.
    writeBytes(WindowsPath(TargetFolder) + std::wstring(L"OfTv.uiset"), "interface");

    // Used for both visits to the folder page, and finds the wizard and its field anew each time.
    const auto chooseFolder = [&](const WindowsPath& folder) {
        InstallationWizard* wizard = findWizard();
        wizard->currentPage()->findChild<QLineEdit*>()->setText(QString::fromStdWString(folder.toWString()));
        wizard->button(QWizard::NextButton)->click();
    };
    std::vector<int> pages;
    Driver driver;
    driver.when([]() { return onPage(2); }, [&]() { chooseFolder(one); })
        .when([]() { return onPage(3); },
              [&]() {
                  pages.push_back(3);
                  // The button is found by its label; the "&" marks Qt's shortcut letter and is
                  // part of text(). Going back afterwards leaves the choice made but never
                  // confirmed with Next.
                  for (QAbstractButton* button : findWizard()->currentPage()->findChildren<QAbstractButton*>())
                      if (button->text() == "I&gnore Previous Installation")
                          button->click();
                  findWizard()->button(QWizard::BackButton)->click();
              })
        .when([]() { return onPage(2); }, [&]() { chooseFolder(WindowsPath(L"C:\\Program Files\\Two")); })
        .when([]() { return onPage(7); }, []() { findWizard()->button(QWizard::FinishButton)->click(); });
    EXPECT_EQ(kvo::app::installer::runInstaller({"setup"}, kvo::app::installer::test::windowsPathOf(installer)), 0);
    EXPECT_TRUE(driver.finished());
    // A single visit, made for folder One. Folder Two holds no legacy file, so the wizard goes on
    // without showing the page again.
    EXPECT_EQ(pages, std::vector<int>{3});

    // The preselection was carried out: the current settings imported, nothing deleted.
    const WindowsPath options = WindowsPath(TargetFolder) + std::wstring(L"OfTv.uopt");
    // Ends the test here if the options are missing, before the archive is opened on them.
    ASSERT_TRUE(exists(options));
    kvo::base::SmartItem<kvo::util::EncryptedZipArchive> archive(
        new kvo::util::EncryptedZipArchive(options, kvo::util::Archive::ReadOnly, false));
    EXPECT_EQ(kvo::app::installer::readSettingsFilePath(*archive, options).toWString(),
              std::wstring(TargetFolder) + L"\\CMM.cmm");
    EXPECT_EQ(readBytes(WindowsPath(TargetFolder) + std::wstring(L"OfTv.uiset")), "interface");
}
