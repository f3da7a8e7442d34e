/*
 * Gives the stream interface a file behind it, using the platform layer's handle functions. A
 * FileStream starts closed: open turns a mode into access, sharing and disposition, the other
 * operations require the handle it stored, and close or the destructor gives the handle back.
 * Platform failures become exceptions carrying the system's error text, and some operations wrap
 * them in a second exception with a stream-level message. BufferedFileStream puts a buffer in
 * front of a FileStream of its own and forwards open to it.
 */
#include "kvo/base/filestream.h"

#include "kvo/base/messages.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/logdata.h"
#include "kvo/notranslate.h"
#include "kvo/os/messages.h"
#include "kvo/os/platform/files.h"
#include "kvo/os/platform/lasterror.h"

namespace kvo::base {

namespace os = kvo::os;
namespace platform = kvo::os::platform;

namespace {

// An operating-system failure: the os catalogue's message with the system's text attached.
kvo::Exception osFailure(const LogMessage& message, LogArgumentList arguments, const LogLocation& location,
                         int importance = LogImportance::Normal)
{
    // Fetched before the exception is put together, since later system calls could replace the
    // last error. For the same reason callers should do nothing between the failed call and this
    // function.
    const std::wstring systemText = platform::systemErrorText(platform::getLastError());
    return kvo::Exception(LogText(message, arguments), location,
                          new LogDataWString(kvo::toNoTranslateText(systemText)), importance, std::wstring());
}

} // namespace

FileStream::FileStream() = default;

FileStream::~FileStream()
{
    // Zero counts as a valid handle; only a negative value means closed.
    if (m_handle >= 0)
        platform::closeFile(m_handle);   // errors are swallowed, as the file's destructor does
}

void FileStream::checkOpen(const LogName& function) const
{
    if (m_handle < 0)
        throw kvo::makeException(os::msg::FileIsNotOpen, KVO_HERE(function, CLS_FileStream));
}

// Works only on a closed stream: a second open throws and leaves the file already open untouched.
// After any failure in opening, the stream is closed and can be opened again.
void FileStream::open(const std::wstring& path, int mode)
{
    const std::wstring argument = kvo::toNoTranslateText(path);
    if (m_handle >= 0)
        throw kvo::makeException(os::msg::CouldNotCloseTheFileHandle, {argument}, KVO_HERE(FNC_open, CLS_FileStream));
    if (mode < Read || mode > Append)
        throw kvo::makeException(os::msg::InternalError, KVO_HERE(FNC_open, CLS_FileStream));

    // These defaults are what Append uses: write only, no sharing, and the file is created when
    // missing but keeps its contents. The branches below change only what differs.
    uint32_t access = platform::AccessWrite;
    uint32_t share = 0;
    platform::Disposition disposition = platform::OpenAlways;
    // Reading is the one mode that needs an existing file and the one that shares it with other
    // readers and writers.
    if (mode == Read) {
        access = platform::AccessRead;
        share = platform::ShareRead | platform::ShareWrite;
        disposition = platform::OpenExisting;
    } else if (mode == ReadWrite) {
        // The disposition stays OpenAlways, so a missing file is created and an existing one is
        // not emptied.
        access = platform::AccessRead | platform::AccessWrite;
    } else if (mode == WriteTruncate) {
        disposition = platform::CreateAlways;
    }
    const int handle = platform::openFile(path, access, share, disposition);
    if (handle < 0)
        throw osFailure(mode == Read ? os::msg::UnableToOpenFile : os::msg::UnableToOpenFileForWriting,
                        {argument}, KVO_HERE(FNC_open, CLS_FileStream), LogImportance::High);
    m_handle = handle;
    // The jump to the end happens once, at opening. Writes do not repeat it, so after setPosition
    // an append stream writes at the new place.
    if (mode == Append) {
        int64_t position = 0;
        if (!platform::seekFile(m_handle, 0, platform::SeekEnd, position)) {
            // Built before the file is closed, because closing may overwrite the last error that
            // the message reports.
            const kvo::Exception failure = osFailure(os::msg::AppendToFileFailed, {argument},
                                                     KVO_HERE(FNC_open, CLS_FileStream));
            platform::closeFile(m_handle);
            // Without this the destructor would close the same handle a second time.
            m_handle = -1;
            throw failure;
        }
    }
}

uint64_t FileStream::getSize()
{
    checkOpen(FNC_getSize);
    int64_t size = 0;
    if (!platform::getFileSize(m_handle, size) || size < 0)
        throw osFailure(os::msg::InvalidFileSize, {}, KVO_HERE(FNC_getSize, CLS_FileStream));
    return static_cast<uint64_t>(size);
}

void FileStream::setPosition(uint64_t position)
{
    checkOpen(FNC_setPosition);
    int64_t reached = 0;
    // The platform seek takes a signed offset, so a position above INT64_MAX is refused before the
    // cast could turn it negative.
    if (position > static_cast<uint64_t>(INT64_MAX)
        || !platform::seekFile(m_handle, static_cast<int64_t>(position), platform::SeekBegin, reached)) {
        const kvo::Exception cause = osFailure(os::msg::CouldNotSetTheFilePosition, {},
                                               KVO_HERE(FNC_setPosition, CLS_FileStream));
        throw kvo::makeException(cause, msg::ErrorSettingPosition, {}, KVO_HERE(FNC_setPosition, CLS_FileStream));
    }
}

uint64_t FileStream::getPosition()
{
    checkOpen(FNC_getPosition);
    int64_t position = 0;
    // Moving by 0 from the current place changes nothing but reports where the file stands.
    if (!platform::seekFile(m_handle, 0, platform::SeekCurrent, position))
        throw osFailure(os::msg::CouldNotGetTheFilePosition, {}, KVO_HERE(FNC_getPosition, CLS_FileStream));
    return static_cast<uint64_t>(position);
}

// Fewer bytes than asked for is not an error, so callers must use the returned count.
uint32_t FileStream::read(void* buffer, uint32_t count)
{
    checkOpen(FNC_read);
    uint32_t done = 0;
    if (!platform::readFile(m_handle, buffer, count, done))
        throw osFailure(os::msg::ErrorReadingData, {}, KVO_HERE(FNC_read, CLS_FileStream));
    return done;
}

void FileStream::write(const void* data, uint32_t count)
{
    // Does not use checkOpen, so that a closed stream is reported under the same outer
    // ErrorWritingStream message as a failed write.
    if (m_handle < 0) {
        const kvo::Exception cause = kvo::makeException(os::msg::FileIsNotOpen, KVO_HERE(FNC_write, CLS_FileStream));
        throw kvo::makeException(cause, msg::ErrorWritingStream, {}, KVO_HERE(FNC_write, CLS_FileStream));
    }
    uint32_t done = 0;
    // Unlike in read, a short count is a failure here; part of the data may already be in the file
    // by then.
    if (!platform::writeFile(m_handle, data, count, done) || done != count) {
        const kvo::Exception cause = osFailure(os::msg::ErrorWritingData, {}, KVO_HERE(FNC_write, CLS_FileStream));
        throw kvo::makeException(cause, msg::ErrorWritingStream, {}, KVO_HERE(FNC_write, CLS_FileStream));
    }
}

void FileStream::close()
{
    checkOpen(FNC_close);
    const int handle = m_handle;
    // The descriptor is gone after close even when it reports an error.
    m_handle = -1;
    if (!platform::closeFile(handle))
        throw osFailure(os::msg::CouldNotCloseTheFileHandle, {}, KVO_HERE(FNC_close, CLS_FileStream));
}

void FileStream::flush()
{
    checkOpen(FNC_flush);
    if (!platform::flushFile(m_handle))
        throw osFailure(os::msg::ErrorFlushingFileBuffer, {}, KVO_HERE(FNC_flush, CLS_FileStream));
}

void FileStream::truncate()
{
    checkOpen(FNC_truncate);
    // A failed cut is wrapped like a failed write, whereas a closed stream gives the plain
    // FileIsNotOpen from checkOpen.
    if (!platform::setEndOfFile(m_handle)) {
        const kvo::Exception cause = osFailure(os::msg::ErrorWritingData, {}, KVO_HERE(FNC_truncate, CLS_FileStream));
        throw kvo::makeException(cause, msg::ErrorWritingStream, {}, KVO_HERE(FNC_truncate, CLS_FileStream));
    }
}

// The FileStream handed to the base is still closed, so open has to come before any reading or
// writing.
BufferedFileStream::BufferedFileStream()
    : BufferedStream(new FileStream, 4096, true)
{
}

void BufferedFileStream::open(const std::wstring& path, int mode)
{
    // The base knows only a general stream, so the cast recovers the FileStream made in the
    // constructor, the type that has open.
    kvo::Cast::dynamicReferenceCast<FileStream>(stream()).open(path, mode);
}

} // namespace kvo::base
