#pragma once

#include <cstddef>
#include <string>

namespace kvo::os::platform {

// The longest path the wide-character Windows file functions accept.
constexpr size_t MaximumPathLength = 32767;

// The drive map between Windows paths and native paths:
// drive C is the system root (KVO_SYSTEM_ROOT, else $XDG_DATA_HOME/kvo/drive_c), drive Z is
// the native root "/", and a path that begins with "\" is on drive C. Relative paths are
// relative to the current folder.

// The native system root; created on first use.
std::string systemRoot();

// What a walk from a drive's root asks of the folders it enters. A walk as root (the effective
// user) follows a symbolic link only where root, the running user (the real user id) or the
// user the thread acts for (useraccess.h) owns it and no other user can write the folder that
// holds it (ErrorStoppedOnSymlink otherwise); other users' walks follow links as the system does.
// A walk to change something (Writing) as root enters no folder that another user owns
// (ErrorFolderOfAnotherUser): whoever owns a folder can rename what is in it. A walk to the
// folders an installation trusts (Sealed) also enters no folder that group or others can write,
// unless its sticky bit keeps them from renaming what they do not own (ErrorFolderOthersWrite).
enum class Walk { Reading, Writing, Sealed };

// 0 when the walk may enter the open folder, else the error that refuses it.
int walkRefusal(int folder, Walk walk);
// True for the errors with which a walk refuses a folder or link.
bool isWalkRefusal(int error);

// The Windows path of the folder or link that the calling thread's last walk refused (a link
// stands for the folders on its way), for messages; empty when none was refused.
const std::wstring& refusedPath();

// Maps a Windows path to a native one. Each existing component is looked up without regard
// to case when the exact spelling does not exist; "." and ".." are resolved within the drive,
// so no path leaves its drive. False (last error set) for a path on another drive, a UNC path,
// an empty path, or what resolve refuses.
bool toNative(const std::wstring& windowsPath, std::string& native);

// A path resolved to the open native folder that holds its last component, and that
// component's native name ("." for a drive's root). Operations then work relative to the
// folder: their cost does not grow with the path's length, and no path is too long for the
// system calls.
class NativeLocation
{
public:
    NativeLocation() = default;
    ~NativeLocation();
    NativeLocation(NativeLocation&& other) noexcept;
    NativeLocation& operator=(NativeLocation&& other) noexcept;
    NativeLocation(const NativeLocation&) = delete;
    NativeLocation& operator=(const NativeLocation&) = delete;

    // A descriptor of the folder, open for path operations only.
    int folder() const { return m_folder; }
    const std::string& name() const { return m_name; }
    // The native path, for the few services that take one; it may exceed what they accept.
    std::string path() const;

private:
    friend bool resolve(const std::wstring& windowsPath, NativeLocation& location, Walk walk);

    int m_folder = -1;
    std::string m_folderPath;
    std::string m_name;
};

// Resolves a Windows path, walking its folders from the drive's root one at a time under the
// walk's rules, the drive's root and the folder that holds the last component included. False
// (last error set) for a path on another drive, a UNC path or an empty path, for a path longer
// than MaximumPathLength (ErrorFilenameExceedsRange), when a folder on the way does not exist
// (ErrorPathNotFound) and when the walk refuses a folder or link (refusedPath names it).
bool resolve(const std::wstring& windowsPath, NativeLocation& location, Walk walk = Walk::Reading);

// Creates the folder and every missing folder above it, in one walk from the drive's root under
// the walk's rules (the folder itself included). False with the last error set (ENOTDIR: a
// file, or a link, is in the way of the folder itself; a refusal of the walk, refusedPath naming
// the folder or link) and failedLength the length of the leading part of the text that names
// what failed.
bool createPath(const std::wstring& windowsPath, size_t& failedLength, Walk walk = Walk::Writing);

// Opens the folder `name` of an open folder for path operations as resolve walks: a link is
// followed only as resolve follows it. -1 with errno set otherwise (ErrorStoppedOnSymlink for
// a link that may not be followed); the descriptor is the caller's.
int openWalkedFolder(int folder, const std::string& name, Walk walk = Walk::Reading);

// True when a folder on the way from the folder to the path's last component (to the last
// component itself, with includeLast) is a symbolic link; the link's Windows path is given
// back. Missing folders end the search.
bool crossesLink(const std::wstring& folder, const std::wstring& relative, std::wstring& link,
                 bool includeLast = false);

// The name inside the open folder that spells `name`: the exact spelling when it exists, else
// the first entry equal without regard to case, else the name itself.
std::string lookupName(int folder, const std::string& name);

// Whether the path's last component is a symbolic link to a folder, followed under the walk's
// link rule: Followed gives the Windows form of that folder in `folder`, with no link left on
// its way; Refused (refusedPath naming the link, the last error set) when the rule forbids
// following it or a link on its way.
enum class LinkedFolder { NotALink, Followed, Refused };
LinkedFolder linkedFolder(const std::wstring& windowsPath, std::wstring& folder);

// The Windows form of a native path (absolute or relative to the current folder).
std::wstring fromNative(const std::string& native);

// GetFullPathName: the absolute Windows form with "." and ".." resolved.
std::wstring getFullPathName(const std::wstring& windowsPath);

// GetCurrentDirectory, GetTempPath (with its final "\") and the running executable's path.
// False, with the last error set, when the system cannot answer.
bool getCurrentDirectory(std::wstring& path);
bool getTempPath(std::wstring& path);
bool getModuleFileName(std::wstring& path);

} // namespace kvo::os::platform
