/*
 * Turns wide text into bytes with the UTF-8, UTF-16 and 7-bit encoders, first directly, then
 * through the writers built above them. The checks compare the returned byte count, the bytes left
 * in a MemoryStream and the encoder's count of replacements. An encoder built with 0 raises an
 * exception on a character it cannot encode, while one built with a character writes that instead
 * and counts it. A TextWriter owns the encoder it is given and starts its count at zero.
 */
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/storage/textencoders.h"
#include "kvo/base/storage/writer.h"
#include "kvo/exception.h"

#include <gtest/gtest.h>

#include <string>

using namespace kvo::base;

namespace {

// Runs the operation and gives back the message of the kvo::Exception it raises. Without one the
// result is a fixed text that matches no expected message, so the comparison fails with something
// readable. Other exception types pass through to the test framework.
template <typename F>
std::wstring raisedText(F operation)
{
    try {
        operation();
    } catch (const kvo::Exception& e) {
        std::wstring text = e.getMessage()->text;
        // A message can start with the marker U+E000. It is cut off so that the tests compare the
        // wording alone.
        if (!text.empty() && text[0] == L'\xE000')
            text.erase(0, 1);
        return text;
    }
    return L"(nothing raised)";
}

std::string hex(MemoryStream& stream)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (uint64_t i = 0; i < stream.getDataSize(); ++i) {
        // Where char is signed, a byte such as 0xC3 is negative and would index in front of the
        // digits. As unsigned char it gives 12 and 3, hence "C3".
        const auto byte = static_cast<unsigned char>(stream.getData()[i]);
        if (!text.empty())
            text += ' ';
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

} // namespace

TEST(Utf8Encoder, WritesTheStandardForm)
{
    // The count is in bytes, not characters: U+00E9 takes two and U+20AC three, which makes 5. The
    // pair D83D DE00 is joined to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 before encoding, so it
    // gives the same four bytes as the single code point.
    const struct { std::wstring text; const char* bytes; uint32_t count; } cases[] = {
        {L"\x00E9\x20AC", "C3 A9 E2 82 AC", 5},
        {L"\x1F600", "F0 9F 98 80", 4},                  // a code point of the wide string
        {std::wstring{wchar_t(0xD83D), wchar_t(0xDE00), L'A'}, "F0 9F 98 80 41", 5},   // a UTF-16 pair
        {L"", "", 0},
    };
    for (const auto& c : cases) {
        SmartItem<MemoryStream> stream(new MemoryStream(64));
        Utf8Encoder encoder(0);
        EXPECT_EQ(encoder.writeText(c.text, *stream), c.count);
        EXPECT_EQ(hex(*stream), c.bytes);
    }
}

TEST(Utf8Encoder, ReplacesAnUnpairedSurrogateOnlyWithAReplacementCharacter)
{
    const std::wstring text{wchar_t(0xD800), L'A'};
    SmartItem<MemoryStream> stream(new MemoryStream(64));
    Utf8Encoder withReplacement(L'?');
    // Only the surrogate is replaced. The A that was looked at to find the missing partner is
    // still written.
    EXPECT_EQ(withReplacement.writeText(text, *stream), 2u);
    EXPECT_EQ(hex(*stream), "3F 41");
    EXPECT_EQ(withReplacement.getNumberOfReplacements(), 1u);

    SmartItem<MemoryStream> strict(new MemoryStream(64));
    Utf8Encoder without(0);
    EXPECT_EQ(raisedText([&] { without.writeText(text, *strict); }), L"Unpaired high surrogate.");
    // A low surrogate with nothing before it has its own message, different from a high one
    // without a partner.
    EXPECT_EQ(raisedText([&] { without.writeText(std::wstring{wchar_t(0xDC00)}, *strict); }),
              L"Illegal UTF-16 character.");
    EXPECT_EQ(without.getNumberOfReplacements(), 0u);
}

TEST(Utf8Encoder, ATextEndingInAHighSurrogateFailsEvenWithAReplacement)
{
    SmartItem<MemoryStream> stream(new MemoryStream(64));
    Utf8Encoder encoder(L'?');
    // The last character has no successor to test for a pair. This case raises a message of its
    // own and does not fall back on the '?'.
    EXPECT_EQ(raisedText([&] { encoder.writeText(std::wstring{L'A', L'B', wchar_t(0xD800)}, *stream); }),
              L"Illegal UTF-16 sequence.");
    EXPECT_EQ(hex(*stream), "41 42");   // the characters before it are written
    EXPECT_EQ(encoder.getNumberOfReplacements(), 0u);
}

TEST(Utf16Encoder, WritesWhatWindowsWritesWithoutLookingAtCharacters)
{
    SmartItem<MemoryStream> stream(new MemoryStream(64));
    Utf16Encoder encoder;
    EXPECT_STREQ(encoder.getName(), "UTF-16");
    EXPECT_EQ(encoder.writeText(L"A\x00E9", *stream), 4u);
    EXPECT_EQ(hex(*stream), "41 00 E9 00");
    SmartItem<MemoryStream> bom(new MemoryStream(64));
    EXPECT_EQ(encoder.writeByteOrderMark(*bom), 2u);
    EXPECT_EQ(hex(*bom), "FF FE");
    SmartItem<MemoryStream> pair(new MemoryStream(64));
    // Less 0x10000 the code point is 0xF600. Its upper ten bits 0x3D give D83D and its lower ten
    // 0x200 give DE00, each stored low byte first.
    EXPECT_EQ(encoder.writeText(L"\x1F600", *pair), 4u);
    EXPECT_EQ(hex(*pair), "3D D8 00 DE");
}

TEST(Ascii7BitEncoder, ReplacesOrRefusesCharactersAbove7Bits)
{
    SmartItem<MemoryStream> stream(new MemoryStream(64));
    Ascii7BitEncoder withReplacement(L'?');
    EXPECT_EQ(withReplacement.writeText(L"A\x00E9", *stream), 2u);
    EXPECT_EQ(hex(*stream), "41 3F");
    EXPECT_EQ(withReplacement.getNumberOfReplacements(), 1u);
    EXPECT_EQ(withReplacement.writeByteOrderMark(*stream), 0u);

    SmartItem<MemoryStream> strict(new MemoryStream(64));
    Ascii7BitEncoder without(0);
    EXPECT_EQ(raisedText([&] { without.writeText(L"A\x00E9", *strict); }), L"Illegal character.");
    // A failure does not take back what was written before it.
    EXPECT_EQ(hex(*strict), "41");
}

TEST(CharacterEncoderBase, TurnsValuesIntoTextWithoutSeparators)
{
    SmartItem<MemoryStream> stream(new MemoryStream(64));
    Utf8Encoder encoder(0);
    encoder.write(-42, *stream);
    encoder.write(true, *stream);
    // An unsigned char counts as a number here and comes out as three digits, not as the character
    // U+00C8.
    encoder.write(static_cast<unsigned char>(200), *stream);
    encoder.write(std::string("\xE9"), *stream);                 // a byte becomes U+00E9
    encoder.write(static_cast<long long>(-9000000000LL), *stream);
    EXPECT_EQ(std::string(stream->getData(), stream->getDataSize()), "-42true200\xC3\xA9-9000000000");
    EXPECT_EQ(encoder.write(L"", *stream), 0u);

    SmartItem<MemoryStream> signedChar(new MemoryStream(64));
    Utf16Encoder wide;
    // With sign extension the unit would be FFE9 and the bytes "E9 FF".
    wide.write('\xE9', *signedChar);                              // Latin-1, not sign-extended
    EXPECT_EQ(hex(*signedChar), "E9 00");
}

TEST(CharacterEncoderBase, RefusesACounterOverflowAndKeepsTheOldCount)
{
    Utf8Encoder encoder(L'?');
    encoder.addNumberOfReplacements(0xFFFFFFF0u);
    // The sum is 0x100000010, which would wrap to 0x10 in 32 bits. The exception comes before the
    // counter is changed.
    EXPECT_EQ(raisedText([&] { encoder.addNumberOfReplacements(0x20); }), L"Too many encoding errors.");
    EXPECT_EQ(encoder.getNumberOfReplacements(), 0xFFFFFFF0u);
}

TEST(WStringWriter, CollectsValuesWithNothingBetweenThem)
{
    SmartItem<WStringWriter> writer(new WStringWriter);
    EXPECT_EQ(writer->getString(), L"");
    *writer << "abc" << 42u;
    // Reading the text does not empty the writer, so the next values are appended.
    EXPECT_EQ(writer->getString(), L"abc42");
    *writer << L" \x1F600" << std::wstring(L"!");
    EXPECT_EQ(writer->getString(), L"abc42 \x1F600!");
}

TEST(TextWriter, ReplacingTheEncoderDeletesOnlyAnotherOneAndRestartsTheCounter)
{
    SmartItem<MemoryStream> stream(new MemoryStream(64));
    auto* ascii = new Ascii7BitEncoder(L'?');
    SmartItem<TextWriter> writer(new TextWriter(stream.get(), ascii));
    *writer << L"\x00E9";
    EXPECT_EQ(writer->getEncoder().getNumberOfReplacements(), 1u);
    // Deleting the old encoder without comparing the pointers would free the one being set.
    writer->setEncoder(ascii);                     // the same object is kept
    EXPECT_EQ(&writer->getEncoder(), ascii);
    EXPECT_EQ(ascii->getNumberOfReplacements(), 0u);

    *writer << L"\x00E9";
    // The pointer ascii dangles after this call and must not be used again.
    writer->setEncoder(new Utf8Encoder(0));        // the old one is deleted (ASan checks)
    *writer << L"\x00E9";
    EXPECT_EQ(std::string(stream->getData(), stream->getDataSize()), "??\xC3\xA9");
}

TEST(TextWriter, TakingAnEncoderSetsItsCounterBackToZero)
{
    SmartItem<MemoryStream> stream(new MemoryStream(64));
    auto* ascii = new Ascii7BitEncoder(L'?');
    SmartItem<TextWriter> first(new TextWriter(stream.get(), ascii));
    *first << L"\x00E9";
    EXPECT_EQ(ascii->getNumberOfReplacements(), 1u);
    auto* other = new Ascii7BitEncoder(L'?');
    other->addNumberOfReplacements(5);
    // The count of 5 from before the handover is dropped by the constructor, not only by
    // setEncoder.
    SmartItem<TextWriter> second(new TextWriter(stream.get(), other));
    EXPECT_EQ(second->getEncoder().getNumberOfReplacements(), 0u);
}
