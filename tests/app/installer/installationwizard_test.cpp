/*
 * Drives the installation wizard by its real buttons, on installers built for each test, and reads
 * from currentId() where it has gone. The pages met here are 1 agreement, 2 directory, 3 upgrade,
 * 6 installation and 7 final; 1 and 3 exist only if the script asks for them. The fixture
 * LeavingTheDirectoryPage begins on page 2, and its leaveWith() presses Next and catches an error
 * box. Reaching page 6 does not yet install anything: that work starts from the event loop, so
 * tests of it must let events run after the click.
 */
#include "kvo/app/install/installfile.h"
#include "kvo/app/install/installscript.h"
#include "kvo/app/installer/installationwizard.h"
#include "kvo/base/array/array.h"
#include "kvo/app/installer/selectdirectorypage.h"
#include "kvo/exception.h"
#include "kvo/os/windowspath.h"
#include "kvo/ui/qt/base/logviews/logmessagebox.h"
#include "kvo/ui/qt/widgets/compositelabel.h"
#include "kvo/ui/qt/widgets/decoratedlabel.h"
#include "tests/app/installer/installertestsupport.h"
#include "tests/ui/qt/modalsteps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using kvo::app::installer::InstallationWizard;
using kvo::app::installer::SelectDirectoryPage;
using kvo::app::installer::test::Payload;
using kvo::app::installer::test::windowsPathOf;
using kvo::os::WindowsPath;

namespace {

// An empty caption leaves the title to the script's own caption. The payload is built here, so its
// files and script lines have to be set before the call.
std::unique_ptr<InstallationWizard> makeWizard(Payload& payload, const std::wstring& caption = std::wstring())
{
    const std::string installer = payload.build();
    return std::make_unique<InstallationWizard>(windowsPathOf(installer), caption, nullptr, Qt::WindowFlags());
}

// The text must include the "&" of the accelerator, since the comparison is exact. If nothing
// matches, a test failure is recorded and the answer is null.
QRadioButton* radio(QWidget& page, const QString& text)
{
    for (QRadioButton* button : page.findChildren<QRadioButton*>())
        if (button->text() == text)
            return button;
    ADD_FAILURE() << "no radio button " << text.toStdString();
    return nullptr;
}

// A null widget gives an empty text, so an absent button shows up as a failed comparison. Any
// other widget passed in has to be a button.
QString text(QWidget* widget)
{
    return widget ? qobject_cast<QAbstractButton*>(widget)->text() : QString();
}

} // namespace

TEST(InstallationWizard, HasTheClassicFormAndThePagesOfTheScript)
{
    Payload payload;
    payload.addFile("a.txt", "a", "a.txt");
    payload.setScriptLines("agreement = Terms of use\n");
    const auto wizard = makeWizard(payload);
    EXPECT_EQ(wizard->size(), QSize(500, 450));
    EXPECT_EQ(wizard->wizardStyle(), QWizard::ClassicStyle);
    EXPECT_TRUE(wizard->testOption(QWizard::DisabledBackButtonOnLastPage));
    EXPECT_EQ(wizard->windowTitle(), "Orlane for Talvor - Installer");
    EXPECT_EQ(text(wizard->button(QWizard::BackButton)), "< &Back");
    EXPECT_EQ(text(wizard->button(QWizard::NextButton)), "&Next >");
    EXPECT_EQ(text(wizard->button(QWizard::CommitButton)), "&Next >");
    EXPECT_EQ(text(wizard->button(QWizard::CancelButton)), "&Cancel");
    const std::vector<std::pair<int, QString>> pages = {
        {1, "agreementPage"}, {2, "directoryPage"}, {6, "installationPage"}, {7, "finalPage"}};
    // The count rules out further pages; the loop then checks the four expected ones. The ids have
    // gaps, so they are no positions: page 6 directly follows page 2 in this script.
    ASSERT_EQ(wizard->pageIds().size(), 4);
    for (const auto& [id, name] : pages) {
        ASSERT_NE(wizard->page(id), nullptr) << id;
        EXPECT_EQ(wizard->page(id)->objectName(), name) << id;
    }
    EXPECT_EQ(wizard->startId(), 1);
}

