// kvo/xml/xmlwriter.h
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/identifiable.h"

namespace kvo::base {
class Utf16Encoder;
}

namespace kvo::xml {

// An element or attribute name given as a narrow or wide C string or a wide string; it only
// refers to the caller's text for the duration of one call.
class XmlName
{
public:
    XmlName(const char* name) : m_narrow(name) {}
    XmlName(const wchar_t* name) : m_wide(name) {}
    XmlName(const std::wstring& name) : m_wide(name.c_str()) {}

    const char* getNarrow() const { return m_narrow; }
    const wchar_t* getWide() const { return m_wide; }

private:
    const char* m_narrow = nullptr;
    const wchar_t* m_wide = nullptr;
};

// Writes an XML document as UTF-16LE text to a stream in one forward pass: one line per
// element, one space of indentation per level, the empty-element form where nothing was
// written inside. The caller calls it in a sensible order; nothing is checked.
class XmlWriter : public NonCopyable, public NonAssignable
{
public:
    explicit XmlWriter(const base::SmartItem<base::StreamBase>& stream);
    virtual ~XmlWriter();

    void writeDeclaration(bool withByteOrderMark, const std::wstring& doctype);
    // Written unchanged; meant for the document level.
    void writeComment(const std::wstring& text);

    void startElement(XmlName name);
    void writeAttribute(XmlName name, const std::wstring& value);
    void writeAttribute(XmlName name, const wchar_t* value);
    void writeAttribute(XmlName name, bool value);
    void writeAttribute(XmlName name, int16_t value);
    void writeAttribute(XmlName name, uint8_t value);
    void writeAttribute(XmlName name, int32_t value);
    void writeAttribute(XmlName name, uint32_t value);
    void endElement(XmlName name);

    // Escaped character data; an empty text writes nothing.
    void writeText(const std::wstring& text);
    // Character data as given, except characters XML forbids (see kvo/xml/xmlescape.h).
    void writeRawText(const std::wstring& text);
    void writeValue(uint32_t value);
    void writeValue(int32_t value);
    void writeValue(double value);
    // A list element with its count attribute and one item per value, 50 items to a line.
    void writeList(XmlName listName, XmlName sizeAttributeName, const std::vector<unsigned>& values,
                   XmlName itemName);

    void closeStartTag();
    void writeIndentation();

    bool isIndenting() const { return m_indenting; }
    void setIndenting(bool indenting) { m_indenting = indenting; }
    uint32_t getDepth() const { return m_depth; }
    int32_t getState() const { return m_state; }

private:
    uint32_t put(XmlName name);
    uint32_t put(const std::wstring& text);
    uint32_t put(const char* text);
    // Markup characters as entities, forbidden ones in the escape form.
    uint32_t putEscaped(const std::wstring& text);
    void beginAttribute(XmlName name);
    void endAttribute();

    base::SmartItem<base::StreamBase> m_stream;
    base::Utf16Encoder* m_encoder;
    uint32_t m_depth = 0;
    int32_t m_state = 0;
    bool m_indenting = true;
};

} // namespace kvo::xml
