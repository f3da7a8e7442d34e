// kvo/app/installer/userdatafiles.h
//
// The files of an installation's user data, as the upgrade reads and writes them.
//
// Every user may write below the product's data folder, and the installer runs as root: what it
// reads, writes or deletes there is reached from a folder held open by descriptor, one component
// at a time, refusing links, and a file is opened once, without blocking, and read from that
// descriptor only. A swap on the way after a check changes nothing: the operation lands in the
// folder that was opened or fails.
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/os/platform/heldfolder.h"
#include "kvo/os/platform/useraccess.h"
#include "kvo/os/windowspath.h"

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace kvo {
struct LogLocation;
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

// The user on whose behalf a file is read: the owner of the user options that name it. The
// installer itself (the legacy settings file of the installation folder it was given) is
// AnyReader; any other reader must have the right to search every folder from the top on and to
// read the file, else the read fails: root takes over nothing its owner could not read.
inline constexpr uint32_t AnyReader = UINT32_MAX;

// On whose behalf the files that user options name are read. Where others than their owner may
// change the options (their mode or ACL, or a folder on their way: readerOfUserOptions), whoever
// wrote them may be any user of the group users, which by design may write below the product
// folder: every one of them must be able to read what is taken over, as well as the owner.
struct Reader
{
    uint32_t uid = AnyReader;
    bool everyUser = false;
    kvo::os::platform::GroupUsers users;  // the group users, when everyUser

    // Whether anything is asked of a file before it is read.
    bool checks() const { return uid != AnyReader || everyUser; }
};

// The folder that holds a path, reached from a trusted top, and the path's last component.
struct HeldPlace
{
    kvo::os::platform::HeldFolder folder;
    std::wstring name;
};

// The product folder held open: a real folder owned by the installing user, below folders no
// other user owns or may write (unless sticky). Raises kvo::Exception at the location otherwise,
// naming the folder and why.
kvo::os::platform::HeldFolder openProductFolder(const kvo::LogLocation& location);
// The folder of a path to read: reached from the product folder when the path lies below it,
// else from the root of its drive, never through a link.
HeldPlace placeToRead(const kvo::os::WindowsPath& path, const kvo::LogLocation& location,
                      const Reader& reader = Reader());
// The folder of a path to delete: reached as placeToRead reaches it, entering no folder of another
// user (platform/drives.h: Walk); a refusal names the folder.
HeldPlace placeToDelete(const kvo::os::WindowsPath& path, const kvo::LogLocation& location);
// The folder of a path to write, its missing folders made: reached from the product folder or,
// for a path below it, from the installation folder without following a link; any other
// folder is walked from its drive's root, following only links a walk as root may follow. No
// folder of another user is entered, and neither the installation folder nor a folder above it
// may be writable by other users (platform/drives.h: Walk); a refusal names the folder.
HeldPlace placeToWrite(const kvo::os::WindowsPath& path, const kvo::os::WindowsPath& installationDirectory,
                       const kvo::LogLocation& location);

// The folders that one run of writes (the payload of an installation) writes into, each held
// from its first file on, so that a folder is walked to once however many files it gets. A
// folder swapped after it was held changes nothing: its files land in the held one.
class WrittenFolders
{
public:
    // As placeToWrite, for a folder held already through a duplicate of it.
    HeldPlace placeToWrite(const kvo::os::WindowsPath& path, const kvo::os::WindowsPath& installationDirectory,
                           const kvo::LogLocation& location);

private:
    // The folder key of a path; the last drive path's folder text and key are kept.
    void splitFolder(const kvo::os::WindowsPath& path, std::wstring& key, std::wstring& name);

    // The most recent first, by the folder's full path folded for comparison.
    std::list<std::pair<std::wstring, kvo::os::platform::HeldFolder>> m_folders;
    std::wstring m_lastFolderText;
    std::wstring m_lastKey;
};

// What the path is, seen without following a link; Missing when it or a folder on the way does
// not exist, Other when the way to it crosses a link.
kvo::os::platform::EntryKind kindOf(const kvo::os::WindowsPath& path, const Reader& reader = Reader());
// A file that is neither a folder nor a link nor anything else.
bool isRegularFile(const kvo::os::WindowsPath& path);

// A stream over a regular file of the folder, opened once (see HeldFolder::openFile).
kvo::base::SmartItem<kvo::base::StreamBase> openToRead(const kvo::os::platform::HeldFolder& folder,
                                                       const std::wstring& name, const kvo::LogLocation& location,
                                                       const Reader& reader = Reader());
// The owner of the file behind a stream of openToRead.
uint32_t ownerOf(kvo::base::StreamBase& stream);
// The reader of the files that the user options behind a stream of openToRead name; way holds
// the folders from the walk's top down to the one that holds the options (the folders above the
// top are sealed against other users). Raises kvo::Exception when the group users is unknown
// where it is needed.
Reader readerOfUserOptions(kvo::base::StreamBase& options, const std::vector<const kvo::os::platform::HeldFolder*>& way,
                           const kvo::LogLocation& location);
// User options opened to read, and in reader the reader of the files they name.
kvo::base::SmartItem<kvo::base::StreamBase> openUserOptions(const kvo::os::WindowsPath& path, Reader& reader,
                                                            const kvo::LogLocation& location);
// The modification time of the file behind a stream of openToRead.
int64_t modifiedTimeOf(kvo::base::StreamBase& stream);
// A stream that writes a new file of the folder; close() gives it the name (replacing what is
// there when mayReplace), and a stream released without close() leaves no trace.
kvo::base::SmartItem<kvo::base::StreamBase> openToWrite(const kvo::os::platform::HeldFolder& folder,
                                                        const std::wstring& name, bool mayReplace,
                                                        const kvo::LogLocation& location);
// Marks the file written through a stream of openToWrite read-only; takes effect at close().
void setReadOnlyOnClose(kvo::base::StreamBase& stream, const kvo::LogLocation& location);

// The settings file named by the user options in the archive, as stored (it may be relative).
// Raises kvo::Exception when the entry or the element is missing or of another class.
kvo::os::WindowsPath readSettingsFilePath(kvo::util::Archive& archive, const kvo::os::WindowsPath& archivePath);
// Raises kvo::Exception when a component of the path is "..".
void checkStaysInItsFolder(const kvo::os::WindowsPath& path);
// Copies a regular file, read on behalf of the reader, into a new file of the target's folder
// that takes the target's name when complete; the modification time is kept, and so are the source's owner, group and
// access rights (read and write at most), so the copy is never open to more users than the
// source. Without overwrite an existing target (a link too) fails the copy; with it, a link at
// the target is replaced, never written through.
void copyRegularFile(const kvo::os::WindowsPath& source, const kvo::os::WindowsPath& target, bool overwrite,
                     const Reader& reader = Reader());
// Raises kvo::Exception unless the reader may read the regular file at the path.
void checkReadable(const kvo::os::WindowsPath& path, const Reader& reader);
// The companion "Tools.calib" of a settings file: the one in the settings file's folder.
kvo::os::WindowsPath companionOf(const kvo::os::WindowsPath& settingsFile);
// Raises kvo::Exception unless the reader may read the settings file and, when there is one, its
// companion: both are taken over or neither.
void checkSettingsReadable(const kvo::os::WindowsPath& settingsFile, const Reader& reader);
// Deletes a file or a link (never its target); a failure is ignored.
void deleteQuietly(const kvo::os::WindowsPath& path);

} // namespace kvo::app::installer
