/*
 * Checks the text and binary forms of linear functions and interpolation tables, and the smaller
 * forms of vectors and matrices. A value is written into a memory stream or a string, then
 * compared with the expected form or read back after the stream is rewound. Text is UTF-16LE with
 * tab-separated fields and CR LF line ends; binary is little-endian. Hand-made inputs drive the
 * error tests, some of which pin the exact message and the line number that the exception carries.
 */
#include "kvo/base/smartitem.h"
#include "kvo/base/storage/binarydecoder.h"
#include "kvo/base/storage/binaryreader.h"
#include "kvo/base/storage/binarywriter.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/storage/textreader.h"
#include "kvo/base/storage/writer.h"
#include "kvo/exception.h"
#include "kvo/math/interpolationtable.h"
#include "kvo/math/linearfunction.h"
#include "kvo/math/matrix.h"
#include "kvo/math/messages.h"
#include "kvo/math/vector3dbase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using kvo::base::BinaryReader;
using kvo::base::BinaryWriter;
using kvo::base::TextReader;
using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::base::TextWriter;
using kvo::base::WStringWriter;
using kvo::math::InterpolationTable;
using kvo::math::LinearFunction;
namespace msg = kvo::math::msg;
using List = std::vector<double>;

namespace {

// Message and line of the format error the call raises; message null when it raises none.
template <typename Call>
std::pair<const kvo::LogMessage*, int> formatError(Call call)
{
    // Other exception types are not caught here and reach the test framework. The message is
    // returned as a pointer, because callers compare it with the address of msg::InvalidFormat.
    try {
        call();
    } catch (const kvo::Exception& e) {
        return {e.getMessage(), e.getLine()};
    }
    return {nullptr, 0};
}

InterpolationTable makeTable(double first, double increment, const List& samples)
{
    InterpolationTable table;
    table.set(first, increment, samples);
    return table;
}

// The text a value writes through a wide-string writer.
template <typename Value>
std::wstring textOf(const Value& value)
{
    // Works for any type with a write method taking the writer, which is why Number below has one.
    SmartItem<WStringWriter> writer(new WStringWriter);
    value.write(*writer);
    return writer->getString();
}

// The bytes written into a memory stream, read back from its start.
class Bytes
{
public:
    Bytes() : m_stream(new MemoryStream(256)) {}
    MemoryStream& stream() { return *m_stream; }
    // Copies everything from the start of the data, wherever the stream's position stands.
    std::vector<uint8_t> get() const
    {
        const auto* data = reinterpret_cast<const uint8_t*>(m_stream->getData());
        return std::vector<uint8_t>(data, data + m_stream->getDataSize());
    }
    // Writing and reading share this one stream and its position, so finish writing before calling
    // it.
    MemoryStream& rewound()
    {
        m_stream->setPosition(0);
        return *m_stream;
    }

private:
    SmartItem<MemoryStream> m_stream;
};

// A CR LF text reader over the UTF-16LE form of the text.
class TextInput
{
public:
    explicit TextInput(const std::wstring& text)
    {
        // The text goes through the framework's own writer, so hand-made inputs get the same
        // encoding as written values.
        SmartItem<TextWriter> writer(new TextWriter(&m_bytes.stream()));
        *writer << text;
        m_reader = new TextReader(&m_bytes.rewound(), true, L"\r\n");
    }
    // Reads the caller's bytes instead; m_bytes stays unused in this case.
    explicit TextInput(Bytes& bytes) : m_reader(new TextReader(&bytes.rewound(), true, L"\r\n")) {}
    TextReader& reader() { return *m_reader; }

private:
    // Declared before m_reader, so that it exists before the reader is made over it and is
    // destroyed after it.
    Bytes m_bytes;
    SmartItem<TextReader> m_reader;
};

// A double written alone, to compare with the writer's own number form.
struct Number
{
    // Lets the expected strings take their digits from the writer instead of fixing a number
    // format in each test.
    double value;
    void write(kvo::base::TextWriter& writer) const { writer << value; }
};

} // namespace

