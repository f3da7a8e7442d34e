// kvo/os/file.cpp
#include "kvo/os/file.h"

#include "kvo/os/filesystem.h"
#include "kvo/os/messages.h"
#include "kvo/os/oserror.h"
#include "kvo/os/platform/files.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/windowspath.h"

namespace kvo::os {

struct File::Body
{
    int handle = -1;  // -1 while no file is open
    int32_t mode = 0;
};

File::File()
    : m_body(new Body)
{
}

File::~File()
{
    if (isOpen()) {
        try {
            close();
        } catch (const Exception&) {
            // A destructor reports nothing.
        }
    }
}

void File::checkOpen(const LogName& function) const
{
    if (m_body->handle < 0)
        throw makeException(msg::FileIsNotOpen, LogLocation(&function, &CLS_File, KVO_SOURCE_FILE, __LINE__));
}

void File::open(const WindowsPath& path, int32_t mode)
{
    if (isOpen())
        throw makeOsException(msg::CouldNotCloseTheFileHandle, {toPathArgument(path)}, KVO_HERE(FNC_open, CLS_File));
    if (mode < Read || mode > Append)
        throw makeException(msg::InternalError, KVO_HERE(FNC_open, CLS_File));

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
        disposition = FileSystem::isFile(path) ? platform::TruncateExisting : platform::OpenAlways;
        break;
    default:
        break;
    }
    const int handle = platform::openFile(path.toWString(), access, share, disposition);
    if (handle < 0) {
        const int error = platform::getLastError();
        WindowsPath reported = path;
        if (path.isNameOnly())
            reported = FileSystem::getCurrentDirectory() + path;
        platform::setLastError(error);
        throw makeOsException(mode == Read ? msg::UnableToOpenFile : msg::UnableToOpenFileForWriting,
                              {toPathArgument(reported)}, KVO_HERE(FNC_open, CLS_File), LogImportance::High);
    }
    m_body->handle = handle;
    m_body->mode = mode;
    if (mode == Append) {
        try {
            setPosition(0, End);
        } catch (const Exception& cause) {
            throw makeException(cause, msg::AppendToFileFailed, {toPathArgument(path)}, KVO_HERE(FNC_open, CLS_File));
        }
    }
}

bool File::isOpen() const
{
    return m_body->handle >= 0;
}

uint32_t File::read(void* buffer, uint32_t count)
{
    checkOpen(FNC_read);
    uint32_t done = 0;
    if (!platform::readFile(m_body->handle, buffer, count, done))
        throw makeOsException(msg::ErrorReadingData, KVO_HERE(FNC_read, CLS_File));
    return done;
}

void File::write(const void* buffer, uint32_t count)
{
    checkOpen(FNC_write);
    uint32_t done = 0;
    if (!platform::writeFile(m_body->handle, buffer, count, done) || done != count)
        throw makeOsException(msg::ErrorWritingData, KVO_HERE(FNC_write, CLS_File));
}

void File::flush()
{
    checkOpen(FNC_flush);
    if (!platform::flushFile(m_body->handle))
        throw makeOsException(msg::ErrorFlushingFileBuffer, KVO_HERE(FNC_flush, CLS_File));
}

void File::close()
{
    checkOpen(FNC_close);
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
    if (!platform::seekFile(m_body->handle, 0, platform::SeekCurrent, position))
        throw makeOsException(msg::CouldNotGetTheFilePosition, KVO_HERE(FNC_getPosition, CLS_File));
    return position;
}

void File::setPosition(int64_t offset, int origin)
{
    checkOpen(FNC_setPosition);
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
    if (!platform::setEndOfFile(m_body->handle))
        throw makeOsException(msg::ErrorWritingData, KVO_HERE(FNC_setEndOfFile, CLS_File));
}

} // namespace kvo::os
