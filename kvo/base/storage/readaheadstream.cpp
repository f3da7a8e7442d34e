/*
 * Serves reads from several cached blocks of an inner stream, so that a reader moving between a
 * few places need not fetch the same bytes again. The logical position is kept here, and the inner
 * stream is positioned before each read, write or truncation. Blocks hold only bytes that were
 * read; writes go straight through. The blocks and the remembered size are valid until forget(),
 * which has to run before the inner contents change.
 */
#include "kvo/base/storage/readaheadstream.h"

#include <algorithm>
#include <cstring>

namespace kvo::base {

ReadAheadStream::ReadAheadStream(StreamBase* stream)
    : m_stream(stream)
{
}

ReadAheadStream::~ReadAheadStream() = default;

StreamBase& ReadAheadStream::stream()
{
    return *m_stream;   // an empty item raises the invalid-pointer fatal exception
}

uint64_t ReadAheadStream::getSize()
{
    // Asked once and then remembered, so growth of the inner stream by another route shows only
    // after forget().
    if (!m_sizeKnown) {
        m_size = stream().getSize();
        m_sizeKnown = true;
    }
    return m_size;
}

ReadAheadStream::Block* ReadAheadStream::blockHolding(uint64_t position)
{
    for (Block& block : m_blocks)
        if (block.fill != 0 && position >= block.start && position - block.start < block.fill)
            return &block;
    return nullptr;
}

// The block that goes on where the reader stands, else an empty one, else the one used longest ago.
ReadAheadStream::Block& ReadAheadStream::blockToFill(uint64_t position)
{
    Block* chosen = nullptr;
    for (Block& block : m_blocks) {
        // A sequential reader thus keeps refilling one block and leaves the others to other
        // places: a block with start 1000 and fill 500 is taken again for position 1500.
        if (block.fill != 0 && block.start + block.fill == position)
            return block;
        if (chosen == nullptr || (chosen->fill != 0 && (block.fill == 0 || block.lastUse < chosen->lastUse)))
            chosen = &block;
    }
    return *chosen;
}

ReadAheadStream::Block* ReadAheadStream::fillBlock(uint64_t position, uint64_t length)
{
    const uint64_t size = getSize();
    if (position >= size)
        return nullptr;
    // The length has to fit 32 bits once clipped to the size; both callers pass a bounded one.
    const auto wanted = static_cast<uint32_t>(std::min<uint64_t>(length, size - position));
    Block& block = blockToFill(position);
    // Emptied before its buffer is overwritten, so a read that throws does not leave the block
    // claiming its old bytes.
    block.fill = 0;
    // A block enlarged by readAhead() returns to BlockSize at its next ordinary fill.
    const uint32_t capacity = std::max(wanted, BlockSize);
    if (block.capacity != capacity) {
        block.data.reset();   // the old buffer goes before the new one is taken
        block.data.reset(new char[capacity]);
        block.capacity = capacity;
    }
    StreamBase& inner = stream();
    inner.setPosition(position);
    uint32_t got = 0;
    while (got < wanted) {
        const uint32_t more = inner.read(block.data.get() + got, wanted - got);
        if (more == 0)
            break;
        got += more;
    }
    if (got == 0)
        return nullptr;
    block.start = position;
    block.fill = got;
    // A running number, not a time: the smallest value marks the block unused for longest.
    block.lastUse = ++m_uses;
    return &block;
}

uint32_t ReadAheadStream::read(void* buffer, uint32_t count)
{
    auto* out = static_cast<char*>(buffer);
    uint32_t total = 0;
    while (total < count) {
        Block* block = blockHolding(m_position);
        if (block == nullptr) {
            const uint32_t rest = count - total;
            if (rest >= BlockSize) {
                // A long read goes straight into the caller's buffer.
                const uint64_t size = getSize();
                if (m_position >= size)
                    break;
                StreamBase& inner = stream();
                inner.setPosition(m_position);
                const uint32_t got = inner.read(out + total, static_cast<uint32_t>(std::min<uint64_t>(rest, size - m_position)));
                m_position += got;
                total += got;
                // The direct read is not repeated, so a short delivery is returned as it is.
                break;
            }
            block = fillBlock(m_position, BlockSize);
            if (block == nullptr)
                break;
        }
        const auto offset = static_cast<uint32_t>(m_position - block->start);
        // With start 1000, fill 500, position 1200 and 400 bytes wanted, 300 come from this block
        // and the next round fetches the other 100 at 1500.
        const uint32_t n = std::min(count - total, block->fill - offset);
        std::memcpy(out + total, block->data.get() + offset, n);
        block->lastUse = ++m_uses;
        m_position += n;
        total += n;
    }
    return total;
}

// Loads a block for a later read without moving the logical position. Nothing is read when one
// block already covers the range up to the stream's end; otherwise the length is held between
// BlockSize and LongestAhead.
void ReadAheadStream::readAhead(uint64_t position, uint64_t length)
{
    const uint64_t size = getSize();
    if (position >= size)
        return;
    const Block* block = blockHolding(position);
    if (block != nullptr && block->start + block->fill >= position + std::min(length, size - position))
        return;
    fillBlock(position, std::max<uint64_t>(std::min<uint64_t>(length, LongestAhead), BlockSize));
}

void ReadAheadStream::forget()
{
    // The buffers stay allocated; a fill of 0 is enough to mark a block as empty.
    for (Block& block : m_blocks)
        block.fill = 0;
    m_sizeKnown = false;
}

void ReadAheadStream::write(const void* data, uint32_t count)
{
    forget();
    StreamBase& inner = stream();
    inner.setPosition(m_position);
    inner.write(data, count);
    // Moves on only when the inner write has not thrown.
    m_position += count;
}

void ReadAheadStream::truncate()
{
    forget();
    StreamBase& inner = stream();
    inner.setPosition(m_position);
    inner.truncate();
}

void ReadAheadStream::close()
{
    forget();
    stream().close();
}

void ReadAheadStream::flush()
{
    // No bytes are pending here, so the blocks stay valid.
    stream().flush();
}

bool ReadAheadStream::isOpen()
{
    return m_stream && m_stream->isOpen();
}

} // namespace kvo::base
