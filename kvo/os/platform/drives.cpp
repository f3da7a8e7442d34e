#include "kvo/os/platform/drives.h"

#include "kvo/os/platform/lasterror.h"
#include "kvo/os/platform/nativetext.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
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

std::vector<std::wstring> splitComponents(const std::wstring& text, size_t start)
{
    std::vector<std::wstring> components;
    std::wstring current;
    for (size_t i = start; i < text.size(); ++i) {
        if (isSeparator(text[i])) {
            if (!current.empty())
                components.push_back(current);
            current.clear();
        } else {
            current += text[i];
        }
    }
    if (!current.empty())
        components.push_back(current);
    return components;
}

// Removes "." and resolves ".." without climbing above the drive's root, as Windows does.
std::vector<std::wstring> resolveDots(const std::vector<std::wstring>& components)
{
    std::vector<std::wstring> resolved;
    for (const auto& component : components) {
        if (component == L".")
            continue;
        if (component == L"..") {
            if (!resolved.empty())
                resolved.pop_back();
            continue;
        }
        resolved.push_back(component);
    }
    return resolved;
}

// The name inside the native folder that spells `name`: the exact spelling when it exists,
// else the first entry equal without regard to case, else the name itself (a new file keeps
// the spelling it was given).
std::string lookupName(const std::string& folder, const std::string& name)
{
    struct stat info;
    const std::string exact = folder == "/" ? "/" + name : folder + "/" + name;
    if (::lstat(exact.c_str(), &info) == 0)
        return name;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return name;
    const std::wstring wanted = fromNativeText(name);
    std::string found = name;
    while (dirent* entry = ::readdir(dir)) {
        if (equalNoCase(fromNativeText(entry->d_name), wanted)) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// Splits an absolute Windows path into its drive letter (upper case) and the components after
// the root. Relative paths are first made absolute with the current folder.
bool splitAbsolute(const std::wstring& path, wchar_t& drive, std::vector<std::wstring>& components)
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
    return splitAbsolute(current + L"\\" + path, drive, components);
}

std::wstring joinWindows(wchar_t drive, const std::vector<std::wstring>& components)
{
    std::wstring text{drive, L':'};
    if (components.empty())
        return text + L"\\";
    for (const auto& component : components)
        text += L"\\" + component;
    return text;
}

} // namespace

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
    wchar_t drive = 0;
    std::vector<std::wstring> components;
    if (!splitAbsolute(windowsPath, drive, components))
        return false;
    std::string path;
    if (drive == L'C') {
        path = systemRoot();
    } else if (drive == L'Z') {
        path = "/";
    } else {
        setLastError(ErrorPathNotFound);  // no such drive
        return false;
    }
    for (const auto& component : resolveDots(components)) {
        const std::string name = lookupName(path, toNativeText(component));
        path = path == "/" ? "/" + name : path + "/" + name;
    }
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
    std::vector<std::wstring> components = splitComponents(fromNativeText(path), 0);
    return joinWindows(drive, resolveDots(components));
}

std::wstring getFullPathName(const std::wstring& windowsPath)
{
    wchar_t drive = 0;
    std::vector<std::wstring> components;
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
