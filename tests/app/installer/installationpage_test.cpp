/*
 * Tests the installation page on its own, without a wizard: how it finds the script's entry for an
 * archive name, how it answers wrong elements and a folder not yet set, and what it shows while
 * copying. Scripts are put together in memory with fileOf(); the copying test also builds a real
 * installer with the same names. setTargetDirectory() has to come before copyFiles(). The last
 * test checks WrittenFolders, one object used for a whole list of paths, against the free function
 * placeToWrite().
 */
#include "kvo/app/install/installfile.h"
#include "kvo/app/install/installlink.h"
#include "kvo/app/install/installscript.h"
#include "kvo/app/installer/installationpage.h"
#include "kvo/app/installer/userdatafiles.h"
#include "kvo/base/array/array.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/loglocation.h"
#include "tests/app/installer/installertestsupport.h"
#include "tests/support/tempdir.h"

#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

using kvo::app::install::InstallFile;
using kvo::app::install::InstallScript;
using kvo::app::installer::InstallationPage;
using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;

namespace {

// The entry gets its values through fromTextArray(), as named texts. The attributes stay empty, so
// the tests deal with plain files.
SmartItem<InstallFile> fileOf(const std::wstring& source, const std::wstring& destination)
{
    SmartItem<Array> text(new Array);
    text->addWString(L"source", source, kvo::Iid());
    text->addWString(L"destination", destination, kvo::Iid());
    text->addWString(L"attributes", L"", kvo::Iid());
    SmartItem<InstallFile> file(new InstallFile);
    file->fromTextArray(*text);
    return file;
}

} // namespace

TEST(InstallationPage, FindsTheFirstFileOfAnEntryWithoutRegardToCase)
{
    SmartItem<InstallScript> script(new InstallScript);
    script->getFiles()->addStorable(fileOf(L"bin\\App.exe", L"first"), kvo::Iid());
    script->getFiles()->addStorable(fileOf(L"BIN\\app.EXE", L"second"), kvo::Iid());
    InstallationPage page(WindowsPath(L"C:\\setup.exe"), script, 2, nullptr, nullptr, nullptr);
    // The search goes by the source; the destination only tells which of the two matching entries
    // came back. The earlier one in the list wins.
    const SmartItem<InstallFile> found = page.findInstallFile(WindowsPath(L"bin\\app.exe"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->getDestination(), L"first");
    EXPECT_FALSE(page.findInstallFile(WindowsPath(L"__info__")));
    // "bin" is the start of both sources, yet it finds nothing: the whole path has to match. No
    // match gives an empty pointer, not an exception.
    EXPECT_FALSE(page.findInstallFile(WindowsPath(L"bin")));
}

// The list accepts any Storable, so the class is checked at the search. The exception comes
// although "a.txt" matches no entry.
TEST(InstallationPage, AFilesElementOfAnotherClassIsAnError)
{
    SmartItem<InstallScript> script(new InstallScript);
    script->getFiles()->addStorable(SmartItem<kvo::base::Storable>(new kvo::app::install::InstallLink), kvo::Iid());
    InstallationPage page(WindowsPath(L"C:\\setup.exe"), script, 2, nullptr, nullptr, nullptr);
    EXPECT_THROW(page.findInstallFile(WindowsPath(L"a.txt")), kvo::Exception);
}

TEST(InstallationPage, CopyingBeforeTheFolderIsKnownIsABrokenProgram)
{
    SmartItem<InstallScript> script(new InstallScript);
    InstallationPage page(WindowsPath(L"C:\\setup.exe"), script, 2, nullptr, nullptr, nullptr);
    EXPECT_THROW(page.copyFiles(), kvo::FatalException);
}

TEST(InstallationPage, WhenItProcessesEventsItsLabelNamesTheFileAboutToBeWritten)
{
    kvo::app::installer::test::Payload payload;
    SmartItem<InstallScript> script(new InstallScript);
    std::set<std::wstring> names;
    for (int i = 0; i < 300; ++i) {
        const std::string name = "f" + std::to_string(i) + ".txt";
        const std::wstring wide(name.begin(), name.end());
        payload.addFile(name, "file " + std::to_string(i), name);
        names.insert(wide);
        script->getFiles()->addStorable(fileOf(wide, wide), kvo::Iid());
    }
    const std::string installer = payload.build();
    const std::string target = payload.dir().file("target");
    InstallationPage page(kvo::app::installer::test::windowsPathOf(installer), script, 2, nullptr, nullptr, nullptr);
    page.setTargetDirectory(kvo::app::installer::test::windowsPathOf(target));
    page.show();
    QLabel* status = nullptr;
    for (QLabel* label : page.findChildren<QLabel*>())
        if (label->alignment() == Qt::AlignCenter)
            status = label;
    ASSERT_NE(status, nullptr);

    // What the window shows each time the page lets events through.
    struct Seen
    {
        std::wstring name;
        bool written;
    };
    std::vector<Seen> seen;
    QTimer watcher;
    // With an interval of 0 the timer fires whenever events are processed. During copyFiles() that
    // happens just when the page lets events through, so each firing samples what a user could see
    // then.
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        const std::wstring text = status->text().toStdWString();
        // Takes what follows the last backslash. Without a backslash, npos + 1 wraps to 0 and the
        // whole text is kept, which then fails the check against the known names.
        const std::wstring name = text.substr(text.find_last_of(L"\\") + 1);
        seen.push_back({name, std::filesystem::exists(target + "/" + std::string(name.begin(), name.end()))});
    });
    watcher.start();
    page.copyFiles();
    watcher.stop();

    // Without a sample the loop below would prove nothing, and front() needs at least one.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().name, L"f0.txt");   // the first file in the archive's order
    for (const Seen& shown : seen) {
        EXPECT_EQ(names.count(shown.name), 1u) << shown.name;
        EXPECT_FALSE(shown.written) << shown.name;
    }
    EXPECT_EQ(status->text().toStdWString(), L"All files have been copied.");
    for (const std::wstring& name : names) {
        const std::string native(name.begin(), name.end());
        // Takes the number out of the name: "f12.txt" has 7 characters, so substr(1, 2) gives "12"
        // and the expected content is "file 12".
        EXPECT_EQ(kvo::app::installer::test::readFile(target + "/" + native), "file " + native.substr(1, native.size() - 5));
    }
}

