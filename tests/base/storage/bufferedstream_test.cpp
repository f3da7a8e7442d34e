/*
 * Checks how data is split into blocks when a stream is copied or buffered, and that the position
 * seen by the caller stays right while the stream below is ahead or behind. RecordingStream notes
 * the size of each read and write that reaches it, so a test can compare the actual traffic as
 * well as the bytes. Pending writes reach the inner stream when the buffer fills, on flush or on
 * destruction, so the inner contents are compared only after one of these.
 */
#include "kvo/base/storage/bufferedstream.h"
#include "kvo/base/storage/memorystream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kvo::base::BufferedStream;
using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::base::StreamBase;

namespace {

// A memory stream that records the sizes of the reads and writes it serves.
class RecordingStream : public MemoryStream
{
public:
    RecordingStream() : MemoryStream(4096) {}
    using MemoryStream::write;

    uint32_t read(void* buffer, uint32_t count) override
    {
        const uint32_t got = MemoryStream::read(buffer, count);
        // The count delivered is stored, not the one asked for, so a short last block and the zero
        // at the end of the data both show up.
        reads.push_back(got);
        return got;
    }
    void write(const void* data, uint32_t count) override
    {
        // Here the size requested by the caller is stored, before the write is carried out.
        writes.push_back(count);
        MemoryStream::write(data, count);
    }

    std::vector<uint32_t> reads;
    std::vector<uint32_t> writes;
};

std::string pattern(size_t size)
{
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>('a' + i % 26);
    return data;
}

} // namespace

TEST(CopyStream, CopiesTheRestOfTheSourceInBlocks)
{
    SmartItem<RecordingStream> empty(new RecordingStream);
    SmartItem<MemoryStream> target(new MemoryStream(4096));
    EXPECT_EQ(kvo::base::copyStream(*empty, *target, 4096), 0u);
    EXPECT_EQ(target->getSize(), 0u);

    SmartItem<RecordingStream> source(new RecordingStream);
    const std::string data = pattern(10000);
    source->write(data.data(), 10000);
    // Copying begins at the current position, which the write has left at the end.
    source->setPosition(0);
    source->reads.clear();
    EXPECT_EQ(target->copyFrom(*source, 4096), 10000u);
    // 4096 + 4096 + 1808 = 10000. The short block does not end the copy; only the read that
    // returns 0 does.
    EXPECT_EQ(source->reads, (std::vector<uint32_t>{4096, 4096, 1808, 0}));
    EXPECT_EQ(std::string(target->getData(), 10000), data);
}

TEST(CopyStream, ReadsItsBlocksAndWritesThemInRuns)
{
    SmartItem<RecordingStream> source(new RecordingStream);
    const std::string data = pattern(200000);
    source->write(data.data(), 200000);
    source->setPosition(0);
    source->reads.clear();
    SmartItem<RecordingStream> target(new RecordingStream);
    EXPECT_EQ(kvo::base::copyStream(*source, *target, 4096), 200000u);
    // 48 full blocks and 3,392 bytes read; written as three runs of 16 blocks and the rest.
    EXPECT_EQ(source->reads.size(), 50u);
    EXPECT_EQ(source->reads.front(), 4096u);
    // Index 48 is the 49th read, the remainder after 48 times 4096 = 196608 bytes. The 50th read
    // returns 0 and ends the copy.
    EXPECT_EQ(source->reads[48], 3392u);
    EXPECT_EQ(target->writes, (std::vector<uint32_t>{65536, 65536, 65536, 3392}));
    EXPECT_EQ(std::string(target->getData(), 200000), data);

    // A block larger than a run is written as it was read.
    source->setPosition(0);
    SmartItem<RecordingStream> large(new RecordingStream);
    EXPECT_EQ(kvo::base::copyStream(*source, *large, 150000), 200000u);
    // 150000 is above the run size of 65536, so the blocks are passed on without being split or
    // gathered.
    EXPECT_EQ(large->writes, (std::vector<uint32_t>{150000, 50000}));
    EXPECT_EQ(std::string(large->getData(), 200000), data);
}

