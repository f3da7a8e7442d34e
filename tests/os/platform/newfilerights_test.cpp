// A file the file functions create in place has, from its creation on, the rights that any new
// file of its folder gets (the umask, or the folder's default ACL), never more; and no other user
// opens anything of a folder commit beyond its final rights, however quickly he looks.
#include "kvo/os/platform/acl.h"
#include "kvo/os/platform/files.h"
#include "kvo/os/platform/heldfolder.h"
#include "kvo/os/platform/lasterror.h"

#include "tests/support/namedsiblings.h"
#include "tests/support/otheruser.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace platform = kvo::os::platform;

namespace {

// The mode bits and the access ACL (short text, empty where there is none) of an open file.
struct Rights
{
    mode_t mode = 0;
    std::string acl;

    bool operator==(const Rights& other) const { return mode == other.mode && acl == other.acl; }
};

std::ostream& operator<<(std::ostream& out, const Rights& rights)
{
    return out << std::oct << rights.mode << std::dec << " [" << rights.acl << "]";
}

Rights rightsOf(int fd)
{
    Rights rights;
    struct stat info;
    if (::fstat(fd, &info) == 0)
        rights.mode = info.st_mode & 07777;
    if (acl_t acl = acl_get_fd(fd)) {
        // A minimal ACL is the mode itself; only an extended one says more.
        if (acl_equiv_mode(acl, nullptr) == 1) {
            char* text = acl_to_any_text(acl, nullptr, ',', 0);
            rights.acl = text ? text : "";
            acl_free(text);
        }
        acl_free(acl);
    }
    return rights;
}

// What a file that the system creates with mode 0666 in the folder gets.
Rights newFileRights(const std::string& folder)
{
    const std::string reference = folder + "/reference";
    const int fd = ::open(reference.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    EXPECT_GE(fd, 0) << reference;
    const Rights rights = rightsOf(fd);
    ::close(fd);
    ::unlink(reference.c_str());
    return rights;
}

// Where the rights of a new file come from.
struct Origin
{
    const char* what;
    mode_t umask;
    bool defaultAcl;
};

constexpr Origin Origins[] = {
    {"umask 022", 022, false},
    {"umask 077", 077, false},
    {"a default ACL for the users group (umask 077, which it overrides)", 077, true},
};

struct Opening
{
    const char* what;
    uint32_t access;
    platform::Disposition disposition;
};

constexpr Opening Openings[] = {
    {"create new, write", platform::AccessWrite, platform::CreateNew},
    {"create always, write", platform::AccessWrite, platform::CreateAlways},
    {"open always, write", platform::AccessWrite, platform::OpenAlways},
    {"truncate existing, write", platform::AccessWrite, platform::TruncateExisting},
    {"create new, read and write", platform::AccessRead | platform::AccessWrite, platform::CreateNew},
    {"create always, read and write", platform::AccessRead | platform::AccessWrite, platform::CreateAlways},
    {"open always, read and write", platform::AccessRead | platform::AccessWrite, platform::OpenAlways},
    {"truncate existing, read and write", platform::AccessRead | platform::AccessWrite, platform::TruncateExisting},
};

class NewFileRights : public ::testing::Test
{
protected:
    void SetUp() override { m_umask = ::umask(022); }
    void TearDown() override { ::umask(m_umask); }

    // A fresh folder C:\<index> for the origin, the umask set; false where the file system has
    // no ACLs for a folder that should have one.
    bool prepare(const Origin& origin, int index, std::wstring& folder, std::string& native)
    {
        folder = L"C:\\f" + std::to_wstring(index);
        native = m_temp.systemRoot() + "/f" + std::to_string(index);
        ::umask(022);
        std::filesystem::create_directories(native);
        if (origin.defaultAcl && !platform::grantUsersGroupAccess(folder))
            return false;
        ::umask(origin.umask);
        return true;
    }

    // The body for each origin, in a fresh folder of its own with the origin's umask set; an
    // origin the file system cannot give (no ACLs) is passed over.
    void forEachOrigin(const std::function<void(const Origin&, const std::wstring&, const std::string&)>& body)
    {
        int index = 0;
        for (const Origin& origin : Origins) {
            std::wstring folder;
            std::string native;
            if (prepare(origin, index++, folder, native))
                body(origin, folder, native);
            ::umask(022);
        }
    }

    kvo::test::TempDir m_temp;
    mode_t m_umask = 022;
};

} // namespace

TEST_F(NewFileRights, AFileCreatedInPlaceHasItsFinalRightsFromTheStart)
{
    int index = 0;
    for (const Origin& origin : Origins) {
        std::wstring folder;
        std::string native;
        if (!prepare(origin, index++, folder, native)) {
            ASSERT_EQ(platform::getLastError(), EOPNOTSUPP) << origin.what;
            continue;  // no ACLs here: the other origins still count
        }
        const Rights expected = newFileRights(native);
        if (origin.defaultAcl) {
            ASSERT_NE(expected.acl.find("group:users:"), std::string::npos) << expected;
        }
        int number = 0;
        for (const Opening& opening : Openings) {
            const std::string name = "new" + std::to_string(number++) + ".txt";
            const std::wstring path = folder + L"\\" + std::wstring(name.begin(), name.end());
            const int fd = platform::openFile(path, opening.access, 0, opening.disposition);
            if (opening.disposition == platform::TruncateExisting) {
                // Truncation needs a file: nothing is made.
                EXPECT_EQ(fd, -1) << origin.what << ", " << opening.what;
                EXPECT_EQ(platform::getLastError(), ENOENT) << origin.what << ", " << opening.what;
                EXPECT_FALSE(std::filesystem::exists(native + "/" + name)) << origin.what << ", " << opening.what;
                continue;
            }
            ASSERT_GE(fd, 0) << origin.what << ", " << opening.what << ": " << platform::getLastError();
            // Right after the open, before a byte is written, and again once it is written.
            EXPECT_EQ(rightsOf(fd), expected) << origin.what << ", " << opening.what;
            uint32_t done = 0;
            EXPECT_TRUE(platform::writeFile(fd, "content", 7, done));
            EXPECT_EQ(rightsOf(fd), expected) << origin.what << ", " << opening.what;
            EXPECT_TRUE(platform::closeFile(fd));
        }
        // The file system's own new file (FileSystem::createFile) is made the same way.
        ASSERT_TRUE(platform::createNewFile(folder + L"\\made.txt"));
        const int made = ::open((native + "/made.txt").c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_EQ(rightsOf(made), expected) << origin.what << ", the file system's new file";
        ::close(made);
        ::umask(022);
    }
}

// An open of a file that exists changes none of its rights, whatever the folder would give a new
// file: a private file stays private.
TEST_F(NewFileRights, AnExistingFileKeepsItsRights)
{
    forEachOrigin([&](const Origin& origin, const std::wstring& folder, const std::string& native) {
        int number = 0;
        for (const Opening& opening : Openings) {
            if (opening.disposition == platform::CreateNew)
                continue;
            const std::string name = "old" + std::to_string(number++) + ".txt";
            const int old = ::open((native + "/" + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            ASSERT_GE(old, 0);
            ASSERT_EQ(::fchmod(old, 0600), 0);   // narrower than any origin's new files, ACL or not
            const Rights before = rightsOf(old);
            ::close(old);
            const std::wstring path = folder + L"\\" + std::wstring(name.begin(), name.end());
            const int fd = platform::openFile(path, opening.access, 0, opening.disposition);
            ASSERT_GE(fd, 0) << origin.what << ", " << opening.what << ": " << platform::getLastError();
            EXPECT_EQ(rightsOf(fd), before) << origin.what << ", " << opening.what;
            EXPECT_TRUE(platform::closeFile(fd));
        }
    });
}

// Where the file system keeps no nameless files, a new file is written beside its target under a
// temporary name: open to its creator alone (mode 0600, which masks every entry an inherited ACL
// names) until its content is written; its commit gives it the rights a new file of the folder gets.
TEST_F(NewFileRights, ANamedNewFileIsItsCreatorsAloneUntilItsCommit)
{
    const kvo::test::NamedSiblings named;
    forEachOrigin([&](const Origin& origin, const std::wstring& folder, const std::string& native) {
        const Rights expected = newFileRights(native);
        platform::Replacement replacement;
        platform::NewFile newFile;
        const struct
        {
            const char* what;
            const char* name;
            // Starts the new file, gives its descriptor, and commits it.
            std::function<int()> begin;
            std::function<bool()> commit;
        } writers[] = {
            {"the file functions' replacement", "replaced.txt",
             [&] {
                 replacement = platform::Replacement();
                 EXPECT_TRUE(platform::beginReplacement(folder + L"\\replaced.txt", false, replacement));
                 EXPECT_FALSE(replacement.nameless);
                 return replacement.file;
             },
             [&] { return platform::commitReplacement(replacement); }},
            {"a new file of a held folder", "held.txt",
             [&] {
                 platform::HeldFolder held;
                 EXPECT_TRUE(held.openTop(folder, platform::Walk::Writing));
                 EXPECT_TRUE(newFile.create(held, L"held.txt"));
                 return newFile.descriptor();
             },
             [&] { return newFile.commit(true); }},
        };
        for (const auto& writer : writers) {
            const int fd = writer.begin();
            ASSERT_GE(fd, 0) << origin.what << ", " << writer.what;
            EXPECT_EQ(kvo::test::siblingsIn(native).size(), 1u) << origin.what << ", " << writer.what;
            EXPECT_EQ(rightsOf(fd).mode, 0600u) << origin.what << ", " << writer.what << ": " << rightsOf(fd);
            EXPECT_EQ(::write(fd, "content", 7), 7);
            EXPECT_EQ(rightsOf(fd).mode, 0600u) << origin.what << ", " << writer.what << ": " << rightsOf(fd);
            ASSERT_TRUE(writer.commit()) << origin.what << ", " << writer.what;
            const int made = ::open((native + "/" + writer.name).c_str(), O_RDONLY | O_CLOEXEC);
            EXPECT_EQ(rightsOf(made), expected) << origin.what << ", " << writer.what;
            ::close(made);
        }
    });
}

namespace {

constexpr int Commits = 40;

// A small tree of files with several modes and folders, by path below its root.
struct TreeEntry
{
    const char* path;
    int mode;   // -1: a folder
};

constexpr TreeEntry Tree[] = {
    {"a.txt", 0644},      {"private.txt", 0600}, {"readonly.txt", 0444},   {"tool", 0755},
    {"sub", -1},          {"sub/b.txt", 0640},   {"sub/deeper", -1},       {"sub/deeper/c.txt", 0664},
    {"empty", -1},
};

bool isStagingName(const std::string& name)
{
    return name.find(".~kvo") != std::string::npos && name.size() > 4 && name.compare(name.size() - 4, 4, ".new") == 0;
}

// The other user at the folder of a commit: he tries without pause to open the staging folders he
// learns of, everything a commit makes in them, and the committed tree, each for reading and for
// writing, and notes the staging folders' rights as he sees them.
class Intruder
{
public:
    Intruder(const std::string& folder, const std::string& target)
        : m_folder(folder), m_target(target), m_watcher(
                                folder, [this](int at, const std::vector<std::string>& made) { return look(at, made); },
                                [this](int at) { return judgeHeld(at); })
    {
    }

    bool isWatching() const { return m_watcher.isWatching(); }

    // After a commit: every open that reached into a staging folder, and every open of the
    // committed tree that its rights now refuse to this user (committed: the tree's files and
    // folders by inode, with their paths below the target). The opens are released.
    std::vector<std::string> judge(const std::map<ino_t, std::string>& committed)
    {
        m_committed = &committed;
        return m_watcher.judge();
    }

    long opens() const { return m_opens; }
    int stagingFoldersSeen() const { return m_stagingSeen; }
    // The modes and owners of the staging folders while they existed, up to the last judgement.
    const std::set<std::pair<mode_t, uid_t>>& stagingRights() const { return m_stagingRightsJudged; }

private:
    struct Opened
    {
        int fd;
        int access;
        std::string path;
        bool staged;
    };

    // What is still held when the intruder goes is released with him.
    struct HeldOpens : std::vector<Opened>
    {
        ~HeldOpens()
        {
            for (const Opened& open : *this)
                ::close(open.fd);
        }
    };

    static std::string described(const std::string& path, int access)
    {
        return path + (access == O_RDONLY ? " (read)" : " (write)");
    }

    // One open is held per file, access and place: he tries without pause, and holding every
    // repeat would run the process out of descriptors on a slow machine.
    void tryOpen(int folder, const std::string& path, bool staged)
    {
        for (const int access : {O_RDONLY, O_WRONLY}) {
            const int fd = ::openat(folder, path.c_str(), access | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                continue;
            ++m_opens;
            struct stat info;
            if (::fstat(fd, &info) == 0 && !m_held.insert({info.st_dev, info.st_ino, access, staged}).second) {
                ::close(fd);
                continue;
            }
            m_opened.push_back({fd, access, path, staged});
        }
    }

    bool look(int folder, const std::vector<std::string>& made)
    {
        for (const std::string& name : made) {
            if (!isStagingName(name))
                continue;
            ++m_stagingSeen;
            m_staging.push_back(name);
            // Watching a folder needs the right to read it.
            if (m_watcher.watchAlso(m_folder + "/" + name))
                m_early.push_back(name + " (watched)");
        }
        // Each live staging folder: its rights as seen now, and every way into it.
        for (auto name = m_staging.begin(); name != m_staging.end();) {
            struct stat info;
            if (::fstatat(folder, name->c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
                name = m_staging.erase(name);
                continue;
            }
            m_stagingRights.insert({info.st_mode & 07777, info.st_uid});
            tryOpen(folder, *name, true);
            tryOpen(folder, *name + "/copy", true);
            for (const TreeEntry& entry : Tree)
                tryOpen(folder, *name + "/copy/" + entry.path, true);
            ++name;
        }
        tryOpen(folder, m_target, false);
        for (const TreeEntry& entry : Tree)
            tryOpen(folder, m_target + "/" + entry.path, false);
        // No pause while a commit is under way.
        return !m_staging.empty();
    }

    std::vector<std::string> judgeHeld(int folder)
    {
        std::vector<std::string> violations;
        violations.swap(m_early);
        m_stagingRightsJudged = m_stagingRights;
        for (const Opened& open : m_opened) {
            struct stat held;
            if (open.staged) {
                violations.push_back(described(open.path, open.access));
            } else if (::fstat(open.fd, &held) == 0) {
                // Held on what the commit put in place: its rights now must let this user in.
                const auto now = m_committed->find(held.st_ino);
                if (now != m_committed->end()) {
                    const std::string path = now->second.empty() ? m_target : m_target + "/" + now->second;
                    const int again = ::openat(folder, path.c_str(), open.access | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
                    if (again < 0)
                        violations.push_back(described(path, open.access));
                    else
                        ::close(again);
                }
            }
            ::close(open.fd);
        }
        m_opened.clear();
        m_held.clear();
        return violations;
    }

    std::string m_folder;
    std::string m_target;
    // Touched by the watching thread only, but for m_committed, which is set before each
    // judgement, and m_stagingRightsJudged, which is read after one.
    const std::map<ino_t, std::string>* m_committed = nullptr;
    std::vector<std::string> m_staging;
    HeldOpens m_opened;
    std::set<std::tuple<dev_t, ino_t, int, bool>> m_held;
    std::vector<std::string> m_early;
    std::set<std::pair<mode_t, uid_t>> m_stagingRights;
    std::set<std::pair<mode_t, uid_t>> m_stagingRightsJudged;
    std::atomic<long> m_opens{0};
    std::atomic<int> m_stagingSeen{0};
    // Last: its thread stops before the members it uses go.
    kvo::test::OtherUserWatcher m_watcher;
};

// The target's files and folders by inode, with their paths below it ("" for the target).
std::map<ino_t, std::string> committedTree(const std::string& target)
{
    std::map<ino_t, std::string> tree;
    struct stat info;
    if (::lstat(target.c_str(), &info) == 0)
        tree[info.st_ino] = "";
    for (const TreeEntry& entry : Tree)
        if (::lstat((target + "/" + entry.path).c_str(), &info) == 0)
            tree[info.st_ino] = entry.path;
    return tree;
}

// The rights a file of the given mode gets in the folder when its mode is narrowed to what it
// had (folder: what a new folder gets there).
Rights narrowedRights(const std::string& folder, int mode)
{
    const std::string reference = folder + "/reference";
    Rights rights;
    if (mode < 0) {
        EXPECT_EQ(::mkdir(reference.c_str(), 0777), 0);
        const int fd = ::open(reference.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        rights = rightsOf(fd);
        ::close(fd);
        ::rmdir(reference.c_str());
        return rights;
    }
    const int fd = ::open(reference.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    EXPECT_GE(fd, 0);
    struct stat created;
    ::fstat(fd, &created);
    ::fchmod(fd, created.st_mode & static_cast<mode_t>(mode) & 0777);
    rights = rightsOf(fd);
    ::close(fd);
    ::unlink(reference.c_str());
    return rights;
}

class FolderCommitRights : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the other user's identity needs root";
        m_umask = ::umask(022);
        m_umaskSet = true;
        for (const std::string& path : {m_temp.path(), m_temp.systemRoot()})
            ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
        const std::string source = m_temp.systemRoot() + "/source";
        std::filesystem::create_directories(source);
        time_t when = 1300000000;
        for (const TreeEntry& entry : Tree) {
            const std::string path = source + "/" + entry.path;
            if (entry.mode < 0) {
                std::filesystem::create_directories(path);
                continue;
            }
            std::ofstream(path, std::ios::binary) << entry.path;
            ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(entry.mode)), 0);
            const timespec times[2] = {{when, 0}, {when, 0}};
            ::utimensat(AT_FDCWD, path.c_str(), times, 0);
            when += 1000;
        }
    }

    void TearDown() override
    {
        if (m_umaskSet)
            ::umask(m_umask);
    }

    kvo::test::TempDir m_temp;
    mode_t m_umask = 022;
    bool m_umaskSet = false;
};

} // namespace

// The commit's staging folder is closed to others from its creation to its removal, so what is
// made in it with a new file's rights and narrowed later is out of reach until the copy takes the
// target's place, by then with its final rights: the other user gets into nothing beyond those.
TEST_F(FolderCommitRights, NoOtherUserOpensAnythingOfAFolderCommitBeyondItsFinalRights)
{
    const struct
    {
        const char* what;
        const char* folder;
        bool defaultAcl;
    } folders[] = {
        {"a plain folder", "plain", false},
        {"a folder whose default ACL grants the users group", "shared", true},
    };
    for (const auto& place : folders) {
        const std::string folder = m_temp.systemRoot() + "/" + place.folder;
        std::filesystem::create_directories(folder);
        const std::wstring windowsFolder =
            L"C:\\" + std::wstring(place.folder, place.folder + std::strlen(place.folder));
        if (place.defaultAcl && !platform::grantUsersGroupAccess(windowsFolder)) {
            ASSERT_EQ(platform::getLastError(), EOPNOTSUPP) << place.what;
            continue;  // no ACLs on this file system
        }
        const std::string target = folder + "/target";
        Intruder intruder(folder, "target");
        ASSERT_TRUE(intruder.isWatching()) << place.what;
        for (int commit = 0; commit < Commits; ++commit) {
            std::wstring failed;
            ASSERT_TRUE(platform::replaceFolderWithCopy(L"C:\\source", windowsFolder + L"\\target", failed))
                << place.what << ": " << platform::getLastError();
            const std::map<ino_t, std::string> committed = committedTree(target);
            const std::vector<std::string> violations = intruder.judge(committed);
            ASSERT_TRUE(violations.empty()) << place.what << ", commit " << commit << ": " << violations.front();
        }
        EXPECT_GT(intruder.stagingFoldersSeen(), 0) << place.what;
        for (const auto& [mode, owner] : intruder.stagingRights()) {
            EXPECT_EQ(mode & 077, 0u) << place.what << ": a staging folder of mode " << std::oct << mode;
            EXPECT_EQ(owner, 0u) << place.what;
        }
        // Where the final rights let the other user in, he did get in: he was looking.
        EXPECT_GT(intruder.opens(), 0) << place.what;

        // The committed tree: root's, each file with the read, write and execute bits it had
        // within what a new file gets here and its time, each folder as a new folder is made here.
        for (const TreeEntry& entry : Tree) {
            const std::string path = target + "/" + entry.path;
            const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            ASSERT_GE(fd, 0) << place.what << ": " << entry.path;
            struct stat info;
            ASSERT_EQ(::fstat(fd, &info), 0);
            EXPECT_EQ(info.st_uid, 0u) << place.what << ": " << entry.path;
            EXPECT_EQ(rightsOf(fd), narrowedRights(folder, entry.mode)) << place.what << ": " << entry.path;
            if (entry.mode >= 0) {
                struct stat source;
                ASSERT_EQ(::stat((m_temp.systemRoot() + "/source/" + entry.path).c_str(), &source), 0);
                EXPECT_EQ(info.st_mtim.tv_sec, source.st_mtim.tv_sec) << place.what << ": " << entry.path;
            }
            ::close(fd);
        }
        const int top = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        EXPECT_EQ(rightsOf(top), narrowedRights(folder, -1)) << place.what;
        ::close(top);
        // Nothing of the commits stays beside the target.
        std::vector<std::string> left;
        for (const auto& item : std::filesystem::directory_iterator(folder))
            left.push_back(item.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"target"}) << place.what;
    }
}

// An open that may create a file makes it in the folder it names or nowhere: never at the end of
// a link that another user planted under that name, whatever access the open asks for.
TEST(NewFiles, AnOpenThatMayCreateNeverCreatesThroughAPlantedLink)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the planted link needs another owner";
    kvo::test::TempDir temp;
    const std::string shared = temp.systemRoot() + "/shared";
    const std::string elsewhere = temp.systemRoot() + "/elsewhere";
    std::filesystem::create_directories(shared);
    std::filesystem::create_directories(elsewhere);
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    const uint32_t accesses[] = {platform::AccessRead, platform::AccessWrite,
                                 platform::AccessRead | platform::AccessWrite};
    for (const platform::Disposition disposition : {platform::CreateNew, platform::CreateAlways, platform::OpenAlways}) {
        for (const uint32_t access : accesses) {
            // A write replaces the link with a new file: each open meets a fresh one.
            std::filesystem::remove(shared + "/planted");
            std::filesystem::create_symlink(elsewhere + "/made", shared + "/planted");
            ASSERT_EQ(::lchown((shared + "/planted").c_str(), kvo::test::OtherUser, kvo::test::OtherUser), 0);
            const int fd = platform::openFile(L"C:\\shared\\planted", access, 0, disposition);
            if (fd >= 0)
                platform::closeFile(fd);
            EXPECT_FALSE(std::filesystem::exists(elsewhere + "/made")) << "disposition " << disposition << ", access "
                                                                        << std::hex << access;
            std::filesystem::remove(elsewhere + "/made");
        }
    }
}
