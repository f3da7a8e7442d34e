#include "kvo/os/platform/drives.h"

#include "kvo/os/platform/foldernames.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/platform/nativetext.h"
#include "kvo/os/platform/useraccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace kvo::os::platform {

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

void makeNativeDirectories(const std::string& path)
{
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos == path.size() || path[pos] == '/')
            ::mkdir(path.substr(0, pos).c_str(), 0777);
    }
}

std::string stripTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool isSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

// One component of a Windows path and where it ends in the text it came from.
struct Component
{
    std::wstring text;
    size_t end = 0;
};

std::vector<Component> splitComponents(const std::wstring& text, size_t start)
{
    std::vector<Component> components;
    std::wstring current;
    for (size_t i = start; i < text.size(); ++i) {
        if (isSeparator(text[i])) {
            if (!current.empty())
                components.push_back({current, i});
            current.clear();
        } else {
            current += text[i];
        }
    }
    if (!current.empty())
        components.push_back({current, text.size()});
    return components;
}

// Removes "." and resolves ".." without climbing above the drive's root, as Windows does.
std::vector<Component> resolveDots(const std::vector<Component>& components)
{
    std::vector<Component> resolved;
    for (const auto& component : components) {
        if (component.text == L".")
            continue;
        if (component.text == L"..") {
            if (!resolved.empty())
                resolved.pop_back();
            continue;
        }
        resolved.push_back(component);
    }
    return resolved;
}

// Splits an absolute Windows path into its drive letter (upper case) and the components after
// the root. Relative paths are first made absolute with the current folder; their components'
// ends still count in the text given (those of the current folder end at 0).
bool splitAbsolute(const std::wstring& path, wchar_t& drive, std::vector<Component>& components)
{
    if (path.empty()) {
        setLastError(ENOENT);
        return false;
    }
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        setLastError(ErrorPathNotFound);  // UNC paths have no native form
        return false;
    }
    if (path.size() >= 2 && path[1] == L':') {
        drive = static_cast<wchar_t>(foldCase(path[0]) - 0x20);
        components = splitComponents(path, 2);
        return true;
    }
    if (isSeparator(path[0])) {
        drive = L'C';
        components = splitComponents(path, 0);
        return true;
    }
    std::wstring current;
    if (!getCurrentDirectory(current))
        return false;
    if (!splitAbsolute(current + L"\\" + path, drive, components))
        return false;
    const size_t shift = current.size() + 1;
    for (auto& component : components)
        component.end = component.end > shift ? component.end - shift : 0;
    return true;
}

std::wstring joinWindows(wchar_t drive, const std::vector<Component>& components)
{
    std::wstring text{drive, L':'};
    if (components.empty())
        return text + L"\\";
    for (const auto& component : components)
        text += L"\\" + component.text;
    return text;
}

// Adds a name to a native path in place: a long path grows at its end, never copied whole.
void appendName(std::string& path, const std::string& name)
{
    if (path != "/")
        path += '/';
    path += name;
}

int openFolder(int at, const char* path, int extraFlags = 0)
{
    return ::openat(at, path, O_PATH | O_DIRECTORY | O_CLOEXEC | extraFlags);
}

