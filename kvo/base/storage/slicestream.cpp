#include "kvo/base/storage/slicestream.h"

#include <algorithm>

namespace kvo::base {

SliceStream::SliceStream(StreamBase* stream, uint64_t size)
    : m_stream(stream)
    , m_size(size)
{
    if (m_stream)
        m_start = m_stream->getPosition();
}

StreamBase& SliceStream::stream()
{
    return *m_stream;   // an empty item raises the invalid-pointer fatal exception
}

void SliceStream::placeInner(StreamBase& inner)
{
    // The inner stream may be shared (an archive file with its directory reader), so the
    // window keeps its own absolute place instead of trusting where the inner stream stands.
    const uint64_t wanted = m_start + m_position;
    if (inner.getPosition() != wanted)
        inner.setPosition(wanted);
}

void SliceStream::setPosition(uint64_t position)
{
    StreamBase& inner = stream();
    m_position = position;
    if (position <= m_size)
        inner.setPosition(m_start + position);
}

uint32_t SliceStream::read(void* buffer, uint32_t count)
{
    StreamBase& inner = stream();
    if (m_position >= m_size)
        return 0;
    const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(count, m_size - m_position));
    if (n == 0)
        return 0;
    placeInner(inner);
    const uint32_t got = inner.read(buffer, n);
    m_position += got;
    return got;
}

void SliceStream::write(const void* data, uint32_t count)
{
    StreamBase& inner = stream();
    if (m_position >= m_size)
        return;
    const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(count, m_size - m_position));
    if (n == 0)
        return;
    placeInner(inner);
    inner.write(data, n);
    m_position += n;
}

void SliceStream::close()
{
    stream().close();
}

void SliceStream::flush()
{
    stream().flush();
}

bool SliceStream::isOpen()
{
    return stream().isOpen();
}

uint64_t SliceStream::getReadBound()
{
    // The window may claim more than the stream below it holds.
    const uint64_t innerSize = stream().getSize();
    const uint64_t at = m_start + m_position;
    const uint64_t inner = at < innerSize ? innerSize - at : 0;
    return std::min(StreamBase::getReadBound(), inner);
}

} // namespace kvo::base
