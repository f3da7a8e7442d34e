#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace kvo::os::platform {

// Win32 file services over Windows paths. Every function that fails sets the last error
// (lasterror.h). A read-only file has no write bit for anyone; it cannot be opened for writing
// or deleted, also by root. Symbolic links are never followed when a path is inspected,
// deleted or copied: a link reports as a file and is deleted or copied as a link. A write never
// goes through a link at the path it writes: the link is replaced.

enum : uint32_t {
    AttributeReadOnly = 0x1,
    AttributeDirectory = 0x10,
    AttributeNormal = 0x80,
    AttributeReparsePoint = 0x400,
    InvalidFileAttributes = 0xFFFFFFFF,
};

// GetFileAttributes; InvalidFileAttributes when the path cannot be queried.
uint32_t getFileAttributes(const std::wstring& path);
// SetFileAttributes: only the read-only bit of a file has a native meaning. The file is held
// open while it is changed; a link is never followed.
bool setFileAttributes(const std::wstring& path, uint32_t attributes);

// GetFileAttributesEx. Times are Windows file times: 100 ns units since 1601, UTC.
struct FileAttributeData
{
    uint32_t attributes = 0;
    uint64_t creationTime = 0;    // birth time where the file system keeps it, else last write
    uint64_t lastAccessTime = 0;
    uint64_t lastWriteTime = 0;
    uint64_t size = 0;
};
bool getFileAttributeData(const std::wstring& path, FileAttributeData& data);
// The same of an open file.
bool getFileAttributeData(int file, FileAttributeData& data);
// SetFileTime: the access and write times (no native creation time can be set).
bool setFileTimes(const std::wstring& path, uint64_t lastAccessTime, uint64_t lastWriteTime);
// GetSystemTimeAsFileTime.
uint64_t getSystemTimeAsFileTime();

bool deleteFile(const std::wstring& path);                                               // DeleteFile
// CopyFile. An existing target is replaced as replacements replace it: a failed copy leaves it
// as it was. The copy keeps the source's read-only attribute and read and execute bits within
// what a new file gets; it is the writer's and never setuid or setgid. Only a regular file (or
// a link, copied as a link) is copied.
bool copyFile(const std::wstring& source, const std::wstring& target, bool failIfExists);
bool moveFile(const std::wstring& source, const std::wstring& target);                   // MoveFile, never replaces
// MoveFileEx with MOVEFILE_REPLACE_EXISTING for a file on the same volume: the target is
// replaced in one step, so it never exists half-written. A read-only or open target is refused.
bool replaceFile(const std::wstring& source, const std::wstring& target);
// CreateDirectory; a private folder is open to its owner only (0700), as temporary folders are.
bool createDirectory(const std::wstring& path, bool privateFolder = false);
bool removeDirectory(const std::wstring& path);                                          // RemoveDirectory
bool createNewFile(const std::wstring& path);  // CreateFile with CREATE_NEW, closed at once

// DeleteFile and RemoveDirectory over a whole tree, depth first in the order the system lists
// each folder, without following links and with at most two folders open at a time. False with
// the last error set; failedPath is then the Windows path of the entry that could not be
// deleted, failedFolder whether it is a folder. What was deleted stays deleted.
bool deleteTree(const std::wstring& folder, std::wstring& failedPath, bool& failedFolder);

// Puts a copy of the folder tree `source` in the place of `target`, whatever is there (nothing,
// a folder, a link), as a folder archive is committed. The copy is made in a folder of the
// writer's own, open to nobody else, made beside the target under a name nobody can predict
// ("<name>.~kvo<16 random hex digits>.new"), locked while the commit runs and reached through
// descriptors only; it takes the target's place in one step, and what was there is then deleted
// with the staging folder. One that a killed commit left goes as a killed writer's file goes. A
// link, a device or a pipe in the source stops the copy. False with the last error set and
// failedPath the Windows path that failed; the target is then as it was.
bool replaceFolderWithCopy(const std::wstring& source, const std::wstring& target, std::wstring& failedPath);

// The files of a folder tree, depth first in the order the system lists each folder, with one
// folder open at a time and each file reached from its own folder: the cost grows with the
// number of entries and the lengths of their names, not with the depth of the tree. visit gets
// a file's path relative to the folder ("\"-separated), a descriptor open for reading (closed
// after the call) and its attributes; what visit throws passes through. A link, a device, a
// pipe or a socket stops the walk (ErrorStoppedOnSymlink, ErrorNotRegularFile), and so does a
// file held open for writing (ErrorSharingViolation): a named one, and a new one of this process
// that has no name yet (unnamedfiles.h), whose path is the one it is to have. False with the
// last error set; failedPath is then the Windows path that failed.
template <class Visit>
bool walkFiles(const std::wstring& folder, Visit&& visit, std::wstring& failedPath);

