// kvo/os/filesystem.cpp
#include "kvo/os/filesystem.h"

#include "kvo/ansitime.h"
#include "kvo/notranslate.h"
#include "kvo/os/directoryparser.h"
#include "kvo/os/messages.h"
#include "kvo/os/mutex.h"
#include "kvo/os/oserror.h"
#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/files.h"
#include "kvo/os/platform/filetimes.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/platform/shellfolders.h"
#include "kvo/stringconverter.h"

#include <cerrno>

namespace kvo::os {

namespace {

// Carries out file and folder operations on Windows-style paths: queries, copying, deleting,
// creating, temporary names, prefix and wildcard tests, and time conversion. Many methods hand the
// path's text to the platform layer and turn a false result into an exception naming the paths,
// while the queries answer with a value. Larger operations are built from smaller ones:
// copyDirectory checks the request once, then copyDirectoryContents recurses through
// createDirectory and copyFile. The temporary-name methods share one process-wide lock.
constexpr size_t kMaxPath = 260;

// Serialises every temporary-name search of the process; re-entered by createTempDirectory.
Mutex s_tempNameLock;

// A blank and the counter as eight upper-case hexadecimal digits.
std::wstring counterText(uint32_t counter)
{
    return L" " + StringConverter::uintToHexWString(counter, true, 8);
}

// Only A to Z are folded: 'K', 0x4B, becomes 'k', 0x6B. Other characters come back unchanged, so
// matchesWildcard tells a capital accented letter from its small form.
wchar_t foldAscii(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 0x20) : c;
}

} // namespace

uint32_t FileSystem::getFileAttributes(const WindowsPath& path)
{
    return platform::getFileAttributes(path.toWString());
}

bool FileSystem::exists(const WindowsPath& path)
{
    return getFileAttributes(path) != InvalidFileAttributes;
}

bool FileSystem::isFile(const WindowsPath& path)
{
    const uint32_t attributes = getFileAttributes(path);
    // InvalidFileAttributes is a sentinel and not a mask, so it is ruled out before the directory
    // bit is tested. A missing path is therefore neither a file nor a directory.
    return attributes != InvalidFileAttributes && (attributes & AttributeDirectory) == 0;
}

bool FileSystem::isDirectory(const WindowsPath& path)
{
    const uint32_t attributes = getFileAttributes(path);
    return attributes != InvalidFileAttributes && (attributes & AttributeDirectory) != 0;
}

// A folder the platform cannot supply comes back as an empty path, not as an exception, so callers
// have to test for it before appending to the result.
WindowsPath FileSystem::getSpecialFolder(int csidl)
{
    std::wstring folder;
    if (!platform::getShellFolder(csidl, folder))
        return WindowsPath();
    return WindowsPath(folder);
}

WindowsPath FileSystem::getProgramFilesDirectory()
{
    return getSpecialFolder(CsidlProgramFiles);
}

WindowsPath FileSystem::getCommonApplicationDataDirectory()
{
    return getSpecialFolder(CsidlCommonAppData);
}

WindowsPath FileSystem::getDocumentsDirectory()
{
    return getSpecialFolder(CsidlPersonal);
}

// The text only fills the error messages of the copying methods; it has no part in deciding
// whether something is overwritten.
std::wstring FileSystem::getOverwritePolicyText(int32_t policy)
{
    if (policy == 0)
        return L"May overwrite";
    if (policy == 1)
        return L"May not overwrite";
    return toNoTranslateText(std::wstring());
}

WindowsPath FileSystem::getCurrentDirectory()
{
    std::wstring folder;
    // Failure, an empty text and an overlong one end in the same exception. A folder of exactly
    // 260 characters still passes.
    if (!platform::getCurrentDirectory(folder) || folder.empty() || folder.size() > kMaxPath)
        throw makeOsException(msg::GetCurrentDirectoryFailed, KVO_HERE(FNC_getCurrentDirectory, CLS_FileSystem));
    return WindowsPath(folder);
}

WindowsPath FileSystem::getTempDirectory()
{
    std::wstring folder;
    if (!platform::getTempPath(folder) || folder.empty() || folder.size() > kMaxPath)
        throw makeOsException(msg::CouldNotGetATemporaryDirectory, KVO_HERE(FNC_getTempDirectory, CLS_FileSystem));
    if (folder.back() == L'\\')
        folder.pop_back();
    return WindowsPath(folder);
}

WindowsPath FileSystem::getApplicationPath()
{
    std::wstring path;
    if (!platform::getModuleFileName(path) || path.empty() || path.size() > 512)
        throw makeOsException(msg::GetApplicationPathFailed, KVO_HERE(FNC_getApplicationPath, CLS_FileSystem));
    return WindowsPath(path);
}

