#include "kvo/os/platform/acl.h"

#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/heldfolder.h"
#include "kvo/os/platform/lasterror.h"

#include <acl/libacl.h>
#include <grp.h>
#include <sys/acl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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

// The default list lives in the folder's extended attribute, in the kernel's form: a version,
// then (tag, permissions, id) entries ordered by tag and id, all little-endian. libacl reaches it
// by path only; through the held descriptor no name is resolved again.
constexpr char DefaultAttribute[] = "system.posix_acl_default";
constexpr uint32_t AttributeVersion = 2;

uint32_t readLittle(const unsigned char* at, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | at[i];
    return value;
}

void appendLittle(std::vector<unsigned char>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// The folder's default list; an empty list when it has none, null (errno set) on failure.
acl_t getDefault(int folder)
{
    const ssize_t length = ::fgetxattr(folder, DefaultAttribute, nullptr, 0);
    if (length < 0)
        return errno == ENODATA ? acl_init(0) : nullptr;
    std::vector<unsigned char> data(static_cast<size_t>(length) + 8);
    const ssize_t size = ::fgetxattr(folder, DefaultAttribute, data.data(), data.size());
    if (size < 0)
        return nullptr;
    if (size < 4 || (size - 4) % 8 != 0 || readLittle(data.data(), 4) != AttributeVersion) {
        errno = EINVAL;
        return nullptr;
    }
    acl_t acl = acl_init(static_cast<int>((size - 4) / 8));
    for (ssize_t at = 4; acl && at < size; at += 8) {
        const auto tag = static_cast<acl_tag_t>(readLittle(&data[at], 2));
        const uint32_t permissions = readLittle(&data[at + 2], 2);
        const id_t id = readLittle(&data[at + 4], 4);
        acl_entry_t entry;
        acl_permset_t set;
        bool ok = acl_create_entry(&acl, &entry) == 0 && acl_set_tag_type(entry, tag) == 0
                  && acl_get_permset(entry, &set) == 0 && acl_clear_perms(set) == 0;
        for (const acl_perm_t perm : {ACL_READ, ACL_WRITE, ACL_EXECUTE})
            ok = ok && ((permissions & perm) == 0 || acl_add_perm(set, perm) == 0);
        ok = ok && acl_set_permset(entry, set) == 0;
        if (ok && (tag == ACL_USER || tag == ACL_GROUP))
            ok = acl_set_qualifier(entry, &id) == 0;
        if (!ok) {
            acl_free(acl);
            acl = nullptr;
        }
    }
    return acl;
}

bool setDefault(int folder, acl_t acl)
{
    struct Entry
    {
        uint32_t tag;
        uint32_t permissions;
        uint32_t id;
    };
    std::vector<Entry> entries;
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag;
        acl_permset_t set;
        if (acl_get_tag_type(entry, &tag) != 0 || acl_get_permset(entry, &set) != 0)
            return false;
        Entry e{static_cast<uint32_t>(tag), 0, static_cast<uint32_t>(-1)};
        for (const acl_perm_t perm : {ACL_READ, ACL_WRITE, ACL_EXECUTE})
            if (acl_get_perm(set, perm) == 1)
                e.permissions |= perm;
        if (tag == ACL_USER || tag == ACL_GROUP) {
            auto* qualifier = static_cast<id_t*>(acl_get_qualifier(entry));
            if (!qualifier)
                return false;
            e.id = *qualifier;
            acl_free(qualifier);
        }
        entries.push_back(e);
    }
    // The kernel takes the entries only in this order.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.tag != b.tag ? a.tag < b.tag : a.id < b.id; });
    std::vector<unsigned char> data;
    appendLittle(data, AttributeVersion, 4);
    for (const Entry& e : entries) {
        appendLittle(data, e.tag, 2);
        appendLittle(data, e.permissions, 2);
        appendLittle(data, e.id, 4);
    }
    return ::fsetxattr(folder, DefaultAttribute, data.data(), data.size(), 0) == 0;
}

// Adds the group with rwx to one list of the open folder, unless it has those rights already.
bool grantIn(int folder, acl_type_t type, gid_t gid)
{
    const bool access = type == ACL_TYPE_ACCESS;
    acl_t acl = access ? acl_get_fd(folder) : getDefault(folder);
    if (!acl)
        return report(access ? "acl_get_fd()" : "fgetxattr()", errno);
    if (!access && acl_entries(acl) == 0) {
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
    if (ok && !(access ? acl_set_fd(folder, acl) == 0 : setDefault(folder, acl)))
        ok = report(access ? "acl_set_fd()" : "fsetxattr()", errno);
    acl_free(acl);
    return ok;
}

// Grants on the folder open (for reading) as `folder`, which the caller closes.
bool grantOnOpenFolder(int folder)
{
    struct stat info;
    if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode))
        return report("fstat()", errno ? errno : ENOTDIR);
    gid_t users = 0;
    if (!findGroup("users", users))
        return report("getgrnam_r()", getLastError());
    // The default list first: when the access list cannot be set either, nothing has changed
    // that a user could rely on.
    return grantIn(folder, ACL_TYPE_DEFAULT, users) && grantIn(folder, ACL_TYPE_ACCESS, users);
}

} // namespace

bool grantUsersGroupAccess(const HeldFolder& folder)
{
    if (!folder.isOpen())
        return report("open()", EBADF);
    // The held descriptor may be good for path operations only: "." of it is the same folder,
    // opened without resolving any name above it.
    const int open = ::openat(folder.descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (open < 0)
        return report("open()", errno);
    const bool ok = grantOnOpenFolder(open);
    ::close(open);
    return ok;
}

bool grantUsersGroupAccess(const std::wstring& path)
{
    NativeLocation at;
    if (!resolve(path, at, Walk::Writing))
        return report("open()", getLastError());
    // Held from here on: a link or a file swapped in for the folder is refused, and one swapped
    // in later is never reached.
    const int folder = ::openat(at.folder(), at.name().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return report("open()", errno == ELOOP ? ENOTDIR : errno);
    const bool ok = grantOnOpenFolder(folder);
    ::close(folder);
    return ok;
}

} // namespace kvo::os::platform