TEST(InstallationWizard, NextFollowsTheAcceptanceOfTheAgreement)
{
    Payload payload;
    payload.addFile("a.txt", "a", "a.txt");
    payload.setScriptLines("agreement = Terms of use\n");
    const auto wizard = makeWizard(payload);
    wizard->show();
    ASSERT_EQ(wizard->currentId(), 1);
    QWidget* page = wizard->currentPage();
    QAbstractButton* next = wizard->button(QWizard::NextButton);
    EXPECT_FALSE(next->isEnabled());
    radio(*page, "I &accept the terms in this license agreement")->click();
    EXPECT_TRUE(next->isEnabled());
    // Refusing after having accepted must disable Next again; a page that only noted the first
    // acceptance would fail here.
    radio(*page, "I &do not accept the terms in this license agreement")->click();
    EXPECT_FALSE(next->isEnabled());
    radio(*page, "I &accept the terms in this license agreement")->click();
    next->click();
    EXPECT_EQ(wizard->currentId(), 2);
}

TEST(InstallationWizard, WithoutAgreementStartsOnTheDirectoryPage)
{
    Payload payload;
    payload.addFile("a.txt", "a", "a.txt");
    const auto wizard = makeWizard(payload);
    EXPECT_EQ(wizard->page(1), nullptr);
    // A QWizard has no current page until it is first shown, so currentId() can be checked only
    // after this.
    wizard->show();
    EXPECT_EQ(wizard->currentId(), 2);
}

TEST(InstallationWizard, CaptionReplacesTheScriptsAndIsNeverTranslated)
{
    Payload payload;
    payload.addFile("a.txt", "a", "a.txt");
    // The "%1" would be at risk if the caption were treated as a text with placeholders. The title
    // must hold it unchanged, with " - Installer" added.
    const auto wizard = makeWizard(payload, L"%1 \u00dcbersicht");
    EXPECT_EQ(wizard->windowTitle().toStdWString(), L"%1 \u00dcbersicht - Installer");
}

TEST(InstallationWizard, DamagedPayloadFailsTheConstruction)
{
    kvo::test::TempDir dir;
    // The file exists and can be read but carries no payload. The constructor reads the payload
    // itself, so the exception leaves no half-built wizard behind.
    kvo::app::installer::test::writeFile(dir.file("plain.exe"), "MZ no payload here");
    EXPECT_THROW(InstallationWizard(windowsPathOf(dir.file("plain.exe")), L"", nullptr, Qt::WindowFlags()),
                 kvo::Exception);
}

TEST(InstallationWizard, ALinksElementOfAnotherClassFailsTheConstruction)
{
    // The builder writes only InstallLink objects into "links": this payload is written by hand.
    kvo::test::TempDir dir;
    const kvo::base::SmartItem<kvo::app::install::InstallScript> script(new kvo::app::install::InstallScript);
    const kvo::base::SmartItem<kvo::base::Array> stored = script->toArray();
    stored->setWString(L"caption", L"Damaged", kvo::Iid());
    stored->setWString(L"directory", L"C:\\Damaged", kvo::Iid());
    stored->getArray(L"links")->addStorable(
        kvo::base::SmartItem<kvo::base::Storable>(new kvo::app::install::InstallFile), kvo::Iid());
    kvo::app::installer::test::writeHandMadeInstaller(dir.file("setup.exe"), stored);
    // A plain EXPECT_THROW could not look at the message, which has to name the expected class,
    // InstallLink. The failure inside the block is reached only if the constructor returns.
    try {
        InstallationWizard wizard(windowsPathOf(dir.file("setup.exe")), L"", nullptr, Qt::WindowFlags());
        ADD_FAILURE() << "the wizard was built";
    } catch (const kvo::Exception& error) {
        EXPECT_NE(error.getText().find(L"InstallLink"), std::wstring::npos) << error.getText();
    }
}

namespace {

// A wizard on its directory page with the field set to a folder.
class LeavingTheDirectoryPage : public ::testing::Test
{
protected:
    // The file must be added before makeWizard() builds the installer. If the last assertion
    // fails, GoogleTest skips the test body, so tests can rely on being on page 2.
    void SetUp() override
    {
        payload.addFile("a.txt", "a", "a.txt");
        wizard = makeWizard(payload);
        wizard->show();
        ASSERT_EQ(wizard->currentId(), 2);
    }