void closeQuietly(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

bool fail(int code)
{
    setLastError(code);
    return false;
}

thread_local std::wstring t_refused;

// Root, the running user (the real user id) and the user the thread acts for.
bool isTrustedOwner(uid_t owner)
{
    return owner == 0 || owner == ::getuid() || owner == actingUser();
}

// A symbolic link met on a walk is followed by root only where a trusted user owns it and no
// other user can write the folder that holds it: what another user could plant or swap there is
// never followed. This is stricter than the system's protected links, which follow a link in
// a sticky folder when the folder's owner made it. Other users' walks follow links as the system
// does, its permission checks guarding them.
bool mayFollow(int folder, const struct stat& link)
{
    if (::geteuid() != 0)
        return true;
    struct stat holder;
    if (!isTrustedOwner(link.st_uid))
        return false;
    if (::fstat(folder, &holder) != 0 || !isTrustedOwner(holder.st_uid))
        return false;
    return (holder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The rules a walk of the effective user keeps: only root's walks refuse folders, so another
// user's walk is a reading one, and its steps need not ask who they are.
Walk walkOfThisUser(Walk walk)
{
    return walk == Walk::Reading || ::geteuid() == 0 ? walk : Walk::Reading;
}

// walkRefusal for a walk of root's (walkOfThisUser).
int refusalAsRoot(int folder, Walk walk)
{
    if (walk == Walk::Reading)
        return 0;
    struct stat info;
    if (::fstat(folder, &info) != 0)
        return errno;
    if (!isTrustedOwner(info.st_uid))
        return ErrorFolderOfAnotherUser;
    if (walk == Walk::Sealed && (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0)
        return ErrorFolderOthersWrite;
    return 0;
}

// The folder descriptor when the walk (walkOfThisUser) may enter it; else it is closed and -1
// given, errno set.
int entered(int fd, Walk walk)
{
    if (fd < 0)
        return fd;
    const int refusal = refusalAsRoot(fd, walk);
    if (refusal == 0)
        return fd;
    ::close(fd);
    errno = refusal;
    return -1;
}

// Links followed on one walk before it gives up, as the system gives up (ELOOP).
constexpr int MaximumLinks = 40;

int openStep(int folder, const std::string& name, int& linksLeft, Walk walk);

// Follows the link `name` of the folder to the folder it leads to, one component at a time,
// each folder on its way entered under the walk's rules.
int followLink(int folder, const std::string& name, int& linksLeft, Walk walk)
{
    if (--linksLeft < 0) {
        errno = ELOOP;
        return -1;
    }
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t length = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) {
        errno = length < 0 ? errno : ENAMETOOLONG;
        return -1;
    }
    const std::string target(buffer.data(), static_cast<size_t>(length));
    int current = target[0] == '/' ? entered(openFolder(AT_FDCWD, "/"), walk) : ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    size_t start = 0;
    while (current >= 0 && start < target.size()) {
        size_t end = target.find('/', start);
        if (end == std::string::npos)
            end = target.size();
        const std::string part = target.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        const int next = part == ".." ? entered(openFolder(current, ".."), walk) : openStep(current, part, linksLeft, walk);
        const int error = errno;
        ::close(current);
        current = next;
        errno = error;
    }
    return current;
}

// Opens a folder of the open folder for path operations, following a link only as mayFollow
// allows (ErrorStoppedOnSymlink as errno otherwise), and entering only what the walk may enter.
int openStep(int folder, const std::string& name, int& linksLeft, Walk walk)
{
    const int fd = openFolder(folder, name.c_str(), O_NOFOLLOW);
    if (fd >= 0)
        return entered(fd, walk);
    if (errno != ENOTDIR && errno != ELOOP)
        return fd;
    const int error = errno;
    struct stat info;
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode)) {
        errno = error;
        return -1;
    }
    if (!mayFollow(folder, info)) {
        errno = ErrorStoppedOnSymlink;
        return -1;
    }
    return followLink(folder, name, linksLeft, walk);
}

// The name inside the folder that spells `name`: the exact spelling when it exists, else the
// first entry equal without regard to case, else the name itself (a new file keeps the
// spelling it was given).
std::string lookupNameAt(int folder, const std::string& name)
{
    return findNameWithoutCase(folder, name);
}

// Opens a component of the folder with `open`: the name as spelt first, the one equal without
// regard to case only where it does not exist. The name tried last in `name`; it is the given
// one after ENOENT when no other spelling exists either.
template <class Open>
int openAsSpelt(int folder, const std::string& given, std::string& name, const Open& open)
{
    name = given;
    const int fd = open(given);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    name = lookupNameAt(folder, given);
    if (name == given) {
        errno = ENOENT;
        return -1;
    }
    return open(name);
}

// The components of a path, dots resolved, with their native names and the drive's native
// root; refuses a path too long for the file functions and names no native name can hold.
bool nativeComponents(const std::wstring& windowsPath, std::string& root, std::vector<Component>& components,
                      std::vector<std::string>& names, wchar_t& drive)
{
    if (windowsPath.size() > MaximumPathLength)
        return fail(ErrorFilenameExceedsRange);
    if (!splitAbsolute(windowsPath, drive, components))
        return false;
    if (drive == L'C')
        root = systemRoot();
    else if (drive == L'Z')
        root = "/";
    else
        return fail(ErrorPathNotFound);  // no such drive
    components = resolveDots(components);
    names.clear();
    names.reserve(components.size());
    for (const auto& component : components) {
        names.push_back(toNativeText(component.text));
        if (names.back().find('\0') != std::string::npos)
            return fail(EINVAL);
    }
    return true;
}

// Fails with the walk's error; a refusal names the folder or link of the path's first count
// components.
bool failWalk(int error, wchar_t drive, const std::vector<Component>& components, size_t count)
{
    if (isWalkRefusal(error))
        t_refused = joinWindows(drive, std::vector<Component>(components.begin(), components.begin() + count));
    return fail(error);
}

} // namespace

