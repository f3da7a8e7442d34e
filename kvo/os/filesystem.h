// kvo/os/filesystem.h
#pragma once

#include "kvo/os/filetime.h"
#include "kvo/os/windowspath.h"

#include <cstdint>
#include <string>

namespace kvo {
class AnsiTime;
}

namespace kvo::os {

// Static file-system functions over Windows paths: tests, special and process folders,
// creating, copying, renaming and deleting files, folders and trees, temporary names and
// wildcard matches. Queries never throw; changes throw kvo::Exception on failure.
class FileSystem
{
public:
    enum : uint32_t {
        InvalidFileAttributes = 0xFFFFFFFF,
        AttributeDirectory = 0x10,
    };
    // Special-folder codes (CSIDL).
    enum : int {
        CsidlPersonal = 0x05,
        CsidlCommonAppData = 0x23,
        CsidlProgramFiles = 0x26,
    };
    // Folder-system types of getFileSystemType.
    enum : int { FileSystemOther = 0, FileSystemNtfs = 1, FileSystemFat32 = 2 };

    // Queries.
    static uint32_t getFileAttributes(const WindowsPath& path);
    static bool exists(const WindowsPath& path);
    static bool isFile(const WindowsPath& path);
    static bool isDirectory(const WindowsPath& path);
    static WindowsPath getSpecialFolder(int csidl);
    static WindowsPath getProgramFilesDirectory();
    static WindowsPath getCommonApplicationDataDirectory();
    static WindowsPath getDocumentsDirectory();
    // "May overwrite" for 0, "May not overwrite" for 1, the marked empty text otherwise.
    static std::wstring getOverwritePolicyText(int32_t policy);

    // Process folders.
    static WindowsPath getCurrentDirectory();
    static WindowsPath getTempDirectory();  // without a final separator
    static WindowsPath getApplicationPath();

    // Single files and folders. An overwrite policy of 0 allows replacing the target.
    static void deleteFile(const WindowsPath& path);
    static void copyFile(const WindowsPath& source, const WindowsPath& destination, int32_t policy);
    static void rename(const WindowsPath& source, const WindowsPath& destination);
    static void createDirectory(const WindowsPath& path);
    static void deleteEmptyDirectory(const WindowsPath& path);
    // Creates the folder and every missing parent; a trailing separator is allowed.
    static void createPath(const WindowsPath& path);
    // The same for a folder an installation trusts: neither it nor a folder above it may be
    // another user's or writable by other users (unless sticky), as a walk as root sees them.
    static void createTrustedPath(const WindowsPath& path);
    // Creates a new empty file (never replacing one); false when it cannot be created.
    static bool createFile(const WindowsPath& path, bool deleteAgain);

    // Trees and temporary names.
    static void deleteDirectory(const WindowsPath& folder, bool emptyOnly);
    static void copyDirectory(const WindowsPath& source, const WindowsPath& destination, int32_t policy,
                              bool merge);
    // A free name in the temporary folder from a pattern with "%1"; the file is created and,
    // unless keepFile, removed again.
    static WindowsPath generateTempFilename(const std::wstring& pattern, bool numberFirst, bool keepFile);
    // A new, empty, private folder in the temporary folder.
    static WindowsPath createTempDirectory();
    // "*" any run, "?" one character but never a "." (and may match nothing before one);
    // letters without regard to case.
    static bool matchesWildcard(const wchar_t* name, const wchar_t* pattern);

    // Path and time helpers of the directory parsers.
    static bool isInside(const WindowsPath& folder, const WindowsPath& path);
    static void makeRelativeToDirectory(const WindowsPath& folder, WindowsPath& path);
    static void joinPaths(const WindowsPath& base, const WindowsPath& name, WindowsPath& out);
    static WindowsPath getAbsolutePath(const WindowsPath& path);
    static int getFileSystemType(const WindowsPath& path);
    static void fileTimeFromAnsiTime(const AnsiTime& time, FileTime& fileTime);
    static void ansiTimeFromFileTime(const FileTime& fileTime, AnsiTime& time);

private:
    static void copyDirectoryContents(const WindowsPath& source, const WindowsPath& destination, int32_t policy,
                                      bool merge);
};

} // namespace kvo::os
