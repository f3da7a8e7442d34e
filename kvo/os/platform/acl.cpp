#include "kvo/os/platform/acl.h"

#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/lasterror.h"

#include <acl/libacl.h>
#include <grp.h>
#include <sys/acl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace kvo::os::platform {

namespace {

bool report(const char* function, int error)
{
    std::printf("%s failed. Error %d\n", function, error);
    std::fflush(stdout);
    setLastError(error);
    return false;
}

bool findGroup(const char* name, gid_t& gid)
{
    std::vector<char> buffer(16384);
    group entry{};
    group* result = nullptr;
    const int error = ::getgrnam_r(name, &entry, buffer.data(), buffer.size(), &result);
    if (error != 0 || !result) {
        setLastError(error != 0 ? error : ENOENT);
        return false;
    }
    gid = result->gr_gid;
    return true;
}

// The entry of the group in the list, or null.
acl_entry_t findGroupEntry(acl_t acl, gid_t gid)
{
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag;
        if (acl_get_tag_type(entry, &tag) != 0 || tag != ACL_GROUP)
            continue;
        auto* qualifier = static_cast<gid_t*>(acl_get_qualifier(entry));
        const bool match = qualifier && *qualifier == gid;
        acl_free(qualifier);
        if (match)
            return entry;
    }
    return nullptr;
}

bool hasFullRights(acl_entry_t entry)
{
    acl_permset_t permissions;
    if (acl_get_permset(entry, &permissions) != 0)
        return false;
    return acl_get_perm(permissions, ACL_READ) == 1 && acl_get_perm(permissions, ACL_WRITE) == 1
           && acl_get_perm(permissions, ACL_EXECUTE) == 1;
}

// Adds the group with rwx to one list of the folder, unless it has those rights already. The
// folder is the one held open: the access list goes through its descriptor, the default list
// (which has no descriptor call) through its /proc entry, which names the held folder itself.
bool grantIn(int folder, const std::string& held, acl_type_t type, gid_t gid, bool& changed)
{
    acl_t acl = type == ACL_TYPE_ACCESS ? acl_get_fd(folder) : acl_get_file(held.c_str(), type);
    if (!acl)
        return report(type == ACL_TYPE_ACCESS ? "acl_get_fd()" : "acl_get_file()", errno);
    if (type == ACL_TYPE_DEFAULT && acl_entries(acl) == 0) {
        // An empty default list starts from the folder's own access list.
        acl_free(acl);
        acl = acl_get_fd(folder);
        if (!acl)
            return report("acl_get_fd()", errno);
    }
    acl_entry_t entry = findGroupEntry(acl, gid);
    if (entry && hasFullRights(entry)) {
        acl_free(acl);
        return true;
    }
    bool ok = true;
    if (!entry) {
        if (acl_create_entry(&acl, &entry) != 0)
            ok = report("acl_create_entry()", errno);
        else if (acl_set_tag_type(entry, ACL_GROUP) != 0 || acl_set_qualifier(entry, &gid) != 0)
            ok = report("acl_set_qualifier()", errno);
    }
    acl_permset_t permissions;
    if (ok && (acl_get_permset(entry, &permissions) != 0 || acl_add_perm(permissions, ACL_READ) != 0
               || acl_add_perm(permissions, ACL_WRITE) != 0 || acl_add_perm(permissions, ACL_EXECUTE) != 0
               || acl_set_permset(entry, permissions) != 0))
        ok = report("acl_set_permset()", errno);
    if (ok && acl_calc_mask(&acl) != 0)
        ok = report("acl_calc_mask()", errno);
    if (ok) {
        if (type == ACL_TYPE_ACCESS ? acl_set_fd(folder, acl) != 0 : acl_set_file(held.c_str(), type, acl) != 0)
            ok = report(type == ACL_TYPE_ACCESS ? "acl_set_fd()" : "acl_set_file()", errno);
    }
    acl_free(acl);
    changed = changed || ok;
    return ok;
}

} // namespace

bool grantUsersGroupAccess(const std::wstring& path)
{
    NativeLocation at;
    if (!resolve(path, at))
        return report("open()", getLastError());
    // Held from here on: a link or a file swapped in for the folder is refused, and one swapped
    // in later is never reached.
    const int folder = ::openat(at.folder(), at.name().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return report("open()", errno == ELOOP ? ENOTDIR : errno);
    struct stat info;
    if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) {
        const int error = errno;
        ::close(folder);
        return report("fstat()", error ? error : ENOTDIR);
    }
    gid_t users = 0;
    if (!findGroup("users", users)) {
        const int error = getLastError();
        ::close(folder);
        return report("getgrnam_r()", error);
    }
    const std::string held = "/proc/self/fd/" + std::to_string(folder);
    bool changed = false;
    // The default list first: when the access list cannot be set either, nothing has changed
    // that a user could rely on.
    const bool ok = grantIn(folder, held, ACL_TYPE_DEFAULT, users, changed)
                    && grantIn(folder, held, ACL_TYPE_ACCESS, users, changed);
    ::close(folder);
    return ok;
}

} // namespace kvo::os::platform