bool isWalkRefusal(int error)
{
    return error == ErrorStoppedOnSymlink || error == ErrorFolderOfAnotherUser || error == ErrorFolderOthersWrite;
}

int walkRefusal(int folder, Walk walk)
{
    return refusalAsRoot(folder, walkOfThisUser(walk));
}

const std::wstring& refusedPath()
{
    return t_refused;
}

int openWalkedFolder(int folder, const std::string& name, Walk walk)
{
    int linksLeft = MaximumLinks;
    return openStep(folder, name, linksLeft, walkOfThisUser(walk));
}

std::string lookupName(int folder, const std::string& name)
{
    return lookupNameAt(folder, name);
}

LinkedFolder linkedFolder(const std::wstring& windowsPath, std::wstring& folder)
{
    NativeLocation at;
    if (!resolve(windowsPath, at))
        return isWalkRefusal(getLastError()) ? LinkedFolder::Refused : LinkedFolder::NotALink;
    struct stat info;
    if (at.name() == "." || ::fstatat(at.folder(), at.name().c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISLNK(info.st_mode))
        return LinkedFolder::NotALink;
    std::wstring link = getFullPathName(windowsPath);
    while (link.size() > 3 && isSeparator(link.back()))
        link.pop_back();
    // Followed as a walk follows it, so the folder reached is the one the rule allows.
    int linksLeft = MaximumLinks;
    const bool allowed = mayFollow(at.folder(), info);
    const int fd = allowed ? followLink(at.folder(), at.name(), linksLeft, Walk::Reading) : -1;
    if (fd < 0) {
        const int error = allowed ? errno : static_cast<int>(ErrorStoppedOnSymlink);
        if (!isWalkRefusal(error))
            return LinkedFolder::NotALink;
        t_refused = link;
        setLastError(error);
        return LinkedFolder::Refused;
    }
    // The folder that was reached, named by its descriptor's entry in /proc.
    std::vector<char> buffer(PATH_MAX + 1);
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(self.c_str(), buffer.data(), buffer.size() - 1);
    ::close(fd);
    if (length <= 0 || buffer[0] != '/')
        return LinkedFolder::NotALink;
    folder = fromNative(std::string(buffer.data(), static_cast<size_t>(length)));
    return LinkedFolder::Followed;
}

NativeLocation::~NativeLocation()
{
    closeQuietly(m_folder);
}

NativeLocation::NativeLocation(NativeLocation&& other) noexcept
    : m_folder(other.m_folder), m_folderPath(std::move(other.m_folderPath)), m_name(std::move(other.m_name))
{
    other.m_folder = -1;
}

NativeLocation& NativeLocation::operator=(NativeLocation&& other) noexcept
{
    if (this != &other) {
        closeQuietly(m_folder);
        m_folder = other.m_folder;
        m_folderPath = std::move(other.m_folderPath);
        m_name = std::move(other.m_name);
        other.m_folder = -1;
    }
    return *this;
}

std::string NativeLocation::path() const
{
    if (m_name == ".")
        return m_folderPath;
    std::string path = m_folderPath;
    appendName(path, m_name);
    return path;
}

bool resolve(const std::wstring& windowsPath, NativeLocation& location, Walk walk)
{
    t_refused.clear();
    walk = walkOfThisUser(walk);
    std::string root;
    std::vector<Component> components;
    std::vector<std::string> names;
    wchar_t drive = 0;
    if (!nativeComponents(windowsPath, root, components, names, drive))
        return false;
    NativeLocation result;
    result.m_folder = entered(openFolder(AT_FDCWD, root.c_str()), walk);
    if (result.m_folder < 0)
        return failWalk(errno, drive, components, 0);
    result.m_folderPath = root;
    if (names.empty()) {
        result.m_name = ".";
        location = std::move(result);
        return true;
    }
    // One component at a time, each name looked up without regard to case; links on the way
    // are followed only as a walk as root may follow them.
    int linksLeft = MaximumLinks;
    std::string name;
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        const int next = openAsSpelt(result.m_folder, names[i], name, [&](const std::string& spelt) {
            return openStep(result.m_folder, spelt, linksLeft, walk);
        });
        if (next < 0)
            return failWalk(errno == ENOENT || errno == ENOTDIR ? static_cast<int>(ErrorPathNotFound) : errno, drive,
                            components, i + 1);
        ::close(result.m_folder);
        result.m_folder = next;
        appendName(result.m_folderPath, name);
    }
    result.m_name = lookupNameAt(result.m_folder, names.back());
    location = std::move(result);
    return true;
}

