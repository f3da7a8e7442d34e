#include "kvo/os/platform/useraccess.h"

#include "kvo/os/platform/lasterror.h"

#include <acl/libacl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kvo::os::platform {

namespace {

bool fail(int error)
{
    setLastError(error);
    return false;
}

// The primary group and the supplementary groups of a user; none for a user the database does
// not know, who then has only the owner's and the others' rights.
std::vector<gid_t> groupsOf(uid_t uid)
{
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    while (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (!found)
        return {};
    std::vector<gid_t> groups(64);
    for (int attempt = 0; attempt < 8; ++attempt) {
        int count = static_cast<int>(groups.size());
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) >= 0) {
            groups.resize(static_cast<size_t>(count));
            return groups;
        }
        groups.resize(static_cast<size_t>(count) > groups.size() ? static_cast<size_t>(count) : groups.size() * 2);
    }
    return {found->pw_gid};
}

bool has(const std::vector<gid_t>& groups, gid_t gid)
{
    return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

bool permits(acl_entry_t entry, acl_perm_t perm)
{
    acl_permset_t permissions;
    return acl_get_permset(entry, &permissions) == 0 && acl_get_perm(permissions, perm) == 1;
}

// The access check of POSIX.1e ACLs: the owner entry, else a named user entry (masked), else
// the matching group entries (masked, any of them granting), else the other entry.
bool aclPermits(acl_t acl, uid_t owner, gid_t group, uid_t uid, const std::vector<gid_t>& groups, acl_perm_t perm)
{
    acl_entry_t entry;
    bool maskPermits = true;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag;
        if (acl_get_tag_type(entry, &tag) == 0 && tag == ACL_MASK)
            maskPermits = permits(entry, perm);
    }
    bool groupMatched = false;
    bool groupPermits = false;
    acl_entry_t other = nullptr;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag;
        if (acl_get_tag_type(entry, &tag) != 0)
            return false;
        switch (tag) {
        case ACL_USER_OBJ:
            if (uid == owner)
                return permits(entry, perm);
            break;
        case ACL_USER: {
            auto* qualifier = static_cast<uid_t*>(acl_get_qualifier(entry));
            const bool matches = qualifier && *qualifier == uid && uid != owner;
            acl_free(qualifier);
            if (matches)
                return permits(entry, perm) && maskPermits;
            break;
        }
        case ACL_GROUP_OBJ:
            if (has(groups, group)) {
                groupMatched = true;
                groupPermits = groupPermits || permits(entry, perm);
            }
            break;
        case ACL_GROUP: {
            auto* qualifier = static_cast<gid_t*>(acl_get_qualifier(entry));
            if (qualifier && has(groups, *qualifier)) {
                groupMatched = true;
                groupPermits = groupPermits || permits(entry, perm);
            }
            acl_free(qualifier);
            break;
        }
        case ACL_OTHER:
            other = entry;
            break;
        default:
            break;
        }
    }
    if (uid == owner)
        return false;
    if (groupMatched)
        return groupPermits && maskPermits;
    return other && permits(other, perm);
}

// The access ACL of what the descriptor is open on, the one its mode makes where the file system
// keeps none; null with errno set on failure. A folder held with O_PATH is reached through its
// entry in /proc, which names that very folder.
acl_t accessAclOf(int descriptor, mode_t mode)
{
    acl_t acl = acl_get_fd(descriptor);
    if (!acl && errno == EBADF) {
        const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
        acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    }
    if (!acl && errno == ENOTSUP)
        acl = acl_from_mode(mode);
    return acl;
}

} // namespace

bool getOwnerOf(int descriptor, uint32_t& uid)
{
    struct stat info;
    if (::fstat(descriptor, &info) != 0)
        return fail(errno);
    uid = info.st_uid;
    return true;
}

