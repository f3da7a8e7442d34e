// Every user of a group, and what all of them may do with a file or folder.
#include "kvo/os/platform/useraccess.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace platform = kvo::os::platform;

namespace {

constexpr uid_t Nobody = 65534;

bool holds(const platform::GroupUsers& users, uid_t uid)
{
    return std::find(users.members.begin(), users.members.end(), uid) != users.members.end();
}

struct Row
{
    const char* name;
    bool folder;
    gid_t group;        // the owning group; the group asked about when Users
    mode_t mode;
    const char* acl;    // extra access ACL text, or null
    bool allowed;
};

constexpr gid_t Users = static_cast<gid_t>(-2);  // the row's group is the one asked about

// Makes the file or folder with its owner, mode and extra ACL entries, and opens it as the walks
// hold what they judge (O_PATH); -1 on failure.
int makeEntry(const std::string& path, bool folder, uid_t owner, gid_t group, mode_t mode, const char* aclText)
{
    if (folder)
        EXPECT_EQ(::mkdir(path.c_str(), 0700), 0);
    else
        std::ofstream(path) << "contents";
    EXPECT_EQ(::chown(path.c_str(), owner, group), 0);
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    if (aclText) {
        acl_t acl = acl_from_text(aclText);
        EXPECT_NE(acl, nullptr);
        EXPECT_EQ(acl ? acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl) : -1, 0);
        acl_free(acl);
    }
    return ::open(path.c_str(), O_PATH | O_CLOEXEC);
}

void removeEntry(const std::string& path, bool folder, int fd)
{
    ::close(fd);
    if (folder)
        ::rmdir(path.c_str());
    else
        ::unlink(path.c_str());
}

} // namespace

TEST(PlatformGroupUsers, TheUsersWhosePrimaryGroupItIsAreMembers)
{
    const struct passwd* nobody = ::getpwuid(Nobody);
    const struct group* primary = nobody ? ::getgrgid(nobody->pw_gid) : nullptr;
    if (!primary)
        GTEST_SKIP() << "no user 65534 with a named primary group";
    platform::GroupUsers users;
    ASSERT_TRUE(platform::findGroupUsers(primary->gr_name, users));
    EXPECT_EQ(users.group, primary->gr_gid);
    EXPECT_TRUE(holds(users, Nobody));
    EXPECT_FALSE(platform::findGroupUsers("no such group here", users));
}

TEST(PlatformGroupUsers, TheListedMembersAreMembers)
{
    // Any group of the database that lists a member the user database knows.
    std::string name;
    uid_t member = 0;
    ::setgrent();
    while (const struct group* entry = ::getgrent()) {
        for (char** listed = entry->gr_mem; listed && *listed && name.empty(); ++listed)
            if (const struct passwd* user = ::getpwnam(*listed)) {
                name = entry->gr_name;
                member = user->pw_uid;
            }
        if (!name.empty())
            break;
    }
    ::endgrent();
    if (name.empty())
        GTEST_SKIP() << "no group lists a member";
    platform::GroupUsers users;
    ASSERT_TRUE(platform::findGroupUsers(name, users));
    EXPECT_TRUE(holds(users, member));
}

// Each member as the system would judge them, and a user of the group alone (one who joins it
// later): one who may not is enough to refuse.
TEST(PlatformGroupUsers, EveryUserOfTheGroupMustHaveTheRight)
{
    kvo::test::TempDir temp;
    const gid_t group = 4242;  // the group asked about, unknown to the databases
    const Row rows[] = {
        {"a file everyone may read", false, 0, 0644, nullptr, true},
        {"a file of root's alone", false, 0, 0600, nullptr, false},
        {"a file the group may read", false, Users, 0640, nullptr, true},
        {"a file of the group that its group may not read, others may", false, Users, 0604, nullptr, false},
        {"a file an ACL entry of the group lets read", false, 0, 0600, "u::rw-,g::---,g:4242:r--,m::r--,o::---", true},
        {"a file an ACL entry of the group lets read, its mask not", false, 0, 0600,
         "u::rw-,g::---,g:4242:r--,m::---,o::---", false},
        {"a file the group may read but one member may not", false, Users, 0640,
         "u::rw-,u:65534:---,g::r--,m::r--,o::---", false},
        {"a file one member may read, the group not", false, 0, 0600, "u::rw-,u:65534:r--,g::---,m::r--,o::---",
         false},
        {"a folder everyone may search", true, 0, 0711, nullptr, true},
        {"a folder only root may search", true, 0, 0700, nullptr, false},
        {"a folder the group may search", true, Users, 0750, nullptr, true},
    };
    const platform::GroupUsers users{group, {Nobody}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = temp.path() + "/entry";
        const int fd = makeEntry(path, row.folder, 0, row.group == Users ? group : row.group, row.mode, row.acl);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(platform::groupUsersMayAccess(fd, users,
                                                row.folder ? platform::UserAccess::Search : platform::UserAccess::Read),
                  row.allowed);
        removeEntry(path, row.folder, fd);
    }
}

// Who besides the owner may change a file or replace a folder's entries.
TEST(PlatformGroupUsers, OthersMayChangeWhatTheyMayWriteOrAFolderTheyOwn)
{
    kvo::test::TempDir temp;
    const struct
    {
        const char* name;
        bool folder;
        uid_t owner;
        mode_t mode;
        const char* acl;
        bool changeable;
    } rows[] = {
        {"a file only its owner may write", false, 0, 0644, nullptr, false},
        {"a file its group may write", false, 0, 0664, nullptr, true},
        {"a file everyone may write", false, 0, 0646, nullptr, true},
        {"a file an ACL entry lets another user write", false, 0, 0644, "u::rw-,u:65534:rw-,g::r--,m::rw-,o::r--", true},
        {"a file whose ACL mask lets nobody else write", false, 0, 0644, "u::rw-,u:65534:rw-,g::r--,m::r--,o::r--",
         false},
        {"a file of another user", false, Nobody, 0644, nullptr, true},
        {"a folder only its owner may write", true, 0, 0755, nullptr, false},
        {"a folder everyone may write", true, 0, 0777, nullptr, true},
        {"a sticky folder everyone may write", true, 0, 01777, nullptr, false},
        {"a folder of another user", true, Nobody, 0755, nullptr, true},
        {"a sticky folder of another user", true, Nobody, 01777, nullptr, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = temp.path() + "/entry";
        const int fd = makeEntry(path, row.folder, row.owner, 0, row.mode, row.acl);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(platform::othersMayChange(fd, 0), row.changeable);
        removeEntry(path, row.folder, fd);
    }
}