bool createPath(const std::wstring& windowsPath, size_t& failedLength, Walk walk)
{
    t_refused.clear();
    walk = walkOfThisUser(walk);
    failedLength = windowsPath.size();
    std::string root;
    std::vector<Component> components;
    std::vector<std::string> names;
    wchar_t drive = 0;
    if (!nativeComponents(windowsPath, root, components, names, drive))
        return false;
    int folder = entered(openFolder(AT_FDCWD, root.c_str()), walk);
    if (folder < 0)
        return failWalk(errno, drive, components, 0);
    int linksLeft = MaximumLinks;
    for (size_t i = 0; i < names.size(); ++i) {
        failedLength = components[i].end;
        const bool last = i + 1 == names.size();
        // A link on the way is followed only where a walk as root may follow it; the folder
        // itself must be no link (nor a file: ENOTDIR for both).
        const auto open = [&](const std::string& name) {
            return last ? entered(openFolder(folder, name.c_str(), O_NOFOLLOW), walk)
                        : openStep(folder, name, linksLeft, walk);
        };
        std::string name;
        int error = 0;
        int next = openAsSpelt(folder, names[i], name, open);
        // Missing under every spelling: made as given.
        if (next < 0 && errno == ENOENT && name == names[i]) {
            if (::mkdirat(folder, name.c_str(), 0777) == 0 || errno == EEXIST)
                next = open(name);
            else
                error = errno;
        }
        if (next < 0) {
            if (!error)
                error = errno == ELOOP && last ? ENOTDIR : errno;
            ::close(folder);
            return failWalk(error, drive, components, i + 1);
        }
        ::close(folder);
        folder = next;
    }
    ::close(folder);
    return true;
}

