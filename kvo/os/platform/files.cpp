#include "kvo/os/platform/files.h"

#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/filetimes.h"
#include "kvo/os/platform/foldernames.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/platform/nativetext.h"
#include "kvo/os/platform/siblings.h"
#include "kvo/os/platform/unnamedfiles.h"
#include "kvo/os/platform/useraccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <atomic>
#include <cctype>
#include <climits>
#include <string_view>
#include <vector>

namespace kvo::os::platform {

namespace {

// Bumped in a forked child, so that it never uses what its parent drew.
std::atomic<unsigned> forkGeneration{0};

void afterFork()
{
    forkGeneration.fetch_add(1, std::memory_order_relaxed);
}

// Fills the values from the system's randomness; false without it.
bool drawValues(uint64_t* values, size_t count)
{
    auto* bytes = reinterpret_cast<unsigned char*>(values);
    const size_t wanted = count * sizeof *values;
    size_t got = 0;
    while (got < wanted) {
        const ssize_t n = ::getrandom(bytes + got, wanted - got, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

uint64_t unpredictableValue()
{
    // Drawn 32 at a time (256 bytes, what the system hands out in one call), kept by the thread
    // that drew them and used once each.
    constexpr size_t Batch = 32;
    static const bool forkHandled = ::pthread_atfork(nullptr, nullptr, &afterFork) == 0;
    thread_local uint64_t values[Batch];
    thread_local size_t left = 0;
    thread_local unsigned generation = 0;
    const unsigned current = forkGeneration.load(std::memory_order_relaxed);
    if (!forkHandled || generation != current)
        left = 0;
    if (left == 0 && drawValues(values, Batch)) {
        left = Batch;
        generation = current;
    }
    if (left > 0) {
        const uint64_t value = values[--left];
        values[left] = 0;
        return value;
    }
    // Without the system's randomness the clock and a counter still give a name that is
    // unlikely to be planted; O_EXCL stays the guard.
    static std::atomic<uint64_t> counter{0};
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15ull + (counter++ << 32)
           + static_cast<uint64_t>(::getpid());
}

namespace {

timespec fromFileTime(uint64_t fileTime)
{
    int64_t nanoseconds = 0;
    timespec time{};
    time.tv_sec = static_cast<time_t>(unixTimeFromFileTime(fileTime, &nanoseconds));
    time.tv_nsec = static_cast<long>(nanoseconds);
    return time;
}

bool fail(int code)
{
    setLastError(code);
    return false;
}

bool isReadOnly(const struct stat& info)
{
    return !S_ISDIR(info.st_mode) && (info.st_mode & 0222) == 0;
}

uint32_t attributesOf(const struct stat& info)
{
    if (S_ISDIR(info.st_mode))
        return AttributeDirectory;
    uint32_t attributes = 0;
    if (S_ISLNK(info.st_mode))
        attributes |= AttributeReparsePoint;
    if (isReadOnly(info) && !S_ISLNK(info.st_mode))
        attributes |= AttributeReadOnly;
    return attributes ? attributes : static_cast<uint32_t>(AttributeNormal);
}

// Windows refuses to delete a file that is open without delete sharing; no open of the
// framework shares deletion, so any held lock means "in use".
bool isInUseAt(int folder, const std::string& name)
{
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return busy;
}

bool lockFile(int fd, bool exclusive)
{
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0)
        return true;
    return fail(errno == EWOULDBLOCK ? ErrorSharingViolation : errno);
}

void closeQuietly(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool statAt(const NativeLocation& at, struct stat& info)
{
    return ::fstatat(at.folder(), at.name().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Resolves a path that names a folder itself, not a link to one.
bool resolveFolder(const std::wstring& path, NativeLocation& at, Walk walk = Walk::Reading)
{
    if (!resolve(path, at, walk))
        return false;
    struct stat info;
    if (!statAt(at, info))
        return fail(errno);
    if (!S_ISDIR(info.st_mode))
        return fail(ENOTDIR);
    return true;
}

bool copyContents(int from, int to)
{
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (got == 0)
            return true;
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(to, buffer.data() + written, static_cast<size_t>(got - written));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return fail(errno);
            }
            written += put;
        }
    }
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Creates the new file: nameless where the file system allows, else a sibling under a fresh
// random name, locked (the lock is what tells a live writer from a dead one), its permissions
// the writer's own (0600) until the commit.
bool startSibling(Replacement& replacement, const FolderIdentity& folder, bool readable)
{
    const int flags = readable ? O_RDWR : O_WRONLY;
    // What a new file gets here (the umask, or the folder's default ACL) is what the operation
    // asks for: a nameless file is given it by the system, a sibling at the commit.
    int fd = createNameless(replacement.folder, flags);
    struct stat created;
    if (fd >= 0 && ::fstat(fd, &created) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    if (fd < 0 && errno != EOPNOTSUPP)
        return fail(errno);
    std::string name;
    if (fd >= 0) {
        replacement.nameless = true;
        replacement.creationMode = static_cast<int>(created.st_mode & 0777);
    } else {
        const mode_t creation = newFileMode(replacement.folder);
        fd = createSibling(replacement.folder, replacement.target, flags, name);
        if (fd < 0)
            return fail(errno);
        replacement.creationMode = static_cast<int>(creation);
    }
    // Until it has the target's name, a walk of the folder would miss it.
    replacement.note = noteUnnamedFile(folder, replacement.target);
    if (replacement.mode < 0)
        replacement.mode = replacement.creationMode;
    else
        replacement.mode &= replacement.creationMode;
    replacement.file = fd;
    replacement.sibling = name;
    return true;
}

void endReplacement(Replacement& replacement)
{
    forgetUnnamedFile(replacement.note);
    replacement.note = 0;
    closeQuietly(replacement.file);
    closeQuietly(replacement.targetLock);
    closeQuietly(replacement.folder);
    replacement.sibling.clear();
}

bool beginReplacementAt(const NativeLocation& at, bool keepContents, Replacement& replacement)
{
    Replacement result;
    result.target = at.name();
    // The new version could be written, but never renamed to a name the system refuses.
    if (at.name().size() > NAME_MAX)
        return fail(ErrorFilenameExceedsRange);
    struct stat info;
    const bool exists = statAt(at, info);
    if (exists && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
        return fail(S_ISDIR(info.st_mode) ? EACCES : static_cast<int>(ErrorNotRegularFile));
    if (exists && isReadOnly(info))
        return fail(EACCES);  // Windows refuses, even for administrators
    result.folder = ::fcntl(at.folder(), F_DUPFD_CLOEXEC, 0);
    if (result.folder < 0)
        return fail(errno);
    const bool replacingFile = exists && S_ISREG(info.st_mode);
    if (replacingFile) {
        result.targetLock = ::openat(at.folder(), at.name().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (result.targetLock >= 0 && ::flock(result.targetLock, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno == EWOULDBLOCK ? ErrorSharingViolation : errno;
            endReplacement(result);
            return fail(error);
        }
        // The new file is the writer's, never the old one's owner's, and never gets more than a
        // new file gets: no setuid, setgid or sticky bit. Only a file of the writer's own keeps
        // narrower permissions; another user's file says nothing about what the writer wants.
        if (info.st_uid == ::geteuid())
            result.mode = static_cast<int>(info.st_mode & 0777);
    }
    // One look at the folder serves its name index and the list of files without a name.
    struct stat folderInfo;
    if (::fstat(result.folder, &folderInfo) != 0) {
        const int error = errno;
        endReplacement(result);
        return fail(error);
    }
    const FolderIdentity folder{folderInfo.st_dev, folderInfo.st_ino};
    prepareFolderForWrite(result.folder, &folder);
    if (!startSibling(result, folder, keepContents)) {
        const int error = getLastError();
        endReplacement(result);
        return fail(error);
    }
    if (keepContents && replacingFile) {
        int source = result.targetLock;
        if (source < 0)
            source = ::openat(at.folder(), at.name().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat opened;
        const bool copied = source >= 0 && ::fstat(source, &opened) == 0 && S_ISREG(opened.st_mode)
                            && ::lseek(source, 0, SEEK_SET) == 0 && copyContents(source, result.file)
                            && ::lseek(result.file, 0, SEEK_SET) == 0;
        const int error = source < 0 ? errno : getLastError();
        if (source >= 0 && source != result.targetLock)
            ::close(source);
        if (!copied) {
            abandonReplacement(result);
            return fail(error ? error : EIO);
        }
    }
    replacement = std::move(result);
    return true;
}

bool copyLink(const NativeLocation& source, const NativeLocation& target)
{
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlinkat(source.folder(), source.name().c_str(), buffer.data(), buffer.size() - 1);
    if (length < 0)
        return fail(errno);
    ::unlinkat(target.folder(), target.name().c_str(), 0);
    if (::symlinkat(std::string(buffer.data(), static_cast<size_t>(length)).c_str(), target.folder(),
                    target.name().c_str()) != 0)
        return fail(errno);
    return true;
}

// The permissions a copy takes from its source: the read-only attribute and the read and
// execute bits, never more than a new file gets, never the setuid, setgid or sticky bit.
mode_t copiedMode(mode_t source, mode_t created)
{
    return source & created & 0777;
}

// The copied file keeps the source's attributes and last-write time, as CopyFile keeps them.
bool copyFileContents(int from, int to, const struct stat& sourceInfo)
{
    if (!copyContents(from, to))
        return false;
    const timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    ::futimens(to, times);
    return true;
}

bool copyAt(const NativeLocation& source, const NativeLocation& target, bool failIfExists)
{
    struct stat sourceInfo;
    if (!statAt(source, sourceInfo))
        return fail(errno);
    if (S_ISDIR(sourceInfo.st_mode))
        return fail(EACCES);
    if (!S_ISREG(sourceInfo.st_mode) && !S_ISLNK(sourceInfo.st_mode))
        return fail(ErrorNotRegularFile);  // a device or a pipe could be read for ever
    struct stat targetInfo;
    const bool targetExists = statAt(target, targetInfo);
    if (targetExists) {
        if (failIfExists)
            return fail(EEXIST);
        if (S_ISDIR(targetInfo.st_mode) || isReadOnly(targetInfo))
            return fail(EACCES);
        if (sameFile(targetInfo, sourceInfo))
            return fail(ErrorSharingViolation);  // a copy onto itself would truncate it
    }
    if (S_ISLNK(sourceInfo.st_mode))
        return copyLink(source, target);

    const int from = ::openat(source.folder(), source.name().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (from < 0)
        return fail(errno);
    struct stat opened;
    if (::fstat(from, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(from);
        return fail(ErrorNotRegularFile);
    }
    if (!lockFile(from, false)) {
        ::close(from);
        return false;
    }
    // The old file stays whole until the new one is, and a new one gets its name only when it
    // is complete, never replacing what another writer put there meanwhile.
    Replacement replacement;
    bool ok = beginReplacementAt(target, false, replacement);
    if (ok && !copyFileContents(from, replacement.file, opened)) {
        const int error = getLastError();
        abandonReplacement(replacement);
        ok = fail(error);
    } else if (ok) {
        replacement.mode = static_cast<int>(copiedMode(opened.st_mode, static_cast<mode_t>(replacement.creationMode)));
        replacement.mayReplace = targetExists;
        ok = commitReplacement(replacement);
    }
    ::close(from);
    return ok;
}

} // namespace

uint32_t getFileAttributes(const std::wstring& path)
{
    NativeLocation at;
    if (!resolve(path, at))
        return InvalidFileAttributes;
    struct stat info;
    if (!statAt(at, info)) {
        setLastError(errno);
        return InvalidFileAttributes;
    }
    return attributesOf(info);
}

bool setFileAttributes(const std::wstring& path, uint32_t attributes)
{
    NativeLocation at;
    if (!resolve(path, at, Walk::Writing))
        return false;
    // The file is held while it is looked at and changed: a link swapped in meanwhile is never
    // followed.
    const int fd = ::openat(at.folder(), at.name().c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return true;
    }
    mode_t mode = info.st_mode & 07777;
    if (attributes & AttributeReadOnly)
        mode &= ~static_cast<mode_t>(0222);
    else if ((mode & 0222) == 0)
        mode |= S_IWUSR;
    // A descriptor opened for its path only cannot be changed with fchmod; its entry in
    // /proc/self/fd names the held file itself, whatever the path names by now.
    const std::string held = "/proc/self/fd/" + std::to_string(fd);
    const bool ok = ::chmod(held.c_str(), mode) == 0;
    const int error = errno;
    ::close(fd);
    return ok ? true : fail(error);
}

namespace {

void fillAttributeData(const struct statx& info, FileAttributeData& data)
{
    struct stat plain{};
    plain.st_mode = info.stx_mode;
    data.attributes = attributesOf(plain);
    data.lastAccessTime = fileTimeFromUnixTime(info.stx_atime.tv_sec, info.stx_atime.tv_nsec);
    data.lastWriteTime = fileTimeFromUnixTime(info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
    data.creationTime = (info.stx_mask & STATX_BTIME)
                            ? fileTimeFromUnixTime(info.stx_btime.tv_sec, info.stx_btime.tv_nsec)
                            : data.lastWriteTime;
    data.size = S_ISDIR(info.stx_mode) ? 0 : info.stx_size;
}

} // namespace

bool getFileAttributeData(const std::wstring& path, FileAttributeData& data)
{
    NativeLocation at;
    if (!resolve(path, at))
        return false;
    struct statx info;
    if (::statx(at.folder(), at.name().c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return fail(errno);
    fillAttributeData(info, data);
    return true;
}

bool getFileAttributeData(int file, FileAttributeData& data)
{
    struct statx info;
    if (::statx(file, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return fail(errno);
    fillAttributeData(info, data);
    return true;
}

bool setFileTimes(const std::wstring& path, uint64_t lastAccessTime, uint64_t lastWriteTime)
{
    NativeLocation at;
    if (!resolve(path, at, Walk::Writing))
        return false;
    const timespec times[2] = {fromFileTime(lastAccessTime), fromFileTime(lastWriteTime)};
    if (::utimensat(at.folder(), at.name().c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        return fail(errno);
    return true;
}

uint64_t getSystemTimeAsFileTime()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return fileTimeFromUnixTime(now.tv_sec, now.tv_nsec);
}

bool deleteFile(const std::wstring& path)
{
    NativeLocation at;
    if (!resolve(path, at, Walk::Writing))
        return false;
    struct stat info;
    if (!statAt(at, info))
        return fail(errno);
    if (S_ISDIR(info.st_mode) || isReadOnly(info))
        return fail(EACCES);  // Windows refuses, even for administrators
    if (S_ISREG(info.st_mode) && isInUseAt(at.folder(), at.name()))
        return fail(ErrorSharingViolation);
    if (::unlinkat(at.folder(), at.name().c_str(), 0) != 0)
        return fail(errno);
    return true;
}

bool copyFile(const std::wstring& source, const std::wstring& target, bool failIfExists)
{
    NativeLocation from;
    NativeLocation to;
    if (!resolve(source, from) || !resolve(target, to, Walk::Writing))
        return false;
    return copyAt(from, to, failIfExists);
}

bool moveFile(const std::wstring& source, const std::wstring& target)
{
    NativeLocation from;
    NativeLocation to;
    if (!resolve(source, from, Walk::Writing) || !resolve(target, to, Walk::Writing))
        return false;
    struct stat sourceInfo;
    if (!statAt(from, sourceInfo))
        return fail(errno);
    struct stat targetInfo;
    if (statAt(to, targetInfo) && sameFile(targetInfo, sourceInfo)) {
        // The target names the source in another letter case: rename to the given spelling.
        std::wstring name = target;
        const size_t separator = name.find_last_of(L"\\/:");
        if (separator != std::wstring::npos)
            name = name.substr(separator + 1);
        const std::string spelled = toNativeText(name);
        if (spelled == from.name())
            return true;
        if (::renameat(from.folder(), from.name().c_str(), to.folder(), spelled.c_str()) != 0)
            return fail(errno);
        return true;
    }
    if (::renameat2(from.folder(), from.name().c_str(), to.folder(), to.name().c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EXDEV || S_ISDIR(sourceInfo.st_mode))
        return fail(errno);
    // Another volume: files move by copy and delete, as MoveFile does; folders do not move.
    if (!copyAt(from, to, true))
        return false;
    if (::unlinkat(from.folder(), from.name().c_str(), 0) != 0)
        return fail(errno);
    return true;
}

bool replaceFile(const std::wstring& source, const std::wstring& target)
{
    NativeLocation from;
    NativeLocation to;
    if (!resolve(source, from, Walk::Writing) || !resolve(target, to, Walk::Writing))
        return false;
    struct stat sourceInfo;
    if (!statAt(from, sourceInfo))
        return fail(errno);
    if (S_ISDIR(sourceInfo.st_mode))
        return fail(EACCES);
    struct stat targetInfo;
    if (statAt(to, targetInfo)) {
        if (S_ISDIR(targetInfo.st_mode) || isReadOnly(targetInfo))
            return fail(EACCES);  // Windows refuses, even for administrators
        if (S_ISREG(targetInfo.st_mode) && isInUseAt(to.folder(), to.name()))
            return fail(ErrorSharingViolation);
    }
    if (::renameat(from.folder(), from.name().c_str(), to.folder(), to.name().c_str()) != 0)
        return fail(errno);
    return true;
}

bool createDirectory(const std::wstring& path, bool privateFolder)
{
    NativeLocation at;
    if (!resolve(path, at, Walk::Writing))
        return false;
    if (::mkdirat(at.folder(), at.name().c_str(), privateFolder ? 0700 : 0777) != 0)
        return fail(errno);
    return true;
}

bool removeDirectory(const std::wstring& path)
{
    NativeLocation at;
    if (!resolveFolder(path, at, Walk::Writing))
        return false;
    if (::unlinkat(at.folder(), at.name().c_str(), AT_REMOVEDIR) != 0)
        return fail(errno);
    return true;
}

bool createNewFile(const std::wstring& path)
{
    NativeLocation at;
    if (!resolve(path, at, Walk::Writing))
        return false;
    const int fd = ::openat(at.folder(), at.name().c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail(errno);
    ::close(fd);
    return true;
}

namespace {

// The names in an open folder, in the order the system lists them.
bool listFolder(int folder, std::vector<std::string>& names)
{
    const int listing = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (listing < 0)
        return fail(errno);
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        const int error = errno;
        ::close(listing);
        return fail(error);
    }
    ::rewinddir(dir);
    names.clear();
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return true;
}

// A folder of a depth-first walk: its name in its parent, its entries, the next one to visit.
struct TreeLevel
{
    std::string name;
    std::vector<std::string> entries;
    size_t next = 0;
};

// The folder's path without separators at its end, a drive's root ("C:\\") kept whole.
std::wstring withoutTrailingSeparators(const std::wstring& folder)
{
    std::wstring base = folder;
    while (base.size() > 1 && (base.back() == L'\\' || base.back() == L'/') && !(base.size() == 3 && base[1] == L':'))
        base.pop_back();
    return base;
}

} // namespace

namespace {

// Deletes the folder `name` of the open folder with everything in it; base is its Windows path.
bool deleteTreeIn(int holder, const std::string& folderName, const std::wstring& base, std::wstring& failedPath,
                  bool& failedFolder, bool evenReadOnly = false)
{
    failedPath = base;
    failedFolder = true;
    // One folder open at a time: the way back up is "..", which is the parent of a folder
    // that was entered without following a link.
    std::vector<TreeLevel> levels(1);
    int current = ::openat(holder, folderName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (current < 0 || !listFolder(current, levels.back().entries)) {
        const int error = current < 0 ? errno : getLastError();
        closeQuietly(current);
        return fail(error);
    }
    // The Windows path of the current folder grows and shrinks at its end only; an entry's
    // own path is made only for a failure, so deep trees cost no more than wide ones.
    std::wstring currentPath = base;
    const auto entryPath = [&](const std::string& name) { return currentPath + L"\\" + fromNativeText(name); };
    while (true) {
        TreeLevel& level = levels.back();
        if (level.next < level.entries.size()) {
            const std::string& name = level.entries[level.next++];
            struct stat entry;
            if (::fstatat(current, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT)
                    continue;  // gone meanwhile
                failedPath = entryPath(name);
                failedFolder = false;
                const int error = errno;
                ::close(current);
                return fail(error);
            }
            if (S_ISDIR(entry.st_mode)) {
                const int next = ::openat(current, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                TreeLevel inner;
                inner.name = name;
                if (next < 0 || !listFolder(next, inner.entries)) {
                    const int error = next < 0 ? errno : getLastError();
                    if (next >= 0)
                        ::close(next);
                    ::close(current);
                    failedPath = entryPath(name);
                    return fail(error);
                }
                ::close(current);
                current = next;
                currentPath += L'\\';
                currentPath += fromNativeText(name);
                levels.push_back(std::move(inner));
                continue;
            }
            int error = 0;
            if (isReadOnly(entry) && !evenReadOnly)
                error = EACCES;  // Windows refuses, even for administrators
            else if (S_ISREG(entry.st_mode) && isInUseAt(current, name))
                error = ErrorSharingViolation;
            else if (::unlinkat(current, name.c_str(), 0) != 0)
                error = errno;
            if (error) {
                failedPath = entryPath(name);
                failedFolder = false;
                ::close(current);
                return fail(error);
            }
            continue;
        }
        if (levels.size() == 1)
            break;
        const int parent = ::openat(current, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(current);
        current = -1;
        const std::string name = level.name;
        if (parent < 0 || ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0) {
            const int error = errno;
            if (parent >= 0)
                ::close(parent);
            failedPath = currentPath;
            return fail(error);
        }
        current = parent;
        currentPath.resize(currentPath.size() - fromNativeText(name).size() - 1);
        levels.pop_back();
    }
    ::close(current);
    failedPath = base;
    if (::unlinkat(holder, folderName.c_str(), AT_REMOVEDIR) != 0)
        return fail(errno);
    return true;
}

// Copies the folder tree below `from` into the empty folder `to`, both held. One folder of each
// side is open at a time, the way back up being ".." as in deleteTreeIn; a link, a device or a
// pipe in the source stops the copy. Files keep their times and, within what a new file gets,
// their read and execute bits and read-only state; base is the source's Windows path.
bool copyTreeInto(int from, int to, const std::wstring& base, std::wstring& failedPath)
{
    failedPath = base;
    std::vector<TreeLevel> levels(1);
    int source = ::fcntl(from, F_DUPFD_CLOEXEC, 0);
    int target = ::fcntl(to, F_DUPFD_CLOEXEC, 0);
    std::wstring currentPath = base;
    const auto stop = [&](const std::string& name, int error) {
        if (!name.empty())
            failedPath = currentPath + L"\\" + fromNativeText(name);
        closeQuietly(source);
        closeQuietly(target);
        return fail(error);
    };
    if (source < 0 || target < 0)
        return stop(std::string(), errno);
    if (!listFolder(source, levels.back().entries))
        return stop(std::string(), getLastError());
    while (true) {
        TreeLevel& level = levels.back();
        if (level.next < level.entries.size()) {
            const std::string& name = level.entries[level.next++];
            struct stat entry;
            if (::fstatat(source, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
                return stop(name, errno);
            if (S_ISDIR(entry.st_mode)) {
                if (::mkdirat(target, name.c_str(), 0777) != 0)
                    return stop(name, errno);
                int innerSource = ::openat(source, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                int innerTarget = ::openat(target, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                TreeLevel inner;
                inner.name = name;
                if (innerSource < 0 || innerTarget < 0 || !listFolder(innerSource, inner.entries)) {
                    const int error = innerSource < 0 || innerTarget < 0 ? errno : getLastError();
                    closeQuietly(innerSource);
                    closeQuietly(innerTarget);
                    return stop(name, error);
                }
                ::close(source);
                ::close(target);
                source = innerSource;
                target = innerTarget;
                currentPath += L'\\';
                currentPath += fromNativeText(name);
                levels.push_back(std::move(inner));
                continue;
            }
            if (!S_ISREG(entry.st_mode))
                return stop(name, S_ISLNK(entry.st_mode) ? static_cast<int>(ErrorStoppedOnSymlink)
                                                         : static_cast<int>(ErrorNotRegularFile));
            int input = ::openat(source, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            struct stat opened;
            if (input < 0 || ::fstat(input, &opened) != 0 || !S_ISREG(opened.st_mode) || !sameFile(opened, entry)) {
                const int error = input < 0 ? errno : static_cast<int>(ErrorNotRegularFile);
                closeQuietly(input);
                return stop(name, error);
            }
            int output = ::openat(target, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            struct stat created;
            const bool copied = output >= 0 && ::fstat(output, &created) == 0
                                && copyFileContents(input, output, opened)
                                && ::fchmod(output, copiedMode(opened.st_mode, created.st_mode)) == 0;
            const int error = output < 0 ? errno : getLastError();
            closeQuietly(input);
            closeQuietly(output);
            if (!copied)
                return stop(name, error ? error : EIO);
            continue;
        }
        if (levels.size() == 1)
            break;
        const int sourceParent = ::openat(source, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int targetParent = ::openat(target, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(source);
        ::close(target);
        source = sourceParent;
        target = targetParent;
        if (source < 0 || target < 0)
            return stop(std::string(), errno);
        currentPath.resize(currentPath.size() - fromNativeText(level.name).size() - 1);
        levels.pop_back();
    }
    closeQuietly(source);
    closeQuietly(target);
    return true;
}

// Removes an entry of a held folder, a whole tree for a folder, never following a link; what
// cannot be removed stays.
void removeQuietly(int holder, const std::string& name, bool evenReadOnly = false)
{
    struct stat entry;
    if (::fstatat(holder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    std::wstring failedPath;
    bool failedFolder = false;
    if (S_ISDIR(entry.st_mode))
        deleteTreeIn(holder, name, std::wstring(), failedPath, failedFolder, evenReadOnly);
    else
        ::unlinkat(holder, name.c_str(), 0);
}

// Creates the staging folder of a commit beside the target, of our own, closed to others and
// locked while the commit runs: the lock tells a live commit from a killed one. -1 with errno set.
int createStaging(int folder, const std::string& target, std::string& name, struct stat& held)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = newSiblingName(target, ".new");
        if (::mkdirat(folder, candidate.c_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        const int staging = ::openat(folder, candidate.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (staging < 0)
            return -1;
        struct stat named;
        // A cleaner that took the new folder for a killed commit's may have removed it meanwhile.
        if (::flock(staging, LOCK_EX | LOCK_NB) == 0 && ::fstat(staging, &held) == 0 && held.st_nlink > 0
            && ::fstatat(folder, candidate.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, held)) {
            if (held.st_uid != ::geteuid() || (held.st_mode & 077) != 0) {
                ::close(staging);
                errno = EPERM;
                return -1;
            }
            // What a killed commit leaves is removed later only with this mark: a folder that
            // another user renamed to the staging form bears none. Unmarked, what a killed
            // commit left there would never go: such a folder is not used.
            if (!markStaging(staging)) {
                const int error = errno;
                if (::fstatat(folder, candidate.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, held))
                    ::unlinkat(folder, candidate.c_str(), AT_REMOVEDIR);
                ::close(staging);
                errno = error;
                return -1;
            }
            name = candidate;
            return staging;
        }
        ::close(staging);
    }
    errno = EEXIST;
    return -1;
}

} // namespace

bool removeLeftOverStaging(int folder, const std::string& name)
{
    const int staging = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (staging < 0)
        return false;
    struct stat held;
    std::vector<std::string> entries;
    bool live = false;
    // Ours, closed to others (nobody else could have put anything inside), made as a staging
    // folder (a folder renamed to the form by a user who may write the parent lacks the mark)
    // and no live commit's.
    if (::fstat(staging, &held) == 0 && held.st_uid == ::geteuid() && (held.st_mode & 077) == 0
        && isMarkedStaging(staging)) {
        live = ::flock(staging, LOCK_EX | LOCK_NB) != 0;
        if (!live && listFolder(staging, entries)) {
            for (const std::string& entry : entries)
                removeQuietly(staging, entry, true);
            struct stat named;
            if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, held))
                ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
        }
    }
    ::close(staging);
    return live;
}

bool deleteTree(const std::wstring& folder, std::wstring& failedPath, bool& failedFolder)
{
    const std::wstring base = withoutTrailingSeparators(folder);
    failedPath = base;
    failedFolder = true;
    NativeLocation at;
    if (!resolveFolder(base, at, Walk::Writing))
        return false;
    return deleteTreeIn(at.folder(), at.name(), base, failedPath, failedFolder);
}

bool replaceFolderWithCopy(const std::wstring& source, const std::wstring& target, std::wstring& failedPath)
{
    const std::wstring sourceBase = withoutTrailingSeparators(source);
    const std::wstring targetBase = withoutTrailingSeparators(target);
    failedPath = sourceBase;
    NativeLocation from;
    if (!resolveFolder(sourceBase, from))
        return false;
    const int sourceFolder = ::openat(from.folder(), from.name().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sourceFolder < 0)
        return fail(errno);
    failedPath = targetBase;
    NativeLocation to;
    if (!resolve(targetBase, to, Walk::Writing) || to.name() == ".") {
        const int error = to.name() == "." ? EINVAL : getLastError();
        ::close(sourceFolder);
        return fail(error);
    }
    // A folder of our own beside the target under a name nobody can predict, closed to others:
    // the copy in it is reached through descriptors only, and what renames entries beside the
    // target cannot reach into it.
    prepareFolderForWrite(to.folder());
    std::string stagingName;
    struct stat held;
    const int staging = createStaging(to.folder(), to.name(), stagingName, held);
    if (staging < 0) {
        const int error = errno;
        ::close(sourceFolder);
        return fail(error);
    }
    const std::string copyName = "copy";
    int copy = -1;
    bool ok = ::mkdirat(staging, copyName.c_str(), 0777) == 0
              && (copy = ::openat(staging, copyName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) >= 0;
    int error = ok ? 0 : errno;
    if (ok && !copyTreeInto(sourceFolder, copy, sourceBase, failedPath)) {
        ok = false;
        error = getLastError();
    }
    closeQuietly(copy);
    ::close(sourceFolder);
    if (ok) {
        // The copy takes the target's place in one step, whatever is there (a link too).
        failedPath = targetBase;
        int result = ::renameat2(staging, copyName.c_str(), to.folder(), to.name().c_str(), RENAME_NOREPLACE);
        if (result != 0 && errno == EEXIST)
            result = ::renameat2(staging, copyName.c_str(), to.folder(), to.name().c_str(), RENAME_EXCHANGE);
        if (result != 0 && errno == EINVAL) {
            // A file system without the flags: what is there moves into the staging folder first,
            // and back when the copy cannot take its place.
            const bool moved = ::renameat(to.folder(), to.name().c_str(), staging, "old") == 0;
            result = ::renameat(staging, copyName.c_str(), to.folder(), to.name().c_str());
            if (result != 0 && moved) {
                const int error = errno;
                ::renameat(staging, "old", to.folder(), to.name().c_str());
                errno = error;
            }
        }
        if (result != 0) {
            ok = false;
            error = errno;
        }
    }
    // The old contents (or the copy, after a failure) go with the staging folder.
    removeQuietly(staging, copyName, true);
    removeQuietly(staging, "old", true);
    unmarkStaging(staging);
    struct stat named;
    if (::fstatat(to.folder(), stagingName.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, held))
        ::unlinkat(to.folder(), stagingName.c_str(), AT_REMOVEDIR);
    ::close(staging);
    return ok ? true : fail(error);
}

bool walkFileTree(const std::wstring& folder, void (*visitFile)(void*, const std::wstring&, int, const FileAttributeData&),
                  void* context, std::wstring& failedPath)
{
    const std::wstring base = withoutTrailingSeparators(folder);
    failedPath = base;
    NativeLocation at;
    if (!resolveFolder(base, at))
        return false;
    // The descriptors in hand are closed on every way out, an exception of visit's included.
    struct Held
    {
        int folder = -1;
        int file = -1;
        ~Held()
        {
            closeQuietly(file);
            closeQuietly(folder);
        }
    } held;
    std::vector<TreeLevel> levels(1);
    held.folder = ::openat(at.folder(), at.name().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (held.folder < 0)
        return fail(errno);
    if (!listFolder(held.folder, levels.back().entries))
        return false;
    // The relative path grows and shrinks at its end only.
    std::wstring relative;
    const auto failAt = [&](const std::string& name, int error) {
        failedPath = base + L"\\" + relative + (relative.empty() ? L"" : L"\\") + fromNativeText(name);
        return fail(error);
    };
    // A new file still being written has no name to list: the folder is in use, as it is with a
    // named file held open for writing.
    std::string unnamed;
    if (findUnnamedFile(held.folder, unnamed))
        return failAt(unnamed, ErrorSharingViolation);
    while (true) {
        TreeLevel& level = levels.back();
        if (level.next < level.entries.size()) {
            const std::string& name = level.entries[level.next++];
            struct stat entry;
            if (::fstatat(held.folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
                return failAt(name, errno);
            if (S_ISLNK(entry.st_mode))
                return failAt(name, ErrorStoppedOnSymlink);
            if (S_ISDIR(entry.st_mode)) {
                const int next = ::openat(held.folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (next < 0)
                    return failAt(name, errno);
                TreeLevel inner;
                inner.name = name;
                const bool listed = listFolder(next, inner.entries);
                ::close(held.folder);
                held.folder = next;
                if (!listed)
                    return failAt(name, getLastError());
                if (!relative.empty())
                    relative += L'\\';
                relative += fromNativeText(name);
                levels.push_back(std::move(inner));
                if (findUnnamedFile(held.folder, unnamed))
                    return failAt(unnamed, ErrorSharingViolation);
                continue;
            }
            if (!S_ISREG(entry.st_mode))
                return failAt(name, ErrorNotRegularFile);
            held.file = ::openat(held.folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (held.file < 0)
                return failAt(name, errno);
            struct stat opened;
            FileAttributeData data;
            if (::fstat(held.file, &opened) != 0 || !S_ISREG(opened.st_mode) || !sameFile(opened, entry))
                return failAt(name, ErrorNotRegularFile);
            // Read as an open for reading reads: a file held open for writing is refused.
            if (!lockFile(held.file, false) || !getFileAttributeData(held.file, data))
                return failAt(name, getLastError());
            const int status = ::fcntl(held.file, F_GETFL);
            if (status < 0 || ::fcntl(held.file, F_SETFL, status & ~O_NONBLOCK) != 0)
                return failAt(name, errno);
            const std::wstring path = relative.empty() ? fromNativeText(name) : relative + L"\\" + fromNativeText(name);
            visitFile(context, path, held.file, data);
            closeQuietly(held.file);
            continue;
        }
        if (levels.size() == 1)
            break;
        const int parent = ::openat(held.folder, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parent < 0) {
            failedPath = base + L"\\" + relative;
            return fail(errno);
        }
        ::close(held.folder);
        held.folder = parent;
        const size_t length = fromNativeText(level.name).size();
        relative.resize(relative.size() > length ? relative.size() - length - 1 : 0);
        levels.pop_back();
    }
    failedPath.clear();
    return true;
}

bool beginReplacement(const std::wstring& target, bool keepContents, Replacement& replacement)
{
    NativeLocation at;
    if (!resolve(target, at, Walk::Writing))
        return false;
    return beginReplacementAt(at, keepContents, replacement);
}

bool commitReplacement(Replacement& replacement)
{
    int error = 0;
    // A nameless file has the rights it was created with: only a narrower mode is set.
    if (replacement.mode >= 0 && !(replacement.nameless && replacement.mode == replacement.creationMode)
        && ::fchmod(replacement.file, static_cast<mode_t>(replacement.mode)) != 0)
        error = errno;
    if (replacement.nameless) {
        std::string given;
        if (!error && nameNameless(replacement.file, replacement.folder, replacement.target, replacement.mayReplace,
                                   &given) != 0)
            error = errno;
        const int file = replacement.file;
        replacement.file = -1;
        if (::close(file) != 0 && !error)
            error = errno;
        endReplacement(replacement);
        // Kept for a message: the name the commit gave the file on its way to the target's.
        replacement.sibling = std::move(given);
        return error ? fail(error) : true;
    }
    // The data reaches the disk before the rename when an old file could be lost to a crash in
    // between; a new name has nothing to lose, and a flush per file would dominate unpacking.
    struct stat existing;
    const bool replacesFile =
        ::fstatat(replacement.folder, replacement.target.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (!error && replacesFile && ::fsync(replacement.file) != 0)
        error = errno;
    const int file = replacement.file;
    replacement.file = -1;
    if (::close(file) != 0 && !error)
        error = errno;
    if (!error && renameSibling(replacement.folder, replacement.sibling, replacement.target, replacement.mayReplace) != 0)
        error = errno;
    if (error)
        ::unlinkat(replacement.folder, replacement.sibling.c_str(), 0);
    endReplacement(replacement);
    return error ? fail(error) : true;
}

void abandonReplacement(Replacement& replacement)
{
    if (replacement.folder >= 0 && !replacement.sibling.empty())
        ::unlinkat(replacement.folder, replacement.sibling.c_str(), 0);
    endReplacement(replacement);
}

int openFile(const std::wstring& path, uint32_t access, uint32_t share, Disposition disposition)
{
    const bool writing = (access & AccessWrite) != 0;
    // An open that may make a file changes the folder, whatever access it asks for.
    const bool creating = disposition == CreateNew || disposition == CreateAlways || disposition == OpenAlways;
    NativeLocation at;
    if (!resolve(path, at, writing || creating ? Walk::Writing : Walk::Reading))
        return -1;
    const bool reading = (access & AccessRead) != 0;
    if (writing)
        prepareFolderForWrite(at.folder());
    struct stat own;
    if (writing && statAt(at, own) && S_ISLNK(own.st_mode)) {
        // A write never goes through a link: a new file takes the link's place.
        if (disposition == OpenExisting || disposition == TruncateExisting)
            return fail(ENOENT), -1;
        if (::unlinkat(at.folder(), at.name().c_str(), 0) != 0)
            return fail(errno), -1;
    }
    struct stat info;
    const bool exists = ::fstatat(at.folder(), at.name().c_str(), &info, 0) == 0;
    if (exists) {
        if (S_ISDIR(info.st_mode))
            return fail(EACCES), -1;
        if (!S_ISREG(info.st_mode))
            return fail(ErrorNotRegularFile), -1;  // a device, a pipe or a socket could block for ever
        if (disposition == CreateNew)
            return fail(EEXIST), -1;
        if (writing && isReadOnly(info))
            return fail(EACCES), -1;  // root too: the read-only attribute binds everyone
    } else if (disposition == OpenExisting || disposition == TruncateExisting) {
        return fail(errno == ENOENT ? ENOENT : errno), -1;
    }
    // Never blocking: what is swapped in after the look above is refused below, not waited on.
    int flags = O_CLOEXEC | O_NONBLOCK;
    flags |= reading && writing ? O_RDWR : writing ? O_WRONLY : O_RDONLY;
    // The system would make a new file at the end of a dangling link.
    if (writing || creating)
        flags |= O_NOFOLLOW;
    if (creating)
        flags |= O_CREAT;
    if (disposition == CreateNew)
        flags |= O_EXCL;
    const int fd = ::openat(at.folder(), at.name().c_str(), flags, 0666);
    if (fd < 0)
        return fail(errno == ENXIO ? static_cast<int>(ErrorNotRegularFile) : errno), -1;
    const auto refuse = [fd](int error) {
        ::close(fd);
        fail(error);
        return -1;
    };
    struct stat opened;
    if (::fstat(fd, &opened) != 0)
        return refuse(errno);
    if (!S_ISREG(opened.st_mode))
        return refuse(ErrorNotRegularFile);
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0)
        return refuse(errno);
    // Writing in place through a second name could change a file elsewhere, where the writer
    // was never asked to write: refused where other users can add names to the folder.
    if (writing && opened.st_nlink > 1) {
        struct stat folder;
        if (::fstat(at.folder(), &folder) != 0)
            return refuse(errno);
        if ((folder.st_mode & 0022) != 0 || folder.st_uid != ::geteuid())
            return refuse(ErrorHardLinkedFile);
    }
    const bool exclusive = writing || (share & ShareRead) == 0;
    if (!lockFile(fd, exclusive)) {
        ::close(fd);
        return -1;
    }
    // Truncation waits for the lock, so a refused open never destroys another's data.
    if ((disposition == CreateAlways || disposition == TruncateExisting) && ::ftruncate(fd, 0) != 0)
        return refuse(errno);
    return fd;
}

bool readFile(int file, void* buffer, uint32_t count, uint32_t& done)
{
    done = 0;
    while (done < count) {
        const ssize_t got = ::read(file, static_cast<char*>(buffer) + done, count - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (got == 0)
            break;
        done += static_cast<uint32_t>(got);
    }
    return true;
}

bool writeFile(int file, const void* buffer, uint32_t count, uint32_t& done)
{
    done = 0;
    while (done < count) {
        const ssize_t put = ::write(file, static_cast<const char*>(buffer) + done, count - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        done += static_cast<uint32_t>(put);
    }
    return true;
}

bool seekFile(int file, int64_t offset, SeekOrigin origin, int64_t& position)
{
    const int whence = origin == SeekBegin ? SEEK_SET : origin == SeekCurrent ? SEEK_CUR : SEEK_END;
    const off_t result = ::lseek(file, static_cast<off_t>(offset), whence);
    if (result < 0)
        return fail(errno);
    position = result;
    return true;
}

bool getFileSize(int file, int64_t& size)
{
    struct stat info;
    if (::fstat(file, &info) != 0)
        return fail(errno);
    size = info.st_size;
    return true;
}

bool flushFile(int file)
{
    if (::fsync(file) != 0)
        return fail(errno);
    return true;
}

bool closeFile(int file)
{
    if (::close(file) != 0)
        return fail(errno);
    return true;
}

bool setEndOfFile(int file)
{
    const off_t position = ::lseek(file, 0, SEEK_CUR);
    if (position < 0)
        return fail(errno);
    if (::ftruncate(file, position) != 0)
        return fail(errno);
    return true;
}

bool getVolumeFileSystemName(const std::wstring& root, std::wstring& name)
{
    NativeLocation at;
    if (!resolve(root, at))
        return false;
    const int fd = ::openat(at.folder(), at.name().c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    struct statfs info;
    const bool ok = ::fstatfs(fd, &info) == 0;
    const int error = errno;
    ::close(fd);
    if (!ok)
        return fail(error);
    name = L"NTFS";
    return true;
}

} // namespace kvo::os::platform