TEST(WrittenFolders, EachFormOfAFolderTextGivesThePlaceTheWalkFromTheTopGives)
{
    kvo::test::TempDir dir;
    const WindowsPath top(L"C:\\Program Files\\Orlane for Talvor");
    const kvo::LogLocation location;
    // One object serves all the paths, so an answer may rest on folders held from earlier ones.
    // The order of the list is thus part of the test, while the free function gets each path
    // afresh.
    kvo::app::installer::WrittenFolders folders;
    // Runs of one folder text, then names that the full path takes apart ("." and ".."), other
    // separators and spellings of a folder already held.
    const wchar_t* const paths[] = {
        L"C:\\Program Files\\Orlane for Talvor\\bin\\a.exe",
        L"C:\\Program Files\\Orlane for Talvor\\bin\\b.exe",
        L"C:\\Program Files\\Orlane for Talvor\\bin\\.",
        L"C:\\Program Files\\Orlane for Talvor\\bin\\c.exe",
        L"C:\\Program Files\\Orlane for Talvor\\bin\\..",
        L"C:\\Program Files\\Orlane for Talvor\\bin\\..\\data\\d.dat",
        L"C:\\Program Files\\Orlane for Talvor\\bin\\..\\data\\e.dat",
        L"C:\\Program Files\\Orlane for Talvor\\data\\.\\f.dat",
        L"C:\\Program Files\\Orlane for Talvor/data/g.dat",
        L"C:\\Program Files\\Orlane for Talvor\\data\\\\h.dat",
        L"C:\\Program Files\\Orlane for Talvor\\i.txt",
        L"C:\\Program Files\\Orlane for Talvor\\bin\\j.exe",
    };
    for (const wchar_t* text : paths) {
        const kvo::app::installer::HeldPlace got = folders.placeToWrite(WindowsPath(text), top, location);
        const kvo::app::installer::HeldPlace walked =
            kvo::app::installer::placeToWrite(WindowsPath(text), top, location);
        EXPECT_EQ(got.folder.getPath(), walked.folder.getPath()) << text;
        EXPECT_EQ(got.name, walked.name) << text;
    }
}
