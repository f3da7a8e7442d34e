/*
 * Fixes the byte format of the binary encoder and decoder: little-endian numbers without padding,
 * a four-byte long, and strings as bare characters in one or two bytes with neither length nor
 * terminator. Encoders write to a memory stream whose contents are compared as hex text; decoders
 * read from a stream that must first be set back to its start. Since the data carries no types or
 * lengths, reads must repeat the order and widths of the writes. Derived encoders and decoders
 * show that single conversions can be replaced, and the reader tests cover counts and truncated
 * data.
 */
#include "kvo/base/storage/binarydecoder.h"
#include "kvo/base/storage/binaryencoder.h"
#include "kvo/base/storage/binaryreader.h"
#include "kvo/base/storage/binarywriter.h"
#include "kvo/base/storage/memorystream.h"
#include "tests/core/failuretext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

using namespace kvo::base;
using kvo::test::failureOf;

namespace {

std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    // Taking the bytes as unsigned keeps the shift from giving a negative index: 0xE9 becomes
    // digits 14 and 9, "E9".
    for (unsigned char byte : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

std::string contents(MemoryStream& stream)
{
    // A stream may have no data pointer, and a std::string must not be built from null. The
    // explicit size keeps zero bytes inside the data.
    return std::string(stream.getData() ? stream.getData() : "", stream.getDataSize());
}

std::string hex(MemoryStream& stream)
{
    return hex(contents(stream));
}

// What a Windows build's encoder writes for a double of the calibration data: a 4-byte float.
class FloatDoubleEncoder : public NativeBinaryEncoder
{
public:
    using NativeBinaryEncoder::write;
    // The count returned is 4, the bytes really written, not the size of a double. The
    // using-declaration keeps the other write overloads visible, which this override would
    // otherwise hide.
    uint32_t write(double value, StreamBase& stream) override
    {
        return NativeBinaryEncoder::write(static_cast<float>(value), stream);
    }
};

// Counterpart of FloatDoubleEncoder; data written by one must be read by the other, since the
// stream does not tell a float from a double.
class FloatDoubleDecoder : public NativeBinaryDecoder
{
public:
    using NativeBinaryDecoder::read;
    uint32_t read(double& value, StreamBase& stream) override
    {
        float narrow = 0;
        const uint32_t count = NativeBinaryDecoder::read(narrow, stream);
        // Reached only if the read did not throw, so a failed read leaves the caller's value as it
        // was.
        value = narrow;
        return count;
    }
};

// An encoder whose unsigned-int write is big-endian: the byte-order mark must follow it.
class BigEndianUIntEncoder : public NativeBinaryEncoder
{
public:
    using NativeBinaryEncoder::write;
    uint32_t write(unsigned int value, StreamBase& stream) override
    {
        // Highest byte first: 0x01020304 becomes 01 02 03 04.
        const unsigned char bytes[] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                                       static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
        // The cast selects the untyped overload, whose count is in bytes.
        stream.write(static_cast<const void*>(bytes), 4);
        return 4;
    }
};

// Bytes that a Python one-liner prints as hex, or "" when python3 cannot be run.
std::string python(const char* expression)
{
    // The expression lands inside a double-quoted shell argument, so it may use single quotes but
    // no double quotes. Error output is dropped, as a missing python3 is an accepted case.
    const std::string command = std::string("python3 -c \"import struct; print(") + expression + ".hex())\" 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
        out += buffer;
    // A non-zero status means that python3 is missing or failed; whatever it printed is then
    // ignored.
    if (::pclose(pipe) != 0)
        return {};
    std::string bytes;
    // Two hex digits make one byte, up to the newline that print adds: "0100" gives the bytes 1
    // and 0.
    for (size_t i = 0; i + 1 < out.size() && out[i] != '\n'; i += 2)
        bytes.push_back(static_cast<char>(std::stoi(out.substr(i, 2), nullptr, 16)));
    return bytes;
}

} // namespace

TEST(NativeBinaryEncoder, WritesIntDoubleAndBoolAsAWindowsBuildPacksThem)
{
    SmartItem<MemoryStream> stream(new MemoryStream(64));
    NativeBinaryEncoder encoder;
    EXPECT_EQ(encoder.write(1, *stream), 4u);
    EXPECT_EQ(encoder.write(1.0, *stream), 8u);
    EXPECT_EQ(encoder.write(true, *stream), 1u);
    // 4 + 8 + 1 = 13 bytes, with no padding before the double. The double 1.0 has the bits
    // 0x3FF0000000000000, so its last two bytes are F0 3F.
    EXPECT_EQ(hex(*stream), "01 00 00 00 00 00 00 00 00 00 F0 3F 01");

    // The "<" asks struct for little-endian standard sizes without padding, which gives an
    // independent check of the same 13 bytes.
    const std::string packed = python("struct.pack('<id?', 1, 1.0, True)");
    // The skip comes after the fixed bytes were compared, so that part is tested even without
    // python3.
    if (packed.empty())
        GTEST_SKIP() << "python3 is not available";
    EXPECT_EQ(contents(*stream), packed);
}

TEST(NativeBinaryEncoder, WritesEachTypeInItsWindowsWidth)
{
    // The argument type in each lambda picks the overload under test. Wide text is written as
    // UTF-16: for U+1F600, subtracting 0x10000 leaves 0xF600, whose upper ten bits 0x3D give
    // 0xD83D and whose lower ten bits 0x200 give 0xDE00, hence 3D D8 00 DE. The string with a zero
    // inside shows that a std::string is written by its size, whereas a C string ends at its
    // terminator.
    const struct { const char* what; std::function<uint32_t(EncoderBase&, StreamBase&)> write; const char* bytes; } cases[] = {
        {"long", [](EncoderBase& e, StreamBase& s) { return e.write(-2L, s); }, "FE FF FF FF"},
        {"unsigned long", [](EncoderBase& e, StreamBase& s) { return e.write(0x89ABCDEFUL, s); }, "EF CD AB 89"},
        {"unsigned int", [](EncoderBase& e, StreamBase& s) { return e.write(7u, s); }, "07 00 00 00"},
        {"int64", [](EncoderBase& e, StreamBase& s) { return e.write(-1LL, s); }, "FF FF FF FF FF FF FF FF"},
        {"uint64", [](EncoderBase& e, StreamBase& s) { return e.write(0x0102030405060708ULL, s); }, "08 07 06 05 04 03 02 01"},
        {"float", [](EncoderBase& e, StreamBase& s) { return e.write(1.0f, s); }, "00 00 80 3F"},
        {"short", [](EncoderBase& e, StreamBase& s) { return e.write(static_cast<short>(-2), s); }, "FE FF"},
        {"unsigned short", [](EncoderBase& e, StreamBase& s) { return e.write(static_cast<unsigned short>(0x1234), s); }, "34 12"},
        {"char", [](EncoderBase& e, StreamBase& s) { return e.write('\xE9', s); }, "E9"},
        {"unsigned char", [](EncoderBase& e, StreamBase& s) { return e.write(static_cast<unsigned char>(0x80), s); }, "80"},
        {"bool false", [](EncoderBase& e, StreamBase& s) { return e.write(false, s); }, "00"},
        {"pointer", [](EncoderBase& e, StreamBase& s) { return e.write(reinterpret_cast<const void*>(0x12345678), s); }, "78 56 34 12"},
        {"C string", [](EncoderBase& e, StreamBase& s) { return e.write("ab", s); }, "61 62"},
        {"C wide string", [](EncoderBase& e, StreamBase& s) { return e.write(L"ab", s); }, "61 00 62 00"},
        {"string", [](EncoderBase& e, StreamBase& s) { return e.write(std::string("a\0b", 3), s); }, "61 00 62"},
        {"wide string", [](EncoderBase& e, StreamBase& s) { return e.write(std::wstring(L"AB"), s); }, "41 00 42 00"},
        {"code point above U+FFFF", [](EncoderBase& e, StreamBase& s) { return e.write(std::wstring(L"\x1F600"), s); }, "3D D8 00 DE"},
        {"empty wide string", [](EncoderBase& e, StreamBase& s) { return e.write(std::wstring(), s); }, ""},
        {"empty C string", [](EncoderBase& e, StreamBase& s) { return e.write("", s); }, ""},
    };
    for (const auto& c : cases) {
        // A new stream for each case, so that its size is the byte count of this case alone.
        SmartItem<MemoryStream> stream(new MemoryStream(64));
        NativeBinaryEncoder encoder;
        const uint32_t count = c.write(encoder, *stream);
        EXPECT_EQ(hex(*stream), c.bytes) << c.what;
        // The result counts bytes, not characters: the wide "ab" returns 4.
        EXPECT_EQ(count, stream->getDataSize()) << c.what;
    }
}

TEST(NativeBinaryEncoder, RefusesALongWiderThan32Bits)
{
    SmartItem<MemoryStream> stream(new MemoryStream(64));
    NativeBinaryEncoder encoder;
    // 0x100000000 is the first value that needs 33 bits. Cutting it to four bytes would silently
    // store 0.
    EXPECT_EQ(failureOf([&] { encoder.write(0x100000000L, *stream); }), "Can not convert.");
    EXPECT_EQ(failureOf([&] { encoder.write(0x100000000UL, *stream); }), "Can not convert.");
    // The range is checked before anything is written, so a refused value leaves no partial bytes
    // behind.
    EXPECT_EQ(stream->getDataSize(), 0u);
}

TEST(NativeBinaryEncoder, ByteOrderMarkIsTheUnsignedInt01020304)
{
    SmartItem<MemoryStream> stream(new MemoryStream(64));
    NativeBinaryEncoder encoder;
    EXPECT_EQ(encoder.writeByteOrderMark(*stream), 4u);
    EXPECT_EQ(hex(*stream), "04 03 02 01");
    EXPECT_STREQ(encoder.getName(), "BIN-NATIVE");

    SmartItem<MemoryStream> other(new MemoryStream(64));
    // The mark has to go through the virtual unsigned-int write; a mark with fixed bytes would not
    // describe this encoder's data.
    BigEndianUIntEncoder bigEndian;
    EXPECT_EQ(bigEndian.writeByteOrderMark(*other), 4u);
    EXPECT_EQ(hex(*other), "01 02 03 04");
}

TEST(NativeBinaryEncoder, CalibrationVariantWritesADoubleAsAFourByteFloat)
{
    SmartItem<MemoryStream> stream(new MemoryStream(64));
    BinaryWriter writer(stream.get(), new FloatDoubleEncoder());
    writer << 1.0 << 2;
    // 1.0f is 0x3F800000, stored lowest byte first, and the int follows directly.
    EXPECT_EQ(hex(*stream), "00 00 80 3F 02 00 00 00");

    stream->setPosition(0);
    // The matching decoder is needed here: a native eight-byte double would also swallow the four
    // bytes of the int.
    SmartItem<BinaryReader> reader(new BinaryReader(stream.get(), new FloatDoubleDecoder()));
    double value = 0;
    unsigned int count = 0;
    EXPECT_EQ(reader->read(value), 4u);
    EXPECT_EQ(reader->read(count), 4u);
    EXPECT_EQ(value, 1.0);
    EXPECT_EQ(count, 2u);
}

TEST(NativeBinaryDecoder, ReadsBackWhatTheWriterWrote)
{
    SmartItem<MemoryStream> stream(new MemoryStream(64));
    {
        SmartItem<BinaryWriter> writer(new BinaryWriter(stream.get()));
        *writer << -0.25 << 3.5f << 0xFFFFFFFFUL << 42u << -7L << -8 << static_cast<unsigned short>(65535)
                << static_cast<short>(-3) << static_cast<unsigned char>(200) << 'x' << true
                << std::string("raw") << std::wstring(L"A\x00E9\x1F600");
    }
    stream->setPosition(0);
    NativeBinaryDecoder decoder;
    double d = 0;
    float f = 0;
    unsigned long ul = 0;
    unsigned int ui = 0;
    long l = 0;
    int i = 0;
    unsigned short us = 0;
    short s = 0;
    unsigned char uc = 0;
    char c = 0;
    bool b = false;
    // The length of the string passed in tells the decoder how much to read, because none is
    // stored. It must therefore be sized before the call.
    std::string narrow(3, ' ');
    std::wstring wide(4, L' ');   // four UTF-16 code units
    // From here the reads follow the order of the writes exactly; one wrong width would shift
    // every value after it.
    EXPECT_EQ(decoder.read(d, *stream), 8u);
    EXPECT_EQ(decoder.read(f, *stream), 4u);
    EXPECT_EQ(decoder.read(ul, *stream), 4u);
    EXPECT_EQ(decoder.read(ui, *stream), 4u);
    EXPECT_EQ(decoder.read(l, *stream), 4u);
    EXPECT_EQ(decoder.read(i, *stream), 4u);
    EXPECT_EQ(decoder.read(us, *stream), 2u);
    EXPECT_EQ(decoder.read(s, *stream), 2u);
    EXPECT_EQ(decoder.read(uc, *stream), 1u);
    EXPECT_EQ(decoder.read(c, *stream), 1u);
    EXPECT_EQ(decoder.read(b, *stream), 1u);
    EXPECT_EQ(decoder.read(narrow, *stream), 3u);
    // Four code units of two bytes each are consumed, although the result has just three
    // characters.
    EXPECT_EQ(decoder.read(wide, *stream), 8u);
    EXPECT_EQ(d, -0.25);
    EXPECT_EQ(f, 3.5f);
    EXPECT_EQ(ul, 0xFFFFFFFFUL);
    EXPECT_EQ(ui, 42u);
    // The four stored bytes must be sign-extended where long has 64 bits; otherwise -7 would come
    // back as 4294967289.
    EXPECT_EQ(l, -7L);
    EXPECT_EQ(i, -8);
    EXPECT_EQ(us, 65535);
    EXPECT_EQ(s, -3);
    EXPECT_EQ(uc, 200);
    EXPECT_EQ(c, 'x');
    EXPECT_TRUE(b);
    EXPECT_EQ(narrow, "raw");
    EXPECT_EQ(wide, L"A\x00E9\x1F600");   // the surrogate pair is one character again
    // Nothing is left over, so the widths read add up to the widths written.
    EXPECT_EQ(stream->getPosition(), stream->getSize());
}

TEST(NativeBinaryDecoder, ANumberCutShortFailsAndKeepsTheBytesThatArrived)
{
    const unsigned char bytes[] = {0x11, 0x22, 0x33};
    SmartItem<ConstMemoryStream> stream(new ConstMemoryStream(bytes, sizeof(bytes)));
    NativeBinaryDecoder decoder;
    // The top byte is preset to show what a short read leaves alone: 11 22 33 fill the three lower
    // bytes and 7F stays, giving 0x7F332211.
    int value = 0x7F000000;
    EXPECT_EQ(failureOf([&] { decoder.read(value, *stream); }), "Unexpected end of stream.");
    EXPECT_EQ(value, 0x7F332211);

    bool flag = false;
    // The failed read has used up the three bytes, so even a single byte is no longer there.
    EXPECT_EQ(failureOf([&] { decoder.read(flag, *stream); }), "Unexpected end of stream.");
}

TEST(NativeBinaryDecoder, AShortStringReadReplacesOnlyTheCharactersThatArrived)
{
    // Two whole UTF-16 units and half of a third, where the four-character string asks for eight
    // bytes.
    const unsigned char bytes[] = {0x41, 0x00, 0x42, 0x00, 0x43};
    SmartItem<ConstMemoryStream> stream(new ConstMemoryStream(bytes, sizeof(bytes)));
    NativeBinaryDecoder decoder;
    std::wstring text(L"wxyz");
    // The odd fifth byte is counted as read but makes no character, so 'y' stays in place.
    EXPECT_EQ(decoder.read(text, *stream), 5u);
    EXPECT_EQ(text, L"AByz");

    stream->setPosition(0);
    std::string narrow("0123456789");
    EXPECT_EQ(decoder.read(narrow, *stream), 5u);
    // The length is given because the text holds zero bytes, at which a plain literal would end.
    EXPECT_EQ(narrow, std::string("A\0B\0C56789", 10));
}

TEST(BinaryReader, ChecksACountReadFromTheDataAgainstTheBytesThatRemain)
{
    SmartItem<MemoryStream> stream(new MemoryStream(64));
    {
        BinaryWriter writer(stream.get());
        // 0x40000000 times 8 is 0x200000000, whose lower 32 bits are zero, so a product kept in 32
        // bits would seem to fit.
        writer << 0x40000000u << 1.0 << 2.0;   // a count far beyond the two doubles that follow
    }
    stream->setPosition(0);
    SmartItem<BinaryReader> reader(new BinaryReader(stream.get()));
    unsigned int count = 0;
    reader->read(count);
    EXPECT_EQ(reader->getRemaining(), 16u);
    EXPECT_EQ(failureOf([&] { reader->checkRemaining(count, sizeof(double)); }), "Unexpected end of stream.");
    // Here the product does not even fit in 64 bits, and the count must still be refused.
    EXPECT_EQ(failureOf([&] { reader->checkRemaining(0xFFFFFFFFFFFFFFFFull, 8); }), "Unexpected end of stream.");
    // The exact fit passes: 2 times 8 is the 16 bytes that remain, whereas 3 would need 24.
    EXPECT_EQ(failureOf([&] { reader->checkRemaining(2, sizeof(double)); }), "");
    EXPECT_EQ(failureOf([&] { reader->checkRemaining(3, sizeof(double)); }), "Unexpected end of stream.");
}

TEST(BinaryReader, ReadsUnsignedLongAndShortInTheirWindowsWidths)
{
    const unsigned char bytes[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x34, 0x12};
    SmartItem<ConstMemoryStream> stream(new ConstMemoryStream(bytes, sizeof(bytes)));
    SmartItem<BinaryReader> reader(new BinaryReader(stream.get()));
    unsigned long ul = 0;
    unsigned short us = 0;
    EXPECT_EQ(reader->readULong(ul), 4u);
    EXPECT_EQ(reader->readUShort(us), 2u);
    // The value must be widened without a sign: all 32 bits set stay 0xFFFFFFFF even where
    // unsigned long has 64 bits.
    EXPECT_EQ(ul, 0xFFFFFFFFUL);
    EXPECT_EQ(us, 0x1234);
    // The reader was built without a decoder and supplies one itself.
    EXPECT_TRUE(reader->getDecoder());
}
