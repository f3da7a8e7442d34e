/*
 * Follows text from bytes to lines and fields: a decoder turns stream bytes into wide characters,
 * TextReader cuts these into lines through a buffer of BufferSize characters, and Tokenizer cuts a
 * single text into fields. TextReader and Tokenizer report the end by raising an exception, since
 * an empty string is also a valid last line or field. A decoder returns the number of characters
 * it stored, and 0 at the end. Decoder and reader keep state between calls, so a surrogate or a
 * separator may be split at a buffer's edge.
 */
#include "kvo/base/storage/characterdecoder.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/storage/textreader.h"
#include "kvo/base/storage/tokenizer.h"
#include "kvo/base/utf16.h"
#include "tests/core/failuretext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace kvo::base;
using kvo::test::failureOf;

namespace {

// A stream over the UTF-16LE bytes of a text.
SmartItem<MemoryStream> utf16Stream(const std::wstring& text)
{
    std::string bytes;
    // Produces two-byte units whatever the size of wchar_t, so a code point above U+FFFF becomes a
    // surrogate pair in the stream.
    appendUtf16Le(bytes, text.data(), text.size());
    SmartItem<MemoryStream> stream(new MemoryStream(4096));
    stream->write(static_cast<const void*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    // Writing leaves the position behind the last byte, where a reader would find nothing.
    stream->setPosition(0);
    return stream;
}

// Every line until the reader fails.
std::vector<std::wstring> allLines(TextReader& reader)
{
    std::vector<std::wstring> lines;
    for (;;) {
        // The end is found by the exception and not by isEndOfFile, which would hide an empty last
        // line. Any kvo::Exception stops the loop, so tests that depend on the reason use
        // failureOf.
        try {
            lines.push_back(reader.readLine());
        } catch (const kvo::Exception&) {
            return lines;
        }
    }
}

} // namespace

TEST(TextReader, CutsLinesAtCrLfAndFailsAtTheEnd)
{
    // Stripping removes complete separators only, so the CR of "a\r" stays in the line. In
    // "a\r\r\nb" the first CR matches, the second is compared with LF and fails, and it is not
    // tried again as the start of a separator. The LF behind it then matches nothing, and the
    // whole input is one line.
    const struct { const wchar_t* input; bool strip; std::vector<std::wstring> lines; } cases[] = {
        {L"a\r\nb", true, {L"a", L"b"}},
        {L"a\r\nb", false, {L"a\r\n", L"b"}},
        {L"a\r\n", true, {L"a", L""}},                 // a separator at the end gives one more, empty line
        {L"a\r", true, {L"a\r"}},                      // the input ends inside the separator
        {L"a\r\r\nb", true, {L"a\r\r\nb"}},            // the LF after a second CR starts no new match
        {L"", true, {L""}},
    };
    for (const auto& c : cases) {
        auto stream = utf16Stream(c.input);
        SmartItem<TextReader> reader(new TextReader(stream.get(), c.strip, L"\r\n"));
        EXPECT_EQ(allLines(*reader), c.lines) << c.input;
    }
}

TEST(TextReader, ReadLineAfterTheEndFailsWithEndOfFileReached)
{
    auto stream = utf16Stream(L"a");
    SmartItem<TextReader> reader(new TextReader(stream.get(), true, L"\r\n"));
    EXPECT_EQ(reader->readLine(), L"a");
    // Text without a closing separator is handed out once as a line. The next call raises, with no
    // empty line in between as there would be for "a\r\n".
    EXPECT_EQ(failureOf([&] { reader->readLine(); }), "End of file reached.");
    EXPECT_TRUE(reader->isEndOfFile());
}

TEST(TextReader, AskingForTheEndBeforeEachLineSkipsTheEmptyLastLine)
{
    auto stream = utf16Stream(L"a\r\n");
    SmartItem<TextReader> reader(new TextReader(stream.get(), true, L"\r\n"));
    std::vector<std::wstring> lines;
    // After "a" no characters are left, so isEndOfFile is already true although readLine would
    // still return one empty line. This loop therefore gives one line where allLines gives two for
    // the same input.
    while (!reader->isEndOfFile())
        lines.push_back(reader->readLine());
    EXPECT_EQ(lines, std::vector<std::wstring>{L"a"});
}

TEST(TextReader, RecognisesASeparatorSplitAcrossTwoBufferFills)
{
    // CR is the buffer's last character, LF the first of the next fill.
    const std::wstring first(TextReader::BufferSize - 1, L'x');
    auto stream = utf16Stream(first + L"\r\n" + L"b\r\nc");
    SmartItem<TextReader> reader(new TextReader(stream.get(), true, L"\r\n"));
    // The half-matched separator has to survive the refill. If matching began anew with the LF,
    // the CR would stay in the text and the line would run on into "b".
    EXPECT_EQ(reader->readLine(), first);
    EXPECT_EQ(reader->readLine(), L"b");
    EXPECT_EQ(reader->readLine(), L"c");
    EXPECT_EQ(failureOf([&] { reader->readLine(); }), "End of file reached.");
}

TEST(TextReader, ReadsLinesLongerThanItsBuffer)
{
    // More than three full buffers, so the line has to be put together from several fills, and the
    // extra 17 keeps its end away from a buffer boundary.
    const std::wstring longLine(3 * TextReader::BufferSize + 17, L'y');
    auto stream = utf16Stream(longLine + L"\r\nend");
    SmartItem<TextReader> reader(new TextReader(stream.get(), false, L"\r\n"));
    EXPECT_EQ(reader->readLine(), longLine + L"\r\n");
    EXPECT_EQ(reader->readLine(), L"end");
}

TEST(TextReader, ReadToEndJoinsTheRemainingLines)
{
    auto stream = utf16Stream(L"head\r\na\tb\r\nc\r\n");
    SmartItem<TextReader> stripping(new TextReader(stream.get(), true, L"\r\n"));
    EXPECT_EQ(stripping->readLine(), L"head");
    // Reading goes on behind "head". The stripped lines "a\tb", "c" and the empty last one are
    // joined with nothing between them, so the line ends are lost. A reader that keeps separators
    // returns the text unchanged.
    EXPECT_EQ(stripping->readToEnd(), L"a\tbc");

    auto again = utf16Stream(L"a\r\nb");
    SmartItem<TextReader> keeping(new TextReader(again.get(), false, L"\r\n"));
    EXPECT_EQ(keeping->readToEnd(), L"a\r\nb");
}

TEST(TextReader, ReadsSevenBitTextThroughItsDecoder)
{
    const char bytes[] = "1.5\t2\r\n3\t4";
    // The size leaves out the literal's closing zero byte, which would otherwise be decoded as one
    // more character.
    SmartItem<ConstMemoryStream> stream(new ConstMemoryStream(bytes, sizeof(bytes) - 1));
    SmartItem<TextReader> reader(new TextReader(stream.get(), new Ascii7BitDecoder(0), true, L"\r\n"));
    EXPECT_EQ(reader->readLine(), L"1.5\t2");
    EXPECT_EQ(reader->readLine(), L"3\t4");
}

TEST(TextReader, SeveralThreadsEachTakeWholeLines)
{
    std::wstring input;
    std::vector<std::wstring> expected;
    for (int i = 0; i < 2000; ++i) {
        // The number makes each line unique, so a lost, doubled or mixed line shows up in the
        // comparison. The 0 to 49 trailing characters move the line ends to varying places in the
        // buffer.
        expected.push_back(L"line " + std::to_wstring(i) + L"\t" + std::wstring(i % 50, L'z'));
        input += expected.back() + L"\r\n";
    }
    expected.push_back(L"");   // behind the last separator
    auto stream = utf16Stream(input);
    SmartItem<TextReader> reader(new TextReader(stream.get(), true, L"\r\n"));

    std::mutex linesLock;
    std::vector<std::wstring> lines;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (;;) {
                std::wstring line;
                // The exception must be caught inside the thread, because one that leaves a
                // thread's function ends the whole program. It is also the normal way out of the
                // loop.
                try {
                    line = reader->readLine();
                } catch (const kvo::Exception&) {
                    return;
                }
                // The lock protects only the vector. readLine runs outside it, so the threads
                // really do meet inside the reader.
                std::lock_guard<std::mutex> guard(linesLock);
                lines.push_back(line);
            }
        });
    for (auto& thread : threads)
        thread.join();
    // The order in which threads store their lines is arbitrary, so both lists are sorted and
    // compared by content.
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
}