TEST(LinearFunctionText, WritesOneTabSeparatedLine)
{
    const std::wstring text = textOf(LinearFunction(1.5, -2));
    EXPECT_EQ(text, L"Line\tSlope\t" + textOf(Number{1.5}) + L"\tIntercept\t" + textOf(Number{-2}) + L"\r\n");

    // Through a text writer on a stream: UTF-16LE, no byte-order mark.
    Bytes bytes;
    SmartItem<TextWriter> writer(new TextWriter(&bytes.stream()));
    LinearFunction(1.5, -2).write(*writer);
    const std::vector<uint8_t> written = bytes.get();
    // Every character here takes one 16-bit unit, so a byte-order mark would show as two extra
    // bytes. The low byte of 'L' coming first proves the byte order.
    ASSERT_EQ(written.size(), text.size() * 2);
    EXPECT_EQ(written[0], 'L');
    EXPECT_EQ(written[1], 0);
}

TEST(LinearFunctionText, ReadsBackExactly)
{
    // 0.1 and 1/3 have no finite binary form, so the text must carry enough digits to give back
    // the very same double.
    const struct { double slope, intercept; } cases[] = {
        {1.5, -2}, {0.1, 1.0 / 3}, {-1e-300, 6.02214076e23}, {0, -0.0},
    };
    for (const auto& c : cases) {
        Bytes bytes;
        SmartItem<TextWriter> writer(new TextWriter(&bytes.stream()));
        LinearFunction(c.slope, c.intercept).write(*writer);
        TextInput input(bytes);
        // Starts from 7 and 7, values that no case uses, so a field that read leaves untouched is
        // noticed.
        LinearFunction line(7, 7);
        line.read(input.reader());
        EXPECT_EQ(line.getSlope(), c.slope);
        EXPECT_EQ(line.getIntercept(), c.intercept);
    }
}

TEST(LinearFunctionText, WrongKeywordIsAFormatErrorAtItsLine)
{
    // The numbers 77, 79 and 82 are lines the exception reports together with its file name, not
    // lines of the input, which has just one. They must follow when the checks in the reading code
    // move. Keywords match whole and by case: "Lines" and "slope" are both refused. A failing read
    // is not undone, so in the last case the slope is already 1 while the intercept is still 9.
    const struct { const wchar_t* text; int line; double slopeAfter; } cases[] = {
        {L"Lines\tSlope\t1\tIntercept\t2\r\n", 77, 9},
        {L"Line\tslope\t1\tIntercept\t2\r\n", 79, 9},
        {L"Line\tSlope\t1\tOffset\t2\r\n", 82, 1},     // the slope was already taken
    };
    for (const auto& c : cases) {
        LinearFunction line(9, 9);
        TextInput input(c.text);
        const auto error = formatError([&] { line.read(input.reader()); });
        ASSERT_EQ(error.first, &msg::InvalidFormat) << c.text;
        EXPECT_EQ(error.second, c.line);
        EXPECT_EQ(line.getSlope(), c.slopeAfter);
        EXPECT_EQ(line.getIntercept(), 9);
    }

    // The whole error: catalogue 5, message 10, not marked, at read of LinearFunction.
    LinearFunction line;
    // No line end is needed here, since the wrong keyword Offset stops the read before the end of
    // the input.
    TextInput input(L"Line\tSlope\t1\tOffset\t2");
    try {
        line.read(input.reader());
        FAIL() << "no error";
    } catch (const kvo::Exception& e) {
        EXPECT_EQ(std::wstring(e.getMessage()->text), L"Input file has invalid format.");
        EXPECT_EQ(e.getMessage()->number, 10);
        EXPECT_EQ(e.getMessage()->ns->id, 5);
        EXPECT_EQ(e.getImportance(), 50);
        EXPECT_EQ(e.getType(), 6);
        EXPECT_STREQ(e.getFile(), "kvo/math/linearfunction");
        EXPECT_STREQ(e.getFunction()->name, "FNC_read");
        EXPECT_STREQ(e.getClass()->name, "CLS_LinearFunction");
    }
}

