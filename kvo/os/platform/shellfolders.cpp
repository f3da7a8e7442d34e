#include "kvo/os/platform/shellfolders.h"

#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/platform/nativetext.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace kvo::os::platform {

namespace {

std::wstring userName()
{
    const char* user = std::getenv("USER");
    return user && *user ? fromNativeText(user) : std::wstring(L"User");
}

// On Windows the folders of a user's profile exist from the account's first logon; here they
// are made when first asked for, so that whoever writes into them (a crash report, a log
// export) finds them. One component at a time from the system root, as a walk to write: a link
// is followed only as such a walk may follow it, and as root no folder of another user is
// entered, so nothing is made inside one. What cannot be made is left to the caller, which then
// fails as with any missing folder, or with the walk's refusal naming the folder.
void makeProfileFolder(const std::vector<std::wstring>& components)
{
    const std::wstring separators(L"/\\\0", 3);
    for (const std::wstring& component : components)
        if (component == L"." || component == L".." || component.find_first_of(separators) != std::wstring::npos)
            return;   // a user name that is no single folder name
    // Made as the profile's user where root makes them in that user's own profile.
    const ProfileWriter writer(L"C:\\" + components[0] + L"\\" + components[1]);
    if (!writer.isUsable())
        return;
    const std::string root = systemRoot();
    int folder = ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0 && walkRefusal(folder, Walk::Writing) != 0) {
        ::close(folder);
        folder = -1;
    }
    for (size_t i = 0; folder >= 0 && i < components.size(); ++i) {
        const std::string name = lookupName(folder, toNativeText(components[i]));
        // "Users" is shared by every account; a profile is its owner's alone.
        ::mkdirat(folder, name.c_str(), i == 0 ? 0755 : 0700);
        const int next = openWalkedFolder(folder, name, Walk::Writing);
        ::close(folder);
        folder = next;
    }
    if (folder >= 0)
        ::close(folder);
}

const std::wstring UsersFolder = L"C:\\Users\\";

} // namespace

ProfileWriter::ProfileWriter(const std::wstring& path)
{
    if (::geteuid() != 0)
        return;
    const std::wstring full = getFullPathName(path);
    if (full.size() <= UsersFolder.size() || !equalNoCase(full.substr(0, UsersFolder.size()), UsersFolder))
        return;
    const size_t end = full.find(L'\\', UsersFolder.size());
    const std::wstring name = full.substr(UsersFolder.size(), end == std::wstring::npos ? end : end - UsersFolder.size());
    uid_t uid = 0;
    gid_t gid = 0;
    if (name.empty() || !findUser(toNativeText(name), uid, gid))
        return;
    const std::wstring profile = UsersFolder + name;
    // Root's own profile too: another user's folder on the way could have it renamed or replaced.
    NativeLocation at;
    struct stat info;
    if (!resolve(profile, at, Walk::Writing)) {
        m_usable = getLastError() == ErrorPathNotFound;
        if (!m_usable)
            m_refused = refusedPath().empty() ? profile : refusedPath();
        return;
    }
    if (::fstatat(at.folder(), at.name().c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        m_usable = errno == ENOENT;
        if (!m_usable) {
            setLastError(errno);
            m_refused = profile;
        }
        return;
    }
    // A profile that root made (it makes a missing one when its folders are first asked for)
    // is written as root, whom nobody else can hand a link or folder there.
    if (S_ISDIR(info.st_mode) && info.st_uid == 0)
        return;
    if (!S_ISDIR(info.st_mode) || info.st_uid != uid) {
        m_usable = false;
        m_refused = profile;
        setLastError(S_ISLNK(info.st_mode) ? static_cast<int>(ErrorStoppedOnSymlink)
                                           : static_cast<int>(ErrorFolderOfAnotherUser));
        return;
    }
    m_acting = std::make_unique<ActingUser>(uid, gid);
    m_usable = m_acting->isActive();
    if (!m_usable)
        m_refused = profile;
}

ProfileWriter::~ProfileWriter() = default;

bool getShellFolder(int csidl, std::wstring& path)
{
    const std::wstring user = userName();
    const std::wstring profile = L"C:\\Users\\" + user;
    const std::wstring roaming = profile + L"\\AppData\\Roaming";
    const std::wstring startMenu = roaming + L"\\Microsoft\\Windows\\Start Menu";
    const std::wstring commonStartMenu = L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu";
    // Below the user's profile, for the folders that belong to the user.
    std::vector<std::wstring> own;
    const std::vector<std::wstring> ownStartMenu = {L"AppData", L"Roaming", L"Microsoft", L"Windows", L"Start Menu"};
    switch (csidl) {
    case CsidlWindows: path = L"C:\\Windows"; break;
    case CsidlSystem: path = L"C:\\Windows\\System32"; break;
    case CsidlProgramFiles: path = L"C:\\Program Files"; break;
    case CsidlCommonAppData: path = L"C:\\ProgramData"; break;
    case CsidlCommonDocuments: path = L"C:\\Users\\Public\\Documents"; break;
    case CsidlCommonDesktopDirectory: path = L"C:\\Users\\Public\\Desktop"; break;
    case CsidlCommonStartMenu: path = commonStartMenu; break;
    case CsidlCommonPrograms: path = commonStartMenu + L"\\Programs"; break;
    case CsidlCommonStartup: path = commonStartMenu + L"\\Programs\\Startup"; break;
    case CsidlAppData:
        path = roaming;
        own = {L"AppData", L"Roaming"};
        break;
    case CsidlPersonal:
        path = profile + L"\\Documents";
        own = {L"Documents"};
        break;
    case CsidlDesktopDirectory:
        path = profile + L"\\Desktop";
        own = {L"Desktop"};
        break;
    case CsidlStartMenu:
        path = startMenu;
        own = ownStartMenu;
        break;
    case CsidlPrograms:
        path = startMenu + L"\\Programs";
        own = ownStartMenu;
        own.push_back(L"Programs");
        break;
    case CsidlStartup:
        path = startMenu + L"\\Programs\\Startup";
        own = ownStartMenu;
        own.insert(own.end(), {L"Programs", L"Startup"});
        break;
    case CsidlSendTo:
        path = roaming + L"\\Microsoft\\Windows\\SendTo";
        own = {L"AppData", L"Roaming", L"Microsoft", L"Windows", L"SendTo"};
        break;
    default:
        setLastError(EINVAL);  // E_INVALIDARG on Windows
        return false;
    }
    if (!own.empty()) {
        own.insert(own.begin(), {L"Users", user});
        // A link that may not be followed stops the making here; every use of the path then
        // walks from the drive's root under the same rule and fails, naming the path.
        makeProfileFolder(own);
    }
    return true;
}

} // namespace kvo::os::platform
