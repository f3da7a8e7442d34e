/*
 * Gathers small reads and writes in one buffer in front of an inner stream, serving one direction
 * at a time. In read mode the inner stream stands at the end of the buffered bytes; in write mode
 * it stands at their start, because they are not written yet. m_offset is the logical position
 * within the buffer and never exceeds m_fill. Code that changes the mode or bypasses the buffer
 * has to bring the inner stream to the logical position first.
 */
#include "kvo/base/storage/bufferedstream.h"

#include "kvo/exception.h"

#include <algorithm>
#include <cstring>

namespace kvo::base {

BufferedStream::BufferedStream(StreamBase* stream, uint32_t bufferSize, bool readMode)
    : m_stream(stream)
    , m_buffer(new char[bufferSize == 0 ? 1 : bufferSize])
    , m_bufferSize(bufferSize == 0 ? 1 : bufferSize)
    , m_readMode(readMode)
{
}

BufferedStream::~BufferedStream()
{
    if (!m_readMode && m_fill > 0 && m_stream) {
        try {
            writePending();
            m_stream->flush();
        } catch (const kvo::Exception&) {
            // nothing sensible is left to do with a failure during destruction
        }
    }
}

StreamBase& BufferedStream::stream()
{
    return *m_stream;
}

// Writes the pending bytes and leaves the inner stream at the logical position.
void BufferedStream::writePending()
{
    StreamBase& inner = stream();
    const uint32_t fill = m_fill;
    const uint32_t offset = m_offset;
    // Cleared before the write, so bytes whose write throws are not written a second time by a
    // later call or by the destructor.
    m_fill = m_offset = 0;
    if (fill == 0)
        return;
    const uint64_t start = inner.getPosition();
    inner.write(static_cast<const void*>(m_buffer.get()), fill);
    // The offset lies below the fill after a move back inside the buffer. With start 100, fill 40
    // and offset 10 the write ends at 140 and the position returns to 110.
    if (offset != fill)
        inner.setPosition(start + offset);
}

void BufferedStream::switchToRead()
{
    writePending();
    m_readMode = true;
}

void BufferedStream::switchToWrite()
{
    StreamBase& inner = stream();
    // The inner stream has read beyond the logical position: at 100 with fill 40 and offset 10 it
    // must go back to 70, or the next write would land 30 bytes too far.
    if (m_fill != m_offset)
        inner.setPosition(inner.getPosition() - m_fill + m_offset);
    m_fill = m_offset = 0;
    m_readMode = false;
}

uint64_t BufferedStream::getSize()
{
    StreamBase& inner = stream();
    const uint64_t u = inner.getPosition();
    // Pending bytes can reach past the inner end: size 100, position 96 and fill 10 give 106.
    const uint64_t end = m_readMode ? u : u + m_fill;
    return std::max(inner.getSize(), end);
}

uint64_t BufferedStream::getReadBound()
{
    const uint64_t buffered = m_readMode ? m_fill - m_offset : 0;
    return buffered + stream().getReadBound();
}

uint64_t BufferedStream::getPosition()
{
    const uint64_t u = stream().getPosition();
    return m_readMode ? u - m_fill + m_offset : u + m_offset;
}

void BufferedStream::setPosition(uint64_t position)
{
    StreamBase& inner = stream();
    const uint64_t u = inner.getPosition();
    const uint64_t start = m_readMode ? u - m_fill : u;
    // Within the buffered range only the offset moves, in both modes. The position just after the
    // last buffered byte counts as outside, so in write mode it forces the pending bytes out.
    if (position >= start && position < start + m_fill) {
        m_offset = static_cast<uint32_t>(position - start);
        return;
    }
    if (!m_readMode) {
        const uint32_t fill = m_fill;
        m_fill = m_offset = 0;
        if (fill > 0)
            inner.write(static_cast<const void*>(m_buffer.get()), fill);
    }
    m_fill = m_offset = 0;
    inner.setPosition(position);
}

uint32_t BufferedStream::read(void* buffer, uint32_t count)
{
    StreamBase& inner = stream();
    if (!m_readMode)
        switchToRead();
    char* out = static_cast<char*>(buffer);
    const uint32_t left = m_fill - m_offset;
    if (left >= count) {
        std::memcpy(out, m_buffer.get() + m_offset, count);
        m_offset += count;
        return count;
    }
    std::memcpy(out, m_buffer.get() + m_offset, left);
    const uint32_t rest = count - left;
    // A rest shorter than the buffer refills it and leaves the surplus for later calls; a longer
    // one goes directly to the caller. The inner stream is asked once, so the result can be below
    // count.
    if (rest < m_bufferSize) {
        m_fill = inner.read(m_buffer.get(), m_bufferSize);
        m_offset = std::min(rest, m_fill);
        std::memcpy(out + left, m_buffer.get(), m_offset);
        return left + m_offset;
    }
    m_fill = m_offset = 0;
    return left + inner.read(out + left, rest);
}

void BufferedStream::write(const void* data, uint32_t count)
{
    StreamBase& inner = stream();
    if (m_readMode)
        switchToWrite();
    const char* in = static_cast<const char*>(data);
    if (count > m_bufferSize) {
        writePending();
        inner.write(data, count);
        return;
    }
    // The data crosses the buffer's end. With size 10, offset 7 and count 5, three bytes complete
    // the buffer, which is written whole, and two start the next one.
    if (m_offset + count > m_bufferSize) {
        const uint32_t head = m_bufferSize - m_offset;
        std::memcpy(m_buffer.get() + m_offset, in, head);
        m_fill = m_offset = 0;
        inner.write(static_cast<const void*>(m_buffer.get()), m_bufferSize);
        const uint32_t tail = count - head;
        std::memcpy(m_buffer.get(), in + head, tail);
        m_fill = m_offset = tail;
        return;
    }
    std::memcpy(m_buffer.get() + m_offset, in, count);
    m_offset += count;
    // A write after a move back may end before the old fill, whose remaining bytes are still
    // pending.
    m_fill = std::max(m_fill, m_offset);
}

void BufferedStream::flush()
{
    StreamBase& inner = stream();
    if (m_readMode) {
        // Drop the read-ahead, keeping the logical position.
        if (m_fill != m_offset)
            inner.setPosition(inner.getPosition() - m_fill + m_offset);
        m_fill = m_offset = 0;
    } else {
        writePending();
    }
    inner.flush();
}

void BufferedStream::close()
{
    StreamBase& inner = stream();
    if (!m_readMode)
        writePending();
    m_fill = m_offset = 0;
    inner.close();
}

bool BufferedStream::isOpen()
{
    return m_stream && m_stream->isOpen();
}

void BufferedStream::truncate()
{
    // Taken before the counters are cleared, since the result depends on them.
    const uint64_t position = getPosition();
    StreamBase& inner = stream();
    if (!m_readMode)
        writePending();
    m_fill = m_offset = 0;
    inner.setPosition(position);
    inner.truncate();
}

} // namespace kvo::base
