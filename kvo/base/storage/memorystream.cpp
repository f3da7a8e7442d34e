/*
 * Keeps stream contents in memory, either in a block that grows as it is written or in bytes lent
 * by the caller. In the growing stream the position never exceeds the size, nor the size the
 * capacity, and the unsigned subtractions rely on this. StringStream returns the whole contents as
 * text, wherever the position stands.
 */
#include "kvo/base/storage/memorystream.h"

#include "kvo/base/messages.h"
#include "kvo/base/utf16.h"
#include "kvo/exception.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace kvo::base {

MemoryStream::MemoryStream(uint32_t growthStep)
    : m_growthStep(growthStep)
{
}

MemoryStream::~MemoryStream()
{
    // The block comes from realloc, so it has to go back through free and not delete.
    std::free(m_data);
}

void MemoryStream::setPosition(uint64_t position)
{
    // The position equal to the size is allowed, since that is where appending starts.
    if (position > m_size)
        throw kvo::makeException(msg::ErrorSettingPosition, KVO_HERE(FNC_setPosition, CLS_MemoryStream));
    m_position = position;
}

uint32_t MemoryStream::read(void* buffer, uint32_t count)
{
    if (m_position >= m_size)
        return 0;
    const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(count, m_size - m_position));
    std::memcpy(buffer, m_data + m_position, n);
    m_position += n;
    return n;
}

void MemoryStream::write(const void* data, uint32_t count)
{
    if (count == 0)
        return;
    if (m_capacity - m_position < count) {
        // Grow by the step when that covers the shortfall, else by exactly the shortfall.
        const uint64_t limit = std::min<uint64_t>(std::numeric_limits<size_t>::max(),
                                                  std::numeric_limits<uint64_t>::max()) - 1;
        const uint64_t shortfall = m_position + count - m_capacity;
        uint64_t newCapacity;
        // With step 1024, a first write of 100 bytes gives capacity 1024. Another 3000 bytes fall
        // short by 2076, more than the step, so the capacity becomes exactly 3100. A step of 0
        // makes each growth exact.
        if (shortfall < m_growthStep && m_capacity < limit - m_growthStep)
            newCapacity = m_capacity + m_growthStep;
        else if (m_capacity < limit - shortfall)
            newCapacity = m_capacity + shortfall;
        else
            throw kvo::makeException(
                kvo::makeException(msg::MemoryBlockBecomesTooBig, KVO_HERE(FNC_write, CLS_MemoryStream)),
                msg::ErrorWritingStream, {}, KVO_HERE(FNC_write, CLS_MemoryStream));
        // The block may move, so pointers from getData() do not outlast a write that grows it. On
        // failure realloc keeps the old block, and contents and position stay as they were.
        void* grown = std::realloc(m_data, static_cast<size_t>(newCapacity));
        if (grown == nullptr)
            throw kvo::makeException(
                kvo::makeException(msg::ErrorAllocatingMemory, KVO_HERE(FNC_write, CLS_MemoryStream)),
                msg::ErrorWritingStream, {}, KVO_HERE(FNC_write, CLS_MemoryStream));
        m_data = static_cast<char*>(grown);
        m_capacity = newCapacity;
    }
    std::memcpy(m_data + m_position, data, count);
    m_position += count;
    if (m_position > m_size)
        m_size = m_position;
}

StringStream::StringStream(uint32_t growthStep)
    : MemoryStream(growthStep)
{
}

std::wstring StringStream::toWString() const
{
    // There is no block until the first write of at least one byte.
    if (getData() == nullptr)
        return {};
    return fromUtf16Le(getData(), static_cast<size_t>(getDataSize()));
}

std::string StringStream::toString() const
{
    if (getData() == nullptr)
        return {};
    return std::string(getData(), static_cast<size_t>(getDataSize()));
}

ConstMemoryStream::ConstMemoryStream(const void* data, uint64_t size)
    : m_data(static_cast<const char*>(data))
    , m_size(size)
{
}

uint32_t ConstMemoryStream::read(void* buffer, uint32_t count)
{
    // The position may lie past the end here, and without this check the subtraction below would
    // wrap.
    if (m_position >= m_size)
        return 0;
    const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(count, m_size - m_position));
    std::memcpy(buffer, m_data + m_position, n);
    m_position += n;
    return n;
}

void ConstMemoryStream::write(const void*, uint32_t)
{
    // Read-only: the caller's bytes are never changed.
}

} // namespace kvo::base
