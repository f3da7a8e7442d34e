// kvo/xml/xmlwriter.cpp
#include "kvo/xml/xmlwriter.h"

#include "kvo/base/storage/textencoders.h"
#include "kvo/stringconverter.h"
#include "kvo/xml/xmlescape.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace kvo::xml {

namespace {

// Writes markup piece by piece through a UTF-16 encoder, keeping no tree and no stack of names.
// What comes next depends on three shared values: the depth, the state left by the last call, and
// whether indentation is on. A start tag is left open after startElement so that attributes can
// follow; the next content or child closes it, or endElement turns it into the empty-element form.
// Callers must therefore write attributes before content and pair each startElement with an
// endElement of the same name.
const std::wstring& lineEnd()
{
    static const std::wstring text = L"\r\n";
    return text;
}

// States of the tag grammar.
enum : int32_t {
    // StartTagOpen and StartTagWithAttributes both mean that the closing bracket is still due, and
    // the writer treats them alike.
    NothingWritten = 0,
    StartTagOpen = 1,
    StartTagWithAttributes = 2,
    StartTagClosed = 3,
    TextWritten = 4,
    ElementEnded = 5,
};

// Markup characters as entities, then what XML cannot hold at all in the escape form.
std::wstring escapeText(const std::wstring& text)
{
    return escapeForbiddenCharacters(StringConverter::toXmlWString(text));
}

// Most texts need neither: they are written as they stand, without copies.
bool needsNoEntities(const std::wstring& text)
{
    // A character that toXmlWString would replace has to be in this test, or it would reach the
    // document as it is.
    for (wchar_t c : text)
        if (c == L'&' || c == L'<' || c == L'>' || c == L'"' || c == L'\'')
            return false;
    return isXmlSafe(text);
}

} // namespace

XmlWriter::XmlWriter(const base::SmartItem<base::StreamBase>& stream)
    : m_stream(stream)
    , m_encoder(new base::Utf16Encoder())
{
}

XmlWriter::~XmlWriter()
{
    delete m_encoder;
}

uint32_t XmlWriter::put(XmlName name)
{
    if (name.getWide())
        return m_encoder->writeUnits(name.getWide(), std::wcslen(name.getWide()), *m_stream);
    return m_encoder->writeBytes(name.getNarrow(), std::strlen(name.getNarrow()), *m_stream);
}

uint32_t XmlWriter::put(const std::wstring& text)
{
    return m_encoder->writeUnits(text.data(), text.size(), *m_stream);
}

uint32_t XmlWriter::put(const char* text)
{
    return m_encoder->writeBytes(text, std::strlen(text), *m_stream);
}

uint32_t XmlWriter::putEscaped(const std::wstring& text)
{
    if (needsNoEntities(text))
        return put(text);
    return put(escapeText(text));
}

void XmlWriter::writeDeclaration(bool withByteOrderMark, const std::wstring& doctype)
{
    // The mark has to be the first thing in the stream, so this call comes before any other
    // output.
    if (withByteOrderMark)
        m_encoder->writeByteOrderMark(*m_stream);
    put("<?xml version=\"1.0\" encoding=\"");
    // The name comes from the encoder that writes the text, which keeps the declaration in step
    // with it.
    put(m_encoder->getName());
    put("\"?>");
    if (m_indenting)
        put(lineEnd());
    if (!doctype.empty()) {
        put("<!DOCTYPE ");
        put(doctype);
        put(">");
        if (m_indenting)
            put(lineEnd());
    }
}

void XmlWriter::writeComment(const std::wstring& text)
{
    // The state is left alone and an open start tag is not closed, so a comment written right
    // after startElement would land inside the tag.
    put("<!-- ");
    put(text);
    put(" -->");
    if (m_indenting)
        put(lineEnd());
}

void XmlWriter::closeStartTag()
{
    if (m_state == StartTagOpen || m_state == StartTagWithAttributes) {
        put(">");
        m_state = StartTagClosed;
    }
}

void XmlWriter::writeIndentation()
{
    static const char spaces[] = "                                                                ";
    if (!m_indenting || m_depth <= 1)
        return;
    // Depth 1 gets no blanks and depth 3 gets two. Depths beyond the length of the constant are
    // written in several pieces; the - 1 leaves out its terminating zero.
    for (uint32_t left = m_depth - 1; left > 0;) {
        const uint32_t count = std::min<uint32_t>(left, sizeof(spaces) - 1);
        m_encoder->writeBytes(spaces, count, *m_stream);
        left -= count;
    }
}

