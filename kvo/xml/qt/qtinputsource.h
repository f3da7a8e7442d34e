// kvo/xml/qt/qtinputsource.h
//
// Part of the Qt binding of the XML reader; include only from the binding's sources.
#pragma once

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <QtXml/QXmlInputSource>

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/identifiable.h"

namespace kvo {
class Exception;
}

namespace kvo::xml {

// A Qt input source that reads a framework byte stream and decodes it: a byte-order mark
// chooses UTF-8, UTF-16 or UTF-32 (either byte order); without one, the first bytes of "<?"
// tell UTF-16 or UTF-32 apart from UTF-8, the XML default. Bytes that are not valid UTF-8
// are taken as Latin-1 characters.
// Qt's parser holds the whole text of a comment or processing instruction, which no reader
// uses: of one longer than 65,536 characters, the rest is dropped up to its end, so that a
// comment of blanks that deflates to almost nothing cannot take the memory.
class QtInputSource : public QXmlInputSource, public NonCopyable, public NonAssignable
{
public:
    explicit QtInputSource(const base::SmartItem<base::StreamBase>& stream);
    ~QtInputSource() override;

    void setData(const QString&) override {}
    void setData(const QByteArray&) override {}
    void fetchData() override {}
    // The next character, or Qt's end of document at the end of the stream.
    QChar next() override;
    // Back to the start of the stream; the encoding is detected again.
    void reset() override;

    // The rest of the stream, decoded.
    QString readAll();

    // A stream failure ends the document; the failure is kept for the reader to report.
    const Exception* getStreamFailure() const { return m_failure.get(); }
    // A failure that is no framework exception, kept as it was thrown.
    std::exception_ptr getOtherStreamFailure() const { return m_otherFailure; }

private:
    enum class Encoding { Undetected, Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

    // Where the characters read stand: in text (and tags), or inside markup whose content is
    // never data, or inside a CDATA section, where "<!--" is data.
    enum class Markup { Text, Comment, Instruction, CData };

    void detect();
    bool fill(size_t wanted);
    uint32_t decodeNext();
    uint32_t take();
    bool lookingAt(std::u32string_view text);
    uint32_t passMarkup(uint32_t code, std::u32string_view opening, Markup markup);
    uint32_t openMarkup(uint32_t code);
    uint32_t filteredNext();

    base::SmartItem<base::StreamBase> m_stream;
    Encoding m_encoding = Encoding::Undetected;
    std::vector<unsigned char> m_buffer;
    size_t m_begin = 0;
    size_t m_end = 0;
    bool m_atEnd = false;
    char16_t m_pendingLowSurrogate = 0;
    Markup m_markup = Markup::Text;
    size_t m_markupLength = 0;
    // Characters decoded ahead to recognise markup, and characters recognised and still to pass.
    std::u32string m_ahead;
    size_t m_aheadAt = 0;
    std::u32string m_queued;
    size_t m_queuedAt = 0;
    std::unique_ptr<Exception> m_failure;
    std::exception_ptr m_otherFailure;
};

} // namespace kvo::xml

#pragma GCC diagnostic pop
