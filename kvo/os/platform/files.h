#pragma once

#include <cstdint>
#include <string>

namespace kvo::os::platform {

// Win32 file services over Windows paths. Every function that fails sets the last error
// (lasterror.h). A read-only file has no write bit for anyone; it cannot be opened for writing
// or deleted, also by root. Symbolic links are never followed when a path is inspected,
// deleted or copied: a link reports as a file and is deleted or copied as a link.

enum : uint32_t {
    AttributeReadOnly = 0x1,
    AttributeDirectory = 0x10,
    AttributeNormal = 0x80,
    AttributeReparsePoint = 0x400,
    InvalidFileAttributes = 0xFFFFFFFF,
};

// GetFileAttributes; InvalidFileAttributes when the path cannot be queried.
uint32_t getFileAttributes(const std::wstring& path);
// SetFileAttributes: only the read-only bit of a file has a native meaning.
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
// SetFileTime: the access and write times (no native creation time can be set).
bool setFileTimes(const std::wstring& path, uint64_t lastAccessTime, uint64_t lastWriteTime);
// GetSystemTimeAsFileTime.
uint64_t getSystemTimeAsFileTime();

bool deleteFile(const std::wstring& path);                                               // DeleteFile
bool copyFile(const std::wstring& source, const std::wstring& target, bool failIfExists); // CopyFile
bool moveFile(const std::wstring& source, const std::wstring& target);                   // MoveFile, never replaces
// MoveFileEx with MOVEFILE_REPLACE_EXISTING for a file on the same volume: the target is
// replaced in one step, so it never exists half-written. A read-only or open target is refused.
bool replaceFile(const std::wstring& source, const std::wstring& target);
// CreateDirectory; a private folder is open to its owner only (0700), as temporary folders are.
bool createDirectory(const std::wstring& path, bool privateFolder = false);
bool removeDirectory(const std::wstring& path);                                          // RemoveDirectory
bool createNewFile(const std::wstring& path);  // CreateFile with CREATE_NEW, closed at once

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
// at once with ErrorSharingViolation.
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

} // namespace kvo::os::platform
