#include "kvo/os/platform/files.h"

#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/filetimes.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/platform/nativetext.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

namespace kvo::os::platform {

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
bool isInUse(const std::string& native)
{
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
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

bool copyContents(int from, int to)
{
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0)
            return fail(errno);
        if (got == 0)
            return true;
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(to, buffer.data() + written, static_cast<size_t>(got - written));
            if (put < 0)
                return fail(errno);
            written += put;
        }
    }
}

bool copyLink(const std::string& source, const std::string& target)
{
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlink(source.c_str(), buffer.data(), buffer.size() - 1);
    if (length < 0)
        return fail(errno);
    ::unlink(target.c_str());
    if (::symlink(std::string(buffer.data(), static_cast<size_t>(length)).c_str(), target.c_str()) != 0)
        return fail(errno);
    return true;
}

bool copyNative(const std::string& source, const std::string& target, bool failIfExists)
{
    struct stat sourceInfo;
    if (::lstat(source.c_str(), &sourceInfo) != 0)
        return fail(errno);
    if (S_ISDIR(sourceInfo.st_mode))
        return fail(EACCES);
    struct stat targetInfo;
    const bool targetExists = ::lstat(target.c_str(), &targetInfo) == 0;
    if (targetExists) {
        if (failIfExists)
            return fail(EEXIST);
        if (S_ISDIR(targetInfo.st_mode) || isReadOnly(targetInfo))
            return fail(EACCES);
        if (targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino)
            return fail(ErrorSharingViolation);  // a copy onto itself would truncate it
    }
    if (S_ISLNK(sourceInfo.st_mode))
        return copyLink(source, target);

    const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (from < 0)
        return fail(errno);
    if (!lockFile(from, false)) {
        ::close(from);
        return false;
    }
    if (targetExists && S_ISLNK(targetInfo.st_mode))
        ::unlink(target.c_str());  // replace the link, never write through it
    const int to = ::open(target.c_str(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (failIfExists ? O_EXCL : 0), 0666);
    if (to < 0) {
        const int error = errno;
        ::close(from);
        return fail(error);
    }
    bool ok = lockFile(to, true);
    if (ok && ::ftruncate(to, 0) != 0)
        ok = fail(errno);
    if (ok)
        ok = copyContents(from, to);
    if (ok) {
        // CopyFile keeps the attributes and the last-write time.
        ::fchmod(to, sourceInfo.st_mode & 07777);
        const timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
        ::futimens(to, times);
    }
    ::close(to);
    ::close(from);
    return ok;
}

} // namespace

uint32_t getFileAttributes(const std::wstring& path)
{
    std::string native;
    if (!toNative(path, native))
        return InvalidFileAttributes;
    struct stat info;
    if (::lstat(native.c_str(), &info) != 0) {
        setLastError(errno);
        return InvalidFileAttributes;
    }
    return attributesOf(info);
}

bool setFileAttributes(const std::wstring& path, uint32_t attributes)
{
    std::string native;
    if (!toNative(path, native))
        return false;
    struct stat info;
    if (::lstat(native.c_str(), &info) != 0)
        return fail(errno);
    if (!S_ISREG(info.st_mode))
        return true;
    mode_t mode = info.st_mode & 07777;
    if (attributes & AttributeReadOnly)
        mode &= ~static_cast<mode_t>(0222);
    else if ((mode & 0222) == 0)
        mode |= S_IWUSR;
    if (::chmod(native.c_str(), mode) != 0)
        return fail(errno);
    return true;
}