TEST(BufferedStream, ReadsAheadAWholeBuffer)
{
    SmartItem<RecordingStream> inner(new RecordingStream);
    const std::string data = pattern(100);
    inner->write(data.data(), 100);
    inner->setPosition(0);
    inner->reads.clear();
    SmartItem<BufferedStream> stream(new BufferedStream(inner.get(), 4096, true));
    char buffer[10];
    EXPECT_EQ(stream->read(buffer, 10), 10u);
    // The caller asked for 10 bytes, but the buffer asked for more and got the 100 there are.
    EXPECT_EQ(inner->reads, (std::vector<uint32_t>{100}));
    // The caller's position is 10, although the inner stream has already been read to its end.
    EXPECT_EQ(stream->getPosition(), 10u);
    EXPECT_EQ(stream->getSize(), 100u);
    EXPECT_EQ(std::string(buffer, 10), data.substr(0, 10));
}

TEST(BufferedStream, WritesLargeBlocksStraightThroughAndSmallOnesWhenTheBufferFills)
{
    SmartItem<RecordingStream> inner(new RecordingStream);
    {
        SmartItem<BufferedStream> stream(new BufferedStream(inner.get(), 4096, false));
        const std::string data = pattern(5000);
        stream->write(data.data(), 5000);
        // Checked while the buffered stream still exists, so the write cannot come from its
        // destructor.
        EXPECT_EQ(inner->writes, (std::vector<uint32_t>{5000}));
    }
    SmartItem<RecordingStream> second(new RecordingStream);
    SmartItem<BufferedStream> stream(new BufferedStream(second.get(), 4096, false));
    const std::string data = pattern(5000);
    stream->write(data.data(), 3000);
    stream->write(data.data() + 3000, 2000);
    // The second write first tops up the buffer with 1096 bytes, 3000 + 1096 = 4096, which go out
    // as one block. The other 904 stay pending.
    EXPECT_EQ(second->writes, (std::vector<uint32_t>{4096}));
    EXPECT_EQ(stream->getPosition(), 5000u);
    // The size includes pending bytes: the inner stream has received just 4096 of the 5000.
    EXPECT_EQ(stream->getSize(), 5000u);
    stream->flush();
    EXPECT_EQ(second->writes, (std::vector<uint32_t>{4096, 904}));
    EXPECT_EQ(std::string(second->getData(), 5000), data);
}

TEST(BufferedStream, WritesPendingBytesWhenDestroyed)
{
    SmartItem<MemoryStream> inner(new MemoryStream(64));
    {
        SmartItem<BufferedStream> stream(new BufferedStream(inner.get(), 4096, false));
        stream->write("pending", 7);
        // Nothing has reached the inner stream yet, so the bytes found after the scope were
        // written by the destructor.
        EXPECT_EQ(inner->getSize(), 0u);
    }
    EXPECT_EQ(std::string(inner->getData(), 7), "pending");
}

TEST(BufferedStream, ReadAfterWriteReadsJustBehindTheWrittenBytes)
{
    SmartItem<MemoryStream> inner(new MemoryStream(64));
    inner->write("0123456789", 10);
    inner->setPosition(0);
    SmartItem<BufferedStream> stream(new BufferedStream(inner.get(), 4096, true));
    char buffer[4] = {};
    EXPECT_EQ(stream->read(buffer, 2), 2u);     // the whole file is read ahead
    stream->write("ab", 2);                     // at position 2, not behind the read-ahead
    EXPECT_EQ(stream->read(buffer, 3), 3u);
    // Position 2 plus two written bytes makes 4, so reading goes on with "456".
    EXPECT_EQ(std::string(buffer, 3), "456");
    stream->flush();
    EXPECT_EQ(std::string(inner->getData(), 10), "01ab456789");
}

TEST(BufferedStream, MovingBackInsidePendingBytesLosesNone)
{
    SmartItem<MemoryStream> inner(new MemoryStream(64));
    SmartItem<BufferedStream> stream(new BufferedStream(inner.get(), 4096, false));
    stream->write("0123456789", 10);
    // The new position lies inside the ten unwritten bytes. Those behind it must survive, so the
    // pending length cannot simply be cut back to the position.
    stream->setPosition(2);
    stream->write("ab", 2);
    EXPECT_EQ(stream->getPosition(), 4u);
    stream->flush();
    // Ten bytes arrive, not the four up to the position, with "23" replaced by "ab".
    EXPECT_EQ(std::string(inner->getData(), inner->getDataSize()), "01ab456789");
}
