// Root never installs into what another user controls. On a drive C that every user may write
// (mode 1777), uid 65534 plants the installation folder, C:\Program Files itself, or a link typed as
// the installation folder, or a folder above the installation folder is writable by its group:
// the folder page or the wizard's test of the folder refuses it, naming the folder or link, and
// nothing is written there. The same holds for the folders above the data folder, and for the
// folders of a profile, root's own included. Root's own layouts still install, and a shortcut
// lands in a profile that its own user owns, written as that user.
#include "tests/app/installer/userdatafixture.h"
#include "tests/support/username.h"

#include "kvo/app/install/installscript.h"
#include "kvo/app/installer/installationpage.h"
#include "kvo/app/installer/installationwizard.h"
#include "kvo/app/installer/linkpage.h"
#include "kvo/app/installer/messages.h"
#include "kvo/app/installer/selectdirectorypage.h"
#include "kvo/app/installer/userdatafiles.h"
#include "kvo/base/array/array.h"
#include "kvo/base/storage/filestream.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/loglocation.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/platform/nativetext.h"
#include "kvo/os/win32/com/shelllink.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using installertest::UserDataTest;
using kvo::app::installer::InstallationWizard;
using kvo::app::installer::SelectDirectoryPage;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;

namespace {

constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;
const wchar_t* const Installation = L"C:\\Program Files\\Orlane for Talvor";

// The whole dump of the failure and its causes, without the marks of untranslated texts.
std::string textOf(const kvo::Exception& error)
{
    std::wstring text = error.toText();
    text.erase(std::remove(text.begin(), text.end(), L'\uE000'), text.end());
    return kvo::os::platform::toNativeText(text);
}

// The calling thread's supplementary groups for a scope (the raw system call: the C library's
// setgroups changes every thread's).
class ThreadGroups
{
public:
    explicit ThreadGroups(const std::vector<gid_t>& groups)
    {
        const int count = ::getgroups(0, nullptr);
        m_previous.resize(static_cast<size_t>(std::max(count, 0)));
        if (count > 0)
            ::getgroups(count, m_previous.data());
        EXPECT_EQ(::syscall(SYS_setgroups, groups.size(), groups.data()), 0);
    }
    ~ThreadGroups() { ::syscall(SYS_setgroups, m_previous.size(), m_previous.data()); }
    ThreadGroups(const ThreadGroups&) = delete;
    ThreadGroups& operator=(const ThreadGroups&) = delete;

private:
    std::vector<gid_t> m_previous;
};

class ForeignFolders : public UserDataTest
{
public:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the other user's folders and links need root";
        // New folders as an administrator's usually are: writable by their owner alone.
        const mode_t previous = ::umask(022);
        if (!m_umask)
            m_umask = previous;
        const std::string drive = native(WindowsPath(L"C:\\"));
        ::chmod(drive.c_str(), 01777);
        ::chmod((drive + "/..").c_str(), 0755);   // the test's own folder, searchable by everyone
    }

    void TearDown() override
    {
        if (m_umask)
            ::umask(*m_umask);
    }

    std::optional<mode_t> m_umask;

    void folder(const wchar_t* path, uid_t owner, mode_t mode) const
    {
        makeFolder(WindowsPath(path));
        ASSERT_EQ(::chown(native(WindowsPath(path)).c_str(), owner, owner == 0 ? 0 : Nobody), 0);
        ASSERT_EQ(::chmod(native(WindowsPath(path)).c_str(), mode), 0);
    }

    void link(const wchar_t* path, const wchar_t* target, uid_t owner) const
    {
        ASSERT_EQ(::symlink(native(WindowsPath(target)).c_str(), native(WindowsPath(path)).c_str()), 0);
        ASSERT_EQ(::lchown(native(WindowsPath(path)).c_str(), owner, owner == 0 ? 0 : Nobody), 0);
    }

    // C:\Program Files of the owner and mode, and in it the installation folder's name as a
    // link of the link owner to root's folder C:\Target.
    void linkToTarget(uid_t holderOwner, mode_t holderMode, uid_t linkOwner) const
    {
        folder(L"C:\\Target", 0, 0755);
        folder(L"C:\\Program Files", holderOwner, holderMode);
        link(Installation, L"C:\\Target", linkOwner);
    }