void FileSystem::deleteFile(const WindowsPath& path)
{
    if (!platform::deleteFile(path.toWString()))
        throw makeOsException(msg::CanNotDeleteFile, {toPathArgument(path)}, KVO_HERE(FNC_deleteFile, CLS_FileSystem));
}

void FileSystem::copyFile(const WindowsPath& source, const WindowsPath& destination, int32_t policy)
{
    // Policy 0 allows an existing destination to be overwritten; any other value forbids it.
    if (!platform::copyFile(source.toWString(), destination.toWString(), policy != 0))
        throw makeOsException(msg::ErrorCopyingFile,
                              {toPathArgument(source), toPathArgument(destination), getOverwritePolicyText(policy)},
                              KVO_HERE(FNC_copyFile, CLS_FileSystem));
}

void FileSystem::rename(const WindowsPath& source, const WindowsPath& destination)
{
    if (!platform::moveFile(source.toWString(), destination.toWString()))
        throw makeOsException(msg::ErrorRenaming, {toPathArgument(source), toPathArgument(destination)},
                              KVO_HERE(FNC_rename, CLS_FileSystem));
}

void FileSystem::createDirectory(const WindowsPath& path)
{
    if (platform::createDirectory(path.toWString()))
        return;
    // A name already taken gets its own message; other errors fall through to the general one,
    // which names the path.
    if (platform::getLastError() == EEXIST)
        throw makeOsException(msg::DirectoryAlreadyExists, KVO_HERE(FNC_createDirectory, CLS_FileSystem));
    throw makeOsException(msg::ErrorCreatingDirectory, {toPathArgument(path)},
                          KVO_HERE(FNC_createDirectory, CLS_FileSystem));
}

void FileSystem::deleteEmptyDirectory(const WindowsPath& path)
{
    if (!platform::removeDirectory(path.toWString()))
        throw makeOsException(msg::ErrorDeletingDirectory, {toPathArgument(path)},
                              KVO_HERE(FNC_deleteEmptyDirectory, CLS_FileSystem));
}

namespace {

// Does the work of createPath and createTrustedPath, which differ only in the walk they ask for.
// An empty path counts as done.
void createPathWalking(const WindowsPath& path, platform::Walk walk)
{
    // A trailing separator names the same folder.
    std::wstring text = path.toWString();
    while (text.size() > 1 && text.back() == L'\\' && !(text.size() == 3 && text[1] == L':'))
        text.pop_back();
    if (text.empty())
        return;
    // One walk from the root, so the time grows with the path's length and no more.
    size_t failedLength = 0;
    if (platform::createPath(text, failedLength, walk))
        return;
    // Saved before the strings below are built. failedLength counts the characters up to the
    // component that stopped the walk: with C:\a\b\c and 6, the path reported is C:\a\b.
    const int error = platform::getLastError();
    const WindowsPath failed(text.substr(0, failedLength));
    // A link or folder the walk refused is named with the reason, not as a folder not made.
    if (isRefusedWalk())
        throw makeRefusedWalkException(refusedOr(failed.toWString()), KVO_HERE(FNC_createPath, CLS_FileSystem));
    // A file stands where a folder is needed, so the message says so instead of reporting a folder
    // that could not be created.
    if (error == ENOTDIR)
        throw makeException(msg::PathAlreadyExistsAsAFile, {toPathArgument(failed)}, KVO_HERE(FNC_createPath, CLS_FileSystem));
    throw makeOsException(msg::ErrorCreatingDirectory, {toPathArgument(failed)},
                          KVO_HERE(FNC_createDirectory, CLS_FileSystem));
}

} // namespace

void FileSystem::createPath(const WindowsPath& path)
{
    createPathWalking(path, platform::Walk::Writing);
}

void FileSystem::createTrustedPath(const WindowsPath& path)
{
    createPathWalking(path, platform::Walk::Sealed);
}

// Reports a failed creation by false, not by an exception. With deleteAgain it only tries whether
// the name can be created and leaves nothing behind; if that deletion fails, deleteFile does
// throw.
bool FileSystem::createFile(const WindowsPath& path, bool deleteAgain)
{
    if (!platform::createNewFile(path.toWString()))
        return false;
    if (deleteAgain)
        deleteFile(path);
    return true;
}

