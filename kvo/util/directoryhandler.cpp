// kvo/util/directoryhandler.cpp
#include "kvo/util/directoryhandler.h"

#include "kvo/base/storage/filestream.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/os/directoryparser.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/messages.h"
#include "kvo/os/oserror.h"
#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/files.h"
#include "kvo/os/windowspath.h"
#include "kvo/util/messages.h"

namespace kvo::util {

namespace {

using kvo::os::FileSystem;
using kvo::os::WindowsPath;

// Swallows kvo::Exception because it runs in a destructor, where an escaping exception would end
// the program, and in a catch block, where it would replace the error being reported.
void deleteQuietly(const WindowsPath& folder)
{
    try {
        FileSystem::deleteDirectory(folder, false);
    } catch (const kvo::Exception&) {
        // only a left-over copy remains
    }
}

} // namespace

bool leadsOutOfArchive(const kvo::os::WindowsPath& path)
{
    const std::wstring& text = path.toWString();
    // The empty path names the root itself, so it stays inside.
    if (text.empty())
        return false;
    // "\x", "/x" and "C:x" all leave the root; "/" counts as a separator for the system too.
    if (text[0] == L'\\' || text[0] == L'/' || text.find(L':') != std::wstring::npos)
        return true;
    // A ".." component is refused by its text alone, so "a\..\b" fails too, although it would
    // resolve to a place below the root.
    return kvo::os::hasParentComponent(text);
}

DirectoryHandler::DirectoryHandler(const Path& root, bool readOnly)
    : m_root(root), m_readOnly(readOnly)
{
}

// ShadowDirectoryHandler starts here, because its root exists only once the temporary folder is
// made. setRoot has to follow before entries are used.
DirectoryHandler::DirectoryHandler(bool readOnly)
    : m_readOnly(readOnly)
{
}

DirectoryHandler::~DirectoryHandler() = default;

// The gate for the entry paths this class receives: the text is checked first, then the folders on
// disk, and only then is the path joined. With root "C:\data", "a\b.txt" gives "C:\data\a\b.txt",
// while "..\b.txt" throws. New methods that take an entry path have to go through here or through
// reaches.
ArchiveHandler::Path DirectoryHandler::full(const Path& path, bool intoFolder) const
{
    if (leadsOutOfArchive(path))
        throw kvo::makeException(msg::PathLeavesArchive, {kvo::toNoTranslateText(path.toWString())},
                                 KVO_HERE(FNC_getFullPath, CLS_DirectoryHandler));
    Path result(m_root);
    // Returned before the link check, which concerns only what lies below the root.
    if (path.toWString().empty())
        return result;
    // A linked folder could lead anywhere, also where the process may write and its user may not.
    std::wstring link;
    // On a hit, link supplies the second argument of the message, so the user sees which folder
    // caused the refusal.
    if (kvo::os::platform::crossesLink(m_root.toWString(), path.toWString(), link, intoFolder))
        throw kvo::makeException(msg::PathPassesThroughLink,
                                 {kvo::toNoTranslateText(path.toWString()), kvo::toNoTranslateText(link)},
                                 KVO_HERE(FNC_getFullPath, CLS_DirectoryHandler));
    result.append(path);
    return result;
}

// Turns a refusal by full into false, so that isFile and isDirectory can answer "no" instead of
// throwing. On false, target keeps the value it had.
bool DirectoryHandler::reaches(const Path& path, Path& target) const
{
    try {
        target = full(path);
        return true;
    } catch (const kvo::Exception&) {
        return false;
    }
}

ArchiveHandler::Stream DirectoryHandler::open(const Path& path)
{
    // A smart item owns the stream before it is opened, so a throwing open does not leak it.
    kvo::base::SmartItem<kvo::base::FileStream> stream(new kvo::base::FileStream);
    stream->open(full(path), kvo::base::FileStream::Read);
    return stream;
}

ArchiveHandler::Stream DirectoryHandler::open(const Path& path, int mode)
{
    // Resolved before folders are created, so a refused path leaves nothing behind on disk.
    const Path target = full(path);
    // For modes 2 to 5 the folders of the entry are made first, so "a\b\c.txt" can be written
    // while "a\b" is still missing. Mode 1 goes straight to the open and creates no folder.
    if (mode >= 2 && mode <= 5) {
        Path folder;
        folder.setToDirectoryOf(target);
        FileSystem::createPath(folder);
    }
    kvo::base::SmartItem<kvo::base::FileStream> stream(new kvo::base::FileStream);
    stream->open(target, mode);
    return stream;
}

ArchiveHandler::Stream DirectoryHandler::create(const Path& path)
{
    // Whether missing folders are made here depends on WriteTruncate lying in the range 2 to 5
    // that open tests.
    return open(path, kvo::base::FileStream::WriteTruncate);
}

ArchiveHandler::Path DirectoryHandler::getFullPath(const Path& path)
{
    return full(path);
}

void DirectoryHandler::copyFrom(ArchiveHandler& source, const Path& sourcePath, const Path& path, int32_t overwrite)
{
    // The source does the work, since only it knows how its entries are stored. This side checks
    // just the destination; sourcePath is left for the source to judge.
    source.extractFile(sourcePath, full(path), overwrite);
}

void DirectoryHandler::addStream(kvo::base::StreamBase& stream, const kvo::os::FileProperties& properties,
                                 const Path& path, int32_t overwrite)
{
    copyStreamToNewFile(stream, properties, full(path), overwrite);
}

void DirectoryHandler::addFile(const Path& file, const Path& path, int32_t overwrite)
{
    Path name(path);
    // Without a name, full would return the root folder itself as the target. Taking the file's
    // own name puts "C:\in\a.txt" at "a.txt" in the root.
    if (name.toWString().empty())
        name.setToNameOf(file);
    copyFileCreatingFolders(file, full(name), overwrite);
}

void DirectoryHandler::copyTo(const Path& path, ArchiveHandler& target, const Path& targetPath, int32_t overwrite)
{
    // The entry is already a file on disk, so the target gets its real path and no stream is
    // needed.
    target.addFile(full(path), targetPath, overwrite);
}

void DirectoryHandler::extractToStream(const Path& path, kvo::base::StreamBase& stream)
{
    copyFileToStream(full(path), stream);
}

void DirectoryHandler::extractFile(const Path& path, const Path& targetFile, int32_t overwrite)
{
    // targetFile is a place outside the archive and is used as given; only the entry path goes
    // through full.
    FileSystem::copyFile(full(path), targetFile, overwrite);
}

bool DirectoryHandler::isFile(const Path& path)
{
    Path target;
    // The order matters: target is filled only when reaches returns true.
    return reaches(path, target) && FileSystem::isFile(target);
}

bool DirectoryHandler::isDirectory(const Path& path)
{
    Path target;
    return reaches(path, target) && FileSystem::isDirectory(target);
}

void DirectoryHandler::copy(const Path& path, const Path& targetPath, int32_t overwrite)
{
    FileSystem::copyFile(full(path), full(targetPath), overwrite);
}

void DirectoryHandler::rename(const Path& path, const Path& newPath)
{
    // Both paths are resolved before the rename starts, so an entry cannot be moved out of the
    // root and a refusal changes nothing.
    FileSystem::rename(full(path), full(newPath));
}

void DirectoryHandler::remove(const Path& path)
{
    FileSystem::deleteFile(full(path));
}

void DirectoryHandler::createDirectory(const Path& path)
{
    FileSystem::createDirectory(full(path));
}

// The other operations act on the folder at once, so nothing is pending here.
// ShadowDirectoryHandler overrides this to publish its copy.
void DirectoryHandler::commit() {}

kvo::os::DirectoryIterator* DirectoryHandler::createParser(const Path& folder, const std::wstring& pattern,
                                                           bool recursive)
{
    // A folder that cannot be listed (a missing one, say) has no entries.
    try {
        // Listing steps into the folder, so here the folder itself must not be a link either,
        // hence intoFolder.
        const Path start = full(folder, true);
        if (recursive)
            return new kvo::os::DirectoryIterator(new kvo::os::RecursiveFileSystemParser(start, pattern));
        return new kvo::os::DirectoryIterator(start, pattern, true);
    } catch (const kvo::Exception&) {
        // Also reached when full refuses the path, so the caller gets an iterator without entries
        // and never a null pointer.
        return new kvo::os::DirectoryIterator();
    }
}

ArchiveHandler::Path DirectoryHandler::getRootPath()
{
    return m_root;
}

// Ignored, because commit has no destination in this class.
void DirectoryHandler::setCommitPath(const Path&) {}

// Copies the folder to a temporary one and makes that the root, so the inherited operations change
// only the copy. The folder itself is touched by commit alone; without a commit the changes vanish
// with the handler.
ShadowDirectoryHandler::ShadowDirectoryHandler(const Path& folder)
    : DirectoryHandler(false), m_commitFolder(folder)
{
    const Path copy = FileSystem::createTempDirectory();
    try {
        FileSystem::copyDirectory(folder, copy, 0, false);
    } catch (const kvo::Exception&) {
        // The destructor does not run for an object whose constructor throws, so the partial copy
        // has to be removed here before the error goes on.
        deleteQuietly(copy);
        throw;
    }
    setRoot(copy);
}

ShadowDirectoryHandler::~ShadowDirectoryHandler()
{
    // The root is the temporary copy, not the commit folder. The base part is still alive at this
    // point, so its path can be read.
    deleteQuietly(getRootPath());
}

// The working copy replaces the folder: it is copied into a private folder beside it, reached
// through descriptors only, and takes the folder's place in one step, so that a failed copy
// leaves the folder as it was and nobody who may rename entries beside it can divert a file.
void ShadowDirectoryHandler::commit()
{
    // Receives the path the replacement failed on, which may be a single file inside the folder,
    // for the message below.
    std::wstring failedPath;
    if (!kvo::os::platform::replaceFolderWithCopy(getRootPath().toWString(), m_commitFolder.toWString(), failedPath))
        throw kvo::os::makeOsException(kvo::os::msg::FailedToCopyDirectory,
                                       {kvo::os::toPathArgument(WindowsPath(failedPath)),
                                        kvo::os::toPathArgument(m_commitFolder), FileSystem::getOverwritePolicyText(0)},
                                       KVO_HERE(FNC_commit, CLS_ShadowDirectoryHandler));
}

void ShadowDirectoryHandler::setCommitPath(const Path& path)
{
    // Redirects later commits only; the working copy keeps the contents taken from the folder
    // given to the constructor.
    m_commitFolder = path;
}

} // namespace kvo::util