TEST(Utf16Decoder, JoinsASurrogatePairSplitBetweenTwoCalls)
{
    // The literal is split because b is a hex digit and would otherwise become part of the escape.
    auto stream = utf16Stream(L"a\x1F600" L"b");   // 61 00 3D D8 00 DE 62 00
    SmartItem<Utf16Decoder> decoder(new Utf16Decoder());
    wchar_t out[2] = {};
    // Two output characters need three input units here. After 61 00 3D D8 the decoder has to
    // fetch DE00 as well before it can store the second character.
    EXPECT_EQ(decoder->decode(out, 2, *stream), 2u);
    EXPECT_EQ(std::wstring(out, 2), L"a\x1F600");
    EXPECT_EQ(decoder->decode(out, 2, *stream), 1u);
    EXPECT_EQ(out[0], L'b');
    EXPECT_EQ(decoder->decode(out, 2, *stream), 0u);
}

TEST(Utf16Decoder, KeepsAnUnpairedSurrogateAndDropsAnOddLastByte)
{
    const unsigned char bytes[] = {0x00, 0xD8, 0x41, 0x00, 0x42};
    SmartItem<ConstMemoryStream> stream(new ConstMemoryStream(bytes, sizeof(bytes)));
    SmartItem<Utf16Decoder> decoder(new Utf16Decoder());
    wchar_t out[4] = {};
    // There is room for one character, yet the decoder must read the next unit to learn whether
    // D800 has a partner. 0041 is not one, so D800 is stored as it is and the A is kept for the
    // next call.
    EXPECT_EQ(decoder->decode(out, 1, *stream), 1u);
    EXPECT_EQ(out[0], static_cast<wchar_t>(0xD800));
    EXPECT_EQ(decoder->decode(out, 4, *stream), 1u);   // the unit read ahead
    EXPECT_EQ(out[0], L'A');
    EXPECT_EQ(decoder->decode(out, 4, *stream), 0u);
    // The single byte 0x42 is consumed although it yields no character.
    EXPECT_EQ(stream->getPosition(), 5u);
}