    // Every entry below a native folder.
    size_t entriesBelow(const std::wstring& path) const
    {
        size_t count = 0;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(native(WindowsPath(path)), error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            ++count;
        return count;
    }
};

// What the folder page answers, then the wizard's test when the page is left, then the
// installation page's first write: the text of the first refusal, or nothing.
std::optional<std::string> installInto(const WindowsPath& typed)
{
    SelectDirectoryPage page(2, typed, WindowsPath(), false, nullptr);
    const std::wstring refusedLink = page.getRefusedLink();
    if (!refusedLink.empty()) {
        EXPECT_FALSE(page.isComplete());
        return "page refuses the link " + std::string(refusedLink.begin(), refusedLink.end());
    }
    const WindowsPath folder = page.getInstallationDirectory();
    try {
        InstallationWizard::checkDirectory(folder);
    } catch (const kvo::Exception& error) {
        return "wizard: " + textOf(error);
    }
    try {
        const kvo::LogLocation location =
            KVO_HERE(kvo::app::installer::FNC_copyFiles, kvo::app::installer::CLS_InstallationPage);
        kvo::app::installer::WrittenFolders folders;
        const WindowsPath target = folder + std::wstring(L"Bin\\OfTv.exe");
        const kvo::app::installer::HeldPlace place = folders.placeToWrite(target, folder, location);
        const SmartItem<kvo::base::StreamBase> stream =
            kvo::app::installer::openToWrite(place.folder, place.name, true, location);
        stream->write("program", 7);
        stream->close();
    } catch (const kvo::Exception& error) {
        return "step: " + textOf(error);
    }
    return std::nullopt;
}

struct Layout
{
    const char* name;
    std::function<void(ForeignFolders&)> plant;
    // The folder or link the refusal must name, none where root's own layout installs.
    const wchar_t* named;
    const char* why;
    // A folder where nothing may be written; where root's layout installs, the installation
    // folder the program lands in.
    const wchar_t* untouched;
};

// A script without files or links, for a shortcut page whose saveLink the tests call.
SmartItem<kvo::app::install::InstallScript> emptyScript()
{
    const kvo::Iid none = kvo::Iid::none();
    SmartItem<kvo::base::Array> stored(new kvo::base::Array);
    stored->addInt(L"moduleId", 2, none);
    stored->addWString(L"agreement", L"", none);
    stored->addWString(L"directory", L"", none);
    stored->addArray(L"files", SmartItem<kvo::base::Array>(new kvo::base::Array), none);
    stored->addArray(L"links", SmartItem<kvo::base::Array>(new kvo::base::Array), none);
    stored->addWString(L"caption", L"Orlane for Talvor", none);
    stored->addBool(L"enableUpgradeOfTvScenarios", false, none);
    SmartItem<kvo::app::install::InstallScript> script(new kvo::app::install::InstallScript);
    script->fromArray(*stored, false);
    return script;
}

} // namespace

