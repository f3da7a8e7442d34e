#pragma once

#include <string>

namespace kvo::os::platform {

// The drive map between Windows paths and native paths:
// drive C is the system root (KVO_SYSTEM_ROOT, else $XDG_DATA_HOME/kvo/drive_c), drive Z is
// the native root "/", and a path that begins with "\" is on drive C. Relative paths are
// relative to the current folder.

// The native system root; created on first use.
std::string systemRoot();

// Maps a Windows path to a native one. Each existing component is looked up without regard
// to case when the exact spelling does not exist; "." and ".." are resolved within the drive,
// so no path leaves its drive. False (last error set) for a path on another drive, a UNC path
// or an empty path.
bool toNative(const std::wstring& windowsPath, std::string& native);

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