TEST(LinearFunctionText, ShortOrBadInputThrows)
{
    // Nothing at all, an end after the slope, and a letter where a number belongs. Just the
    // exception type is checked, not its message.
    const wchar_t* texts[] = {L"", L"Line\tSlope\t1", L"Line\tSlope\tx\tIntercept\t2"};
    for (const wchar_t* text : texts) {
        LinearFunction line;
        TextInput input(text);
        EXPECT_THROW(line.read(input.reader()), kvo::Exception) << text;
    }
}

TEST(LinearFunctionBinary, SixteenBytesRoundTrip)
{
    Bytes bytes;
    BinaryWriter writer(&bytes.stream());
    LinearFunction(1.0, -0.5).store(writer);
    // 1.0 is 0x3FF0000000000000 and -0.5 is 0xBFE0000000000000, each stored lowest byte first,
    // slope before intercept.
    const std::vector<uint8_t> expected = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0xE0, 0xBF};
    EXPECT_EQ(bytes.get(), expected);
    BinaryReader reader(&bytes.rewound());
    LinearFunction line;
    line.restore(reader);
    EXPECT_EQ(line.getSlope(), 1.0);
    EXPECT_EQ(line.getIntercept(), -0.5);
    // The first restore used up all sixteen bytes, so a second one finds no input.
    EXPECT_THROW(line.restore(reader), kvo::Exception);
}

TEST(InterpolationTableText, WritesHeaderCaptionAndSamples)
{
    // Numbers in the writer's double form.
    auto number = [](double value) { return textOf(Number{value}); };
    // LastPosition is derived: first position 0 plus (2 - 1) steps of 0.5 gives 0.5. The rows
    // repeat each position beside its sample.
    EXPECT_EQ(textOf(makeTable(0, 0.5, {1, 2})),
              L"Samples\tSize\t2\tFirstPosition\t" + number(0) + L"\tLastPosition\t" + number(0.5)
                  + L"\tPositionIncrement\t" + number(0.5) + L"\r\n"
                  L"Position\tValue\r\n"
                  + number(0) + L"\t" + number(1) + L"\r\n"
                  + number(0.5) + L"\t" + number(2) + L"\r\n");
    // An empty table ends after its size, with neither grid nor caption.
    EXPECT_EQ(textOf(InterpolationTable()), L"Samples\tSize\t0\r\n");
}

TEST(InterpolationTableText, RoundTrips)
{
    // Steps of 0.1 from -12.7 are rounded, and read refuses a last position that is off by a
    // single unit. The second table therefore passes only if reader and writer compute positions
    // alike.
    const InterpolationTable tables[] = {
        makeTable(0, 1, {0, 10, 20}),
        makeTable(-12.7, 0.1, {1.0 / 3, -2.5e-7, 1e300, 4}),
        InterpolationTable(),
    };
    for (const InterpolationTable& original : tables) {
        Bytes bytes;
        SmartItem<TextWriter> writer(new TextWriter(&bytes.stream()));
        original.write(*writer);
        TextInput input(bytes);
        InterpolationTable copy = makeTable(5, 5, {5});
        copy.read(input.reader());
        EXPECT_EQ(copy.getSamples(), original.getSamples());
        // The text of an empty table holds no grid, so there is nothing to compare.
        if (!original.isEmpty()) {
            EXPECT_EQ(copy.getFirstPosition(), original.getFirstPosition());
            EXPECT_EQ(copy.getPositionIncrement(), original.getPositionIncrement());
        }
    }
}