    // Presses Next with the field set to the folder; answers the page the wizard is on then and
    // the text of an "Error" box, if one opened.
    std::pair<int, std::wstring> leaveWith(const WindowsPath& folder)
    {
        wizard->currentPage()->findChild<QLineEdit*>()->setText(QString::fromStdWString(folder.toWString()));
        std::wstring error;
        // Has to be in place before the click, because the box opens while click() is still
        // running and must be closed for it to return. Without a box the error stays empty.
        kvo::ui::test::ModalSteps steps({[&](QWidget* modal) {
            EXPECT_EQ(modal->windowTitle(), "Error");
            if (auto* box = qobject_cast<kvo::ui::qt::base::LogMessageBox*>(modal))
                error = box->getLabel()->getTextLabel()->text().toStdWString();
            kvo::ui::test::closeModal(modal);
        }});
        wizard->button(QWizard::NextButton)->click();
        // Page 2 here means that the folder was refused; page 6 means that it was accepted, as
        // this script has no upgrade page.
        return {wizard->currentId(), error};
    }

    // Members are destroyed in reverse order, so the wizard goes before the payload it was built
    // from.
    Payload payload;
    std::unique_ptr<InstallationWizard> wizard;
};

} // namespace

TEST_F(LeavingTheDirectoryPage, AltNWithNextDisabledTypesNothing)
{
    kvo::app::installer::test::writeFile(payload.dir().file("f.txt"), "f");
    const QString file = QString::fromStdWString(windowsPathOf(payload.dir().file("f.txt")).toWString());
    auto* field = wizard->currentPage()->findChild<QLineEdit*>();
    // The path names an existing file, not a folder, which is what disables Next.
    field->setText(file);
    QAbstractButton* next = wizard->button(QWizard::NextButton);
    ASSERT_FALSE(next->isEnabled());
    // Accelerators work only in the active window, so without the two waits below the key presses
    // could pass unnoticed and the test would prove nothing.
    wizard->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
    field->setFocus();
    ASSERT_TRUE(kvo::app::installer::test::processUntil([&]() { return field->hasFocus(); }));
    int clicks = 0;
    QObject::connect(next, &QAbstractButton::clicked, [&]() { ++clicks; });
    QTest::keyClick(field, Qt::Key_N, Qt::AltModifier);
    QTest::keyClick(field, Qt::Key_N, Qt::AltModifier);
    // An accelerator's click comes a moment after the key, so checking at once could miss a click
    // that is still on its way.
    QTest::qWait(300);
    EXPECT_EQ(field->text(), file);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(wizard->currentId(), 2);
    // Plain typing still types, and once Next is enabled its accelerator presses it.
    QTest::keyClick(field, Qt::Key_X);
    // setText() left the cursor at the end, so the field now ends in "f.txtx". No file of that
    // name is there, and Next becomes enabled.
    EXPECT_EQ(field->text(), file + "x");
    ASSERT_TRUE(next->isEnabled());
    QTest::keyClick(field, Qt::Key_N, Qt::AltModifier);
    // An accelerator presses its button visibly: the click follows a moment later.
    EXPECT_TRUE(kvo::app::installer::test::processUntil([&]() { return clicks == 1; }));
}

TEST_F(LeavingTheDirectoryPage, RefusesAFolderWhereNoFileCanBeCreated)
{
    // Not even root creates files in /proc.
    const auto [page, error] = leaveWith(WindowsPath(L"Z:\\proc"));
    EXPECT_EQ(page, 2);
    EXPECT_NE(error.find(L"Installation directory 'Z:\\proc' is not writable."), std::wstring::npos) << error;
}

