// kvo/app/installer/userdatafiles.h
//
// The files of an installation's user data, as the upgrade reads and writes them.
#pragma once

#include "kvo/os/windowspath.h"

namespace kvo {
class LogLocation;
}

namespace kvo::util {
class Archive;
}

namespace kvo::app::installer {

// File and entry names of the user data.
extern const wchar_t* const UserOptionsFileName;      // "OfTv.uopt"
extern const wchar_t* const UserInterfaceFileName;    // "OfTv.uiset"
extern const wchar_t* const UserSettingsEntryName;    // "UserSettings.xml"
extern const wchar_t* const SettingsFileIdentifier;   // "0008:0002"

// A file that is neither a folder nor a link.
bool isRegularFile(const kvo::os::WindowsPath& path);
// The settings file named by the user options in the archive, as stored (it may be relative).
// Raises kvo::Exception when the entry or the element is missing or of another class.
kvo::os::WindowsPath readSettingsFilePath(kvo::util::Archive& archive, const kvo::os::WindowsPath& archivePath);
// Raises kvo::Exception when a component of the path is "..".
void checkStaysInItsFolder(const kvo::os::WindowsPath& path);
// Copies a regular file through a new sibling of the target that is renamed into place; the
// modification time is kept. Without overwrite an existing target (a link too) fails the copy;
// with it, a link at the target is replaced, never written through.
void copyRegularFile(const kvo::os::WindowsPath& source, const kvo::os::WindowsPath& target, bool overwrite);
// Every user may write below the shared data folders: a linked folder planted there would lead a
// root installer's writes and deletions anywhere. Raises kvo::Exception at the location when a
// folder between the root and the target (the target too, with includeTarget) is a link; a target
// that does not lie below the root is not checked.
void checkNoLinkBelow(const kvo::os::WindowsPath& root, const kvo::os::WindowsPath& target, bool includeTarget,
                      const kvo::LogLocation& location);
// Deletes a file or a link (never its target); a failure is ignored.
void deleteQuietly(const kvo::os::WindowsPath& path);

} // namespace kvo::app::installer