namespace {

// The users the check asks about, each with its groups, against what the descriptor is open on.
bool usersMayAccess(int descriptor, const std::vector<std::pair<uid_t, std::vector<gid_t>>>& users,
                    UserAccess access)
{
    struct stat info;
    if (::fstat(descriptor, &info) != 0)
        return fail(errno);
    const acl_perm_t perm = access == UserAccess::Read ? ACL_READ : ACL_EXECUTE;
    acl_t acl = accessAclOf(descriptor, info.st_mode);
    if (!acl)
        return fail(errno);
    bool allowed = true;
    for (const auto& [uid, groups] : users)
        if (uid != 0 && !aclPermits(acl, info.st_uid, info.st_gid, uid, groups, perm)) {
            allowed = false;
            break;
        }
    acl_free(acl);
    return allowed || fail(EACCES);
}

} // namespace

bool userMayAccess(int descriptor, uint32_t uid, UserAccess access)
{
    struct stat info;
    if (uid == 0)
        return ::fstat(descriptor, &info) == 0 || fail(errno);
    return usersMayAccess(descriptor, {{uid, groupsOf(uid)}}, access);
}

bool findGroupUsers(const std::string& name, GroupUsers& users)
{
    std::vector<char> buffer(16384);
    struct group entry;
    struct group* found = nullptr;
    int error = 0;
    while ((error = ::getgrnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE
           && buffer.size() < (1u << 24))
        buffer.resize(buffer.size() * 2);
    if (error != 0 || !found)
        return fail(error != 0 ? error : ENOENT);
    users.group = found->gr_gid;
    users.members.clear();
    const auto add = [&users](uid_t uid) {
        if (!std::count(users.members.begin(), users.members.end(), uid))
            users.members.push_back(uid);
    };
    for (char** member = found->gr_mem; member && *member; ++member) {
        uid_t uid = 0;
        gid_t gid = 0;
        if (findUser(*member, uid, gid))
            add(uid);
    }
    // The users whose primary group it is are listed only in the user database. Its enumeration
    // is one per process.
    static std::mutex enumeration;
    const std::lock_guard<std::mutex> lock(enumeration);
    ::setpwent();
    std::vector<char> line(16384);
    struct passwd user;
    struct passwd* next = nullptr;
    for (;;) {
        const int result = ::getpwent_r(&user, line.data(), line.size(), &next);
        if (result == ERANGE && line.size() < (1u << 20)) {
            line.resize(line.size() * 2);
            continue;
        }
        if (result != 0 || !next) {
            ::endpwent();
            // A database that fails on the way leaves members unknown: no answer rather than a
            // short one.
            return result == 0 || result == ENOENT || fail(result);
        }
        if (user.pw_gid == users.group)
            add(user.pw_uid);
    }
}

bool groupUsersMayAccess(int descriptor, const GroupUsers& users, UserAccess access)
{
    // A user of the group alone stands for whoever joins it later: no owner, no named entry.
    std::vector<std::pair<uid_t, std::vector<gid_t>>> asked{{static_cast<uid_t>(-1), {users.group}}};
    for (const uid_t member : users.members) {
        std::vector<gid_t> groups = groupsOf(member);
        if (!has(groups, users.group))
            groups.push_back(users.group);
        asked.emplace_back(member, std::move(groups));
    }
    return usersMayAccess(descriptor, asked, access);
}

bool othersMayChange(int descriptor, uint32_t owner)
{
    struct stat info;
    if (::fstat(descriptor, &info) != 0)
        return true;
    if (info.st_uid != owner && info.st_uid != 0)
        return true;
    // With an ACL the group bits are its mask, which bounds every entry but the owner's.
    const bool othersWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (S_ISDIR(info.st_mode))
        return othersWrite && (info.st_mode & S_ISVTX) == 0;
    return othersWrite;
}

bool copyAccessRights(int source, int target)
{
    struct stat info;
    if (::fstat(source, &info) != 0)
        return fail(errno);
    acl_t acl = accessAclOf(source, info.st_mode);
    if (!acl)
        return fail(errno);
    const int set = acl_set_fd(target, acl);
    const int error = errno;
    acl_free(acl);
    if (set != 0 && error != ENOTSUP)
        return fail(error);
    // Read and write bits only, after the ACL set them: a copy runs nothing and keeps no set-id
    // bit. With an extended ACL the group bits are its mask, which stays the source's.
    if (::fchmod(target, info.st_mode & 0666) != 0)
        return fail(errno);
    // The owner last: until then the file is its creator's, with no more than its final rights.
    // A user other than the superuser cannot give a file away; its copy is then its own.
    if (::fchown(target, info.st_uid, info.st_gid) != 0 && (errno != EPERM || ::geteuid() == 0))
        return fail(errno);
    return true;
}

namespace {

// The umask of the process, read without changing it: umask() would open a window in which
// another thread creates files with none.
mode_t currentUmask()
{
    FILE* status = std::fopen("/proc/self/status", "re");
    unsigned value = 022;
    if (status) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "Umask: %o", &value) == 1)
                break;
        std::fclose(status);
    }
    return static_cast<mode_t>(value & 0777);
}

} // namespace

