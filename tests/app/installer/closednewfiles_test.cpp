// A new file is open to its creator alone until its content is written and its final rights are
// set: another user who watches the folder and opens every new entry at once must never hold a
// file that its final rights close to him. Each writer runs many times beside a thread of its
// own with that user's file-system identity (uid 65534, group users), writing its new files
// without a name and, as where the file system keeps no nameless files, under a temporary one.
#include "tests/app/installer/userdatafixture.h"
#include "tests/support/namedsiblings.h"
#include "tests/support/otheruser.h"

#include "kvo/app/installer/messages.h"
#include "kvo/app/installer/userdatafiles.h"
#include "kvo/base/storage/filestream.h"
#include "kvo/loglocation.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/platform/acl.h"

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using installertest::UserDataTest;
using installertest::aclText;
using kvo::os::WindowsPath;

namespace {

constexpr int Runs = 60;

// The other user, who opens every entry made in the folder for reading and for writing as soon
// as he learns of it.
class Watcher
{
public:
    explicit Watcher(const std::string& folder)
        : m_watcher(
              folder, [this](int at, const std::vector<std::string>& made) { return look(at, made); },
              [this](int at) { return judgeHeld(at); })
    {
    }

    bool isWatching() const { return m_watcher.isWatching(); }

    // After a write: the opens that succeeded on the file now named `name` although its final
    // rights refuse that access to the other user. The other opens are released.
    std::vector<std::string> judge(const std::string& name)
    {
        m_judged = name;
        return m_watcher.judge();
    }

    long opens() const { return m_opens; }

private:
    struct Opened
    {
        int fd;
        int access;
        std::string name;
    };

    // What is still held when the watcher goes is released with it.
    struct HeldOpens : std::vector<Opened>
    {
        ~HeldOpens()
        {
            for (const Opened& open : *this)
                ::close(open.fd);
        }
    };

