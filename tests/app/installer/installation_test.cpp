// The installer run end to end on installers the payload builder made, driven from the event loop.
#include "kvo/app/install/installfile.h"
#include "kvo/app/install/installlibrary.h"
#include "kvo/app/install/installlink.h"
#include "kvo/app/install/installscript.h"
#include "kvo/app/installer/installationwizard.h"
#include "kvo/app/installer/programentry.h"
#include "kvo/base/array/array.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/storage/filestream.h"
#include "kvo/os/windowspath.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/logviews/logmessagebox.h"
#include "kvo/ui/qt/widgets/compositelabel.h"
#include "kvo/ui/qt/widgets/decoratedlabel.h"
#include "kvo/util/arrayxml.h"
#include "kvo/util/zipfilehandler.h"
#include "kvo/versionnumber.h"
#include "tests/app/installer/installertestsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>

using kvo::app::installer::InstallationWizard;
using kvo::app::installer::test::Driver;
using kvo::app::installer::test::findModal;
using kvo::app::installer::test::findWizard;
using kvo::app::installer::test::Payload;
using kvo::app::installer::test::readFile;
using kvo::app::installer::test::windowsPathOf;
using kvo::app::installer::test::writeFile;

namespace {

// std::mt19937 gives the same sequence for the same seed, so sample(3000, 2) is the same 3000
// bytes in each run and a failed comparison can be repeated.
std::string sample(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Gathers the standard output of the command. A pipe that cannot be opened gives an empty string
// and the exit status is dropped, so callers have to judge by the text alone.
std::string shell(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, count);
        ::pclose(pipe);
    }
    return output;
}

// Compares whole label texts, at any depth. Visibility plays no part, so the end-to-end test can
// still read the status of page 6 while page 7 is current.
bool hasText(QWidget* page, const QString& text)
{
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    return false;
}

// Every path below the folder whose name holds the text.
std::vector<std::string> namesHolding(const std::string& folder, const std::string& text)
{
    std::vector<std::string> found;
    // The text is sought in the last part of each path only: for ".tmp", a folder "x.tmp" is
    // listed, but not a file "b" inside it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().filename().string().find(text) != std::string::npos)
            found.push_back(entry.path().string());
    return found;
}

// Runs the installer's work on the installer; the driver's steps run meanwhile.
int runOn(const std::string& installer, std::vector<std::string> arguments = {"setup"})
{
    // Returns when the installer's work has ended, so a Driver must have its steps before this
    // call.
    return kvo::app::installer::runInstaller(arguments, windowsPathOf(installer));
}

// On the directory page: the folder into the field, then Next; with interrupt, a close event and
// a Cancel click that arrive while the installation runs.
void chooseFolderAndGoOn(const std::string& folder, bool interrupt)
{
    InstallationWizard* wizard = findWizard();
    wizard->currentPage()->findChild<QLineEdit*>()->setText(
        QString::fromStdWString(windowsPathOf(folder).toWString()));
    wizard->button(QWizard::NextButton)->click();
    if (!interrupt)
        return;
    // Both are queued so that they arrive while the installation lets events through. postEvent()
    // takes ownership of the event, hence the heap object. The end-to-end test expects page 7 and
    // exit code 0 all the same.
    QApplication::postEvent(wizard, new QCloseEvent);
    QMetaObject::invokeMethod(wizard->button(QWizard::CancelButton), "click", Qt::QueuedConnection);
}

bool onPage(int id)
{
    InstallationWizard* wizard = findWizard();
    return wizard && wizard->currentId() == id;
}

// The installation page after a failure: its status and the text of the "Information" box.
struct Failure
{
    std::wstring status;
    std::wstring information;
    // These defaults are the opposite of what the test of the flipped byte expects, so a step that
    // never ran fails there and does not pass by accident.
    bool backEnabled = false;
    bool nextEnabled = true;
    // The texts of the failure's causes, outermost first, and whether "Show Log" offers them.
    std::vector<std::wstring> causes;
    bool showLog = false;
};

