/*
 * Puts an operating-system file behind the stream interface by forwarding each call to the file
 * object. Failures in setting the position, writing and truncating are wrapped in a stream error
 * that keeps the original exception as its cause; the other calls let the file's exceptions
 * through unchanged. The buffered variant places a 4096-byte buffer in front of such a stream.
 */
#include "kvo/base/storage/filestream.h"

#include "kvo/base/messages.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/os/windowspath.h"

namespace kvo::base {

FileStream::FileStream() = default;

// The file's destructor closes an open handle and swallows errors.
FileStream::~FileStream() = default;

void FileStream::open(const kvo::os::WindowsPath& path, int mode)
{
    m_file.open(path, mode);
}

void FileStream::openCopy(const kvo::os::WindowsPath& path)
{
    m_file.openCopy(path);
}

void FileStream::discard()
{
    m_file.discard();
}

uint64_t FileStream::getSize()
{
    return static_cast<uint64_t>(m_file.getSize());
}

void FileStream::setPosition(uint64_t position)
{
    try {
        // A position beyond the 63 bits of a file offset turns negative and is refused there.
        m_file.setPosition(static_cast<int64_t>(position), kvo::os::File::Begin);
    } catch (const kvo::Exception& cause) {
        throw kvo::makeException(cause, msg::ErrorSettingPosition, {}, KVO_HERE(FNC_setPosition, CLS_FileStream));
    }
}

uint64_t FileStream::getPosition()
{
    return static_cast<uint64_t>(m_file.getPosition());
}

uint32_t FileStream::read(void* buffer, uint32_t count)
{
    return m_file.read(buffer, count);
}

void FileStream::write(const void* data, uint32_t count)
{
    try {
        m_file.write(data, count);
    } catch (const kvo::Exception& cause) {
        throw kvo::makeException(cause, msg::ErrorWritingStream, {}, KVO_HERE(FNC_write, CLS_FileStream));
    }
}

void FileStream::close()
{
    m_file.close();
}

void FileStream::flush()
{
    m_file.flush();
}

// Cuts at the file's current position, so the caller sets that first.
void FileStream::truncate()
{
    try {
        m_file.setEndOfFile();
    } catch (const kvo::Exception& cause) {
        throw kvo::makeException(cause, msg::ErrorWritingStream, {}, KVO_HERE(FNC_truncate, CLS_FileStream));
    }
}

// Starting in read mode does not prevent writing: the first write switches the mode, and with an
// empty buffer no repositioning is needed.
BufferedFileStream::BufferedFileStream()
    : BufferedStream(new FileStream, 4096, true)
{
}

void BufferedFileStream::open(const kvo::os::WindowsPath& path, int mode)
{
    // Only the inner stream is opened; the buffer's counters are not touched. They are zero after
    // construction and after close(), which is when a file can be opened without old bytes in the
    // buffer. The cast is needed because stream() returns the base type, which the constructor
    // filled with a FileStream.
    kvo::Cast::dynamicReferenceCast<FileStream>(stream()).open(path, mode);
}

} // namespace kvo::base