    bool look(int folder, const std::vector<std::string>& made)
    {
        for (const std::string& name : made) {
            for (const int access : {O_RDONLY, O_WRONLY}) {
                const int fd = ::openat(folder, name.c_str(), access | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
                if (fd >= 0) {
                    m_opened.push_back({fd, access, name});
                    ++m_opens;
                }
            }
        }
        return false;
    }

    std::vector<std::string> judgeHeld(int folder)
    {
        std::vector<std::string> violations;
        struct stat final;
        const bool named = ::fstatat(folder, m_judged.c_str(), &final, AT_SYMLINK_NOFOLLOW) == 0;
        for (const Opened& open : m_opened) {
            struct stat held;
            if (named && ::fstat(open.fd, &held) == 0 && held.st_ino == final.st_ino && held.st_dev == final.st_dev) {
                const int again = ::openat(folder, m_judged.c_str(), open.access | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
                if (again < 0)
                    violations.push_back(open.name + (open.access == O_RDONLY ? " (read)" : " (write)"));
                else
                    ::close(again);
            }
            ::close(open.fd);
        }
        m_opened.clear();
        return violations;
    }

    // Touched by the watching thread only, but for m_judged, which is set before each judgement.
    HeldOpens m_opened;
    std::string m_judged;
    std::atomic<long> m_opens{0};
    // Last: its thread stops before the members it uses go.
    kvo::test::OtherUserWatcher m_watcher;
};

class ClosedNewFiles : public UserDataTest
{
public:
    const WindowsPath dataFolder = WindowsPath(L"C:\\ProgramData\\Orlane for Talvor\\1.5");
    const WindowsPath plainFolder = WindowsPath(L"C:\\Program Files\\Orlane for Talvor");
    const WindowsPath rootSettings = WindowsPath(L"C:\\ProgramData\\Root\\Settings.cmm");

    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the other user's identity needs root";
        // Every folder on the way searchable by the other user.
        const std::string top = native(WindowsPath(L"C:\\"));
        ::chmod(top.c_str(), 0755);
        ::chmod((top + "/..").c_str(), 0755);
        m_umask = ::umask(022);   // a plain folder's new files: 0644
        m_umaskSet = true;
        makeFolder(WindowsPath(L"C:\\ProgramData\\Orlane for Talvor"));
        if (!kvo::os::platform::grantUsersGroupAccess(L"C:\\ProgramData\\Orlane for Talvor"))
            GTEST_SKIP() << "the test folder's file system has no POSIX ACL support";
        makeFolder(dataFolder);
        makeFolder(plainFolder);
        for (const WindowsPath& folder : {WindowsPath(L"C:\\ProgramData"), WindowsPath(L"C:\\Program Files"), plainFolder})
            ::chmod(native(folder).c_str(), 0755);
        writeBytes(rootSettings, std::string(4096, 's'));
        ::chmod(native(rootSettings).c_str(), 0600);
    }

    void TearDown() override
    {
        if (m_umaskSet)
            ::umask(m_umask);
    }

private:
    mode_t m_umask = 022;
    bool m_umaskSet = false;
};

// One writer: what it writes (a Windows path), the write itself, and the rights it must leave.
struct Writer
{
    const char* name;
    std::function<WindowsPath(ClosedNewFiles&)> folder;
    const wchar_t* file;
    std::function<void(ClosedNewFiles&, const WindowsPath&)> write;
    // The mode the new file must have; -1: the mode and ACL a file made in the folder gets.
    int mode;
};

void writeStream(const WindowsPath& path)
{
    kvo::base::SmartItem<kvo::base::FileStream> stream(new kvo::base::FileStream);
    stream->open(path, kvo::base::FileStream::WriteTruncate);
    const std::string bytes(8192, 'n');
    stream->write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    stream->close();
}

// A file stream replaces root's own 0600 file (made by the first run).
void replaceRootsFile(ClosedNewFiles& test, const WindowsPath& target)
{
    if (!test.exists(target)) {
        test.writeBytes(target, "old");
        ::chmod(test.native(target).c_str(), 0600);
    }
    writeStream(target);
}

void writeAsThePageWrites(const WindowsPath& target, const WindowsPath& installation, bool readOnly)
{
    const kvo::LogLocation location = KVO_HERE(kvo::app::installer::FNC_copyFiles, kvo::app::installer::CLS_InstallationPage);
    kvo::app::installer::WrittenFolders folders;
    const kvo::app::installer::HeldPlace place = folders.placeToWrite(target, installation, location);
    const kvo::base::SmartItem<kvo::base::StreamBase> stream =
        kvo::app::installer::openToWrite(place.folder, place.name, true, location);
    const std::string bytes(8192, 'p');
    stream->write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    if (readOnly)
        kvo::app::installer::setReadOnlyOnClose(*stream, location);
    stream->close();
}

const std::vector<Writer>& writers()
{
    static const std::vector<Writer> table = {
        {"the settings copy of root's 0600 file into the data folder", [](ClosedNewFiles& t) { return t.dataFolder; },
         L"Settings.cmm",
         [](ClosedNewFiles& t, const WindowsPath& target) {
             kvo::app::installer::copyRegularFile(t.rootSettings, target, true);
         },
         0600},
        {"the copy function with root's 0600 file into the data folder", [](ClosedNewFiles& t) { return t.dataFolder; },
         L"Copy.cmm",
         [](ClosedNewFiles& t, const WindowsPath& target) {
             if (t.exists(target))
                 kvo::os::FileSystem::deleteFile(target);
             kvo::os::FileSystem::copyFile(t.rootSettings, target, 1);
         },
         0600},
        {"the copy function replacing a copy in the data folder", [](ClosedNewFiles& t) { return t.dataFolder; },
         L"Replaced.cmm",
         [](ClosedNewFiles& t, const WindowsPath& target) { kvo::os::FileSystem::copyFile(t.rootSettings, target, 0); },
         0600},
        {"the file stream replacing root's 0600 file in the data folder", [](ClosedNewFiles& t) { return t.dataFolder; },
         L"Stream.cmm", replaceRootsFile, 0600},
        {"the file stream replacing root's 0600 file in a plain folder", [](ClosedNewFiles& t) { return t.plainFolder; },
         L"Stream.cmm", replaceRootsFile, 0600},
        {"the installation page's write into the installation folder", [](ClosedNewFiles& t) { return t.plainFolder; },
         L"OfTv.exe",
         [](ClosedNewFiles& t, const WindowsPath& target) { writeAsThePageWrites(target, t.plainFolder, false); }, -1},
        {"the installation page's read-only write", [](ClosedNewFiles& t) { return t.plainFolder; }, L"readme.txt",
         [](ClosedNewFiles& t, const WindowsPath& target) { writeAsThePageWrites(target, t.plainFolder, true); },
         0444},
        {"the installation page's write into the data folder", [](ClosedNewFiles& t) { return t.dataFolder; },
         L"Data.bin",
         [](ClosedNewFiles& t, const WindowsPath& target) { writeAsThePageWrites(target, t.plainFolder, false); }, -1},
    };
    return table;
}

} // namespace

TEST_F(ClosedNewFiles, NoOtherUserOpensANewFileBeyondItsFinalRights)
{
    // Nameless new files where the file system keeps them, and named ones beside the target where
    // it keeps none.
    for (const bool nameless : {true, false}) {
        SCOPED_TRACE(nameless ? "nameless new files" : "named new files");
        std::optional<kvo::test::NamedSiblings> named;
        if (!nameless)
            named.emplace();
        for (const Writer& writer : writers()) {
            const WindowsPath folder = writer.folder(*this);
            const WindowsPath target = folder + std::wstring(writer.file);
            const std::string nativeTarget = native(target);
            // What a file made in the folder gets, for the writers that give a new file just that.
            const std::string reference = native(folder) + "/reference";
            const int made = ::open(reference.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            ASSERT_GE(made, 0) << writer.name;
            ::close(made);
            struct stat expected;
            ASSERT_EQ(::stat(reference.c_str(), &expected), 0);
            const std::string expectedAcl = aclText(reference);
            ::unlink(reference.c_str());

            Watcher watcher(native(folder));
            ASSERT_TRUE(watcher.isWatching()) << writer.name;
            for (int run = 0; run < Runs; ++run) {
                ASSERT_NO_THROW(writer.write(*this, target)) << writer.name;
                const std::vector<std::string> violations = watcher.judge(nativeTarget.substr(nativeTarget.rfind('/') + 1));
                ASSERT_TRUE(violations.empty()) << writer.name << ", run " << run << ": " << violations.front();
            }
            // The final rights are exactly the intended ones.
            struct stat info;
            ASSERT_EQ(::lstat(nativeTarget.c_str(), &info), 0) << writer.name;
            EXPECT_EQ(info.st_uid, 0u) << writer.name;
            if (writer.mode >= 0) {
                EXPECT_EQ(info.st_mode & 07777, static_cast<mode_t>(writer.mode)) << writer.name << " " << std::oct
                                                                                  << (info.st_mode & 07777);
            } else {
                EXPECT_EQ(info.st_mode & 07777, expected.st_mode & 07777) << writer.name << " " << std::oct
                                                                          << (info.st_mode & 07777);
                EXPECT_EQ(aclText(nativeTarget), expectedAcl) << writer.name;
            }
            // Where the final rights let the other user in, the watcher did get in: it watched.
            if (writer.mode < 0) {
                EXPECT_GT(watcher.opens(), 0) << writer.name;
            }
        }
    }
}
