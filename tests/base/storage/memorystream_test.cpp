/*
 * Puts the growable, string, read-only and windowed streams through writes, reads and moves, and
 * checks size, capacity, position and bytes after the steps. One helper turns a raised exception
 * into comparable text, the other copies a stream's stored bytes into a string. In the slice tests
 * the test and the slice work on the same inner stream, so the effect of one on the other's
 * position can be seen.
 */
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/storage/slicestream.h"
#include "kvo/exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using kvo::base::ConstMemoryStream;
using kvo::base::MemoryStream;
using kvo::base::SliceStream;
using kvo::base::SmartItem;
using kvo::base::StreamBase;
using kvo::base::StringStream;

namespace {

// The text of the message an operation raises, without the never-translate marker.
template <typename F>
std::wstring raisedText(F operation)
{
    // When the operation raises nothing, a fixed text comes back that matches no expected message,
    // so a missing exception fails the caller's comparison. An exception of an unrelated type is
    // not caught here and reaches the test framework.
    try {
        operation();
    } catch (const kvo::Exception& e) {
        // The text is copied, so erasing the marker does not touch the message itself.
        std::wstring text = e.getMessage()->text;
        if (!text.empty() && text[0] == L'\xE000')
            text.erase(0, 1);
        return text;
    }
    return L"(nothing raised)";
}

std::string bytesOf(MemoryStream& stream)
{
    // A null data pointer must not reach the std::string constructor, so an empty literal stands
    // in for it. The explicit length keeps zero bytes inside the data.
    return std::string(stream.getData() ? stream.getData() : "", stream.getDataSize());
}

} // namespace

TEST(MemoryStream, GrowsByTheStepOrByExactlyTheShortfall)
{
    SmartItem<MemoryStream> stream(new MemoryStream(4096));
    const char one = 'x';
    stream->write(&one, 1);
    EXPECT_EQ(stream->getCapacity(), 4096u);

    SmartItem<MemoryStream> big(new MemoryStream(4096));
    const std::vector<char> data(5000, 'a');
    big->write(data.data(), 5000);
    // The shortfall of 5000 bytes is more than the step of 4096, so the capacity becomes exactly
    // 5000. The next byte falls short by only 1, so the step applies: 5000 + 4096 = 9096.
    EXPECT_EQ(big->getCapacity(), 5000u);
    big->write(&one, 1);
    EXPECT_EQ(big->getCapacity(), 9096u);
    EXPECT_EQ(big->getSize(), 5001u);
}

TEST(MemoryStream, WritingInsideKeepsTheSizeAndWritingAcrossTheEndExtendsIt)
{
    SmartItem<MemoryStream> stream(new MemoryStream(16));
    stream->write("0123456789", 10);
    stream->setPosition(1);
    stream->write("abc", 3);
    EXPECT_EQ(stream->getSize(), 10u);
    EXPECT_EQ(bytesOf(*stream), "0abc456789");
    // Three bytes from position 9 replace the '9' and add two more: 9 + 3 = 12.
    stream->setPosition(9);
    stream->write("XYZ", 3);
    EXPECT_EQ(stream->getSize(), 12u);
    EXPECT_EQ(bytesOf(*stream), "0abc45678XYZ");
}

TEST(MemoryStream, PositionAtTheSizeIsAllowedOneFurtherFails)
{
    SmartItem<MemoryStream> stream(new MemoryStream(16));
    stream->write("0123456789", 10);
    // Position 10 is where the next write appends. The rejected move to 11 must leave the position
    // at 10.
    EXPECT_NO_THROW(stream->setPosition(10));
    EXPECT_EQ(raisedText([&] { stream->setPosition(11); }), L"Error setting position.");
    EXPECT_EQ(stream->getPosition(), 10u);
}

TEST(MemoryStream, ReadsWhatWasWrittenAndNothingAtTheEnd)
{
    SmartItem<MemoryStream> stream(new MemoryStream(4));
    stream->write("hello world", 11);
    stream->setPosition(6);
    char buffer[32] = {};
    // The buffer asks for 32 bytes, but only 11 - 6 = 5 are left. A short read is reported by its
    // count and not by an exception.
    EXPECT_EQ(stream->read(buffer, sizeof(buffer)), 5u);
    EXPECT_EQ(std::string(buffer, 5), "world");
    EXPECT_EQ(stream->read(buffer, sizeof(buffer)), 0u);
}

TEST(StringStream, GivesItsBytesAndItsUtf16Text)
{
    SmartItem<StringStream> stream(new StringStream(4096));
    EXPECT_EQ(stream->toWString(), L"");
    EXPECT_EQ(stream->toString(), "");
    stream->write("a\0b\0c", 5);   // an odd last byte is left out of the text
    EXPECT_EQ(stream->toWString(), L"ab");
    EXPECT_EQ(stream->toString().size(), 5u);

    SmartItem<StringStream> wide(new StringStream(4096));
    wide->write(L"A\xE9\x1F600", 3);
    // The count passed to write is in wide characters, the size in bytes: 2 + 2 + 4 = 8.
    EXPECT_EQ(wide->getSize(), 8u);   // the emoji is a surrogate pair, as Windows stores it
    EXPECT_EQ(wide->toWString(), L"A\xE9\x1F600");
}