// Installs into the folder, expects a failure on page 6, opens "Information" and closes the wizard.
Failure installExpectingFailure(const std::string& installer, const std::string& folder, int& exitCode)
{
    Failure failure;
    Driver driver;
    // The steps depend on being taken in this order: the last condition, no "Information" box, is
    // also true before that box has opened.
    driver.when([]() { return onPage(2); }, [&]() { chooseFolderAndGoOn(folder, false); })
        .when(
            []() {
                // Page 6 is also current while the files are being copied, so isInstalling() must
                // be false as well. onPage() is asked first, which keeps a null wizard from being
                // used.
                InstallationWizard* wizard = findWizard();
                return onPage(6) && !wizard->isInstalling();
            },
            [&]() {
                InstallationWizard* wizard = findWizard();
                QWidget* page = wizard->currentPage();
                for (QLabel* label : page->findChildren<QLabel*>())
                    if (label->alignment() == Qt::AlignCenter)
                        failure.status = label->text().toStdWString();
                failure.backEnabled = wizard->button(QWizard::BackButton)->isEnabled();
                failure.nextEnabled = wizard->button(QWizard::NextButton)->isEnabled();
                // The click is queued so that this step ends before the modal box opens and the
                // next step can find the box from the event loop.
                for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
                    if (button->text() == "Information" && button->isVisible())
                        QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
            })
        .when([]() { return findModal("Information") != nullptr; },
              [&]() {
                  auto* box = qobject_cast<kvo::ui::qt::base::LogMessageBox*>(findModal("Information"));
                  failure.information = box->getLabel()->getTextLabel()->text().toStdWString();
                  failure.showLog = box->findChild<QAbstractButton*>("_showDetailsButton") != nullptr;
                  const auto history = box->getLogHistory();
                  const auto items = history->makeIterator(false);
                  // An empty history leaves the causes empty. Otherwise the walk starts at the
                  // cause of the first item, not at the item, so causes[0] lies directly behind
                  // the reported message and causes[1] behind that.
                  if (!items->isAtEnd())
                      for (const kvo::LogItemBase* cause = items->getCurrent().getCause(); cause;
                           cause = cause->getCause())
                          failure.causes.push_back(kvo::translate(cause->getText()));
                  box->reject();
              })
        .when([]() { return findModal("Information") == nullptr; }, []() { findWizard()->close(); });
    exitCode = runOn(installer);
    return failure;
}

} // namespace