mode_t newFileMode(int folder)
{
    const std::string path = "/proc/self/fd/" + std::to_string(folder);
    acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_DEFAULT);
    if (!acl)
        return 0666 & ~currentUmask();
    if (acl_entries(acl) <= 0) {
        acl_free(acl);
        return 0666 & ~currentUmask();
    }
    // As the system applies the mode to an inherited ACL: the owner, the mask (the owning group
    // without one) and the others' entries, each within the mode's read and write.
    mode_t owner = 0;
    mode_t group = 0;
    mode_t mask = 0;
    mode_t other = 0;
    bool hasMask = false;
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag;
        if (acl_get_tag_type(entry, &tag) != 0)
            continue;
        const mode_t bits = (permits(entry, ACL_READ) ? 4 : 0) | (permits(entry, ACL_WRITE) ? 2 : 0);
        switch (tag) {
        case ACL_USER_OBJ: owner = bits; break;
        case ACL_GROUP_OBJ: group = bits; break;
        case ACL_MASK: mask = bits; hasMask = true; break;
        case ACL_OTHER: other = bits; break;
        default: break;
        }
    }
    acl_free(acl);
    return (owner << 6) | ((hasMask ? mask : group) << 3) | other;
}

bool findUser(const std::string& name, uid_t& uid, gid_t& gid)
{
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    while (::getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) == ERANGE
           && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (!found)
        return false;
    uid = found->pw_uid;
    gid = found->pw_gid;
    return true;
}

namespace {

thread_local uid_t t_actingUser = static_cast<uid_t>(-1);

// The system calls themselves: the C library's wrappers of setgroups change every thread.
bool setThreadGroups(const std::vector<gid_t>& groups)
{
    return ::syscall(SYS_setgroups, groups.size(), groups.data()) == 0;
}

} // namespace

uid_t actingUser()
{
    return t_actingUser;
}

ActingUser::ActingUser(uid_t uid, gid_t gid)
{
    const int count = ::getgroups(0, nullptr);
    m_previousGroups.resize(count > 0 ? static_cast<size_t>(count) : 0);
    if (count < 0 || ::getgroups(count, m_previousGroups.data()) != count) {
        setLastError(errno);
        return;
    }
    std::vector<gid_t> groups = groupsOf(uid);
    if (groups.empty())
        groups.push_back(gid);
    if (!setThreadGroups(groups)) {
        setLastError(errno);
        return;
    }
    m_previousGid = static_cast<gid_t>(::setfsgid(gid));
    m_previousUid = static_cast<uid_t>(::setfsuid(uid));
    // setfsuid answers with the previous identity whether or not it took the new one.
    if (static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) != uid
        || static_cast<gid_t>(::setfsgid(static_cast<gid_t>(-1))) != gid) {
        ::setfsuid(m_previousUid);
        ::setfsgid(m_previousGid);
        setThreadGroups(m_previousGroups);
        setLastError(EPERM);
        return;
    }
    m_previousActing = t_actingUser;
    t_actingUser = uid;
    m_active = true;
}

ActingUser::~ActingUser()
{
    if (!m_active)
        return;
    ::setfsuid(m_previousUid);
    ::setfsgid(m_previousGid);
    setThreadGroups(m_previousGroups);
    t_actingUser = m_previousActing;
}

} // namespace kvo::os::platform