void FileSystem::deleteDirectory(const WindowsPath& folder, bool emptyOnly)
{
    if (emptyOnly) {
        deleteEmptyDirectory(folder);
        return;
    }
    // Links are removed, never followed; the walk holds no more than two folders open, so
    // no depth of tree is too deep for it.
    std::wstring failedPath;
    // On failure failedPath names the entry that stopped the deletion, possibly far below folder,
    // and this flag picks the message for a folder or for a file.
    bool failedFolder = false;
    if (platform::deleteTree(folder.toWString(), failedPath, failedFolder))
        return;
    if (failedFolder)
        throw makeOsException(msg::ErrorDeletingDirectory, {toPathArgument(WindowsPath(failedPath))},
                              KVO_HERE(FNC_deleteEmptyDirectory, CLS_FileSystem));
    throw makeOsException(msg::CanNotDeleteFile, {toPathArgument(WindowsPath(failedPath))},
                          KVO_HERE(FNC_deleteFile, CLS_FileSystem));
}

void FileSystem::copyDirectory(const WindowsPath& source, const WindowsPath& destination, int32_t policy, bool merge)
{
    // doCopyDirectory
    if (!isDirectory(source))
        throw makeException(msg::DirectoryDoesNotExist, {toPathArgument(source)}, KVO_HERE(FNC_doCopyDirectory, CLS_FileSystem));
    // A copy into the source's own tree would never end, and replacing the source would
    // delete what is to be copied.
    const std::wstring from = getAbsolutePath(source).toWString();
    const std::wstring to = getAbsolutePath(destination).toWString();
    if (source.compareStrings(to.substr(0, from.size()), from) == 0
        && (to.size() == from.size() || to[from.size()] == L'\\' || from.back() == L'\\'))
        throw makeException(msg::FailedToCopyDirectory,
                            {toPathArgument(source), toPathArgument(destination), getOverwritePolicyText(policy)},
                            KVO_HERE(FNC_doCopyDirectory, CLS_FileSystem));
    // Without merge an existing destination is deleted whole, but only under policy 0 and only if
    // it is a folder. With merge it stays, and copyDirectoryContents fills it.
    if (exists(destination) && !merge) {
        if (policy != 0 || !isDirectory(destination))
            throw makeException(msg::FailedToCopyDirectory,
                                {toPathArgument(source), toPathArgument(destination), getOverwritePolicyText(policy)},
                                KVO_HERE(FNC_doCopyDirectory, CLS_FileSystem));
        deleteDirectory(destination, false);
    }
    copyDirectoryContents(source, destination, policy, merge);
}

void FileSystem::copyDirectoryContents(const WindowsPath& source, const WindowsPath& destination, int32_t policy,
                                       bool merge)
{
    // Only a merge into an existing folder skips the creation. If a file has the name,
    // createDirectory is still called and its failure ends the copy. Nothing is rolled back then:
    // what was copied before stays.
    if (!(merge && isDirectory(destination)))
        createDirectory(destination);
    for (DirectoryIterator it(source, true); !it.isEnd(); ++it) {
        const WindowsPath from = source + *it;
        const WindowsPath to = destination + *it;
        if (isDirectory(from))
            copyDirectoryContents(from, to, policy, merge);
        else
            copyFile(from, to, policy);  // a link is copied as a link
    }
}

WindowsPath FileSystem::generateTempFilename(const std::wstring& pattern, bool numberFirst, bool keepFile)
{
    // Held from the search to the creation, so two threads cannot both find the same name free.
    // With keepFile false the name is free again on return, and a caller who relies on it must
    // hold the lock across the call, as createTempDirectory does.
    MutexLock lock(s_tempNameLock);
    const WindowsPath folder = getTempDirectory();
    // Without the place for the number each round would build the same name, and the loop below
    // would never end once that name existed.
    if (pattern.find(L"%1") == std::wstring::npos)
        throw makeException(msg::CouldNotCreateTempFilename, {toNoTranslateText(pattern)}, KVO_HERE(FNC_generateTempFilename, CLS_FileSystem));
    // For Kremb%1.tmp the first try is "Kremb 00000000.tmp" with numberFirst and "Kremb.tmp"
    // without; the next is "Kremb 00000001.tmp" in both cases.
    WindowsPath path = folder + StringConverter::format(pattern, numberFirst ? counterText(0) : std::wstring());
    for (uint32_t counter = 1; exists(path); ++counter)
        path = folder + StringConverter::format(pattern, counterText(counter));
    // The loop trusts exists, but createFile decides: if it returns false, an exception follows
    // and no further number is tried.
    if (!createFile(path, !keepFile))
        throw makeException(msg::CouldNotCreateTemporaryFile, {toPathArgument(path)}, KVO_HERE(FNC_generateTempFilename, CLS_FileSystem));
    return path;
}

