#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/heldfolder.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/platform/shellfolders.h"
#include "kvo/os/platform/useraccess.h"

#include "tests/support/tempdir.h"
#include "tests/support/username.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace platform = kvo::os::platform;

TEST(PlatformDrives, MapsDrivesCAndZAndRootedPaths)
{
    kvo::test::TempDir temp;
    const std::string root = temp.systemRoot();
    // The drive letter counts in either case, and a path that starts at a backslash without a
    // drive lands on drive C. Dots are folded away: C:\a\.\b\..\c goes from a to a/b, back to a
    // and on to a/c. The drive itself comes out without a slash at its end.
    const struct { const wchar_t* windows; std::string native; } cases[] = {
        {L"C:\\Program Files\\X", root + "/Program Files/X"},
        {L"c:\\a", root + "/a"},
        {L"\\a\\b", root + "/a/b"},
        {L"C:\\", root},
        {L"Z:\\tmp\\a", "/tmp/a"},
        {L"C:\\..\\..\\etc", root + "/etc"},  // never leaves the drive
        {L"C:\\a\\.\\b\\..\\c", root + "/a/c"},
    };
    for (const auto& c : cases) {
        std::string native;
        ASSERT_TRUE(platform::toNative(c.windows, native)) << c.windows;
        EXPECT_EQ(native, c.native);
    }
    std::string native;
    // A drive without a native place, a network share and an empty path are refused through the
    // return value.
    EXPECT_FALSE(platform::toNative(L"D:\\x", native));
    EXPECT_FALSE(platform::toNative(L"\\\\server\\share", native));
    EXPECT_FALSE(platform::toNative(L"", native));
}

TEST(PlatformDrives, NativePathsComeBackInWindowsForm)
{
    kvo::test::TempDir temp;
    // The system root is itself an absolute native path that drive Z could name too, so the C form
    // has to win for the root and for what lies below it.
    EXPECT_EQ(platform::fromNative(temp.systemRoot() + "/Users/x"), L"C:\\Users\\x");
    EXPECT_EQ(platform::fromNative(temp.systemRoot()), L"C:\\");
    EXPECT_EQ(platform::fromNative("/tmp/a"), L"Z:\\tmp\\a");
}

TEST(PlatformDrives, FindsExistingNamesWithoutRegardToCase)
{
    kvo::test::TempDir temp;
    std::filesystem::create_directories(temp.systemRoot() + "/Program Files/Orlane");
    std::string native;
    // The folders exist in one spelling and are asked for in two others. Taking over the spelling
    // on disk keeps a new file from landing in a second folder that differs by case alone.
    ASSERT_TRUE(platform::toNative(L"C:\\PROGRAM FILES\\orlane\\New.txt", native));
    EXPECT_EQ(native, temp.systemRoot() + "/Program Files/Orlane/New.txt");  // new names keep their spelling
}

TEST(PlatformDrives, CreatesTheSystemRootOnFirstUse)
{
    kvo::test::TempDir temp;
    const std::string root = temp.path() + "/fresh/drive_c";
    ::setenv("KVO_SYSTEM_ROOT", root.c_str(), 1);
    // The root is read from KVO_SYSTEM_ROOT, so the variable has to be set before this call.
    // Neither fresh nor drive_c exists yet; the call makes both levels.
    EXPECT_EQ(platform::systemRoot(), root);
    EXPECT_TRUE(std::filesystem::is_directory(root));
}