void XmlWriter::startElement(XmlName name)
{
    if (m_depth > 0) {
        closeStartTag();
        if (m_indenting)
            put(lineEnd());
    } else if (m_state == ElementEnded && m_indenting) {
        // Only a further element at document level needs this break. Before the first one,
        // writeDeclaration has already ended its line.
        put(lineEnd());
    }
    ++m_depth;
    writeIndentation();
    put("<");
    put(name);
    m_state = StartTagOpen;
}

void XmlWriter::beginAttribute(XmlName name)
{
    put(" ");
    put(name);
    put("=\"");
}

void XmlWriter::endAttribute()
{
    put("\"");
    // Marks the tag as still open whatever the state was, so an attribute written after content
    // would make the next call add a stray bracket.
    m_state = StartTagWithAttributes;
}

void XmlWriter::writeAttribute(XmlName name, const std::wstring& value)
{
    beginAttribute(name);
    if (!value.empty())
        putEscaped(value);
    endAttribute();
}

// Without this overload a wide C string would choose the bool one, since pointer to bool is a
// standard conversion and ranks before the one to std::wstring. The value must not be null.
void XmlWriter::writeAttribute(XmlName name, const wchar_t* value)
{
    writeAttribute(name, std::wstring(value));
}

void XmlWriter::writeAttribute(XmlName name, bool value)
{
    beginAttribute(name);
    m_encoder->write(value, *m_stream);
    endAttribute();
}

void XmlWriter::writeAttribute(XmlName name, int16_t value)
{
    beginAttribute(name);
    m_encoder->write(static_cast<short>(value), *m_stream);
    endAttribute();
}

void XmlWriter::writeAttribute(XmlName name, uint8_t value)
{
    beginAttribute(name);
    m_encoder->write(static_cast<unsigned char>(value), *m_stream);
    endAttribute();
}

void XmlWriter::writeAttribute(XmlName name, int32_t value)
{
    beginAttribute(name);
    m_encoder->write(static_cast<int>(value), *m_stream);
    endAttribute();
}

void XmlWriter::writeAttribute(XmlName name, uint32_t value)
{
    beginAttribute(name);
    m_encoder->write(static_cast<unsigned int>(value), *m_stream);
    endAttribute();
}

void XmlWriter::endElement(XmlName name)
{
    if (m_state == StartTagOpen || m_state == StartTagWithAttributes) {
        put("/>");
    } else {
        // The closing tag gets its own line only after a child element. After text it follows
        // directly, so that no blanks are added to the character data.
        if (m_indenting && m_state == ElementEnded) {
            put(lineEnd());
            writeIndentation();
        }
        put("</");
        put(name);
        put(">");
    }
    // Lowered only after writeIndentation, so that the closing tag lines up with its start tag.
    // The depth is unsigned and would wrap if endElement were called without a matching
    // startElement.
    --m_depth;
    m_state = ElementEnded;
}

void XmlWriter::writeText(const std::wstring& text)
{
    // Returns before closeStartTag, so an element given only empty text still ends as "/>".
    if (text.empty())
        return;
    closeStartTag();
    if (putEscaped(text) > 0)
        m_state = TextWritten;
}

void XmlWriter::writeRawText(const std::wstring& text)
{
    // Unlike writeText, this closes the start tag even for an empty text, so the element then ends
    // with a full closing tag.
    closeStartTag();
    if ((isXmlSafe(text) ? put(text) : put(escapeForbiddenCharacters(text))) > 0)
        m_state = TextWritten;
}

void XmlWriter::writeValue(uint32_t value)
{
    closeStartTag();
    if (m_encoder->write(static_cast<unsigned int>(value), *m_stream) > 0)
        m_state = TextWritten;
}

void XmlWriter::writeValue(int32_t value)
{
    closeStartTag();
    if (m_encoder->write(static_cast<int>(value), *m_stream) > 0)
        m_state = TextWritten;
}

void XmlWriter::writeValue(double value)
{
    closeStartTag();
    if (m_encoder->write(value, *m_stream) > 0)
        m_state = TextWritten;
}

void XmlWriter::writeList(XmlName listName, XmlName sizeAttributeName, const std::vector<unsigned>& values,
                          XmlName itemName)
{
    startElement(listName);
    writeAttribute(sizeAttributeName, static_cast<uint32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        // startElement breaks the line only while indentation is on: items 0, 50, 100 and so on
        // start a line, and the others follow on the same one.
        m_indenting = (i % 50 == 0);
        startElement(itemName);
        writeValue(static_cast<uint32_t>(values[i]));
        endElement(itemName);
    }
    // Lets endElement put the closing tag on its own line after the items. For an empty list the
    // start tag is still open and "/>" is written.
    m_indenting = true;
    endElement(listName);
}

} // namespace kvo::xml