WindowsPath FileSystem::createTempDirectory()
{
    // generateTempFilename deletes its trial file again, so the lock is kept until the folder has
    // taken the name; otherwise another thread here could be given the same one.
    MutexLock lock(s_tempNameLock);
    // The installer is never the main measuring application, so its folders are named "Kremb".
    const WindowsPath path = generateTempFilename(L"Kremb%1.tmp", true, false);
    if (platform::createDirectory(path.toWString(), true))
        return path;
    if (platform::getLastError() == EEXIST)
        throw makeOsException(msg::DirectoryAlreadyExists, KVO_HERE(FNC_createDirectory, CLS_FileSystem));
    throw makeOsException(msg::ErrorCreatingDirectory, {toPathArgument(path)},
                          KVO_HERE(FNC_createDirectory, CLS_FileSystem));
}

bool FileSystem::matchesWildcard(const wchar_t* name, const wchar_t* pattern)
{
    while (*pattern && *name) {
        // The star first stands for nothing, then takes one more character each round. For *.tmp
        // and a.tmp, the rest .tmp fails against a.tmp, the name moves on to .tmp, and the next
        // attempt matches. Each further star adds a level of such attempts.
        if (*pattern == L'*') {
            if (matchesWildcard(name, pattern + 1))
                return true;
            ++name;
        } else if (*pattern == L'?') {
            ++pattern;
            // A question mark does not use up a dot, so it can stand for nothing at the end of a
            // base name: a?.txt matches a.txt as well as ab.txt.
            if (*name != L'.')
                ++name;
        } else {
            if (foldAscii(*pattern) != foldAscii(*name))
                return false;
            ++pattern;
            ++name;
        }
    }
    while (*pattern == L'*')
        ++pattern;
    while (*pattern == L'?')
        ++pattern;
    return !*pattern && !*name;
}

// Compares plain text, with case and without resolving anything. For C:\a, the path C:\a\b is
// inside, while C:\ab and C:\a itself are not. The folder has to come without a trailing
// separator, since one is expected right after it; an empty folder contains every path.
bool FileSystem::isInside(const WindowsPath& folder, const WindowsPath& path)
{
    const std::wstring& outer = folder.toWString();
    if (outer.empty())
        return true;
    const std::wstring inner = path.toWString();
    const std::wstring& separator = path.getSeparator();
    return inner.size() > outer.size() && inner.compare(outer.size(), separator.size(), separator) == 0
           && inner.compare(0, outer.size(), outer) == 0;
}

// Cuts by length and compares nothing, so the caller must know that path begins with folder and a
// separator. With C:\a the cut is at 4 + 1, and C:\a\b.txt becomes b.txt. A path too short for the
// cut becomes empty, where substr could throw.
void FileSystem::makeRelativeToDirectory(const WindowsPath& folder, WindowsPath& path)
{
    const std::wstring text = path.toWString();
    const size_t start = folder.toWString().size() + path.getSeparator().size();
    path.setString(start < text.size() ? text.substr(start) : std::wstring());
}

void FileSystem::joinPaths(const WindowsPath& base, const WindowsPath& name, WindowsPath& out)
{
    if (base.toWString().empty()) {
        out = name;
        return;
    }
    // name must not be the same object as out, because this assignment would overwrite it before
    // it is appended.
    out = base;
    out.append(name);
}

WindowsPath FileSystem::getAbsolutePath(const WindowsPath& path)
{
    return WindowsPath(platform::getFullPathName(path.toWString()));
}

int FileSystem::getFileSystemType(const WindowsPath& path)
{
    const std::wstring absolute = getAbsolutePath(path).toWString();
    // Only a drive path has the three-character root, such as C:\, that is looked up below. A
    // share like \\server\data has no colon at index 1 and counts as FileSystemOther, as does a
    // volume whose name cannot be read.
    if (absolute.size() < 3 || absolute[1] != L':' || absolute[2] != L'\\')
        return FileSystemOther;
    std::wstring name;
    if (!platform::getVolumeFileSystemName(absolute.substr(0, 3), name))
        return FileSystemOther;
    if (name == L"NTFS")
        return FileSystemNtfs;
    if (name == L"FAT32")
        return FileSystemFat32;
    return FileSystemOther;
}

void FileSystem::fileTimeFromAnsiTime(const AnsiTime& time, FileTime& fileTime)
{
    fileTime = FileTime::fromUInt64(platform::fileTimeFromUnixTime(time.getTime()));
}

// Has to stay the inverse of fileTimeFromAnsiTime: FileProperties stores its write time with that
// one and reads it back with this one.
void FileSystem::ansiTimeFromFileTime(const FileTime& fileTime, AnsiTime& time)
{
    time.setTime(platform::unixTimeFromFileTime(fileTime.toUInt64()));
}

} // namespace kvo::os