bool crossesLink(const std::wstring& folder, const std::wstring& relative, std::wstring& link, bool includeLast)
{
    NativeLocation base;
    if (!resolve(folder, base))
        return false;
    int current = openFolder(base.folder(), base.name().c_str());
    if (current < 0)
        return false;
    std::wstring walked = folder;
    while (!walked.empty() && isSeparator(walked.back()))
        walked.pop_back();
    const std::vector<Component> parts = resolveDots(splitComponents(relative, 0));
    bool crossed = false;
    const size_t checked = includeLast ? parts.size() : parts.size() - (parts.empty() ? 0 : 1);
    for (size_t i = 0; i < checked; ++i) {
        const std::string name = lookupNameAt(current, toNativeText(parts[i].text));
        walked += L"\\" + parts[i].text;
        struct stat info;
        if (::fstatat(current, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !(S_ISDIR(info.st_mode) || S_ISLNK(info.st_mode)))
            break;
        if (S_ISLNK(info.st_mode)) {
            link = walked;
            crossed = true;
            break;
        }
        const int next = openFolder(current, name.c_str(), O_NOFOLLOW);
        if (next < 0)
            break;
        ::close(current);
        current = next;
    }
    ::close(current);
    return crossed;
}

std::string systemRoot()
{
    static std::mutex s_mutex;
    static std::string s_created;
    std::string root = environment("KVO_SYSTEM_ROOT");
    if (root.empty()) {
        std::string data = environment("XDG_DATA_HOME");
        if (data.empty())
            data = environment("HOME") + "/.local/share";
        root = data + "/kvo/drive_c";
    }
    root = stripTrailingSlashes(root);
    std::lock_guard<std::mutex> lock(s_mutex);
    if (root != s_created) {
        makeNativeDirectories(root);
        s_created = root;
    }
    return root;
}

bool toNative(const std::wstring& windowsPath, std::string& native)
{
    std::string root;
    std::vector<Component> components;
    std::vector<std::string> names;
    wchar_t drive = 0;
    if (!nativeComponents(windowsPath, root, components, names, drive))
        return false;
    // Existing folders are looked up; from the first missing one on, names stay as given.
    std::string path = root;
    int folder = openFolder(AT_FDCWD, root.c_str());
    for (const std::string& given : names) {
        const std::string name = folder >= 0 ? lookupNameAt(folder, given) : given;
        appendName(path, name);
        if (folder >= 0) {
            const int next = openFolder(folder, name.c_str());
            ::close(folder);
            folder = next;
        }
    }
    closeQuietly(folder);
    native = path;
    return true;
}
std::wstring fromNative(const std::string& native)
{
    std::string path = native;
    if (path.empty() || path[0] != '/') {
        char buffer[PATH_MAX];
        const std::string current = ::getcwd(buffer, sizeof buffer) ? buffer : "/";
        path = current + "/" + path;
    }
    const std::string root = systemRoot();
    wchar_t drive = L'Z';
    if (path == root || (path.compare(0, root.size(), root) == 0 && path[root.size()] == '/')) {
        drive = L'C';
        path = path.substr(root.size());
    }
    return joinWindows(drive, resolveDots(splitComponents(fromNativeText(path), 0)));
}

std::wstring getFullPathName(const std::wstring& windowsPath)
{
    wchar_t drive = 0;
    std::vector<Component> components;
    if (!splitAbsolute(windowsPath, drive, components))
        return std::wstring();
    std::wstring full = joinWindows(drive, resolveDots(components));
    // A final separator stays, as GetFullPathName keeps it.
    if (!windowsPath.empty() && isSeparator(windowsPath.back()) && full.back() != L'\\')
        full += L'\\';
    return full;
}

bool getCurrentDirectory(std::wstring& path)
{
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof buffer)) {
        setLastError(errno);
        return false;
    }
    path = fromNative(buffer);
    return true;
}

bool getTempPath(std::wstring& path)
{
    std::string folder = environment("TMPDIR");
    if (folder.empty())
        folder = "/tmp";
    path = fromNative(stripTrailingSlashes(folder));
    if (path.back() != L'\\')
        path += L'\\';
    return true;
}

bool getModuleFileName(std::wstring& path)
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        setLastError(errno);
        return false;
    }
    path = fromNative(std::string(buffer, static_cast<size_t>(length)));
    return true;
}

} // namespace kvo::os::platform