bool getFileAttributeData(const std::wstring& path, FileAttributeData& data)
{
    std::string native;
    if (!toNative(path, native))
        return false;
    struct statx info;
    if (::statx(AT_FDCWD, native.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return fail(errno);
    struct stat plain{};
    plain.st_mode = info.stx_mode;
    data.attributes = attributesOf(plain);
    data.lastAccessTime = fileTimeFromUnixTime(info.stx_atime.tv_sec, info.stx_atime.tv_nsec);
    data.lastWriteTime = fileTimeFromUnixTime(info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
    data.creationTime = (info.stx_mask & STATX_BTIME)
                            ? fileTimeFromUnixTime(info.stx_btime.tv_sec, info.stx_btime.tv_nsec)
                            : data.lastWriteTime;
    data.size = S_ISDIR(info.stx_mode) ? 0 : info.stx_size;
    return true;
}

bool setFileTimes(const std::wstring& path, uint64_t lastAccessTime, uint64_t lastWriteTime)
{
    std::string native;
    if (!toNative(path, native))
        return false;
    const timespec times[2] = {fromFileTime(lastAccessTime), fromFileTime(lastWriteTime)};
    if (::utimensat(AT_FDCWD, native.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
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
    std::string native;
    if (!toNative(path, native))
        return false;
    struct stat info;
    if (::lstat(native.c_str(), &info) != 0)
        return fail(errno);
    if (S_ISDIR(info.st_mode) || isReadOnly(info))
        return fail(EACCES);  // Windows refuses, even for administrators
    if (S_ISREG(info.st_mode) && isInUse(native))
        return fail(ErrorSharingViolation);
    if (::unlink(native.c_str()) != 0)
        return fail(errno);
    return true;
}

bool copyFile(const std::wstring& source, const std::wstring& target, bool failIfExists)
{
    std::string nativeSource;
    std::string nativeTarget;
    if (!toNative(source, nativeSource) || !toNative(target, nativeTarget))
        return false;
    return copyNative(nativeSource, nativeTarget, failIfExists);
}

bool moveFile(const std::wstring& source, const std::wstring& target)
{
    std::string nativeSource;
    std::string nativeTarget;
    if (!toNative(source, nativeSource) || !toNative(target, nativeTarget))
        return false;
    struct stat sourceInfo;
    if (::lstat(nativeSource.c_str(), &sourceInfo) != 0)
        return fail(errno);
    struct stat targetInfo;
    if (::lstat(nativeTarget.c_str(), &targetInfo) == 0 && targetInfo.st_dev == sourceInfo.st_dev
        && targetInfo.st_ino == sourceInfo.st_ino) {
        // The target names the source in another letter case: rename to the given spelling.
        const size_t slash = nativeTarget.rfind('/');
        std::wstring name = target;
        const size_t separator = name.find_last_of(L"\\/:");
        if (separator != std::wstring::npos)
            name = name.substr(separator + 1);
        nativeTarget = nativeTarget.substr(0, slash + 1) + toNativeText(name);
        if (nativeTarget == nativeSource)
            return true;
        if (::rename(nativeSource.c_str(), nativeTarget.c_str()) != 0)
            return fail(errno);
        return true;
    }
    if (::renameat2(AT_FDCWD, nativeSource.c_str(), AT_FDCWD, nativeTarget.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EXDEV || S_ISDIR(sourceInfo.st_mode))
        return fail(errno);
    // Another volume: files move by copy and delete, as MoveFile does; folders do not move.
    if (!copyNative(nativeSource, nativeTarget, true))
        return false;
    if (::unlink(nativeSource.c_str()) != 0)
        return fail(errno);
    return true;
}

bool replaceFile(const std::wstring& source, const std::wstring& target)
{
    std::string nativeSource;
    std::string nativeTarget;
    if (!toNative(source, nativeSource) || !toNative(target, nativeTarget))
        return false;
    struct stat sourceInfo;
    if (::lstat(nativeSource.c_str(), &sourceInfo) != 0)
        return fail(errno);
    if (S_ISDIR(sourceInfo.st_mode))
        return fail(EACCES);
    struct stat targetInfo;
    if (::lstat(nativeTarget.c_str(), &targetInfo) == 0) {
        if (S_ISDIR(targetInfo.st_mode) || isReadOnly(targetInfo))
            return fail(EACCES);  // Windows refuses, even for administrators
        if (S_ISREG(targetInfo.st_mode) && isInUse(nativeTarget))
            return fail(ErrorSharingViolation);
    }
    if (::rename(nativeSource.c_str(), nativeTarget.c_str()) != 0)
        return fail(errno);
    return true;
}

bool createDirectory(const std::wstring& path, bool privateFolder)
{
    std::string native;
    if (!toNative(path, native))
        return false;
    if (::mkdir(native.c_str(), privateFolder ? 0700 : 0777) != 0)
        return fail(errno == ENOENT ? static_cast<int>(ErrorPathNotFound) : errno);
    return true;
}

bool removeDirectory(const std::wstring& path)
{
    std::string native;
    if (!toNative(path, native))
        return false;
    struct stat info;
    if (::lstat(native.c_str(), &info) != 0)
        return fail(errno);
    if (!S_ISDIR(info.st_mode))
        return fail(ENOTDIR);
    if (::rmdir(native.c_str()) != 0)
        return fail(errno);
    return true;
}

bool createNewFile(const std::wstring& path)
{
    std::string native;
    if (!toNative(path, native))
        return false;
    const int fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail(errno == ENOENT ? static_cast<int>(ErrorPathNotFound) : errno);
    ::close(fd);
    return true;
}

int openFile(const std::wstring& path, uint32_t access, uint32_t share, Disposition disposition)
{
    std::string native;
    if (!toNative(path, native))
        return -1;
    const bool writing = (access & AccessWrite) != 0;
    const bool reading = (access & AccessRead) != 0;
    struct stat info;
    const bool exists = ::stat(native.c_str(), &info) == 0;
    if (exists) {
        if (S_ISDIR(info.st_mode))
            return fail(EACCES), -1;
        if (disposition == CreateNew)
            return fail(EEXIST), -1;
        if (writing && isReadOnly(info))
            return fail(EACCES), -1;  // root too: the read-only attribute binds everyone
    } else if (disposition == OpenExisting || disposition == TruncateExisting) {
        return fail(errno == ENOENT ? ENOENT : errno), -1;
    }
    int flags = O_CLOEXEC;
    flags |= reading && writing ? O_RDWR : writing ? O_WRONLY : O_RDONLY;
    if (disposition != OpenExisting && disposition != TruncateExisting)
        flags |= O_CREAT;
    if (disposition == CreateNew)
        flags |= O_EXCL;
    const int fd = ::open(native.c_str(), flags, 0666);
    if (fd < 0)
        return fail(errno == ENOENT && (flags & O_CREAT) ? static_cast<int>(ErrorPathNotFound) : errno), -1;
    const bool exclusive = writing || (share & ShareRead) == 0;
    if (!lockFile(fd, exclusive)) {
        ::close(fd);
        return -1;
    }
    // Truncation waits for the lock, so a refused open never destroys another's data.
    if ((disposition == CreateAlways || disposition == TruncateExisting) && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error), -1;
    }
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
    std::string native;
    if (!toNative(root, native))
        return false;
    struct statfs info;
    if (::statfs(native.c_str(), &info) != 0)
        return fail(errno);
    name = L"NTFS";
    return true;
}

} // namespace kvo::os::platform