TEST(InterpolationTableText, FormatErrorsCarryTheirLines)
{
    const std::wstring caption = L"Position\tValue\r\n";
    const std::wstring rows = L"0.\t1.\r\n1.\t2.\r\n";
    // The cases follow the order in which read checks the fields, so the expected lines rise from
    // 236 to 262. Each input is right up to the field under test. In the last one the second row
    // should stand at 0 + 1 * 1 = 1 but says 1.5.
    const struct { std::wstring text; int line; } cases[] = {
        {L"Sample\tSize\t2\r\n", 236},
        {L"Samples\tsize\t2\r\n", 238},
        {L"Samples\tSize\t2\tFirst\t0.\r\n" + caption + rows, 242},
        {L"Samples\tSize\t2\tFirstPosition\t0.\tLast\t1.\r\n" + caption + rows, 245},
        {L"Samples\tSize\t2\tFirstPosition\t0.\tLastPosition\t1.\tIncrement\t1.\r\n" + caption + rows, 248},
        // LastPosition one unit in the last place off.
        {L"Samples\tSize\t2\tFirstPosition\t0.\tLastPosition\t1.0000000000000002\tPositionIncrement\t1.\r\n"
             + caption + rows, 251},
        {L"Samples\tSize\t2\tFirstPosition\t0.\tLastPosition\t1.\tPositionIncrement\t1.\r\nPos\tValue\r\n" + rows, 254},
        {L"Samples\tSize\t2\tFirstPosition\t0.\tLastPosition\t1.\tPositionIncrement\t1.\r\nPosition\tY\r\n" + rows, 256},
        {L"Samples\tSize\t2\tFirstPosition\t0.\tLastPosition\t1.\tPositionIncrement\t1.\r\n" + caption
             + L"0.\t1.\r\n1.5\t2.\r\n", 262},
    };
    for (const auto& c : cases) {
        InterpolationTable table;
        TextInput input(c.text);
        const auto error = formatError([&] { table.read(input.reader()); });
        EXPECT_EQ(error.first, &msg::InvalidFormat) << c.line;
        EXPECT_EQ(error.second, c.line);
    }
}

TEST(InterpolationTableText, HugeSizeCostsOnlyTheLinesThatAreThere)
{
    InterpolationTable table = makeTable(0, 1, {3});
    // The size is the largest 32-bit value, and the last position agrees with it: 0 + 4294967294 *
    // 1. The header is thus accepted, and the read fails at the missing second row. Reserving room
    // for the stated size would take about 32 GiB.
    TextInput input(L"Samples\tSize\t4294967295\tFirstPosition\t0.\tLastPosition\t4294967294.\t"
                    L"PositionIncrement\t1.\r\nPosition\tValue\r\n0.\t1.\r\n");
    EXPECT_THROW(table.read(input.reader()), kvo::Exception);   // end of file, not a huge allocation
    // Unlike the linear function's read, a failing table read keeps the old samples.
    EXPECT_EQ(table.getSamples(), List({3}));
}

TEST(InterpolationTableText, TooFewSampleLinesThrow)
{
    InterpolationTable table;
    // The header is consistent, with 0 + 2 * 1 = 2 for three samples, so the missing third row is
    // the sole cause of the error.
    TextInput input(L"Samples\tSize\t3\tFirstPosition\t0.\tLastPosition\t2.\tPositionIncrement\t1.\r\n"
                    L"Position\tValue\r\n0.\t1.\r\n1.\t2.\r\n");
    EXPECT_THROW(table.read(input.reader()), kvo::Exception);
}

TEST(InterpolationTableBinary, RoundTripsWithTwentyPlusEightBytesPerSample)
{
    const InterpolationTable tables[] = {
        makeTable(-1.5, 0.25, {1, -2, 3.5}),
        InterpolationTable(),
    };
    for (const InterpolationTable& original : tables) {
        Bytes bytes;
        BinaryWriter writer(&bytes.stream());
        original.store(writer);
        // Two 8-byte grid numbers and a 4-byte count make 20 bytes; three samples add 24, for 44
        // in all. An empty table still stores its grid, unlike in the text form.
        EXPECT_EQ(bytes.get().size(), 20 + 8 * original.getSamples().size());
        BinaryReader reader(&bytes.rewound());
        InterpolationTable copy;
        copy.restore(reader);
        EXPECT_TRUE(copy.isEqual(original));
        EXPECT_EQ(copy.getSamples(), original.getSamples());
        EXPECT_EQ(copy.getFirstPosition(), original.getFirstPosition());
        EXPECT_EQ(copy.getPositionIncrement(), original.getPositionIncrement());
        EXPECT_EQ(reader.getRemaining(), 0u);
        EXPECT_THROW(copy.restore(reader), kvo::Exception);
    }
}

