#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kvo::os::platform {

// The rights another user has on what a descriptor is open on, as the system would decide them
// for that user: the owner, group or other bits of the mode and the entries of the POSIX access
// ACL, with the user's groups from the user and group databases. The superuser may do anything.
enum class UserAccess { Read, Search };

// The owner of what the descriptor is open on; false, with the last error set, when fstat fails.
bool getOwnerOf(int descriptor, uint32_t& uid);
// False also when the descriptor cannot be examined (last error set) or the right is missing
// (EACCES).
bool userMayAccess(int descriptor, uint32_t uid, UserAccess access);
// Every user of a group by the user and group databases: its listed members and the users whose
// primary group it is.
struct GroupUsers
{
    gid_t group = 0;
    std::vector<uid_t> members;
};
// False (last error set) when the database knows no group of that name.
bool findGroupUsers(const std::string& name, GroupUsers& users);
// userMayAccess for each member of the group, and for a user whose only group it is and whom no
// ACL entry names (one the group may gain later). False with EACCES when one of them may not.
bool groupUsersMayAccess(int descriptor, const GroupUsers& users, UserAccess access);
// Whether a user other than `owner` and the superuser may change what the descriptor is open on:
// write a file (its group or other write bit, which bound every ACL entry but the owner's), or
// replace a folder's entries (the folder's owner, and whoever may write it unless it is sticky).
// True also when the descriptor cannot be examined.
bool othersMayChange(int descriptor, uint32_t owner);
// Gives the file open on target the rights of the one open on source, never wider: source's
// read and write bits and its access ACL, then its owner and group. The target should be a new
// file nobody else can open yet (created open to its creator alone), before it gets its name.
bool copyAccessRights(int source, int target);

// The permissions a file created in the open folder with the mode 0666 gets: the folder's
// default ACL where it has one (its owner, mask and other entries), else the umask. New files
// are created open to their creator alone and get these at their commit, with the inherited
// ACL's named entries.
mode_t newFileMode(int folder);

// The user of a user name in the user database; false when there is none.
bool findUser(const std::string& name, uid_t& uid, gid_t& gid);

// The calling thread writes as another user while an object lives: its file-system user and
// group (setfsuid, setfsgid) and its groups become the user's, so the system gives it no more
// than that user has; the other threads keep theirs. The walks of the thread trust the user's
// folders and links as their own (drives.h).
class ActingUser
{
public:
    ActingUser(uid_t uid, gid_t gid);
    ~ActingUser();
    ActingUser(const ActingUser&) = delete;
    ActingUser& operator=(const ActingUser&) = delete;
    // False (last error set) when the identity could not be taken; the thread then keeps its own.
    bool isActive() const { return m_active; }

private:
    bool m_active = false;
    uid_t m_previousUid = 0;
    gid_t m_previousGid = 0;
    uid_t m_previousActing = 0;
    std::vector<gid_t> m_previousGroups;
};

// The user the calling thread acts for (ActingUser), or (uid_t)-1.
uid_t actingUser();

} // namespace kvo::os::platform