TEST(PlatformShellFolders, AnswersTheWindowsLayoutForTheUser)
{
    kvo::test::TempDir temp;
    const char* previous = std::getenv("USER");
    // The text is copied because getenv points into the environment, which the setenv below may
    // change. The pointer itself is still needed at the end, to tell a variable that was unset
    // from one that was empty.
    const std::string saved = previous ? previous : "";
    ::setenv("USER", "anna", 1);
    // Folders of the user carry the name from USER, shared ones do not: 0x05 gives Anna's
    // Documents, 0x2E the public ones.
    const struct { int csidl; const wchar_t* path; } cases[] = {
        {0x26, L"C:\\Program Files"},
        {0x23, L"C:\\ProgramData"},
        {0x05, L"C:\\Users\\anna\\Documents"},
        {0x2E, L"C:\\Users\\Public\\Documents"},
        {0x10, L"C:\\Users\\anna\\Desktop"},
        {0x02, L"C:\\Users\\anna\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"},
        {0x18, L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Startup"},
        {0x09, L"C:\\Users\\anna\\AppData\\Roaming\\Microsoft\\Windows\\SendTo"},
        {0x25, L"C:\\Windows\\System32"},
    };
    for (const auto& c : cases) {
        std::wstring path;
        EXPECT_TRUE(platform::getShellFolder(c.csidl, path)) << c.csidl;
        EXPECT_EQ(path, c.path) << c.csidl;
    }
    std::wstring path;
    // An id without a folder is reported as a failure instead of being answered with some default
    // path.
    EXPECT_FALSE(platform::getShellFolder(0x7F, path));
    if (previous)
        ::setenv("USER", saved.c_str(), 1);
    else
        ::unsetenv("USER");
}

using kvo::test::UserName;

TEST(PlatformShellFolders, MakeTheUsersOwnFoldersAsWindowsHasThem)
{
    kvo::test::TempDir temp;
    UserName user("anna");
    namespace fs = std::filesystem;
    const struct { int csidl; const char* folder; } cases[] = {
        {0x05, "Users/anna/Documents"},
        {0x10, "Users/anna/Desktop"},
        {0x1A, "Users/anna/AppData/Roaming"},
        {0x07, "Users/anna/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Startup"},
        {0x09, "Users/anna/AppData/Roaming/Microsoft/Windows/SendTo"},
    };
    for (const auto& c : cases) {
        std::wstring path;
        // Asking for the path is what makes the folder: the temporary drive held no such tree
        // before, so the directory check that follows can hold through this call alone.
        ASSERT_TRUE(platform::getShellFolder(c.csidl, path)) << c.csidl;
        EXPECT_TRUE(fs::is_directory(temp.systemRoot() + "/" + c.folder)) << c.folder;
    }
    // A profile is its owner's alone.
    EXPECT_EQ(fs::status(temp.systemRoot() + "/Users/anna").permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    // The shared folders are the system's: made by whoever installs into them.
    for (int csidl : {0x23, 0x26, 0x2E, 0x19, 0x24}) {
        std::wstring path;
        // The shared folders get an answer even though nothing stands behind it on disk. The
        // checks after the loop show that asking left no trace.
        ASSERT_TRUE(platform::getShellFolder(csidl, path)) << csidl;
    }
    EXPECT_FALSE(fs::exists(temp.systemRoot() + "/ProgramData"));
    EXPECT_FALSE(fs::exists(temp.systemRoot() + "/Program Files"));
    EXPECT_FALSE(fs::exists(temp.systemRoot() + "/Users/Public"));
}

TEST(PlatformShellFolders, FindAProfileSpelledOtherwiseAndNeverMakeThroughALink)
{
    kvo::test::TempDir temp;
    namespace fs = std::filesystem;
    // Both levels exist in another case before the lookup. The profile has to be found as
    // users/ANNA and get its Documents there, with no second Users folder beside it.
    fs::create_directories(temp.systemRoot() + "/users/ANNA");
    {
        UserName user("anna");
        std::wstring path;
        ASSERT_TRUE(platform::getShellFolder(0x05, path));
        EXPECT_TRUE(fs::is_directory(temp.systemRoot() + "/users/ANNA/Documents"));
        EXPECT_FALSE(fs::exists(temp.systemRoot() + "/Users"));
    }
    const std::string elsewhere = temp.file("elsewhere");
    fs::create_directories(elsewhere);
    // Planted by another user: a walk as root never follows it.
    fs::create_directory_symlink(elsewhere, temp.systemRoot() + "/users/bert");
    if (::geteuid() != 0)
        GTEST_SKIP() << "the planted link needs another owner";
    // lchown changes the link itself, where chown would follow it and give away the elsewhere
    // folder. The link has to belong to somebody other than root for the walk to refuse it.
    ASSERT_EQ(::lchown((temp.systemRoot() + "/users/bert").c_str(), 65534, 65534), 0);
    // None of these names may lead the making of folders astray: bert is the planted link, `..`
    // would turn Users/../Documents into a folder at the top of the drive, and a/b would put a
    // profile one level too deep. The path is still answered; the three checks after the loop show
    // that nothing was made.
    for (const char* name : {"bert", "..", "a/b"}) {
        UserName user(name);
        std::wstring path;
        EXPECT_TRUE(platform::getShellFolder(0x05, path)) << name;
    }
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_FALSE(fs::exists(temp.systemRoot() + "/Documents"));
    EXPECT_FALSE(fs::exists(temp.systemRoot() + "/users/a"));
}

namespace {

// Drive C shared by every user (mode 1777) with folders made before the profile's folders are
// asked for.
struct ProfileLayout
{
    const char* what;
    // May be a name that findUser does not know, such as victim. The checks on the writer's
    // refusal are then left out and createPath alone has to show it.
    const char* user;
    struct Folder
    {
        const char* path;   // below the drive; empty for the drive itself
        uid_t owner;        // its group: root's for root, else nogroup (65534)
        // Set with chmod once the folder exists, so the umask takes no bits away.
        mode_t mode;
    };
    // Each level that exists beforehand needs an entry of its own. An unlisted parent would be
    // made by create_directories without the intended owner, and would upset the count of entries
    // at the end of the test.
    std::vector<Folder> folders;
    // The folder or link the refusal names; none where the profile's folders are made.
    const wchar_t* refused;
    // Who owns what is made (owner and group).
    uid_t owner;
};

} // namespace

// Root makes nothing in a folder another user owns, not even for its own profile: the walk that
// makes the folders is one that writes, and it stops at such a folder; whoever then writes there
// fails, naming it.
TEST(PlatformShellFolders, AreMadeOnlyWhereAWalkToWriteMayGo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the other users' folders need root";
    constexpr uid_t Nobody = 65534;
    uid_t nobody = 0;
    gid_t nogroup = 0;
    // The layouts use 65534 as a constant, so the user database has to agree with it. A system
    // that numbers nobody otherwise stops here instead of failing later for a misleading reason.
    ASSERT_TRUE(platform::findUser("nobody", nobody, nogroup));
    ASSERT_EQ(nobody, Nobody);
    namespace fs = std::filesystem;
    // A refusal names the topmost folder that belongs neither to root nor to the user who asks.
    // With Users owned by 65533 and Users/nobody by 65534, the user nobody is stopped at C:\Users,
    // although the profile below it is his own.
    const ProfileLayout layouts[] = {
        {"another user made C:\\Users, root asks for its own", "root", {{"Users", Nobody, 0755}}, L"C:\\Users", 0},
        {"another user made root's profile", "root", {{"Users", 0, 0755}, {"Users/root", Nobody, 0755}},
         L"C:\\Users\\root", 0},
        {"another user made C:\\Users, a user asks for his own", "nobody",
         {{"Users", Nobody - 1, 0755}, {"Users/nobody", Nobody, 0755}}, L"C:\\Users", 0},
        // A name the user database does not know has no profile writer: the walk alone guards.
        {"another user made C:\\Users, a name no user has", "victim", {{"Users", Nobody, 0755}}, L"C:\\Users", 0},
        {"drive C is another user's, a name no user has", "victim", {{"", Nobody, 01777}}, L"C:\\", 0},
        {"nothing made yet", "root", {}, nullptr, 0},
        {"root made C:\\Users", "root", {{"Users", 0, 0755}}, nullptr, 0},
        {"root made C:\\Users for all, sticky", "root", {{"Users", 0, 01777}}, nullptr, 0},
        {"the user's own profile", "nobody", {{"Users", 0, 0755}, {"Users/nobody", Nobody, 0700}}, nullptr, Nobody},
    };
    for (const ProfileLayout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        kvo::test::TempDir temp;
        const std::string root = temp.systemRoot();
        ASSERT_EQ(::chmod(root.c_str(), 01777), 0);
        ASSERT_EQ(::chmod(temp.path().c_str(), 0755), 0);   // the way to the drive open to every user
        for (const auto& folder : layout.folders) {
            // An empty path gives the root with a slash, which is the drive itself. That layout
            // thereby changes the owner of the drive after the general set-up above, so the order
            // of the two matters.
            const std::string native = root + "/" + folder.path;
            fs::create_directories(native);
            ASSERT_EQ(::chown(native.c_str(), folder.owner, folder.owner == 0 ? 0 : nogroup), 0);
            ASSERT_EQ(::chmod(native.c_str(), folder.mode), 0);
        }
        UserName user(layout.user);
        const std::string profile = root + "/Users/" + layout.user;
        // AppData/Roaming lies two levels below the profile and the others one, so both a single
        // step and a nested one are tried on each layout.
        const struct { int csidl; const char* below; } asked[] = {
            {platform::CsidlPersonal, "Documents"},
            {platform::CsidlDesktopDirectory, "Desktop"},
            {platform::CsidlAppData, "AppData/Roaming"},
        };
        for (const auto& folder : asked) {
            std::wstring path;
            // The call succeeds even where it may not make the folder. A refusal therefore has to
            // show through the writer and through createPath.
            ASSERT_TRUE(platform::getShellFolder(folder.csidl, path));
            // Built after the lookup has had its chance to make the folder, so the writer judges
            // the state which that walk left.
            const platform::ProfileWriter writer(path);
            size_t failedLength = 0;
            if (layout.refused) {
                EXPECT_FALSE(fs::exists(profile + "/" + folder.below)) << folder.below;
                uid_t uid = 0;
                gid_t gid = 0;
                if (platform::findUser(layout.user, uid, gid)) {
                    EXPECT_FALSE(writer.isUsable()) << folder.below;
                    EXPECT_EQ(writer.refused(), layout.refused) << folder.below;
                    EXPECT_EQ(platform::getLastError(), platform::ErrorFolderOfAnotherUser) << folder.below;
                }
                // Whoever writes there fails at the same folder.
                EXPECT_FALSE(platform::createPath(path, failedLength)) << folder.below;
                EXPECT_EQ(platform::refusedPath(), layout.refused) << folder.below;
                continue;
            }
            EXPECT_TRUE(writer.isUsable()) << folder.below;
            struct stat info;
            // lstat reports a link as a link, so one standing in the folder's place would fail the
            // directory check below instead of passing for its target.
            ASSERT_EQ(::lstat((profile + "/" + folder.below).c_str(), &info), 0) << folder.below;
            EXPECT_TRUE(S_ISDIR(info.st_mode)) << folder.below;
            EXPECT_EQ(info.st_uid, layout.owner) << folder.below;
            EXPECT_EQ(info.st_gid, layout.owner == 0 ? 0 : nogroup) << folder.below;
        }
        if (layout.refused) {
            // Nothing at all below the folders that were there.
            size_t entries = 0;
            for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
                ++entries;
            // The iterator does not yield the drive itself, so an entry with an empty path is left
            // out of the count. Users with Users/root expects 2, the layout that just changes the
            // drive's owner expects 0.
            EXPECT_EQ(entries, static_cast<size_t>(std::count_if(layout.folders.begin(), layout.folders.end(),
                                                                 [](const auto& folder) { return *folder.path; })));
        }
    }
}

namespace {

// What a walk as root does at a link, planted in a folder of the temporary drive C.
struct LinkCase
{
    const char* what;
    // The holder is the folder the link lies in. Write permission for its group or for others is
    // enough to have the link refused, sticky bit or not.
    mode_t holderMode;
    uid_t holderOwner;
    uid_t linkOwner;
    // The expected outcome for resolve, createPath and HeldFolder::openTop alike.
    bool followed;
};

} // namespace

TEST(PlatformDrives, AWalkAsRootFollowsOnlyLinksNoOtherUserCanHavePlanted)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the links need other owners";
    namespace fs = std::filesystem;
    kvo::test::TempDir temp;
    const std::string root = temp.systemRoot();
    fs::create_directories(root + "/target/sub");
    // A link is followed when it and its holder both belong to root and nobody else may write the
    // holder. The first row meets these conditions, and each row after it breaks a single one.
    const LinkCase cases[] = {
        {"root's link in root's folder", 0755, 0, 0, true},
        {"another user's link in root's folder", 0755, 0, 65534, false},
        {"root's link in a folder everybody may write", 01777, 0, 0, false},
        {"root's link in a folder its group may write", 0775, 0, 0, false},
        {"root's link in another user's folder", 0755, 65534, 0, false},
    };
    int index = 0;
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The index is raised here and is one ahead from then on: the first case uses the folder
        // h0 and the link C:\h0\link, but the folder it tries to make is made1.
        const std::string holder = "h" + std::to_string(index++);
        const std::wstring link = L"C:\\h" + std::to_wstring(index - 1) + L"\\link";
        fs::create_directories(root + "/" + holder);
        ASSERT_EQ(::chown((root + "/" + holder).c_str(), c.holderOwner, 0), 0);
        ASSERT_EQ(::chmod((root + "/" + holder).c_str(), c.holderMode), 0);
        // The link text is relative to the holder, so h0/link leads to h0/../target, the target
        // folder at the top of the drive.
        fs::create_directory_symlink("../target", root + "/" + holder + "/link");
        ASSERT_EQ(::lchown((root + "/" + holder + "/link").c_str(), c.linkOwner, 0), 0);

        platform::NativeLocation at;
        // No file.txt exists in any of the cases. What counts is whether the walk reaches the
        // folder that would hold it.
        EXPECT_EQ(platform::resolve(link + L"\\sub\\file.txt", at), c.followed);
        if (!c.followed) {
            EXPECT_EQ(platform::getLastError(), platform::ErrorStoppedOnSymlink);
        }

        size_t failedLength = 0;
        const std::wstring made = link + L"\\made" + std::to_wstring(index);
        EXPECT_EQ(platform::createPath(made, failedLength), c.followed);
        // Looks at the far side of the link: a folder made through it has to appear in the target,
        // and after a refusal nothing may.
        EXPECT_EQ(fs::exists(root + "/target/made" + std::to_string(index)), c.followed);
        if (!c.followed) {
            // The failure names the link, or first the folder of another user that a walk to
            // write does not enter.
            const std::wstring refused = c.holderOwner == 0 ? link : link.substr(0, link.rfind(L'\\'));
            // failedLength counts characters of the Windows path passed in. For the second case it
            // cuts C:\h1\link\made2 down to C:\h1\link; for the last one it leaves C:\h4, the
            // holder.
            EXPECT_EQ(made.substr(0, failedLength), refused);
            EXPECT_EQ(platform::refusedPath(), refused);
            EXPECT_EQ(platform::getLastError(), c.holderOwner == 0 ? static_cast<int>(platform::ErrorStoppedOnSymlink)
                                                                   : static_cast<int>(platform::ErrorFolderOfAnotherUser));
        }

        platform::HeldFolder top;
        // Opening a folder to hold it has to obey the same rule for links as resolving a path.
        EXPECT_EQ(top.openTop(link + L"\\sub", false), c.followed);
    }
    // A link that root made leads on only through links it may follow in turn.
    fs::create_directory_symlink("h1/link", root + "/chain");
    platform::NativeLocation at;
    // The link chain belongs to root, but it leads to h1/link, which another user owns, so the
    // walk stops at the second link.
    EXPECT_FALSE(platform::resolve(L"C:\\chain\\sub\\file.txt", at));
    fs::create_directory_symlink(root + "/h0/link", root + "/absolute");
    // An absolute link text is followed as well. It leads to h0/link, the one link allowed above,
    // and from there to target/sub.
    ASSERT_TRUE(platform::resolve(L"C:\\absolute\\sub\\file.txt", at));
    struct stat reached;
    struct stat sub;
    ASSERT_EQ(::fstat(at.folder(), &reached), 0);
    ASSERT_EQ(::stat((root + "/target/sub").c_str(), &sub), 0);
    // Equal inode numbers show that the folder held open is the real target/sub, whatever links
    // led there.
    EXPECT_EQ(reached.st_ino, sub.st_ino);
    // A link at the folder itself is never taken for the folder.
    size_t failedLength = 0;
    // The same link was followed above on the way to sub. As the last part of the path it is
    // refused, even though it points to a folder.
    EXPECT_FALSE(platform::createPath(L"C:\\h0\\link", failedLength));
    EXPECT_EQ(platform::getLastError(), ENOTDIR);
}