TEST(StreamBase, WideWriteWritesUtf16LittleEndian)
{
    SmartItem<MemoryStream> stream(new MemoryStream(16));
    stream->write(L"abc", 3);
    EXPECT_EQ(bytesOf(*stream), std::string("a\0b\0c\0", 6));
    SmartItem<MemoryStream> pair(new MemoryStream(16));
    pair->write(L"\x1F600", 1);
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits give 0xD83D and its lower ten 0xDE00,
    // each stored low byte first. The length 4 is spelled out because the third byte is zero.
    EXPECT_EQ(bytesOf(*pair), std::string("\x3D\xD8\x00\xDE", 4));
}

TEST(ConstMemoryStream, IgnoresWritesAndNeverReadsPastItsBytes)
{
    const char data[] = "0123456789";
    SmartItem<ConstMemoryStream> stream(new ConstMemoryStream(data, 10));
    stream->setPosition(4);
    stream->write("xx", 2);
    // An ignored write does not move the position either, so the read below still starts at '4'.
    EXPECT_EQ(stream->getPosition(), 4u);
    EXPECT_STREQ(data, "0123456789");
    char buffer[16] = {};
    EXPECT_EQ(stream->read(buffer, 16), 6u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    // MemoryStream refuses a position past its size; here it is accepted and the next read gives 0
    // bytes.
    stream->setPosition(1000);
    EXPECT_EQ(stream->read(buffer, 16), 0u);
    EXPECT_TRUE(stream->isOpen());
    stream->close();
    EXPECT_FALSE(stream->isOpen());
}

TEST(SliceStream, ReadsOnlyItsWindowAndMovesTheInnerStreamWithIt)
{
    SmartItem<MemoryStream> inner(new MemoryStream(4096));
    std::string data(2000, '\0');
    // The pattern repeats only after 251 bytes, so a read from a slightly wrong offset fails the
    // comparison.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i % 251);
    inner->write(data.data(), 2000);
    inner->setPosition(1000);

    // The window begins where the inner stream stands at construction, so it covers the offsets
    // 1000 to 1099, and slice position 10 is inner position 1010.
    SmartItem<SliceStream> slice(new SliceStream(inner.get(), 100));
    std::vector<char> buffer(150);
    EXPECT_EQ(slice->read(buffer.data(), 150), 100u);
    EXPECT_EQ(std::memcmp(buffer.data(), data.data() + 1000, 100), 0);
    EXPECT_EQ(inner->getPosition(), 1100u);
    EXPECT_EQ(slice->read(buffer.data(), 150), 0u);

    slice->setPosition(10);
    EXPECT_EQ(inner->getPosition(), 1010u);
    EXPECT_EQ(slice->getPosition(), 10u);

    slice->setPosition(500);   // past the window: nothing is read
    EXPECT_EQ(slice->read(buffer.data(), 150), 0u);
}

TEST(SliceStream, KeepsItsPlaceWhenTheInnerStreamIsMovedByAnotherUser)
{
    SmartItem<MemoryStream> inner(new MemoryStream(64));
    inner->write("0123456789", 10);
    inner->setPosition(2);
    SmartItem<SliceStream> slice(new SliceStream(inner.get(), 4));
    char buffer[8] = {};
    EXPECT_EQ(slice->read(buffer, 2), 2u);
    // The slice has read "23" and stands at its own position 2. It must go on at inner offset 4,
    // not 9, and deliver "45", the last two bytes of its window.
    inner->setPosition(9);
    EXPECT_EQ(slice->read(buffer + 2, 8), 2u);
    EXPECT_EQ(std::string(buffer, 4), "2345");
}

TEST(SliceStream, WritesNoMoreThanItsWindow)
{
    SmartItem<MemoryStream> inner(new MemoryStream(64));
    inner->write("..........", 10);
    inner->setPosition(3);
    SmartItem<SliceStream> slice(new SliceStream(inner.get(), 4));
    // The window covers the offsets 3 to 6, so "ef" is dropped without an error and the dots
    // behind the window stay.
    slice->write("abcdef", 6);
    EXPECT_EQ(bytesOf(*inner), "...abcd...");
}

TEST(SliceStream, WithoutInnerStreamIsABrokenInvariant)
{
    SmartItem<SliceStream> slice(new SliceStream(nullptr, 4));
    char c;
    // The constructor accepts the null stream; the failure comes with the first read.
    EXPECT_THROW(slice->read(&c, 1), kvo::FatalException);
}