TEST(Ascii7BitDecoder, ReplacesBytesAbove7BitsOrFailsWithoutAReplacement)
{
    const unsigned char bytes[] = {0x41, 0xC3};
    SmartItem<ConstMemoryStream> stream(new ConstMemoryStream(bytes, sizeof(bytes)));
    SmartItem<Ascii7BitDecoder> replacing(new Ascii7BitDecoder('?'));
    wchar_t out[4] = {};
    EXPECT_EQ(replacing->decode(out, 4, *stream), 2u);
    EXPECT_EQ(std::wstring(out, 2), L"A?");

    stream->setPosition(0);
    SmartItem<Ascii7BitDecoder> strict(new Ascii7BitDecoder(0));
    // The call raises instead of returning 1 for the valid A in front of the bad byte.
    EXPECT_EQ(failureOf([&] { strict->decode(out, 4, *stream); }), "Illegal character.");
}

TEST(Tokenizer, CutsFieldsAtTheSeparatorWithOptionalQuotes)
{
    // A quote of 0 turns quoting off. Otherwise a quote has an effect only at the start of a field
    // and up to its closing partner. In the doubled case the first quote opens, each following
    // pair gives one quote character, and the last one closes, which leaves say "hi".
    const struct { const wchar_t* text; wchar_t quote; std::vector<std::wstring> fields; } cases[] = {
        {L"a\t\tb", L'"', {L"a", L"", L"b"}},
        {L"a\t", L'"', {L"a", L""}},                         // a trailing tab gives one more empty field
        {L"", L'"', {L""}},
        {L"\"x\ty\"\tz", L'"', {L"x\ty", L"z"}},             // the separator inside quotes
        {L"\"say \"\"hi\"\"\"", L'"', {L"say \"hi\""}},      // a doubled quote stands for one
        {L"\"ab\"cd\te", L'"', {L"abcd", L"e"}},             // text after the closing quote belongs to the field
        {L"a\"b\tc", L'"', {L"a\"b", L"c"}},                 // a quote inside an unquoted field is ordinary
        {L"\"x\ty\"", 0, {L"\"x", L"y\""}},                  // no quoting
        {L"\"open\tend", L'"', {L"open\tend"}},              // an unclosed quote runs to the end
    };
    for (const auto& c : cases) {
        SmartItem<Tokenizer> tokenizer(new Tokenizer(c.text, L'\t', c.quote));
        std::vector<std::wstring> fields;
        // There is no count to ask for, so exactly the expected number of fields is read. The call
        // after the loop must then fail, which catches surplus fields.
        for (size_t i = 0; i < c.fields.size(); ++i)
            fields.push_back(tokenizer->next());
        EXPECT_EQ(fields, c.fields) << c.text;
        EXPECT_EQ(failureOf([&] { tokenizer->next(); }), "End of file reached.") << c.text;
    }
}

TEST(Tokenizer, SetTextStartsAgain)
{
    SmartItem<Tokenizer> tokenizer(new Tokenizer(L"a", L'\t', 0));
    EXPECT_EQ(tokenizer->next(), L"a");
    // The first text is used up at this point. The new one is read from its beginning with the
    // same separator and quote.
    tokenizer->setText(L"b\tc");
    EXPECT_EQ(tokenizer->next(), L"b");
    EXPECT_EQ(tokenizer->next(), L"c");
}
