#include "kvo/os/platform/siblings.h"

#include "kvo/os/platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>

namespace kvo::os::platform {

namespace {

constexpr size_t SiblingDigits = 16;
constexpr char SiblingInfix[] = ".~kvo";
constexpr char SiblingSuffix[] = ".tmp";
constexpr char StagingSuffix[] = ".new";
constexpr size_t InfixLength = sizeof SiblingInfix - 1;
constexpr size_t SuffixLength = sizeof SiblingSuffix - 1;

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool hasSiblingForm(std::string_view name, std::string_view suffix)
{
    const size_t tail = InfixLength + SiblingDigits + suffix.size();
    if (name.size() <= tail || name.substr(name.size() - suffix.size()) != suffix
        || name.substr(name.size() - tail, InfixLength) != SiblingInfix)
        return false;
    for (size_t i = name.size() - suffix.size() - SiblingDigits; i < name.size() - suffix.size(); ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace

std::string newSiblingName(const std::string& target, const char* suffix)
{
    constexpr size_t room = NAME_MAX - InfixLength - SiblingDigits - SuffixLength;
    std::string base = target;
    if (base.size() > room) {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80)
            --cut;
        base.resize(cut);
    }
    char digits[SiblingDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(unpredictableValue()));
    return base + SiblingInfix + digits + suffix;
}

bool isSiblingName(std::string_view name)
{
    return hasSiblingForm(name, SiblingSuffix);
}

bool isLeftOverName(std::string_view name)
{
    return hasSiblingForm(name, SiblingSuffix) || hasSiblingForm(name, StagingSuffix);
}

int createSibling(int folder, const std::string& target, int flags, std::string& name, struct stat* facts)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = newSiblingName(target);
        const int fd = ::openat(folder, candidate.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        struct stat created;
        // A cleaner removes a sibling only while it holds its lock (removeIfLeftOver): once the
        // lock is ours, a file that still has a name has the one it was created under, which
        // only its creator knew.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (::fstat(fd, &created) == 0 && created.st_nlink > 0) {
                name = candidate;
                if (facts)
                    *facts = created;
                return fd;
            }
            ::close(fd);
            continue;
        }
        // A cleaner that took the new name for a dead writer's holds it: it removes it.
        struct stat named;
        if (::fstat(fd, &created) == 0
            && ::fstatat(folder, candidate.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(created, named))
            ::unlinkat(folder, candidate.c_str(), 0);
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

namespace {

std::atomic<bool> s_namelessFiles{true};

// Links the open file under the name: through its descriptor, or where the system allows that
// only with a capability the caller lacks, through its entry in /proc.
int linkOpenFile(int file, int folder, const std::string& name)
{
    if (::linkat(file, "", folder, name.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno != ENOENT)
        return -1;
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", file);
    return ::linkat(AT_FDCWD, self, folder, name.c_str(), AT_SYMLINK_FOLLOW);
}

} // namespace

void useNamelessFiles(bool use)
{
    s_namelessFiles = use;
}

int createNameless(int folder, int flags)
{
    if (!s_namelessFiles) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const int fd = ::openat(folder, ".", flags | O_TMPFILE | O_CLOEXEC, 0666);
    // A kernel without nameless files takes O_TMPFILE for O_DIRECTORY and refuses to write a folder.
    if (fd < 0 && errno == EISDIR)
        errno = EOPNOTSUPP;
    return fd;
}

int nameNameless(int file, int folder, const std::string& target, bool mayReplace, std::string* sibling)
{
    if (linkOpenFile(file, folder, target) == 0)
        return 0;
    if (errno != EEXIST || !mayReplace)
        return -1;
    // What has the name is replaced in one step by a sibling that is on the disk and locked, as
    // every sibling is while its writer lives.
    if (::fsync(file) != 0 || ::flock(file, LOCK_EX | LOCK_NB) != 0)
        return -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = newSiblingName(target);
        if (linkOpenFile(file, folder, candidate) != 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        if (sibling)
            *sibling = candidate;
        if (::renameat(folder, candidate.c_str(), folder, target.c_str()) == 0)
            return 0;
        const int error = errno;
        ::unlinkat(folder, candidate.c_str(), 0);
        errno = error;
        return -1;
    }
    errno = EEXIST;
    return -1;
}

int renameSibling(int folder, const std::string& sibling, const std::string& target, bool mayReplace)
{
    if (mayReplace)
        return ::renameat(folder, sibling.c_str(), folder, target.c_str());
    const int result = ::renameat2(folder, sibling.c_str(), folder, target.c_str(), RENAME_NOREPLACE);
    if (result == 0 || errno != EINVAL)
        return result;
    // A file system without the flag: a second name, which never replaces, then the temporary
    // one goes.
    if (::linkat(folder, sibling.c_str(), folder, target.c_str(), 0) != 0)
        return -1;
    ::unlinkat(folder, sibling.c_str(), 0);
    return 0;
}

int renameSiblingFlushed(int folder, int file, const std::string& sibling, const std::string& target,
                         bool mayReplace)
{
    if (!mayReplace)
        return renameSibling(folder, sibling, target, false);
    // A new name first: it has nothing to lose, and a flush per new file would dominate an
    // installation. Only what replaces an entry reaches the disk before it takes the name.
    if (::renameat2(folder, sibling.c_str(), folder, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno == EINVAL) {
        // A file system without the flag: flushed where an entry is there to be replaced.
        struct stat existing;
        if (::fstatat(folder, target.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && ::fsync(file) != 0)
            return -1;
    } else if (errno != EEXIST || ::fsync(file) != 0) {
        return -1;
    }
    return ::renameat(folder, sibling.c_str(), folder, target.c_str());
}

namespace {

std::atomic<bool> s_extendedAttributes{true};

// Only root may set an attribute of the trusted namespace; one of the user namespace needs the
// right to write the folder itself, which its owner alone has on a staging folder (0700).
const char* stagingMarkName()
{
    return ::geteuid() == 0 ? "trusted.kvo.staging" : "user.kvo.staging";
}

constexpr char StagingMarkValue[] = "commit";
// Where the file system keeps no extended attributes, the mark is a symbolic link of this name in
// the staging folder: nobody else can make an entry in a folder that is its owner's alone, and no
// copy of a folder makes links (a copy refuses them), so no folder renamed to the staging form
// bears it. It is looked for only where the attribute cannot be, so it counts for nothing where
// the attribute can.
constexpr char StagingMarkEntry[] = "kvo.staging";

} // namespace

void useExtendedAttributes(bool use)
{
    s_extendedAttributes = use;
}

bool markStaging(int fd)
{
    if (s_extendedAttributes) {
        if (::fsetxattr(fd, stagingMarkName(), StagingMarkValue, sizeof StagingMarkValue - 1, 0) == 0)
            return true;
        if (errno != ENOTSUP)
            return false;
    }
    return ::symlinkat(StagingMarkValue, fd, StagingMarkEntry) == 0;
}

void unmarkStaging(int fd)
{
    ::unlinkat(fd, StagingMarkEntry, 0);
}

bool isMarkedStaging(int fd)
{
    char value[sizeof StagingMarkValue] = {};
    ssize_t length = -1;
    if (s_extendedAttributes) {
        length = ::fgetxattr(fd, stagingMarkName(), value, sizeof value);
        if (length < 0 && errno != ENOTSUP)
            return false;
    }
    if (length < 0) {
        struct stat mark;
        if (::fstatat(fd, StagingMarkEntry, &mark, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(mark.st_mode)
            || mark.st_uid != ::geteuid())
            return false;
        length = ::readlinkat(fd, StagingMarkEntry, value, sizeof value);
    }
    return length == static_cast<ssize_t>(sizeof StagingMarkValue - 1)
           && std::string_view(value, static_cast<size_t>(length)) == StagingMarkValue;
}

bool removeIfLeftOver(int folder, const std::string& name)
{
    if (!isSiblingName(name))
        return isLeftOverName(name) && removeLeftOverStaging(folder, name);
    struct stat info;
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)
        || info.st_uid != ::geteuid())
        return false;
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat held;
    // Locked by us, it is no live writer's; the same file as the name, nobody swapped it.
    const bool live = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!live && ::fstat(fd, &held) == 0 && held.st_nlink > 0 && sameFile(held, info))
        ::unlinkat(folder, name.c_str(), 0);
    ::close(fd);
    return live;
}

} // namespace kvo::os::platform
