// kvo/xml/qt/qtinputsource.cpp
#include "kvo/xml/qt/qtinputsource.h"

#include "kvo/exception.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace kvo::xml {

namespace {

// Turns a byte stream into the UTF-16 characters that Qt's parser pulls one by one through next.
// Bytes pass from fill's buffer to decodeNext, which yields code points in the encoding that
// detect chose at the first character. A small state machine follows comments, processing
// instructions and CDATA sections, looking ahead to find their ends and dropping the excess of
// long comments and instructions. Characters wait in two places, and order depends on it: m_queued
// goes out before m_ahead, and m_ahead before newly decoded ones. Stream failures are kept and
// look like the end of input.
constexpr size_t BlockSize = 16384;
// Cannot be mistaken for a character, as decodeNext returns no code point above 0x10FFFF.
constexpr uint32_t EndOfInput = 0xFFFFFFFF;
constexpr uint32_t Replacement = 0xFFFD;
// What of a comment or processing instruction Qt gets to hold, in characters.
constexpr size_t KeptMarkup = 65536;

} // namespace

QtInputSource::QtInputSource(const base::SmartItem<base::StreamBase>& stream)
    : m_stream(stream)
{
}

// Defined here, where Exception is a complete type, as the unique_ptr member needs that to delete
// it.
QtInputSource::~QtInputSource() = default;

// Makes at least `wanted` bytes available from m_begin, unless the stream ends first.
bool QtInputSource::fill(size_t wanted)
{
    const size_t available = m_end - m_begin;
    if (available >= wanted)
        return true;
    if (m_atEnd)
        return false;
    // Move the unread bytes to the front. From here on m_begin is 0, so m_end alone is the number
    // of available bytes, which the loop below relies on.
    if (m_begin > 0) {
        std::copy(m_buffer.begin() + m_begin, m_buffer.begin() + m_end, m_buffer.begin());
        m_end = available;
        m_begin = 0;
    }
    // Allocated at the first read. Callers ask for at most 4 bytes, so a request always fits in
    // the block.
    if (m_buffer.size() < BlockSize)
        m_buffer.resize(BlockSize);
    // A read may bring fewer bytes than needed, so repeat: if 4 are wanted and 1 arrives, the next
    // read is appended after it.
    while (m_end < wanted && !m_atEnd) {
        uint32_t count = 0;
        try {
            count = m_stream->read(m_buffer.data() + m_end, static_cast<uint32_t>(m_buffer.size() - m_end));
        } catch (const Exception& failure) {
            m_failure = std::make_unique<Exception>(failure);
            count = 0;
        } catch (...) {
            // Qt's parser is no place for an exception to pass through.
            m_otherFailure = std::current_exception();
            count = 0;
        }
        // A failed read counts as zero bytes too, and m_atEnd then keeps the stream from being
        // read again.
        if (count == 0)
            m_atEnd = true;
        m_end += count;
    }
    return m_end - m_begin >= wanted;
}

void QtInputSource::detect()
{
    // The result is ignored, since a document may be shorter than 4 bytes; startsWith checks the
    // length itself.
    fill(4);
    const size_t n = m_end - m_begin;
    const unsigned char* b = m_buffer.data() + m_begin;
    auto startsWith = [&](std::initializer_list<unsigned char> bytes) {
        if (n < bytes.size())
            return false;
        size_t i = 0;
        for (unsigned char c : bytes)
            if (b[i++] != c)
                return false;
        return true;
    };
    size_t skip = 0;
    // Longer patterns come before their own prefixes: FF FE 00 00 also starts with the UTF-16 mark
    // FF FE, and 3C 00 00 00 with 3C 00.
    if (startsWith({0x00, 0x00, 0xFE, 0xFF})) {
        m_encoding = Encoding::Utf32Be;
        skip = 4;
    } else if (startsWith({0xFF, 0xFE, 0x00, 0x00})) {
        m_encoding = Encoding::Utf32Le;
        skip = 4;
    } else if (startsWith({0xEF, 0xBB, 0xBF})) {
        m_encoding = Encoding::Utf8;
        skip = 3;
    } else if (startsWith({0xFF, 0xFE})) {
        m_encoding = Encoding::Utf16Le;
        skip = 2;
    } else if (startsWith({0xFE, 0xFF})) {
        m_encoding = Encoding::Utf16Be;
        skip = 2;
    } else if (startsWith({0x3C, 0x00, 0x00, 0x00})) {
        m_encoding = Encoding::Utf32Le;
    } else if (startsWith({0x00, 0x00, 0x00, 0x3C})) {
        m_encoding = Encoding::Utf32Be;
    } else if (startsWith({0x3C, 0x00})) {
        m_encoding = Encoding::Utf16Le;
    } else if (startsWith({0x00, 0x3C})) {
        m_encoding = Encoding::Utf16Be;
    } else {
        m_encoding = Encoding::Utf8;
    }
    // Only a byte-order mark is skipped; a "<" used for detection stays to be decoded.
    m_begin += skip;
}

