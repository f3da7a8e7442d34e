// kvo/os/file.cpp
#include "kvo/os/file.h"

#include "kvo/os/filesystem.h"
#include "kvo/os/messages.h"
#include "kvo/os/oserror.h"
#include "kvo/os/platform/files.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/platform/nativetext.h"
#include "kvo/os/windowspath.h"

#include <exception>

namespace kvo::os {

// Drives one system file handle, written either directly or through a replacement that takes the
// old file's place at close. Both ways share the Body: handle tells open from closed, and
// replacing chooses the way out. Opening fills it, the reading, writing and position calls work on
// its handle, and close or discard resets it. A failed write, flush or cut is remembered in failed
// and failure, which later bars the commit. Apart from opening, isOpen and discard, the public
// calls need an open file and raise an exception without one.
struct File::Body
{
    int handle = -1;  // -1 while no file is open
    int32_t mode = 0;
    bool replacing = false;  // the handle is a replacement's new file
    bool failed = false;     // a write to it failed
    int failure = 0;         // the system's error of that write
    int unwinding = 0;       // exceptions in flight when it was opened
    // Its file is the same descriptor as handle. Both ways out set handle to -1 before passing
    // this to commitReplacement or abandonReplacement, and neither calls closeFile on it.
    platform::Replacement replacement;
    // Set only by openReplacement, so that close can name the target in its errors.
    WindowsPath path;
};

namespace {

// The failure of an open; a walk's refusal on the way is its cause, naming the folder or link.
[[noreturn]] void throwOpenFailure(const WindowsPath& reported, const LogMessage& message)
{
    if (isRefusedWalk())
        throw makeException(makeRefusedWalkException(refusedOr(reported.toWString()), KVO_HERE(FNC_open, CLS_File)), message,
                            {toPathArgument(reported)}, KVO_HERE(FNC_open, CLS_File), LogType::Error,
                            LogImportance::High);
    throw makeOsException(message, {toPathArgument(reported)}, KVO_HERE(FNC_open, CLS_File), LogImportance::High);
}

} // namespace

File::File()
    : m_body(new Body)
{
}

// The exceptions in flight are compared with the count at opening, not with zero. A file opened at
// 0 and destroyed by a throw sees 1 > 0 and is dropped; one opened and finished inside a cleanup
// that itself runs during unwinding sees 1 > 1, which is false, and is still committed.
File::~File()
{
    // A new version that a failure left unfinished never takes the old one's place.
    if (m_body->replacing && (m_body->failed || std::uncaught_exceptions() > m_body->unwinding)) {
        discard();
        return;
    }
    // A replacement in good order comes here too and is committed by close. A failing commit goes
    // unnoticed, so a caller who must know calls close itself.
    if (isOpen()) {
        try {
            close();
        } catch (const Exception&) {
            // A destructor reports nothing.
        }
    }
}

// The location is built by hand because the function is a parameter: the exception names the
// method that was called on the closed file, not this helper.
void File::checkOpen(const LogName& function) const
{
    if (m_body->handle < 0)
        throw makeException(msg::FileIsNotOpen, LogLocation(&function, &CLS_File, KVO_SOURCE_FILE, __LINE__));
}

void File::open(const WindowsPath& path, int32_t mode)
{
    // An object holds one file at a time; a second open is refused instead of closing the first.
    if (isOpen())
        throw makeOsException(msg::CouldNotCloseTheFileHandle, {toPathArgument(path)}, KVO_HERE(FNC_open, CLS_File));
    if (mode < Read || mode > Append)
        throw makeException(msg::InternalError, KVO_HERE(FNC_open, CLS_File));

    // These defaults serve Write and Append, which reach the default case. ReadWrite changes only
    // the access; Read changes all three.
    uint32_t access = platform::AccessWrite;
    uint32_t share = 0;
    platform::Disposition disposition = platform::OpenAlways;
    switch (mode) {
    case Read:
        access = platform::AccessRead;
        share = platform::ShareRead | platform::ShareWrite;
        disposition = platform::OpenExisting;
        break;
    case ReadWrite:
        access = platform::AccessRead | platform::AccessWrite;
        break;
    case WriteTruncate:
        openReplacement(path, mode);
        return;
    default:
        break;
    }
    const int handle = platform::openFile(path.toWString(), access, share, disposition);
    if (handle < 0) {
        // Finding the current directory makes system calls of its own that may change the last
        // error, so the open's error is saved here and put back before throwOpenFailure looks at
        // it.
        const int error = platform::getLastError();
        WindowsPath reported = path;
        if (path.isNameOnly())
            reported = FileSystem::getCurrentDirectory() + path;
        platform::setLastError(error);
        throwOpenFailure(reported, mode == Read ? msg::UnableToOpenFile : msg::UnableToOpenFileForWriting);
    }
    m_body->handle = handle;
    m_body->mode = mode;
    // Appending is one seek at opening, not a property of the handle: after a later setPosition,
    // writes go to the new position.
    if (mode == Append) {
        try {
            setPosition(0, End);
        } catch (const Exception& cause) {
            throw makeException(cause, msg::AppendToFileFailed, {toPathArgument(path)}, KVO_HERE(FNC_open, CLS_File));
        }
    }
}

void File::openCopy(const WindowsPath& path)
{
    if (isOpen())
        throw makeOsException(msg::CouldNotCloseTheFileHandle, {toPathArgument(path)}, KVO_HERE(FNC_open, CLS_File));
    openReplacement(path, ReadWrite);
}

void File::openReplacement(const WindowsPath& path, int32_t mode)
{
    // The flag asks for the old content in the new file: true for openCopy, which passes
    // ReadWrite, and false for WriteTruncate.
    if (!platform::beginReplacement(path.toWString(), mode != WriteTruncate, m_body->replacement)) {
        const int error = platform::getLastError();
        WindowsPath reported = path;
        if (path.isNameOnly())
            reported = FileSystem::getCurrentDirectory() + path;
        platform::setLastError(error);
        throwOpenFailure(reported, msg::UnableToOpenFileForWriting);
    }
    m_body->handle = m_body->replacement.file;
    m_body->mode = mode;
    m_body->replacing = true;
    // The object can be used again after a failed replacement; a flag left over from that one
    // would make the next close drop a good file.
    m_body->failed = false;
    m_body->failure = 0;
    m_body->unwinding = std::uncaught_exceptions();
    m_body->path = path;
}

bool File::isOpen() const
{
    return m_body->handle >= 0;
}

uint32_t File::read(void* buffer, uint32_t count)
{
    checkOpen(FNC_read);
    uint32_t done = 0;
    // Unlike write, a failed read does not set failed, so a replacement can still be committed
    // after it.
    if (!platform::readFile(m_body->handle, buffer, count, done))
        throw makeOsException(msg::ErrorReadingData, KVO_HERE(FNC_read, CLS_File));
    return done;
}

void File::write(const void* buffer, uint32_t count)
{
    checkOpen(FNC_write);
    uint32_t done = 0;
    // A short write is a failure too: 60 of 100 bytes done bars the commit just as a system error
    // does.
    if (!platform::writeFile(m_body->handle, buffer, count, done) || done != count) {
        m_body->failed = true;
        m_body->failure = platform::getLastError();
        throw makeOsException(msg::ErrorWritingData, KVO_HERE(FNC_write, CLS_File));
    }
}

void File::flush()
{
    checkOpen(FNC_flush);
    if (!platform::flushFile(m_body->handle)) {
        m_body->failed = true;
        m_body->failure = platform::getLastError();
        throw makeOsException(msg::ErrorFlushingFileBuffer, KVO_HERE(FNC_flush, CLS_File));
    }
}

void File::close()
{
    checkOpen(FNC_close);
    if (m_body->replacing && m_body->failed) {
        // What a failed write left is never put in the old file's place, whoever closes it.
        discard();
        platform::setLastError(m_body->failure);
        throw makeOsException(msg::ErrorWritingData, KVO_HERE(FNC_close, CLS_File));
    }
    if (m_body->replacing) {
        // Reset before the commit, so that if close throws below, the destructor finds nothing
        // open and does not finish the replacement a second time.
        m_body->handle = -1;
        m_body->mode = 0;
        m_body->replacing = false;
        // The commit forgets the sibling's name; its Windows path is made only for a failure.
        // A nameless new file has a sibling name only where the commit gave it one.
        std::string siblingName = m_body->replacement.sibling;
        if (platform::commitReplacement(m_body->replacement))
            return;
        const int error = platform::getLastError();
        if (siblingName.empty())
            siblingName = m_body->replacement.sibling;
        if (siblingName.empty())
            throw makeOsException(msg::NewFileNotPutInPlace, {toPathArgument(m_body->path)},
                                  KVO_HERE(FNC_close, CLS_File));
        WindowsPath sibling;
        sibling.setToDirectoryOf(m_body->path);
        sibling.append(WindowsPath(platform::fromNativeText(siblingName)));
        platform::setLastError(error);
        throw makeOsException(msg::ErrorRenaming, {toPathArgument(sibling), toPathArgument(m_body->path)},
                              KVO_HERE(FNC_close, CLS_File));
    }
    const int handle = m_body->handle;
    // The descriptor is gone after close even when it reports an error, so it is never kept:
    // a second close could hit a descriptor that another open has been given meanwhile.
    m_body->handle = -1;
    m_body->mode = 0;
    if (!platform::closeFile(handle))
        throw makeOsException(msg::CouldNotCloseTheFileHandle, KVO_HERE(FNC_close, CLS_File));
}

int64_t File::getPosition()
{
    checkOpen(FNC_getPosition);
    int64_t position = 0;
    // Seeking by 0 from the current position moves nothing and yields the position.
    if (!platform::seekFile(m_body->handle, 0, platform::SeekCurrent, position))
        throw makeOsException(msg::CouldNotGetTheFilePosition, KVO_HERE(FNC_getPosition, CLS_File));
    return position;
}

void File::setPosition(int64_t offset, int origin)
{
    checkOpen(FNC_setPosition);
    // The check must precede the cast below, which maps 0, 1 and 2 to SeekOrigin by number alone.
    if (origin < Begin || origin > End)
        throw makeException(msg::InternalError, KVO_HERE(FNC_setPosition, CLS_File));
    int64_t position = 0;
    if (!platform::seekFile(m_body->handle, offset, static_cast<platform::SeekOrigin>(origin), position))
        throw makeOsException(msg::CouldNotSetTheFilePosition, KVO_HERE(FNC_setPosition, CLS_File));
}

int64_t File::getSize()
{
    checkOpen(FNC_getSize);
    int64_t size = 0;
    if (!platform::getFileSize(m_body->handle, size))
        throw makeOsException(msg::InvalidFileSize, KVO_HERE(FNC_getSize, CLS_File));
    return size;
}

void File::setEndOfFile()
{
    checkOpen(FNC_setEndOfFile);
    if (!platform::setEndOfFile(m_body->handle)) {
        m_body->failed = true;
        m_body->failure = platform::getLastError();
        throw makeOsException(msg::ErrorWritingData, KVO_HERE(FNC_setEndOfFile, CLS_File));
    }
}

// The replacement branch comes first because close would commit a file whose writes succeeded.
// close itself calls this for a failed replacement, and the early return keeps the two from
// calling each other in a circle. With nothing open it does nothing.
void File::discard()
{
    if (m_body->replacing) {
        m_body->handle = -1;
        m_body->mode = 0;
        m_body->replacing = false;
        platform::abandonReplacement(m_body->replacement);
        return;
    }
    if (!isOpen())
        return;
    try {
        close();
    } catch (const Exception&) {
        // nothing is kept either way
    }
}

} // namespace kvo::os