TEST(Installation, InstallsThePayloadEndToEnd)
{
    Payload payload;
    payload.addFile("bin/app.exe", sample(150000, 1), "bin\\app.exe", "r");
    payload.addFile("readme.txt", "Read me.\r\n", "readme.txt");
    payload.addFile("linked.txt", "new text", "linked.txt");
    payload.addFile("shared.dat", sample(3000, 2), "$${COMMON_APPDATA}\\Orlane for Talvor\\shared.dat");
    const std::string installer = payload.build(KVO_INSTALLER_EXE);
    const std::string folder = payload.dir().file("target");
    // A read-only file in the way, and a link whose target must stay as it is.
    writeFile(folder + "/readme.txt", "old");
    ::chmod((folder + "/readme.txt").c_str(), 0444);
    writeFile(payload.dir().file("outside.txt"), "outside");
    std::filesystem::create_symlink(payload.dir().file("outside.txt"), folder + "/linked.txt");

    // Each flag starts with the value that fails its check, so a step that did not run on page 7
    // shows up.
    bool copiedShown = false;
    bool finalShown = false;
    bool cancelEnabledOnFinal = true;
    Driver driver;
    driver.when([]() { return onPage(2); }, [&]() { chooseFolderAndGoOn(folder, true); })
        .when([]() { return onPage(7); },
              [&]() {
                  InstallationWizard* wizard = findWizard();
                  copiedShown = hasText(wizard->page(6), "All files have been copied.");
                  finalShown = hasText(wizard->page(7), "Installation has finished") &&
                               hasText(wizard->page(7), "Installation completed");
                  cancelEnabledOnFinal = wizard->button(QWizard::CancelButton)->isEnabled();
                  wizard->button(QWizard::FinishButton)->click();
              });
    EXPECT_EQ(runOn(installer), 0);
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(copiedShown);
    EXPECT_TRUE(finalShown);
    EXPECT_FALSE(cancelEnabledOnFinal);

    EXPECT_EQ(readFile(folder + "/bin/app.exe"), payload.files().at("bin/app.exe"));
    EXPECT_EQ(readFile(folder + "/readme.txt"), "Read me.\r\n");
    EXPECT_EQ(readFile(folder + "/linked.txt"), "new text");
    // The content check above would also pass if the text had been written through the link. This
    // check and the next tell the two apart: the link is gone and its former target still holds
    // "outside".
    EXPECT_FALSE(std::filesystem::is_symlink(folder + "/linked.txt"));
    EXPECT_EQ(readFile(payload.dir().file("outside.txt")), "outside");
    const std::string common = payload.dir().systemRoot() + "/ProgramData/Orlane for Talvor";
    EXPECT_EQ(readFile(common + "/shared.dat"), payload.files().at("shared.dat"));

    struct stat info;
    ASSERT_EQ(::stat((folder + "/bin/app.exe").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0222, 0u);
    ASSERT_EQ(::stat((folder + "/readme.txt").c_str(), &info), 0);
    // The old file had mode 0444; the owner's write bit shows that the new file does not take over
    // the mode of the one it replaces.
    EXPECT_NE(info.st_mode & 0200, 0u);
    EXPECT_TRUE(namesHolding(payload.dir().systemRoot(), "__info__").empty());
    EXPECT_TRUE(namesHolding(folder, "__info__").empty());
    EXPECT_TRUE(namesHolding(folder, ".tmp").empty());

    const std::string acl = shell("getfacl -cp '" + common + "' 2>/dev/null");
    EXPECT_NE(acl.find("default:group:users:rwx"), std::string::npos) << acl;
    // The leading line break matters: without it the search would also hit the tail of
    // "default:group:users:rwx" and pass with no entry for the folder itself.
    EXPECT_NE(acl.find("\ngroup:users:rwx"), std::string::npos) << acl;
}

TEST(Installation, AFlippedDataByteFailsWithoutLeavingAPartialFile)
{
    Payload payload;
    payload.addFile("a.txt", "first", "a.txt");
    payload.addFile("b.bin", sample(20000, 3), "b.bin");
    const std::string installer = payload.build();
    // The byte lies inside the enciphered data of "b.bin".
    std::string bytes = readFile(installer);
    // Reads a 16-bit little-endian number, the form ZIP headers use: bytes 05 00 give 5, the
    // length of "b.bin". The casts keep bytes from 0x80 up from turning negative where char is
    // signed.
    const auto word = [&bytes](size_t at) {
        return static_cast<size_t>(static_cast<unsigned char>(bytes[at]) |
                                   (static_cast<unsigned char>(bytes[at + 1]) << 8));
    };
    size_t entry = std::string::npos;
    // Goes from one local file header to the next by the ZIP signature. The name length stands at
    // offset 26, the length of the extra field at 28, and the name begins at 30.
    for (size_t at = bytes.find("PK\x03\x04"); at != std::string::npos; at = bytes.find("PK\x03\x04", at + 4)) {
        if (bytes.compare(at + 30, word(at + 26), "b.bin") == 0) {
            // The data follows the name and the extra field: a header at 1000 with a 5-byte name
            // and no extra field puts it at 1000 + 30 + 5 = 1035.
            entry = at + 30 + word(at + 26) + word(at + 28);
            break;
        }
    }
    ASSERT_NE(entry, std::string::npos);
    // XOR with 0x20 inverts one bit, so the byte changes whatever it was, and the file keeps its
    // length. Random content hardly compresses, so the position is well inside the data of the
    // 20000-byte file.
    bytes[entry + 12 + 5000] ^= 0x20;
    writeFile(installer, bytes);

    const std::string folder = payload.dir().file("target");
    int exitCode = -1;
    const Failure failure = installExpectingFailure(installer, folder, exitCode);
    // A failed installation still ends with 0: the page tells of the failure, not the exit code.
    // The -1 set before shows that the value comes from the run.
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(failure.status, L"Installation failed.");
    EXPECT_TRUE(failure.backEnabled);
    EXPECT_FALSE(failure.nextEnabled);
    EXPECT_NE(failure.information, L"");
    // The log names the entry, its target and the installer file that could not be read.
    EXPECT_TRUE(failure.showLog);
    ASSERT_GE(failure.causes.size(), 2u);
    const std::wstring target = windowsPathOf(folder).toWString() + L"\\b.bin";
    EXPECT_EQ(failure.causes[0], L"The file 'b.bin' of the installer could not be installed as '" + target + L"'.");
    EXPECT_EQ(failure.causes[1], L"The installer file '" + windowsPathOf(installer).toWString() + L"' is damaged.");
    EXPECT_EQ(readFile(folder + "/a.txt"), "first");
    EXPECT_FALSE(std::filesystem::exists(folder + "/b.bin"));
    // One entry, a.txt, means that no temporary file is left under another name either. What was
    // installed before the failure stays.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST(Installation, AFileInPlaceOfTheCommonDataFolderStopsBeforeExtracting)
{
    Payload payload;
    payload.addFile("a.txt", "first", "a.txt");
    const std::string installer = payload.build();
    writeFile(payload.dir().systemRoot() + "/ProgramData/Orlane for Talvor", "in the way");
    const std::string folder = payload.dir().file("target");
    int exitCode = -1;
    const Failure failure = installExpectingFailure(installer, folder, exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(failure.status, L"Could not configure common data directory.");
    EXPECT_NE(failure.information, L"");
    // No file was being installed.
    for (const std::wstring& cause : failure.causes)
        EXPECT_EQ(cause.find(L"of the installer"), std::wstring::npos) << cause;
    // a.txt was meant for the chosen folder, not the common one. Its absence shows that the common
    // folder is dealt with before the first file is written.
    EXPECT_FALSE(std::filesystem::exists(folder + "/a.txt"));
}

// The wizard still opens with such a script; the wrong element comes to light only during the
// installation, hence the failure on page 6. A wrong element in "links" already stops the wizard's
// construction.
TEST(Installation, AFilesElementOfAnotherClassFailsTheInstallation)
{
    // The builder writes only InstallFile objects into "files": this payload is written by hand.
    kvo::test::TempDir dir;
    using kvo::base::Array;
    using kvo::base::SmartItem;
    SmartItem<kvo::app::install::InstallScript> script(new kvo::app::install::InstallScript);
    SmartItem<Array> stored = script->toArray();
    stored->setWString(L"caption", L"Damaged", kvo::Iid());
    stored->setWString(L"directory", L"C:\\Damaged", kvo::Iid());
    stored->getArray(L"files")->addStorable(SmartItem<kvo::base::Storable>(new kvo::app::install::InstallLink),
                                            kvo::Iid());
    kvo::app::installer::test::writeHandMadeInstaller(dir.file("setup.exe"), stored);
    int exitCode = -1;
    const Failure failure = installExpectingFailure(dir.file("setup.exe"), dir.file("target"), exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(failure.status, L"Installation failed.");
    EXPECT_NE(failure.information, L"");
}

// A link in place of a file is replaced, as the end-to-end test shows, but a link in place of a
// folder below the common one ends the installation. Following it would put x.txt into
// "elsewhere".
TEST(Installation, ALinkedFolderBelowTheCommonDataFolderIsRefused)
{
    Payload payload;
    payload.addFile("x.txt", "planted?", "$${COMMON_APPDATA}\\Orlane for Talvor\\sub\\x.txt");
    const std::string installer = payload.build();
    const std::string common = payload.dir().systemRoot() + "/ProgramData/Orlane for Talvor";
    std::filesystem::create_directories(common);
    std::filesystem::create_directories(payload.dir().file("elsewhere"));
    std::filesystem::create_directory_symlink(payload.dir().file("elsewhere"), common + "/sub");
    int exitCode = -1;
    const Failure failure = installExpectingFailure(installer, payload.dir().file("target"), exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(failure.status, L"Installation failed.");
    EXPECT_NE(failure.information.find(L"linked folder"), std::wstring::npos) << failure.information;
    EXPECT_TRUE(std::filesystem::is_empty(payload.dir().file("elsewhere")));
}