// The next code point, EndOfInput at the end.
uint32_t QtInputSource::decodeNext()
{
    switch (m_encoding) {
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
        if (!fill(2))
            return EndOfInput;   // also an odd last byte
        const unsigned char* b = m_buffer.data() + m_begin;
        m_begin += 2;
        // Surrogates are not combined here: each half is returned as its own unit and next passes
        // it on unchanged, so a pair reaches Qt intact.
        return m_encoding == Encoding::Utf16Le ? (b[0] | (b[1] << 8)) : ((b[0] << 8) | b[1]);
    }
    case Encoding::Utf32Le:
    case Encoding::Utf32Be: {
        if (!fill(4))
            return EndOfInput;
        const unsigned char* b = m_buffer.data() + m_begin;
        m_begin += 4;
        const uint32_t code = m_encoding == Encoding::Utf32Le
                                  ? (b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24))
                                  : ((uint32_t(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
        return code > 0x10FFFF ? Replacement : code;
    }
    default: {
        if (!fill(1))
            return EndOfInput;
        const unsigned char* b = m_buffer.data() + m_begin;
        const unsigned char lead = b[0];
        size_t length = 0;
        uint32_t code = 0;
        // The least code point that needs this many bytes; a smaller result is an overlong form
        // and is refused.
        uint32_t minimum = 0;
        if (lead < 0x80) {
            ++m_begin;
            return lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, minimum = 0x10000;
        }
        // A lead byte that fits no pattern leaves length at 0, and a sequence cut off by the end
        // of input fails in fill; both take the Latin-1 way below.
        bool valid = length > 0 && fill(length);
        b = m_buffer.data() + m_begin;   // fill may have moved the bytes
        for (size_t i = 1; valid && i < length; ++i) {
            valid = (b[i] & 0xC0) == 0x80;
            // Each continuation byte adds 6 bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            code = (code << 6) | (b[i] & 0x3F);
        }
        if (valid && code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
            m_begin += length;
            return code;
        }
        // Only one byte is consumed, so the bytes after it are tried afresh: C0 80 becomes U+00C0
        // and U+0080.
        ++m_begin;
        return b[0];   // not UTF-8: the byte as a Latin-1 character
    }
    }
}

// The next code point, from those read ahead first.
uint32_t QtInputSource::take()
{
    if (m_aheadAt == m_ahead.size())
        return decodeNext();
    return m_ahead[m_aheadAt++];
}

// Whether the characters after the last one taken are the text; they stay to be taken.
bool QtInputSource::lookingAt(std::u32string_view text)
{
    // Drop the characters already taken only when none is left, which keeps the string short
    // without shifting it.
    if (m_aheadAt == m_ahead.size()) {
        m_ahead.clear();
        m_aheadAt = 0;
    }
    while (m_ahead.size() - m_aheadAt < text.size()) {
        const uint32_t code = decodeNext();
        if (code == EndOfInput)
            return false;
        // Kept even when the comparison fails; take returns them later, so a failed look loses
        // nothing.
        m_ahead.push_back(code);
    }
    return std::u32string_view(m_ahead).substr(m_aheadAt, text.size()) == text;
}

// `code` opens or ends markup with the characters ahead: they pass as they are.
uint32_t QtInputSource::passMarkup(uint32_t code, std::u32string_view text, Markup markup)
{
    // Needs a successful lookingAt for the same text just before. The text moves to the queue,
    // which filteredNext empties without examining it, so the dashes of "<!--" cannot count as
    // part of the comment's end.
    m_aheadAt += text.size();
    m_queued.assign(text);
    m_queuedAt = 0;
    m_markup = markup;
    m_markupLength = 0;
    return code;
}

// `code`, a "<" in text, with what it may open.
uint32_t QtInputSource::openMarkup(uint32_t code)
{
    // Most often a tag: one character ahead tells.
    if (m_aheadAt == m_ahead.size()) {
        m_ahead.clear();
        m_aheadAt = 0;
        const uint32_t after = decodeNext();
        if (after == EndOfInput)
            return code;
        m_ahead.push_back(after);
        // For "<a" the "a" stays in m_ahead and is the next character taken.
        if (after != U'!' && after != U'?')
            return code;
    }
    if (lookingAt(U"!--"))
        return passMarkup(code, U"!--", Markup::Comment);
    if (lookingAt(U"![CDATA["))
        return passMarkup(code, U"![CDATA[", Markup::CData);
    if (lookingAt(U"?"))
        return passMarkup(code, U"?", Markup::Instruction);
    return code;
}

uint32_t QtInputSource::filteredNext()
{
    // Already recognised markup passes first and does not count towards the kept length.
    if (m_queuedAt < m_queued.size())
        return m_queued[m_queuedAt++];
    uint32_t code = take();
    switch (m_markup) {
    case Markup::Text:
        return code == U'<' ? openMarkup(code) : code;
    case Markup::CData:
        if (code == U']' && lookingAt(U"]>"))
            return passMarkup(code, U"]>", Markup::Text);
        return code;
    case Markup::Comment:
    case Markup::Instruction:
        break;
    }
    const bool comment = m_markup == Markup::Comment;
    // Past what Qt keeps, characters are dropped up to the end; the end itself passes.
    for (;; code = take()) {
        if (code == EndOfInput)
            return code;
        // The look for the end comes before the length check, so "-->" is found and passed even
        // while content is being dropped. A comment of 70,000 characters reaches Qt as its first
        // 65,536 followed by "-->".
        if (comment && code == U'-' && lookingAt(U"-")) {
            if (lookingAt(U"->"))
                return passMarkup(code, U"->", Markup::Text);
            // "--" inside a comment: Qt refuses the document, so it sees this as it stands.
            m_markup = Markup::Text;
            return code;
        }
        if (!comment && code == U'?' && lookingAt(U">"))
            return passMarkup(code, U">", Markup::Text);
        if (++m_markupLength <= KeptMarkup)
            return code;
    }
}

QChar QtInputSource::next()
{
    // Zero can mean "none", as a low surrogate lies between 0xDC00 and 0xDFFF.
    if (m_pendingLowSurrogate != 0) {
        const QChar low(m_pendingLowSurrogate);
        m_pendingLowSurrogate = 0;
        return low;
    }
    if (m_encoding == Encoding::Undetected)
        detect();
    uint32_t code;
    // Text with nothing read ahead, by far the most: one look at the character.
    if (m_markup == Markup::Text && m_queuedAt == m_queued.size() && m_aheadAt == m_ahead.size()) {
        code = decodeNext();
        if (code == U'<')
            code = openMarkup(code);
    } else {
        code = filteredNext();
    }
    if (code == EndOfInput)
        return QChar(QXmlInputSource::EndOfDocument);
    // Too large for one QChar: 0x1F600 goes out as 0xD83D now and 0xDE00 at the next call, before
    // anything else is read.
    if (code > 0xFFFF) {
        m_pendingLowSurrogate = QChar::lowSurrogate(code);
        return QChar(QChar::highSurrogate(code));
    }
    return QChar(static_cast<char16_t>(code));
}

void QtInputSource::reset()
{
    // The stream must allow going back to its start. All read-ahead state is dropped with it, as
    // buffered bytes or queued characters would otherwise precede the document's first ones.
    m_stream->setPosition(0);
    m_encoding = Encoding::Undetected;
    m_begin = m_end = 0;
    m_atEnd = false;
    m_pendingLowSurrogate = 0;
    m_markup = Markup::Text;
    m_markupLength = 0;
    m_ahead.clear();
    m_aheadAt = 0;
    m_queued.clear();
    m_queuedAt = 0;
}

QString QtInputSource::readAll()
{
    QString text;
    // Reads through next, so detection, surrogate splitting and the limit on comments apply here
    // as well, and reading starts wherever next stands.
    for (QChar c = next(); c.unicode() != QXmlInputSource::EndOfDocument; c = next())
        text.append(c);
    return text;
}

} // namespace kvo::xml