// A new version of a file, written without a name (siblings.h: createNameless) or, where the
// file system keeps no nameless files, under a sibling name ("<name>.~kvo<16 random hex
// digits>.tmp"), and put in the file's place in one step when it is complete, so the file is
// never seen half written. A sibling is created exclusively (never through a link) and locked
// while it is written; the target is locked against other opens as an open for writing locks it.
// What a writer that died left in the folder is removed when the folder is next written
// (siblings.h, foldernames.h).
// The new file is the writer's, with the permissions a new file gets (narrowed to the old file's
// when the writer owned that), never the old owner's nor a setuid, setgid or sticky bit.
struct Replacement
{
    int file = -1;          // the new file, open for writing
    int folder = -1;        // the folder of the target and the sibling
    int targetLock = -1;    // the target, held while it is being replaced
    int mode = -1;          // the permissions the new file takes at commit
    int creationMode = -1;  // the permissions a new file gets in the folder
    bool mayReplace = true; // the commit may replace what has the target's name by then
    bool nameless = false;  // the new file has no name until the commit
    uint64_t note = 0;      // the new file among those without the target's name (unnamedfiles.h)
    std::string target;
    std::string sibling;    // the new file's name until the commit, or the one the commit gave it
};
// Starts a replacement, the sibling empty or holding a copy of the target (keepContents), open
// for writing, and for reading too with keepContents. Refused as an open for writing is refused:
// a folder, a read-only file, a file in use.
bool beginReplacement(const std::wstring& target, bool keepContents, Replacement& replacement);
// Flushes the new file to the disk when something is at the target's name, and puts it in the
// target's place (a link there is replaced, never followed). On failure the new file is removed
// and the target stays as it was. Either way the replacement is over.
bool commitReplacement(Replacement& replacement);
// Ends a replacement without touching the target; the sibling is removed.
void abandonReplacement(Replacement& replacement);

// Open files: CreateFile with Windows access, sharing and creation disposition.
enum : uint32_t {
    AccessRead = 0x80000000,
    AccessWrite = 0x40000000,
    ShareRead = 0x1,
    ShareWrite = 0x2,
};
enum Disposition : int {
    CreateNew = 1,
    CreateAlways = 2,
    OpenExisting = 3,
    OpenAlways = 4,
    TruncateExisting = 5,
};
enum SeekOrigin : int { SeekBegin = 0, SeekCurrent = 1, SeekEnd = 2 };

// A native file descriptor, or -1. Sharing is emulated with flock: a shared lock for an open
// that only reads and lets others read, an exclusive one otherwise; a conflicting open fails
// at once with ErrorSharingViolation. An open for writing replaces a link at the path with a
// new file; one only for reading that may create a file fails on a link there (ELOOP), and
// walks to the folder as a write does (drives.h: Walk). Each write into a folder (an open for
// writing, a replacement) first removes the siblings that dead writers left there (siblings.h,
// foldernames.h). No open blocks: what is not a regular file (a device, a pipe, a socket) is
// refused with ErrorNotRegularFile. An open for writing in place refuses a file with more than
// one name in a folder that other users can write (ErrorHardLinkedFile): the other name could
// be anywhere.
int openFile(const std::wstring& path, uint32_t access, uint32_t share, Disposition disposition);
bool readFile(int file, void* buffer, uint32_t count, uint32_t& done);
bool writeFile(int file, const void* buffer, uint32_t count, uint32_t& done);
bool seekFile(int file, int64_t offset, SeekOrigin origin, int64_t& position);
bool getFileSize(int file, int64_t& size);
bool flushFile(int file);
bool closeFile(int file);
// SetEndOfFile: cuts the file at its current position.
bool setEndOfFile(int file);

// GetVolumeInformation's file-system name for a root such as "C:\". Every local volume reports
// "NTFS": like NTFS, the native file systems give their times in UTC.
bool getVolumeFileSystemName(const std::wstring& root, std::wstring& name);

// 64 bits nobody can predict, for the names of new temporary files: the system's randomness, or
// the clock and a counter where it has none (creating the file exclusively stays the guard).
uint64_t unpredictableValue();

// The non-template part of walkFiles: visitFile (context, relative path, file, attributes).
bool walkFileTree(const std::wstring& folder, void (*visitFile)(void*, const std::wstring&, int, const FileAttributeData&),
                  void* context, std::wstring& failedPath);

template <class Visit>
bool walkFiles(const std::wstring& folder, Visit&& visit, std::wstring& failedPath)
{
    return walkFileTree(
        folder,
        [](void* context, const std::wstring& relative, int file, const FileAttributeData& data) {
            (*static_cast<std::remove_reference_t<Visit>*>(context))(relative, file, data);
        },
        &visit, failedPath);
}

} // namespace kvo::os::platform
