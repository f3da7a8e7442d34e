/*
 * Checks how the installer program starts and ends: its exit codes, the window title taken from
 * the command line and the errors it shows. The argument count is tried on the real executable in
 * a process of its own, the rest by calling runInstaller in this process. That call returns only
 * after its windows are closed, so each test first registers the steps that will close them and
 * looks at the results afterwards. The last two tests cover the start-up registration and the
 * widening of byte strings.
 */
#include "kvo/app/installer/programentry.h"
#include "kvo/app/install/installfile.h"
#include "kvo/app/installer/installationwizard.h"
#include "kvo/app/installer/widetext.h"
#include "kvo/app/tob_installer/startup.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/softwaremoduleregistry.h"
#include "kvo/os/windowspath.h"
#include "tests/app/installer/installertestsupport.h"
#include "tests/support/process.h"
#include "tests/ui/qt/modalsteps.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using kvo::app::installer::runInstaller;
using kvo::app::installer::test::Driver;
using kvo::app::installer::test::findWizard;
using kvo::app::installer::test::Payload;
using kvo::app::installer::test::windowsPathOf;

TEST(ProgramEntry, AWrongArgumentCountEndsWithOneAndShowsNothing)
{
    // One and three arguments are wrong counts, even when the three begin with "/Caption". None
    // and two are accepted, as the title test shows.
    const std::vector<std::vector<std::string>> cases = {{"x"}, {"a", "b", "c"}, {"/Caption", "a", "b"}};
    for (const auto& arguments : cases) {
        // The offscreen platform lets Qt start without a display.
        const kvo::test::ProcessResult result =
            kvo::test::runProcess(KVO_INSTALLER_EXE, arguments, {"QT_QPA_PLATFORM=offscreen"});
        ASSERT_TRUE(result.started);
        // Checked apart from the exit code, so a crash is not mistaken for an orderly end.
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.exitCode, 1) << arguments.size();
        EXPECT_EQ(result.output, "") << arguments.size();
    }
}

TEST(ProgramEntry, AnExecutableWithoutPayloadEndsWithTwoAndShowsTheError)
{
    kvo::test::TempDir dir;
    kvo::app::installer::test::writeFile(dir.file("plain.exe"), "MZ no payload");
    std::string boxTitle;
    // Registered before runInstaller, which blocks while the error box is open. The title is
    // copied before the box is closed.
    kvo::ui::test::ModalSteps steps({[&](QWidget* modal) {
        boxTitle = modal->windowTitle().toStdString();
        kvo::ui::test::closeModal(modal);
    }});
    ::testing::internal::CaptureStderr();
    const int result = runInstaller({"setup"}, windowsPathOf(dir.file("plain.exe")));
    const std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 2);
    // Exactly one step ran, so the box did appear; the error must also reach standard error.
    EXPECT_EQ(steps.done(), 1u);
    EXPECT_EQ(boxTitle, "Error");
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(findWizard(), nullptr);
}

TEST(ProgramEntry, TheTitleTakesTheCaptionOfTheCommandLine)
{
    Payload payload;
    payload.addFile("a.txt", "a", "a.txt");
    const std::string installer = payload.build();
    // Only "/Caption" in exactly this spelling sets the title; "/caption" or another word leaves
    // the default. The caption is read as UTF-8, and a byte that is not valid becomes U+FFFD. The
    // literal before "e" is split because the hex escape would otherwise take the letter in as
    // another digit.
    const struct
    {
        std::vector<std::string> arguments;
        std::wstring title;
    } cases[] = {
        {{"setup"}, L"Orlane for Talvor - Installer"},
        {{"setup", "/Caption", "Gr\xC3\xB6\xC3\x9F" "e"}, L"Gr\u00f6\u00dfe - Installer"},
        {{"setup", "/caption", "Foo"}, L"Orlane for Talvor - Installer"},
        {{"setup", "/Caption", "bad \xFF byte"}, L"bad \uFFFD byte - Installer"},
        {{"setup", "Foo", "Bar"}, L"Orlane for Talvor - Installer"},
    };
    for (const auto& c : cases) {
        std::wstring title;
        Driver driver;
        driver.when([]() { return findWizard() != nullptr; },
                    [&]() {
                        title = findWizard()->windowTitle().toStdWString();
                        // Rejecting the wizard ends the run, and leaving it this way still counts
                        // as 0.
                        findWizard()->reject();
                    });
        EXPECT_EQ(runInstaller(c.arguments, windowsPathOf(installer)), 0);
        EXPECT_EQ(title, c.title) << c.arguments.back();
    }
}

TEST(ProgramEntry, AnExceptionInAnEventHandlerEndsTheLoopWithTwo)
{
    Payload payload;
    payload.addFile("a.txt", "a", "a.txt");
    const std::string installer = payload.build();
    Driver driver;
    driver.when([]() { return findWizard() != nullptr; },
                []() {
                    // The call is queued, so the exception is thrown later from the event loop and
                    // not inside the driver's own step. The second step then closes the modal
                    // widget that appears, without which runInstaller would not return.
                    QObject* thrower = new QObject(findWizard());
                    QMetaObject::invokeMethod(
                        thrower, []() { throw std::runtime_error("broken handler"); }, Qt::QueuedConnection);
                })
        .when([]() { return QApplication::activeModalWidget() != nullptr; },
              []() { kvo::ui::test::closeModal(QApplication::activeModalWidget()); });
    ::testing::internal::CaptureStderr();
    const int result = runInstaller({"setup"}, windowsPathOf(installer));
    const std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 2);
    EXPECT_NE(error.find("broken handler"), std::string::npos) << error;
}

// The start-up the program, the stored-records fuzz target and its seed tool share; the test
// environment has run it once already.
TEST(ProgramEntry, TheStartUpRegistersTheStoredClassesAndMarksTheInstallerActive)
{
    // As the environment has already run it, this also shows that a second call does no harm.
    kvo::app::installer::startUp();
    EXPECT_TRUE(kvo::isSoftwareModuleActive(4));
    // The factory gets only the class's identifier, so it can make the object only if the class is
    // registered. The unique_ptr owns the result.
    const std::unique_ptr<kvo::Identifiable> made(
        kvo::GlobalObjectFactory::make(kvo::app::install::InstallFile().getUid(), false));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<kvo::app::install::InstallFile*>(made.get()), nullptr);
}

TEST(WideText, EachByteBecomesOneUnitOfTheSameValue)
{
    EXPECT_EQ(kvo::toWString("abc"), L"abc");
    // Where char is signed, this byte is negative; widened directly it would become a huge value
    // instead of 0xE9.
    EXPECT_EQ(kvo::toWString("\xE9"), std::wstring(1, L'\u00e9'));
    // The two bytes of a UTF-8 letter stay two units: nothing is decoded here, unlike in the
    // caption above.
    EXPECT_EQ(kvo::toWString("\xC3\xA9"), std::wstring(L"\u00c3\u00a9"));
    EXPECT_EQ(kvo::toWString(""), L"");
}