// Numbers stored as 4-byte floats, as some files of the device libraries hold them.
class FloatDecoder : public kvo::base::NativeBinaryDecoder
{
public:
    using NativeBinaryDecoder::read;
    // Returns the size of the float that was really read, not that of a double. The other
    // overloads are inherited, so the sample count is still read as an integer.
    uint32_t read(double& value, kvo::base::StreamBase& stream) override
    {
        float number = 0;
        const uint32_t size = NativeBinaryDecoder::read(number, stream);
        value = number;
        return size;
    }
};

TEST(InterpolationTableBinary, RestoresNumbersStoredAsFloats)
{
    Bytes bytes;
    {
        BinaryWriter writer(&bytes.stream());
        // Order of the binary form: first position, increment, count, samples. After the count 12
        // bytes remain, while three full doubles would need 24, so restore must not refuse a count
        // by assuming 8 bytes per sample. The numbers are all exact as floats, which allows
        // comparing for equality.
        writer << 0.5f << 0.25f << 3u << 1.0f << -2.0f << 3.5f;
    }
    SmartItem<kvo::base::BinaryDecoder> decoder(new FloatDecoder);
    BinaryReader reader(&bytes.rewound(), decoder.get());
    InterpolationTable table;
    table.restore(reader);
    EXPECT_EQ(table.getSamples(), List({1, -2, 3.5}));
    EXPECT_EQ(table.getPositionIncrement(), 0.25);
    EXPECT_EQ(reader.getRemaining(), 0u);
}

TEST(InterpolationTableBinary, CountBeyondTheInputIsRefused)
{
    Bytes bytes;
    {
        BinaryWriter writer(&bytes.stream());
        // The count claims 268435456 samples, 2 GiB of doubles, but a single one follows. The
        // table must keep its old sample when this is refused.
        writer << 0.0 << 1.0 << 0x10000000u << 1.0;
    }
    BinaryReader reader(&bytes.rewound());
    InterpolationTable table = makeTable(4, 2, {7});
    EXPECT_THROW(table.restore(reader), kvo::Exception);
    EXPECT_EQ(table.getSamples(), List({7}));
}

TEST(Vector3DBaseText, WritesThreeDecimals)
{
    // Decimals are padded with zeros, so -2.5 becomes -2.500 and whole numbers get three zeros
    // too.
    const struct { kvo::math::Vector3DBase v; const wchar_t* text; } cases[] = {
        {{1, -2.5, 0}, L"(1.000 -2.500 0.000)"},
        {{0, 0, 12}, L"(0.000 0.000 12.000)"},
    };
    for (const auto& c : cases) {
        SmartItem<WStringWriter> writer(new WStringWriter);
        c.v.writeText(*writer);
        EXPECT_EQ(writer->getString(), c.text);
    }
}

TEST(Vector3DBaseBinary, RestoresThreeDoubles)
{
    Bytes bytes;
    {
        BinaryWriter writer(&bytes.stream());
        // Three different values, so components restored in the wrong order would be noticed.
        writer << 1.0 << -2.0 << 3.5;
    }
    BinaryReader reader(&bytes.rewound());
    kvo::math::Vector3DBase v;
    v.restore(reader);
    EXPECT_FALSE(v != kvo::math::Vector3DBase(1, -2, 3.5));
}

TEST(MatrixText, WritesDimensionsAndRows)
{
    // Element (1, 0) lies below the diagonal and is never set, yet toText writes it as 0 because
    // rows are written in full.
    kvo::math::UpperTriangle matrix(2);
    matrix.set(0, 0, 1);
    matrix.set(0, 1, 2);
    matrix.set(1, 1, 4);
    SmartItem<WStringWriter> writer(new WStringWriter);
    matrix.toText(*writer);
    auto number = [](double value) { return textOf(Number{value}); };
    EXPECT_EQ(writer->getString(), L"2 by 2\r\n[ " + number(1) + L" " + number(2) + L" ]\r\n[ " + number(0)
                                       + L" " + number(4) + L" ]\r\n");

    // With no rows, just the line of dimensions remains.
    SmartItem<WStringWriter> empty(new WStringWriter);
    kvo::math::UpperTriangle(0).toText(*empty);
    EXPECT_EQ(empty->getString(), L"0 by 0\r\n");
}