TEST_F(ForeignFolders, NothingIsWrittenWhereAnotherUserHasAHand)
{
    const std::vector<Layout> layouts = {
        {"uid 65534 made C:\\Program Files",
         [](ForeignFolders& t) { t.folder(L"C:\\Program Files", Nobody, 0755); }, L"C:\\Program Files",
         "belongs to another user", L"C:\\Program Files"},
        {"uid 65534 made the installation folder",
         [](ForeignFolders& t) {
             t.folder(L"C:\\Program Files", 0, 0755);
             t.folder(Installation, Nobody, 0755);
         },
         Installation, "belongs to another user", Installation},
        {"uid 65534 made a folder below the installation folder",
         [](ForeignFolders& t) {
             t.folder(L"C:\\Program Files", 0, 0755);
             t.folder(Installation, 0, 0755);
             t.folder(L"C:\\Program Files\\Orlane for Talvor\\Bin", Nobody, 0755);
         },
         L"C:\\Program Files\\Orlane for Talvor\\Bin", "belongs to another user",
         L"C:\\Program Files\\Orlane for Talvor\\Bin"},
        {"a group-writable folder above the installation folder",
         [](ForeignFolders& t) { t.folder(L"C:\\Program Files", 0, 0775); }, L"C:\\Program Files",
         "Other users can write", L"C:\\Program Files"},
        {"uid 65534 made C:\\Program Files and in it a link to root's folder",
         [](ForeignFolders& t) { t.linkToTarget(Nobody, 0755, Nobody); }, Installation, "link", L"C:\\Target"},
        {"root's link in a folder others may write", [](ForeignFolders& t) { t.linkToTarget(0, 01777, 0); },
         Installation, "link", L"C:\\Target"},
        {"root's own folders", [](ForeignFolders& t) { t.folder(L"C:\\Program Files", 0, 0755); }, nullptr, "",
         Installation},
        {"root's own link in root's folder", [](ForeignFolders& t) { t.linkToTarget(0, 0755, 0); }, nullptr, "",
         L"C:\\Target"},
    };
    for (const Layout& layout : layouts) {
        kvo::test::TempDir fresh;   // a drive C of its own for each layout
        SetUp();
        layout.plant(*this);
        const size_t before = layout.named ? entriesBelow(layout.untouched) : 0;
        const std::optional<std::string> refusal = installInto(WindowsPath(Installation));
        if (!layout.named) {
            EXPECT_FALSE(refusal) << layout.name << ": " << *refusal;
            EXPECT_EQ(readBytes(WindowsPath(layout.untouched) + std::wstring(L"Bin\\OfTv.exe")), "program")
                << layout.name;
            continue;
        }
        ASSERT_TRUE(refusal) << layout.name;
        const std::wstring named(layout.named);
        EXPECT_NE(refusal->find(std::string(named.begin(), named.end())), std::string::npos)
            << layout.name << ": " << *refusal;
        EXPECT_NE(refusal->find(layout.why), std::string::npos) << layout.name << ": " << *refusal;
        EXPECT_EQ(entriesBelow(layout.untouched), before) << layout.name;
    }
}

// The data folder is shared with its users by design; the folders above it no other user may
// control: its preparation and each write into it refuse such a folder, naming it, whether the
// data folder is yet to be made or was made before.
TEST_F(ForeignFolders, TheDataFolderIsPreparedAndWrittenOnlyBelowFoldersNoOtherUserControls)
{
    const std::vector<Layout> layouts = {
        {"a group-writable C:\\ProgramData", [](ForeignFolders& t) { t.folder(L"C:\\ProgramData", 0, 0775); },
         L"C:\\ProgramData", "Other users can write", L"C:\\ProgramData"},
        {"uid 65534 made C:\\ProgramData", [](ForeignFolders& t) { t.folder(L"C:\\ProgramData", Nobody, 0755); },
         L"C:\\ProgramData", "belongs to another user", L"C:\\ProgramData"},
        {"a C:\\ProgramData everybody may write, sticky",
         [](ForeignFolders& t) { t.folder(L"C:\\ProgramData", 0, 01777); }, nullptr, "", nullptr},
        {"root's own C:\\ProgramData", [](ForeignFolders& t) { t.folder(L"C:\\ProgramData", 0, 0755); }, nullptr, "",
         nullptr},
    };
    const kvo::LogLocation location =
        KVO_HERE(kvo::app::installer::FNC_copyFiles, kvo::app::installer::CLS_InstallationPage);
    const WindowsPath data(installertest::ProductFolder);
    const WindowsPath target = data + std::wstring(L"1.5\\Data.bin");
    const SmartItem<kvo::app::install::InstallScript> script = emptyScript();
    const struct
    {
        const char* what;
        std::function<void()> step;
        std::function<bool(ForeignFolders&)> done;
    } steps[] = {
        {"the preparation of the data folder",
         [&] {
             kvo::app::installer::InstallationPage page(WindowsPath(L"C:\\setup.exe"), script, 2, nullptr, nullptr,
                                                        nullptr);
             page.configureCommonDataDirectory();
         },
         [&](ForeignFolders& t) { return t.exists(data); }},
        {"a write into the data folder",
         [&] {
             kvo::app::installer::WrittenFolders folders;
             const kvo::app::installer::HeldPlace place = folders.placeToWrite(target, WindowsPath(), location);
             const SmartItem<kvo::base::StreamBase> stream =
                 kvo::app::installer::openToWrite(place.folder, place.name, true, location);
             stream->write("data", 4);
             stream->close();
         },
         [&](ForeignFolders& t) { return t.readBytes(target) == "data"; }},
    };
    for (const Layout& layout : layouts) {
        for (const auto& step : steps) {
            for (const bool madeBefore : {false, true}) {
                SCOPED_TRACE(std::string(layout.name) + ", " + step.what
                             + (madeBefore ? ", the data folder made before" : ", no data folder yet"));
                kvo::test::TempDir fresh;   // a drive C of its own for each case
                SetUp();
                layout.plant(*this);
                if (madeBefore)
                    folder(installertest::ProductFolder, 0, 0755);
                const size_t before = entriesBelow(L"C:\\ProgramData");
                try {
                    step.step();
                    EXPECT_FALSE(layout.named) << "done";
                } catch (const kvo::Exception& error) {
                    const std::string text = textOf(error);
                    ASSERT_TRUE(layout.named) << text;
                    const std::wstring named(layout.named);
                    EXPECT_NE(text.find("'" + std::string(named.begin(), named.end()) + "'"), std::string::npos) << text;
                    EXPECT_NE(text.find(layout.why), std::string::npos) << text;
                }
                if (layout.named) {
                    EXPECT_EQ(entriesBelow(L"C:\\ProgramData"), before) << "made below it";
                } else {
                    EXPECT_TRUE(step.done(*this));
                }
            }
        }
    }
}