TEST_F(LeavingTheDirectoryPage, CreatesAMissingFolder)
{
    // Both "new" and "deeper" are absent, so a single-level creation would not be enough. The
    // folder must be there as soon as Next has been handled.
    const std::string folder = payload.dir().file("new/deeper");
    const auto [page, error] = leaveWith(windowsPathOf(folder));
    EXPECT_EQ(page, 6);
    EXPECT_EQ(error, L"");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(LeavingTheDirectoryPage, PassesAFolderHoldingALeftoverProbeFile)
{
    const std::string folder = payload.dir().file("old");
    kvo::app::installer::test::writeFile(folder + "/TestCreateFile.txt", "left over");
    const auto [page, error] = leaveWith(windowsPathOf(folder));
    EXPECT_EQ(page, 6);
    EXPECT_EQ(error, L"");
    // The leftover must be neither overwritten nor removed by the check for a writable folder. The
    // count of one entry below shows that the check leaves nothing of its own behind.
    EXPECT_EQ(kvo::app::installer::test::readFile(folder + "/TestCreateFile.txt"), "left over");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST(InstallationWizard, TheUpgradePageIsShownOnlyWhenThereIsSomethingToDecide)
{
    // No previous installation at all; then an old one's settings in the chosen folder.
    for (const bool previous : {false, true}) {
        Payload payload;
        payload.addFile("a.txt", "a", "a.txt");
        payload.setScriptLines("enableUpgradeOfTvScenarios = true\n");
        const auto wizard = makeWizard(payload);
        // The page exists in both rounds because the script enables it. Whether it is shown is
        // decided on leaving page 2, when the chosen folder is known.
        ASSERT_NE(wizard->page(3), nullptr);
        EXPECT_EQ(wizard->page(3)->objectName(), "upgradeOfTvPage");
        EXPECT_EQ(wizard->page(5), nullptr);
        const std::string folder = payload.dir().file("target");
        if (previous)
            kvo::app::installer::test::writeFile(folder + "/Settings.cmm", "old settings");
        wizard->show();
        ASSERT_EQ(wizard->currentId(), 2);
        wizard->currentPage()->findChild<QLineEdit*>()->setText(
            QString::fromStdWString(windowsPathOf(folder).toWString()));
        wizard->button(QWizard::NextButton)->click();
        // With Settings.cmm in the folder the wizard stops at page 3; without it, it goes from 2
        // straight to 6.
        EXPECT_EQ(wizard->currentId(), previous ? 3 : 6) << previous;
    }
}

TEST_F(LeavingTheDirectoryPage, BackBeforeTheInstallationStartsInstallsNothing)
{
    const std::string folder = payload.dir().file("target");
    ASSERT_EQ(leaveWith(windowsPathOf(folder)).first, 6);
    // Nothing the user can press leaves the page before the installation begins.
    EXPECT_FALSE(wizard->button(QWizard::NextButton)->isEnabled());
    EXPECT_FALSE(wizard->button(QWizard::BackButton)->isEnabled());
    // Called directly because the button is disabled. The start of the installation is still
    // pending at this point and must come to nothing once page 6 has been left.
    wizard->back();
    ASSERT_EQ(wizard->currentId(), 2);
    // Lets the pending events run. If the start ignored the change of page, a.txt would be written
    // here.
    EXPECT_TRUE(kvo::app::installer::test::processUntil([&]() { return !wizard->isInstalling(); }));
    EXPECT_EQ(wizard->currentId(), 2);
    EXPECT_FALSE(std::filesystem::exists(folder + "/a.txt"));
}

TEST(InstallationWizard, DeletedWhileTheFilesAreCopiedInstallsNoMore)
{
    Payload payload;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        payload.addFile(name, name, name);
    // Ownership leaves the unique_ptr because the wizard is deleted by hand below; QPointer turns
    // null at that moment, which the later checks use.
    QPointer<InstallationWizard> wizard(makeWizard(payload).release());
    wizard->show();
    ASSERT_EQ(wizard->currentId(), 2);
    const std::string folder = payload.dir().file("target");
    wizard->currentPage()->findChild<QLineEdit*>()->setText(QString::fromStdWString(windowsPathOf(folder).toWString()));
    // Deleted from elsewhere (Cancel and close are refused while it installs) once the page lets
    // events run for the first file.
    QObject context;
    // Looks for the "Installing..." label and, until it appears, puts itself back into the event
    // loop. The deletion thus happens inside the events that the page processes while copying.
    std::function<void()> deleteWhenInstalling = [&]() {
        if (!wizard)
            return;
        for (const QLabel* label : wizard->findChildren<QLabel*>())
            if (label->text().startsWith("Installing...")) {
                delete wizard.data();
                // The loop must end here, as the labels it walks over were deleted along with the
                // wizard.
                return;
            }
        QTimer::singleShot(0, &context, deleteWhenInstalling);
    };
    QTimer::singleShot(0, &context, deleteWhenInstalling);
    wizard->button(QWizard::NextButton)->click();
    EXPECT_TRUE(kvo::app::installer::test::processUntil([&]() { return wizard.isNull(); }));
    // The page stopped at the first file, before writing it, and no later step ran.
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        EXPECT_FALSE(std::filesystem::exists(folder + "/" + name)) << name;
}
