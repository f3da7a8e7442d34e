#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/streambase.h"

#include <cstdint>
#include <memory>

namespace kvo::base {

// Reads another stream in large blocks for a reader that follows several runs of it at once
// (an archive's directory and the entries it lists in another order than they are stored),
// so that most reads cost no call of the stream below. It keeps its own position, asks the
// stream's size once, and positions the stream only right before it reads from it, so that
// others may move it in between. The stream must not change while this one reads it, except
// through this stream's writes or after forget().
class ReadAheadStream : public StreamBase
{
public:
    // A block read from the stream at once, and how many runs are followed at a time.
    static constexpr uint32_t BlockSize = 64 * 1024;
    static constexpr int BlockCount = 8;
    // The most readAhead gathers in one block.
    static constexpr uint32_t LongestAhead = 8 * 1024 * 1024;

    explicit ReadAheadStream(StreamBase* stream);
    ~ReadAheadStream() override;
    ReadAheadStream(const ReadAheadStream&) = delete;
    ReadAheadStream& operator=(const ReadAheadStream&) = delete;

    using StreamBase::write;

    uint64_t getSize() override;
    void setPosition(uint64_t position) override { m_position = position; }
    uint64_t getPosition() override { return m_position; }
    uint32_t read(void* buffer, uint32_t count) override;
    // Writes go to the stream at this stream's position; what was read ahead is dropped.
    void write(const void* data, uint32_t count) override;
    void close() override;
    void flush() override;
    bool isOpen() override;
    void truncate() override;

    // Reads the given range of the stream with one call where it can, as far as the stream
    // holds it and up to LongestAhead bytes, so that a reader walking it calls the stream no more.
    void readAhead(uint64_t position, uint64_t length);
    // Drops what was read ahead and the size: the stream was changed another way.
    void forget();

private:
    struct Block
    {
        std::unique_ptr<char[]> data;
        uint32_t capacity = 0;
        uint32_t fill = 0;
        uint64_t start = 0;
        uint64_t lastUse = 0;
    };

    StreamBase& stream();
    Block* blockHolding(uint64_t position);
    Block& blockToFill(uint64_t position);
    Block* fillBlock(uint64_t position, uint64_t length);

    SmartItem<StreamBase> m_stream;
    Block m_blocks[BlockCount];
    uint64_t m_position = 0;
    uint64_t m_size = 0;
    bool m_sizeKnown = false;
    uint64_t m_uses = 0;
};

} // namespace kvo::base
