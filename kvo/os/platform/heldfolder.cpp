/*
 * Holds folders open by descriptor and reads, lists, removes and creates files relative to it, so
 * renaming or replacing a folder on the path does not redirect later work. openTop resolves a
 * Windows path once; openBelow walks down from there one component at a time without following
 * links. Copies made by duplicate share one Held, which closes the descriptor when its last owner
 * goes. openFile fills a HeldFile that reads through a descriptor of its own. A NewFile goes
 * through create, write and commit: until commit it is nameless or has a temporary name, and
 * discarding or destroying it before then drops it.
 */
#include "kvo/os/platform/heldfolder.h"

#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/files.h"
#include "kvo/os/platform/foldernames.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/platform/nativetext.h"
#include "kvo/os/platform/siblings.h"
#include "kvo/os/platform/useraccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>

namespace kvo::os::platform {

namespace {

// The result is false in every case, so a caller can record the error and return in one statement.
bool fail(int code)
{
    setLastError(code);
    return false;
}

// Resetting fd to -1 makes a second call harmless, and openBelow relies on it to mark a refused
// folder as not opened.
void closeQuietly(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Link can only come out when the mode was read without following links, as the callers here do.
EntryKind kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    if (S_ISREG(mode))
        return EntryKind::RegularFile;
    if (S_ISLNK(mode))
        return EntryKind::Link;
    return EntryKind::Other;
}

// A drive root already ends in a backslash: "C:\" and "a" give "C:\a", while "C:\data" and "a"
// give "C:\data\a".
std::wstring joined(const std::wstring& folder, const std::wstring& name)
{
    if (folder.empty())
        return name;
    return folder.back() == L'\\' ? folder + name : folder + L"\\" + name;
}

// Opens a subfolder without following a link; a link in the way gives ErrorStoppedOnSymlink.
int openSubfolder(int folder, const std::string& name)
{
    const int fd = ::openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0)
        return fd;
    // Saved first, because the fstatat below overwrites errno.
    const int error = errno;
    struct stat info;
    // With O_DIRECTORY and O_NOFOLLOW a link fails with ENOTDIR just as a plain file does, so the
    // entry itself is looked at to tell them apart.
    if (error == ENOTDIR && ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
        setLastError(ErrorStoppedOnSymlink);
    else
        setLastError(error);
    return -1;
}

// A folder descriptor that checks out as a real folder, owned as asked; what it is in info.
bool checkFolder(int fd, bool ownedByUs, struct stat& info)
{
    // The descriptor stays the caller's to close, also on failure.
    if (::fstat(fd, &info) != 0)
        return fail(errno);
    if (!S_ISDIR(info.st_mode))
        return fail(ENOTDIR);
    if (ownedByUs && info.st_uid != ::geteuid())
        return fail(EPERM);
    return true;
}

// Takes the write bits of the open file away.
bool setReadOnlyOf(int fd)
{
    struct stat info;
    // Masking with 0555 turns 0644 into 0444 and also drops the set-id and sticky bits.
    if (::fstat(fd, &info) != 0 || ::fchmod(fd, info.st_mode & 0555) != 0)
        return fail(errno);
    return true;
}

} // namespace

// The one owner of a folder's descriptor, shared by a HeldFolder and its duplicates. It cannot be
// copied, as two owners would close the same descriptor twice.
struct HeldFolder::Held
{
    explicit Held(int descriptor) : fd(descriptor) {}
    ~Held() { ::close(fd); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    const int fd;
    FolderIdentity identity;
    // -1 until the mode is first asked for; every duplicate then uses the stored answer.
    std::atomic<int> newFileMode{-1};
};

HeldFolder::~HeldFolder() = default;

// m_fd only repeats the number kept in Held, so it must be reset in the source, which no longer
// keeps that descriptor open.
HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : m_held(std::move(other.m_held)), m_fd(other.m_fd), m_path(std::move(other.m_path))
{
    other.m_fd = -1;
}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept
{
    // Without this check a self-move would end with m_fd at -1 and the folder would count as
    // closed.
    if (this != &other) {
        m_held = std::move(other.m_held);
        m_fd = other.m_fd;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
    }
    return *this;
}

// Takes over fd whatever the outcome: if the allocation fails, no Held exists to close it, so it
// is closed here. Callers must not close it after a failure. The path is left for them to set.
bool HeldFolder::hold(int fd, const struct stat& info)
{
    try {
        m_held = std::make_shared<Held>(fd);
    } catch (const std::bad_alloc&) {
        ::close(fd);
        m_held.reset();
        m_fd = -1;
        return fail(ENOMEM);
    }
    m_held->identity = {info.st_dev, info.st_ino};
    m_fd = fd;
    return true;
}

std::string HeldFolder::nativeName(const std::wstring& name) const
{
    return lookupName(m_fd, toNativeText(name));
}

// No new descriptor is made: the copy uses the same number and keeps it open after the original is
// gone. A closed folder gives a closed copy.
HeldFolder HeldFolder::duplicate() const
{
    HeldFolder copy;
    if (m_fd < 0)
        return copy;
    copy.m_held = m_held;
    copy.m_fd = m_fd;
    copy.m_path = m_path;
    return copy;
}

// Asks the system once per held folder; a closed folder gives the owner-only mode 0600.
mode_t HeldFolder::newFileMode() const
{
    if (m_fd < 0)
        return 0600;
    if (m_held->newFileMode < 0)
        m_held->newFileMode = static_cast<int>(platform::newFileMode(m_fd));
    return static_cast<mode_t>(m_held->newFileMode);
}

// Whatever was held before is released first, so a failed call leaves this folder closed.
bool HeldFolder::openTop(const std::wstring& windowsPath, Walk walk, bool ownedByUs)
{
    *this = HeldFolder();
    NativeLocation at;
    if (!resolve(windowsPath, at, walk))
        return false;
    // The name "." stands for the folder the location already reached, so there is no last
    // component that could be a link.
    int fd = at.name() == "." ? ::openat(at.folder(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC)
                              : openSubfolder(at.folder(), at.name());
    if (fd < 0) {
        // openSubfolder has set the last error itself; only the direct openat leaves its reason in
        // errno.
        if (at.name() == ".")
            setLastError(errno);
        if (getLastError() == ENOENT)
            setLastError(ErrorPathNotFound);
        return false;
    }
    struct stat info;
    if (!checkFolder(fd, ownedByUs, info)) {
        closeQuietly(fd);
        return false;
    }
    // For a folder that must be ours, checkFolder has already compared the owner, and a Sealed
    // walk is then judged by the Writing rule.
    const int refusal = walkRefusal(fd, ownedByUs && walk == Walk::Sealed ? Walk::Writing : walk);
    if (refusal != 0) {
        closeQuietly(fd);
        return fail(refusal);
    }
    if (!hold(fd, info))
        return false;
    m_path = windowsPath;
    // Length 3 is a drive root, whose backslash must stay: "C:\data\" becomes "C:\data", but "C:\"
    // is kept.
    while (m_path.size() > 3 && m_path.back() == L'\\')
        m_path.pop_back();
    return true;
}

// Walks with one descriptor, current, that moves down a level per component. result is replaced
// only after the whole walk succeeded. Folders created before a later failure stay.
bool HeldFolder::openBelow(const std::wstring& relative, bool create, HeldFolder& result, std::wstring* failedAt) const
{
    if (m_fd < 0)
        return fail(EBADF);
    // A duplicate, so that the loop can close current at each step without closing the held
    // folder.
    int current = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (current < 0)
        return fail(errno);
    std::wstring path = m_path;
    size_t start = 0;
    // The bound is inclusive so the last component is handled by the same code. For "a\b", start
    // goes 0, 2, 4 and the loop ends; an empty path gives one empty component, is skipped, and
    // opens this folder again.
    while (start <= relative.size()) {
        size_t end = relative.find_first_of(L"\\/", start);
        if (end == std::wstring::npos)
            end = relative.size();
        const std::wstring component = relative.substr(start, end - start);
        start = end + 1;
        if (component.empty() || component == L".")
            continue;
        // Going up could leave the held folder, so it is refused rather than resolved.
        if (component == L"..") {
            closeQuietly(current);
            return fail(EINVAL);
        }
        const std::string given = toNativeText(component);
        // The system calls stop at a null character, so a longer name would silently act on its
        // first part.
        if (given.find('\0') != std::string::npos) {
            closeQuietly(current);
            return fail(EINVAL);
        }
        const std::string name = lookupName(current, given);
        int next = openSubfolder(current, name);
        if (next < 0 && create && getLastError() == ENOENT) {
            // EEXIST means someone else made the entry in between; opening it again decides
            // whether it is a real folder.
            if (::mkdirat(current, name.c_str(), 0777) != 0 && errno != EEXIST) {
                const int error = errno;
                closeQuietly(current);
                return fail(error);
            }
            next = openSubfolder(current, name);
        }
        // With create, folders that already existed are judged too, not just new ones.
        const int refusal = next >= 0 && create ? walkRefusal(next, Walk::Writing) : 0;
        if (refusal != 0) {
            // This sets next to -1, so the failure branch below reports the refusal and failedAt
            // like any other error.
            closeQuietly(next);
            setLastError(refusal);
        }
        if (next < 0) {
            // Read before anything else can change it, as building the path and closing follow.
            const int error = getLastError();
            if (failedAt)
                *failedAt = joined(path, fromNativeText(name));
            closeQuietly(current);
            return fail(error == ENOENT ? static_cast<int>(ErrorPathNotFound) : error);
        }
        closeQuietly(current);
        current = next;
        path = joined(path, fromNativeText(name));
    }
    struct stat info;
    if (!checkFolder(current, false, info)) {
        closeQuietly(current);
        return false;
    }
    result = HeldFolder();
    if (!result.hold(current, info))
        return false;
    result.m_path = path;
    return true;
}

// A failure is not reported through the last error: the facts just keep their initial values. A
// link is described itself, not its target.
EntryFacts HeldFolder::getFacts(const std::wstring& name) const
{
    EntryFacts facts;
    struct stat info;
    if (m_fd < 0 || ::fstatat(m_fd, nativeName(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return facts;
    facts.kind = kindOf(info.st_mode);
    facts.size = static_cast<uint64_t>(info.st_size);
    facts.modified = info.st_mtim.tv_sec;
    return facts;
}

// Stops quietly at limit: with a limit of 2, a folder of five entries gives two of them and true.
bool HeldFolder::list(std::vector<FolderEntry>& entries, size_t limit) const
{
    entries.clear();
    if (m_fd < 0)
        return fail(EBADF);
    // The held descriptor is opened with O_PATH and cannot be read from, so the folder is opened
    // anew through it, with a read position of its own.
    const int listing = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return fail(errno);
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        const int error = errno;
        ::close(listing);
        return fail(error);
    }
    errno = 0;
    while (entries.size() < limit) {
        dirent* entry = ::readdir(dir);
        if (!entry)
            break;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        FolderEntry found;
        found.name = fromNativeText(entry->d_name);
        switch (entry->d_type) {
        case DT_DIR: found.kind = EntryKind::Folder; break;
        case DT_REG: found.kind = EntryKind::RegularFile; break;
        case DT_LNK: found.kind = EntryKind::Link; break;
        // Some file systems do not report the type while listing, so the entry is asked; one that
        // cannot be asked counts as Missing.
        case DT_UNKNOWN: {
            struct stat info;
            found.kind = ::fstatat(m_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 ? kindOf(info.st_mode)
                                                                                        : EntryKind::Missing;
            break;
        }
        default: found.kind = EntryKind::Other; break;
        }
        entries.push_back(std::move(found));
    }
    ::closedir(dir);
    return true;
}

// Looks at the entry, opens it, then checks that the opened file is the one looked at, since the
// name can change hands between the two calls. file is closed first and stays closed on failure.
bool HeldFolder::openFile(const std::wstring& name, HeldFile& file) const
{
    file.close();
    if (m_fd < 0)
        return fail(EBADF);
    const std::string native = nativeName(name);
    struct stat before;
    if (::fstatat(m_fd, native.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0)
        return fail(errno == ENOENT ? static_cast<int>(ENOENT) : errno);
    if (S_ISLNK(before.st_mode))
        return fail(ErrorStoppedOnSymlink);
    if (!S_ISREG(before.st_mode))
        return fail(S_ISDIR(before.st_mode) ? EISDIR : EINVAL);
    // O_NONBLOCK keeps the open from waiting if a pipe has taken the name since the look above.
    const int fd = ::openat(m_fd, native.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno == ELOOP ? static_cast<int>(ErrorStoppedOnSymlink) : errno);
    struct stat info;
    int error = 0;
    // Device and inode must match the first look, and a link count other than 1 is refused, as the
    // file then has another name elsewhere or none at all.
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode) || info.st_ino != before.st_ino || info.st_dev != before.st_dev)
        error = EINVAL;
    else if (info.st_nlink != 1)
        error = EMLINK;
    if (error) {
        ::close(fd);
        return fail(error);
    }
    file.m_fd = fd;
    file.m_path = joined(m_path, fromNativeText(native));
    file.m_size = static_cast<uint64_t>(info.st_size);
    file.m_modified = info.st_mtim.tv_sec;
    file.m_position = 0;
    return true;
}

bool HeldFolder::removeFile(const std::wstring& name) const
{
    if (m_fd < 0)
        return fail(EBADF);
    const std::string native = nativeName(name);
    struct stat info;
    if (::fstatat(m_fd, native.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return fail(errno);
    if (S_ISDIR(info.st_mode))
        return fail(EISDIR);
    // Unlinking needs rights on the folder, not on the file, so a read-only file would go without
    // this test. Mode 0444 has no write bit and gives EACCES; 0644 passes.
    if (S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0)
        return fail(EACCES);
    if (::unlinkat(m_fd, native.c_str(), 0) != 0)
        return fail(errno);
    return true;
}

HeldFile::~HeldFile()
{
    close();
}

void HeldFile::close()
{
    closeQuietly(m_fd);
    m_position = 0;
}

// May return fewer bytes than asked, and 0 at the end of the file; only an interrupted call is
// repeated.
int64_t HeldFile::read(void* buffer, uint64_t count)
{
    if (m_fd < 0) {
        setLastError(EBADF);
        return -1;
    }
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, count);
        if (n >= 0) {
            m_position += static_cast<uint64_t>(n);
            return n;
        }
        if (errno != EINTR) {
            setLastError(errno);
            return -1;
        }
    }
}

// m_position follows only when the system call succeeded. A position past the end is accepted, and
// a read there returns 0.
bool HeldFile::seek(uint64_t position)
{
    if (m_fd < 0)
        return fail(EBADF);
    if (::lseek(m_fd, static_cast<off_t>(position), SEEK_SET) < 0)
        return fail(errno);
    m_position = position;
    return true;
}

NewFile::~NewFile()
{
    discard();
}

// Drops an unfinished file first, then starts a nameless one, or a temporary sibling where the
// file system has no nameless files.
bool NewFile::create(const HeldFolder& folder, const std::wstring& name)
{
    discard();
    if (!folder.isOpen())
        return fail(EBADF);
    // The name must be a single component, or the file could land outside the held folder.
    if (name.empty() || name == L"." || name == L".." || name.find_first_of(L"\\/") != std::wstring::npos)
        return fail(EINVAL);
    // The held folder checked itself when it was opened; nothing of that is asked again here.
    m_folder = folder.duplicate();
    // The name may come back in the spelling the folder already has: "README.TXT" becomes
    // "Readme.txt" when only that is there.
    m_name = prepareNewFile(m_folder.descriptor(), m_folder.m_held->identity, toNativeText(name));
    m_path = joined(folder.getPath(), fromNativeText(m_name));
    m_rightsSource = -1;
    m_readOnly = false;
    m_fd = createNameless(m_folder.descriptor(), O_WRONLY | O_NONBLOCK);
    m_nameless = m_fd >= 0;
    if (m_nameless)
        return true;
    // Only this error leads to the sibling; a full disk, for example, would fail there as well.
    if (errno != EOPNOTSUPP) {
        const int error = errno;
        m_folder = HeldFolder();
        return fail(error);
    }
    m_mode = folder.newFileMode();
    struct stat created;
    const int fd = createSibling(m_folder.descriptor(), m_name, O_WRONLY | O_NONBLOCK, m_temporary, &created);
    if (fd >= 0) {
        m_fd = fd;
        // Kept so that commit can tell whether the mode still has to change.
        m_createdMode = created.st_mode & 07777;
        return true;
    }
    const int error = errno;
    m_folder = HeldFolder();
    return fail(error);
}

bool NewFile::write(const void* data, uint64_t count)
{
    if (m_fd < 0)
        return fail(EBADF);
    const char* bytes = static_cast<const char*>(data);
    // A write may take only part: if 4 of 10 bytes go through, the next round starts at the fifth
    // with 6 left. After an error the part already written stays in the file.
    while (count > 0) {
        const ssize_t n = ::write(m_fd, bytes, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        bytes += n;
        count -= static_cast<uint64_t>(n);
    }
    return true;
}

// Call it after the last write, since writing sets the time again. The access time is left as it
// is.
bool NewFile::setModified(int64_t seconds)
{
    if (m_fd < 0)
        return fail(EBADF);
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(seconds);
    times[1].tv_nsec = 0;
    if (::futimens(m_fd, times) != 0)
        return fail(errno);
    return true;
}

bool NewFile::setReadOnly()
{
    if (m_fd < 0)
        return fail(EBADF);
    // Only noted here; commit takes the write bits away.
    m_readOnly = true;
    return true;
}

// Any failure after the open check discards the file, so commit cannot be tried again on it.
bool NewFile::commit(bool mayReplace)
{
    if (m_fd < 0)
        return fail(EBADF);
    // Its final rights only now that its content is written, before it has a name. A mode it
    // was created with already (a umask that leaves a new file to its owner) is not set again:
    // under an inherited ACL the mode is its mask too, so the file has exactly its final rights.
    // A nameless file has had them since it was created.
    bool rightsSet = true;
    if (m_rightsSource >= 0)
        rightsSet = copyAccessRights(m_rightsSource, m_fd) && (!m_readOnly || setReadOnlyOf(m_fd));
    else if (m_nameless)
        rightsSet = !m_readOnly || setReadOnlyOf(m_fd);
    else if (const mode_t mode = m_readOnly ? m_mode & 0555 : m_mode; mode != m_createdMode)
        rightsSet = ::fchmod(m_fd, mode) == 0 || fail(errno);
    if (!rightsSet) {
        const int error = getLastError();
        discard();
        return fail(error);
    }
    const int named = m_nameless ? nameNameless(m_fd, m_folder.descriptor(), m_name, mayReplace)
                                 : renameSiblingFlushed(m_folder.descriptor(), m_fd, m_temporary, m_name, mayReplace);
    // errno is saved before discard, whose unlink and close can change it.
    if (named != 0) {
        const int error = errno;
        discard();
        return fail(error);
    }
    m_temporary.clear();
    closeQuietly(m_fd);
    m_folder = HeldFolder();
    return true;
}

// The folder is released last, because removing the temporary name needs its descriptor. A
// nameless file has no such name and vanishes when its descriptor closes.
void NewFile::discard()
{
    if (m_folder.isOpen() && !m_temporary.empty())
        ::unlinkat(m_folder.descriptor(), m_temporary.c_str(), 0);
    m_temporary.clear();
    closeQuietly(m_fd);
    m_folder = HeldFolder();
}

} // namespace kvo::os::platform
