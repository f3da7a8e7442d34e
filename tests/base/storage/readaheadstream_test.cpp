/*
 * Compares what ReadAheadStream delivers with the string its inner stream was filled from, and
 * counts the reads that reach the inner stream. CountingStream is that inner stream: it is filled
 * and rewound, then tallies its reads. Most checks go through readAt, which sets the position
 * before it reads, so they do not depend on where the previous read ended. The last test changes
 * the data through the stream, then behind its back, and checks that no stale bytes are returned.
 */
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/storage/readaheadstream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using kvo::base::MemoryStream;
using kvo::base::ReadAheadStream;
using kvo::base::SmartItem;

namespace {

// A memory stream that counts the reads it serves and the bytes they deliver.
class CountingStream : public MemoryStream
{
public:
    explicit CountingStream(const std::string& data) : MemoryStream(4096)
    {
        MemoryStream::write(static_cast<const void*>(data.data()), static_cast<uint32_t>(data.size()));
        // Writing leaves the position at the end, so it is set back to the start. The counters
        // stay at 0, since filling the stream reads nothing.
        setPosition(0);
    }
    using MemoryStream::write;

    uint32_t read(void* buffer, uint32_t count) override
    {
        const uint32_t got = MemoryStream::read(buffer, count);
        // A read that delivers 0 bytes is counted too, so a useless call at the end of the data
        // would show.
        ++reads;
        bytes += got;
        return got;
    }

    int reads = 0;
    uint64_t bytes = 0;
};

std::string noise(size_t size, uint32_t seed)
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(seed);
    std::string data(size, '\0');
    for (char& c : data)
        c = static_cast<char>(random());
    return data;
}

std::string readAt(ReadAheadStream& stream, uint64_t position, uint32_t count)
{
    std::string out(count, '\0');
    stream.setPosition(position);
    // The string is first as long as the request, to give the read room, and is then cut to the
    // bytes delivered.
    out.resize(stream.read(out.data(), count));
    return out;
}

} // namespace

TEST(ReadAheadStream, DeliversTheBytesOfTheStreamWhereverItIsRead)
{
    const uint32_t block = ReadAheadStream::BlockSize;
    // The extra 123 bytes make the last block a partial one.
    const std::string data = noise(5 * block + 123, 1);
    SmartItem<CountingStream> inner(new CountingStream(data));
    SmartItem<ReadAheadStream> stream(new ReadAheadStream(inner.get()));
    const struct { uint64_t position; uint32_t count; } cases[] = {
        {0, 10},                          // the start
        {block - 3, 10},                  // across a block's end
        {5, 3 * block},                   // longer than a block: straight from the stream
        {block * 2 + 7, block - 1},       // just shorter than a block
        {data.size() - 5, 100},           // past the end: what is there
        {data.size(), 10},                // at the end: nothing
        {data.size() + 1000, 10},         // beyond it: nothing, no error
        {3, 0},
    };
    for (const auto& c : cases) {
        // substr throws when the position lies beyond the string, so those cases are given an
        // empty string. A count that is too long is cut by substr just as the stream cuts it.
        const std::string expected = c.position < data.size() ? data.substr(c.position, c.count) : std::string();
        EXPECT_EQ(readAt(*stream, c.position, c.count), expected) << c.position << " " << c.count;
        // The position advances by the bytes delivered, not by those asked for. After the read at
        // data.size() + 1000 it stays there.
        EXPECT_EQ(stream->getPosition(), c.position + expected.size());
    }
    // Many small reads at random places.
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        // Up to 9 positions past the end are drawn as well, and counts from 0 to 299.
        const uint64_t position = random() % (data.size() + 10);
        const uint32_t count = random() % 300;
        const std::string expected = position < data.size() ? data.substr(position, count) : std::string();
        ASSERT_EQ(readAt(*stream, position, count), expected) << position << " " << count;
    }
    EXPECT_EQ(stream->getSize(), data.size());
}

