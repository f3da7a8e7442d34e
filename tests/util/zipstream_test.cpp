/*
 * Compresses generated bytes into a MemoryStream through one ZipStream, inflates them through
 * another and compares, then probes the edges: cut, trailing, empty and corrupt input. The two
 * stream helpers belong together, since the first hands back a closed and rewound target and the
 * second reads from wherever its source stands. A ZipStream gets a raw pointer to the stream below
 * it, so that stream is declared first and outlives it.
 */
#include "kvo/base/storage/memorystream.h"
#include "kvo/exception.h"
#include "kvo/util/zipstream.h"

#include <gtest/gtest.h>

#include <string>
#include <zlib.h>

using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::util::ZipStream;

namespace {

template <typename F>
std::wstring raisedText(F operation)
{
    try {
        operation();
    } catch (const kvo::Exception& e) {
        return e.getMessage()->text;
    }
    return L"(nothing raised)";
}

// Every third byte is the top byte of a pseudo-random sequence, the others are letters from a to
// g: index 1 gives b, 2 gives c, 4 gives e. So the data shrinks but does not vanish, and the fixed
// start value gives the same bytes in each run.
std::string sample(size_t size)
{
    std::string data(size, '\0');
    uint32_t x = 12345;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        data[i] = (i % 3 == 0) ? static_cast<char>(x >> 24) : static_cast<char>('a' + i % 7);
    }
    return data;
}

SmartItem<MemoryStream> deflated(const std::string& data)
{
    SmartItem<MemoryStream> target(new MemoryStream(4096));
    SmartItem<ZipStream> stream(new ZipStream(target.get(), ZipStream::Compress));
    stream->write(data.data(), static_cast<uint32_t>(data.size()));
    // Closing ends the deflate data, so it comes before the rewind: whatever is still written then
    // must land at the end of the target, not over its start.
    stream->close();
    target->setPosition(0);
    return target;
}

std::string inflateAll(MemoryStream& source)
{
    SmartItem<ZipStream> stream(new ZipStream(&source, ZipStream::Decompress));
    std::string out;
    char buffer[1000];
    for (uint32_t got = stream->read(buffer, sizeof(buffer)); got != 0; got = stream->read(buffer, sizeof(buffer)))
        out.append(buffer, got);
    // Reading past the end must answer 0 again, not raise or start over.
    EXPECT_EQ(stream->read(buffer, sizeof(buffer)), 0u);
    return out;
}

} // namespace

TEST(ZipStream, WhatIsWrittenReadsBackTheSame)
{
    const std::string data = sample(300000);
    SmartItem<MemoryStream> compressed = deflated(data);
    EXPECT_LT(compressed->getSize(), data.size());
    EXPECT_EQ(inflateAll(*compressed), data);
}

TEST(ZipStream, IsRawDeflateThatZlibReads)
{
    const std::string data = sample(5000);
    SmartItem<MemoryStream> compressed = deflated(data);
    z_stream z {};
    // Negative window bits make zlib expect bare deflate data without its own header and checksum;
    // 15 allows the full 32 KB window.
    ASSERT_EQ(inflateInit2(&z, -15), Z_OK);
    std::string out(data.size() + 10, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed->getData()));
    z.avail_in = static_cast<uInt>(compressed->getDataSize());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    inflateEnd(&z);
    EXPECT_EQ(out, data);
}

TEST(ZipStream, CutShortDataDeliversWhatItCanWithoutError)
{
    const std::string data = sample(100000);
    SmartItem<MemoryStream> compressed = deflated(data);
    SmartItem<MemoryStream> cut(new MemoryStream(4096));
    cut->write(compressed->getData(), static_cast<uint32_t>(compressed->getDataSize() / 2));
    cut->setPosition(0);
    const std::string out = inflateAll(*cut);
    EXPECT_LT(out.size(), data.size());
    EXPECT_EQ(out, data.substr(0, out.size()));
}

TEST(ZipStream, StopsAtTheEndOfTheDeflateData)
{
    const std::string data = sample(2000);
    SmartItem<MemoryStream> compressed = deflated(data);
    // From the rewound position the 14 bytes would overwrite the start of the deflate data instead
    // of following its end.
    compressed->setPosition(compressed->getSize());
    compressed->write("trailing bytes", 14);
    compressed->setPosition(0);
    EXPECT_EQ(inflateAll(*compressed), data);
}

TEST(ZipStream, AnEmptyStreamStillMakesValidDeflateData)
{
    SmartItem<MemoryStream> compressed = deflated("");
    EXPECT_GT(compressed->getSize(), 0u);
    EXPECT_EQ(inflateAll(*compressed), "");
}

TEST(ZipStream, CountsUncompressedBytesAndCannotSeek)
{
    SmartItem<MemoryStream> target(new MemoryStream(64));
    SmartItem<ZipStream> stream(new ZipStream(target.get(), ZipStream::Compress));
    stream->write("0123456789", 10);
    EXPECT_EQ(stream->getPosition(), 10u);
    EXPECT_EQ(stream->getSize(), 0u);
    EXPECT_EQ(raisedText([&] { stream->setPosition(0); }), L"Can not change position.");
}

TEST(ZipStream, GarbageIsACorruptZipFileAndThenTheStreamEnds)
{
    SmartItem<MemoryStream> garbage(new MemoryStream(64));
    const unsigned char bytes[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    garbage->write(bytes, sizeof(bytes));
    garbage->setPosition(0);
    SmartItem<ZipStream> stream(new ZipStream(garbage.get(), ZipStream::Decompress));
    char buffer[64];
    EXPECT_EQ(raisedText([&] { stream->read(buffer, sizeof(buffer)); }), L"Corrupt zip file.");
    // The failed read also closes the stream, which is why the next read answers 0 instead of
    // raising again.
    EXPECT_FALSE(stream->isOpen());
    EXPECT_EQ(stream->read(buffer, sizeof(buffer)), 0u);
}

TEST(ZipStream, ReadBoundHoldsWhatIsStillToComeAndNoMore)
{
    // Zeros compress best: the bound must still hold them, at each step of the read.
    const std::string zeros(3000000, '\0');
    SmartItem<MemoryStream> compressed = deflated(zeros);
    const uint64_t compressedSize = compressed->getSize();
    SmartItem<ZipStream> stream(new ZipStream(compressed.get(), ZipStream::Decompress));
    // Deflate expands at most about 1032 to 1, and 258 is its longest match. With 3000 compressed
    // bytes the limit would be 3001 * 1032 + 258 = 3097290, little more than the 3000000 zeros.
    EXPECT_LE(stream->getReadBound(), (compressedSize + 1) * 1032 + 258);
    uint64_t delivered = 0;
    char buffer[65536];
    for (;;) {
        EXPECT_GE(stream->getReadBound(), zeros.size() - delivered) << delivered;
        const uint32_t got = stream->read(buffer, sizeof(buffer));
        if (got == 0)
            break;
        delivered += got;
    }
    EXPECT_EQ(delivered, zeros.size());
    EXPECT_EQ(stream->getReadBound(), 0u);

    // A compressing stream delivers nothing.
    SmartItem<MemoryStream> target(new MemoryStream(64));
    EXPECT_EQ(SmartItem<ZipStream>(new ZipStream(target.get(), ZipStream::Compress))->getReadBound(), 0u);
}