TEST_F(ForeignFolders, ALinkRefusedOnTheWayIsNamedWithTheReason)
{
    folder(L"C:\\Target", 0, 0755);
    folder(L"C:\\Program Files", 0, 01777);
    link(Installation, L"C:\\Target", 0);
    try {
        kvo::os::FileSystem::createPath(WindowsPath(std::wstring(Installation) + L"\\Bin"));
        FAIL() << "a link in a folder others may write was followed";
    } catch (const kvo::Exception& error) {
        const std::string text = textOf(error);
        EXPECT_NE(text.find("The link 'C:\\Program Files\\Orlane for Talvor' is not followed"), std::string::npos)
            << text;
        EXPECT_EQ(text.find("Error creating directory"), std::string::npos) << text;
    }
    EXPECT_EQ(entriesBelow(L"C:\\Target"), 0u);
}

namespace {


struct ProfileLayout
{
    const char* what;
    const char* user;
    std::function<void(ForeignFolders&)> plant;
    // The folder the refusal names; none where the shortcut lands.
    const wchar_t* refused;
    // Who owns the shortcut where it lands (its group: root's for root, else nogroup).
    uid_t owner;
};

} // namespace

// The desktop, documents and application data of the user the installer runs for (USER; root
// itself under sudo) on a drive C every user may write, and a shortcut on that desktop: where
// another user owns a folder on the way, nothing is made below it and the shortcut fails, naming
// that folder, not the profile; elsewhere the profile's folders are made and the shortcut lands,
// written as the profile's user.
TEST_F(ForeignFolders, AProfileIsMadeAndWrittenOnlyWhereNoOtherUserOwnsAFolderOnTheWay)
{
    const std::vector<ProfileLayout> layouts = {
        {"uid 65534 made C:\\Users, root's own profile", "root",
         [](ForeignFolders& t) { t.folder(L"C:\\Users", Nobody, 0755); }, L"C:\\Users", 0},
        {"uid 65534 made root's profile", "root",
         [](ForeignFolders& t) {
             t.folder(L"C:\\Users", 0, 0755);
             t.folder(L"C:\\Users\\root", Nobody, 0755);
         },
         L"C:\\Users\\root", 0},
        {"uid 65533 made C:\\Users above the profile of uid 65534", "nobody",
         [](ForeignFolders& t) {
             t.folder(L"C:\\Users", Nobody - 1, 0755);
             t.folder(L"C:\\Users\\nobody", Nobody, 0755);
         },
         L"C:\\Users", 0},
        {"nothing made yet, root's own profile", "root", [](ForeignFolders&) {}, nullptr, 0},
        {"root made C:\\Users, root's own profile", "root", [](ForeignFolders& t) { t.folder(L"C:\\Users", 0, 0755); },
         nullptr, 0},
        {"the own profile of uid 65534", "nobody",
         [](ForeignFolders& t) {
             t.folder(L"C:\\Users", 0, 0755);
             t.folder(L"C:\\Users\\nobody", Nobody, 0700);
         },
         nullptr, Nobody},
    };
    const SmartItem<kvo::app::install::InstallScript> script = emptyScript();
    kvo::app::installer::LinkPage page(script, nullptr);
    kvo::os::win32::com::ShellLink shellLink;
    ASSERT_TRUE(shellLink.isValid());
    shellLink.setPath(WindowsPath(L"C:\\Program Files\\Orlane for Talvor\\Bin\\OfTv.exe"));
    for (const ProfileLayout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        kvo::test::TempDir fresh;   // a drive C of its own for each layout
        SetUp();
        layout.plant(*this);
        const kvo::test::UserName user(layout.user);
        const size_t before = layout.refused ? entriesBelow(L"C:\\Users") : 0;
        const WindowsPath desktop = kvo::os::FileSystem::getSpecialFolder(0x10);
        EXPECT_EQ(desktop.toWString(), L"C:\\Users\\" + std::wstring(layout.user, layout.user + std::strlen(layout.user))
                                           + L"\\Desktop");
        const WindowsPath documents = kvo::os::FileSystem::getDocumentsDirectory();
        const WindowsPath roaming = kvo::os::FileSystem::getSpecialFolder(0x1A);
        if (layout.refused) {
            EXPECT_EQ(entriesBelow(L"C:\\Users"), before) << "made below another user's folder";
            try {
                page.saveLink(desktop, L"Orlane", shellLink);
                ADD_FAILURE() << "a shortcut went below another user's folder";
            } catch (const kvo::Exception& error) {
                const std::wstring refused(layout.refused);
                const std::string text = textOf(error);
                EXPECT_NE(text.find("The folder '" + std::string(refused.begin(), refused.end())
                                    + "' belongs to another user."),
                          std::string::npos)
                    << text;
            }
            EXPECT_EQ(entriesBelow(L"C:\\Users"), before) << "written below another user's folder";
            continue;
        }
        for (const WindowsPath& made : {desktop, documents, roaming})
            EXPECT_TRUE(kvo::os::FileSystem::isDirectory(made)) << kvo::os::platform::toNativeText(made.toWString());
        ASSERT_NO_THROW(page.saveLink(desktop, L"Orlane", shellLink));
        struct stat info;
        ASSERT_EQ(::lstat(native(desktop + std::wstring(L"Orlane.lnk")).c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, layout.owner);
        EXPECT_EQ(info.st_gid, layout.owner == 0 ? 0 : NoGroup);
    }
}

TEST_F(ForeignFolders, ShortcutsLandInAProfileOnlyItsOwnUserOwnsWrittenAsThatUser)
{
    const SmartItem<kvo::app::install::InstallScript> script = emptyScript();
    kvo::app::installer::LinkPage page(script, nullptr);
    kvo::os::win32::com::ShellLink shellLink;
    ASSERT_TRUE(shellLink.isValid());
    shellLink.setPath(WindowsPath(L"C:\\Program Files\\Orlane for Talvor\\Bin\\OfTv.exe"));

    folder(L"C:\\Users", 0, 0755);
    folder(L"C:\\Users\\nobody", Nobody, 0755);
    const WindowsPath desktop(L"C:\\Users\\nobody\\Desktop");
    page.saveLink(desktop, L"Orlane", shellLink);
    // The user's file-system identity, group included: owner and group are the user's.
    struct stat info;
    ASSERT_EQ(::lstat(native(desktop + std::wstring(L"Orlane.lnk")).c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, Nobody);
    EXPECT_EQ(info.st_gid, NoGroup);
    ASSERT_EQ(::lstat(native(desktop).c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, Nobody);
    EXPECT_EQ(info.st_gid, NoGroup);

    // The user's groups too, never the caller's: a folder of the profile that only a group of the
    // calling thread may write stays closed to the shortcut.
    {
        const ThreadGroups rootsGroups({0});
        const WindowsPath groupsOnly(L"C:\\Users\\nobody\\Root's group");
        makeFolder(groupsOnly);
        ASSERT_EQ(::chown(native(groupsOnly).c_str(), 0, 0), 0);
        ASSERT_EQ(::chmod(native(groupsOnly).c_str(), 0770), 0);
        EXPECT_THROW(page.saveLink(groupsOnly, L"Orlane", shellLink), kvo::Exception);
        EXPECT_FALSE(exists(groupsOnly + std::wstring(L"Orlane.lnk")));
    }

    // A profile that another user owns is refused, naming it; nothing is written there.
    ASSERT_EQ(::chown(native(WindowsPath(L"C:\\Users\\nobody")).c_str(), Nobody - 1, Nobody - 1), 0);
    try {
        page.saveLink(WindowsPath(L"C:\\Users\\nobody\\Start Menu"), L"Orlane", shellLink);
        ADD_FAILURE() << "a profile of another user was written";
    } catch (const kvo::Exception& error) {
        const std::string text = textOf(error);
        EXPECT_NE(text.find("The folder 'C:\\Users\\nobody' belongs to another user."), std::string::npos) << text;
    }
    EXPECT_FALSE(exists(WindowsPath(L"C:\\Users\\nobody\\Start Menu")));

    // A profile that root made is written as root.
    ASSERT_EQ(::chown(native(WindowsPath(L"C:\\Users\\nobody")).c_str(), 0, 0), 0);
    page.saveLink(WindowsPath(L"C:\\Users\\nobody\\Start Menu"), L"Orlane", shellLink);
    ASSERT_EQ(::lstat(native(WindowsPath(L"C:\\Users\\nobody\\Start Menu\\Orlane.lnk")).c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u);
}

// Where the user's identity cannot be taken (here a thread without the right to change its
// groups), the shortcut fails with the system's reason, naming the shortcut: no link or folder of
// another user was met on the way, and the text must not say one was.
TEST_F(ForeignFolders, AShortcutThatCannotBeWrittenAsItsUserSaysWhy)
{
    const SmartItem<kvo::app::install::InstallScript> script = emptyScript();
    kvo::app::installer::LinkPage page(script, nullptr);
    kvo::os::win32::com::ShellLink shellLink;
    ASSERT_TRUE(shellLink.isValid());
    shellLink.setPath(WindowsPath(L"C:\\Program Files\\Orlane for Talvor\\Bin\\OfTv.exe"));
    folder(L"C:\\Users", 0, 0755);
    folder(L"C:\\Users\\nobody", Nobody, 0755);
    const WindowsPath desktop(L"C:\\Users\\nobody\\Desktop");

    std::string text;
    bool dropped = false;
    std::thread([&] {
        // capset changes the calling thread only.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (::syscall(SYS_capget, &header, data) != 0)
            return;
        data[CAP_SETGID / 32].effective &= ~(1u << (CAP_SETGID % 32));
        dropped = ::syscall(SYS_capset, &header, data) == 0;
        if (!dropped)
            return;
        try {
            page.saveLink(desktop, L"Orlane", shellLink);
        } catch (const kvo::Exception& error) {
            text = textOf(error);
        }
    }).join();
    if (!dropped)
        GTEST_SKIP() << "a thread's capabilities cannot be changed here";
    EXPECT_NE(text.find("Unable to open file 'C:\\Users\\nobody\\Desktop\\Orlane.lnk' for writing."), std::string::npos)
        << text;
    EXPECT_NE(text.find("Operation not permitted"), std::string::npos) << text;
    EXPECT_EQ(text.find("is not followed"), std::string::npos) << text;
    EXPECT_FALSE(exists(desktop + std::wstring(L"Orlane.lnk")));
}

// The file stream's in-place modes write into no file of a folder another user owns: such a
// user could have put any file there under the name, or swap it while root writes.
TEST_F(ForeignFolders, TheFileStreamsInPlaceModesStayOutOfAnotherUsersFolder)
{
    folder(L"C:\\Program Files", 0, 0755);
    folder(Installation, Nobody, 0755);
    const WindowsPath file = WindowsPath(Installation) + std::wstring(L"OfTv.exe");
    writeBytes(file, "the user's own program");
    ASSERT_EQ(::chown(native(file).c_str(), Nobody, Nobody), 0);
    for (const int32_t mode : {kvo::base::FileStream::Write, kvo::base::FileStream::ReadWrite,
                               kvo::base::FileStream::Append, kvo::base::FileStream::WriteTruncate}) {
        SmartItem<kvo::base::FileStream> stream(new kvo::base::FileStream);
        try {
            stream->open(file, mode);
            ADD_FAILURE() << "mode " << mode << " opened a file in another user's folder";
        } catch (const kvo::Exception& error) {
            const std::string text = textOf(error);
            EXPECT_NE(text.find("The folder 'C:\\Program Files\\Orlane for Talvor' belongs to another user."),
                      std::string::npos)
                << text;
        }
    }
    EXPECT_EQ(readBytes(file), "the user's own program");
}