TEST(ReadAheadStream, FollowsSeveralRunsWithOneReadOfTheStreamPerBlock)
{
    // Three runs read in turn, in small pieces, as an archive's entries sorted by name are read
    // when they are stored in another order.
    const uint32_t block = ReadAheadStream::BlockSize;
    const std::string data = noise(6 * block, 2);
    SmartItem<CountingStream> inner(new CountingStream(data));
    SmartItem<ReadAheadStream> stream(new ReadAheadStream(inner.get()));
    // The runs start at blocks 0, 2 and 4 and cover at most two blocks each, so they never enter
    // one another's blocks.
    uint64_t runs[3] = {0, 2 * block, 4 * block};
    for (uint32_t step = 0; step < 2 * block / 100; ++step) {
        for (uint64_t& at : runs) {
            ASSERT_EQ(readAt(*stream, at, 100), data.substr(at, 100));
            at += 100;
        }
    }
    // Six blocks allow six reads. A stream that kept only the last block would read again at each
    // change of run and far exceed this.
    EXPECT_LE(inner->reads, 6);
    // The total stays within the data size, so the reads ahead do not fetch more than the data
    // once over.
    EXPECT_LE(inner->bytes, data.size());
}

TEST(ReadAheadStream, ReadsARangeAheadWithOneCall)
{
    const std::string data = noise(3 * ReadAheadStream::BlockSize + 50, 3);
    SmartItem<CountingStream> inner(new CountingStream(data));
    SmartItem<ReadAheadStream> stream(new ReadAheadStream(inner.get()));
    stream->readAhead(40, data.size());   // more than is there: up to the end
    EXPECT_EQ(inner->reads, 1);
    // Pieces of 46 bytes do not line up with the blocks, so some cross a block's end. They must
    // all come from what the one call fetched, hence the unchanged count below.
    for (uint64_t at = 40; at < data.size(); at += 46)
        ASSERT_EQ(readAt(*stream, at, 46), data.substr(at, 46));
    EXPECT_EQ(inner->reads, 1);
    stream->readAhead(data.size() + 10, 100);   // nothing there: nothing read
    EXPECT_EQ(inner->reads, 1);
}

TEST(ReadAheadStream, PositionsTheStreamItselfSoOthersMayMoveIt)
{
    const std::string data = noise(3 * ReadAheadStream::BlockSize, 4);
    SmartItem<CountingStream> inner(new CountingStream(data));
    SmartItem<ReadAheadStream> stream(new ReadAheadStream(inner.get()));
    EXPECT_EQ(readAt(*stream, 10, 20), data.substr(10, 20));
    // The inner stream is left on its last byte. The next read, two blocks further on than the
    // first, must not start from there.
    inner->setPosition(data.size() - 1);
    EXPECT_EQ(readAt(*stream, 2 * ReadAheadStream::BlockSize + 5, 20), data.substr(2 * ReadAheadStream::BlockSize + 5, 20));
    inner->setPosition(0);
    // This is longer than a block, so the path for long reads is checked with a moved inner stream
    // as well.
    std::string longRead(ReadAheadStream::BlockSize + 10, '\0');
    stream->setPosition(100);
    ASSERT_EQ(stream->read(longRead.data(), static_cast<uint32_t>(longRead.size())), longRead.size());
    EXPECT_EQ(longRead, data.substr(100, longRead.size()));
}

TEST(ReadAheadStream, WritesReachTheStreamAndAreReadBack)
{
    const std::string data = noise(1000, 5);
    SmartItem<CountingStream> inner(new CountingStream(data));
    SmartItem<ReadAheadStream> stream(new ReadAheadStream(inner.get()));
    // Reading the whole data first gives the stream old bytes to hold, which the write below must
    // replace.
    EXPECT_EQ(readAt(*stream, 0, 1000), data);
    stream->setPosition(990);
    // Ten of the 16 bytes overwrite 990 to 999 and six extend the data: 990 + 16 = 1006.
    stream->write("0123456789abcdef", 16);
    EXPECT_EQ(stream->getSize(), 1006u);
    EXPECT_EQ(readAt(*stream, 985, 100), data.substr(985, 5) + "0123456789abcdef");
    stream->setPosition(500);
    // The cut is made at the current position, 500. The read from 490 must then end after 10
    // bytes, though the bytes behind them were read earlier.
    stream->truncate();
    EXPECT_EQ(inner->getSize(), 500u);
    EXPECT_EQ(readAt(*stream, 490, 100), data.substr(490, 10));
    // A change made another way is seen after forget.
    inner->setPosition(0);
    // This write goes directly to the inner stream, so the outer one is not told of it.
    inner->write("XY", 2);
    stream->forget();
    EXPECT_EQ(readAt(*stream, 0, 3), "XY" + data.substr(2, 1));
}
