// kvo/xml/qt/attributes.cpp
#include "kvo/xml/qt/attributes.h"

// QXmlAttributes is deprecated in Qt 5.15 but is the attribute list of the SAX reader we use.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <QtXml/QXmlAttributes>

#include "kvo/exception.h"
#include "kvo/xml/messages.h"
#include "kvo/xml/xmlescape.h"

namespace kvo::xml {

namespace {

// Answers questions about one start tag's attributes from a borrowed QXmlAttributes, converting
// between QString and std::wstring on the way in and out. Access by index passes isValidIndex
// first; access by name goes through getIndex, where a negative result means not found. Both throw
// on failure, while getIndex itself just returns the negative number. Values also go through
// unescapeForbiddenCharacters.
std::wstring text(const QString& value)
{
    return value.toStdWString();
}

QString qtText(const std::wstring& value)
{
    return QString::fromStdWString(value);
}

} // namespace

bool Attributes::isValidIndex(int32_t index) const
{
    // With three attributes, 0 to 2 pass while -1 and 3 fail; with an empty list no index passes.
    return index >= 0 && index < m_attributes->length();
}

int32_t Attributes::getLength() const
{
    return m_attributes->length();
}

std::wstring Attributes::getUri(int32_t index) const
{
    // The check comes before Qt's lookup, so an index outside the list ends in a framework
    // exception and never reaches Qt.
    if (!isValidIndex(index))
        throw makeException(msg::AttributeIndexOutOfRange, KVO_HERE(FNC_getUri, CLS_Attributes));
    return text(m_attributes->uri(index));
}

std::wstring Attributes::getLocalName(int32_t index) const
{
    if (!isValidIndex(index))
        throw makeException(msg::AttributeIndexOutOfRange, KVO_HERE(FNC_getLocalName, CLS_Attributes));
    return text(m_attributes->localName(index));
}

std::wstring Attributes::getQName(int32_t index) const
{
    if (!isValidIndex(index))
        throw makeException(msg::AttributeIndexOutOfRange, KVO_HERE(FNC_getQName, CLS_Attributes));
    return text(m_attributes->qName(index));
}

std::wstring Attributes::getType(int32_t index) const
{
    if (!isValidIndex(index))
        throw makeException(msg::AttributeIndexOutOfRange, KVO_HERE(FNC_getType, CLS_Attributes));
    return text(m_attributes->type(index));
}

std::wstring Attributes::getValue(int32_t index) const
{
    if (!isValidIndex(index))
        throw makeException(msg::AttributeIndexOutOfRange, KVO_HERE(FNC_getValue, CLS_Attributes));
    // Only values are unescaped; names, URIs and types go out as Qt parsed them.
    return unescapeForbiddenCharacters(text(m_attributes->value(index)));
}

std::wstring Attributes::getType(const std::wstring& uri, const std::wstring& localName) const
{
    const int32_t index = getIndex(uri, localName);
    // A non-negative index comes from Qt's own search of this list, so it needs no isValidIndex
    // check before use.
    if (index < 0)
        throw makeException(msg::AttributeNotFound, KVO_HERE(FNC_getType, CLS_Attributes));
    return text(m_attributes->type(index));
}

std::wstring Attributes::getType(const std::wstring& qName) const
{
    const int32_t index = getIndex(qName);
    if (index < 0)
        throw makeException(msg::AttributeNotFound, KVO_HERE(FNC_getType, CLS_Attributes));
    return text(m_attributes->type(index));
}

std::wstring Attributes::getValue(const std::wstring& uri, const std::wstring& localName) const
{
    const int32_t index = getIndex(uri, localName);
    if (index < 0)
        throw makeException(msg::AttributeNotFound, KVO_HERE(FNC_getValue, CLS_Attributes));
    return unescapeForbiddenCharacters(text(m_attributes->value(index)));
}

std::wstring Attributes::getValue(const std::wstring& qName) const
{
    const int32_t index = getIndex(qName);
    if (index < 0)
        throw makeException(msg::AttributeNotFound, KVO_HERE(FNC_getValue, CLS_Attributes));
    return unescapeForbiddenCharacters(text(m_attributes->value(index)));
}

int32_t Attributes::getIndex(const std::wstring& qName) const
{
    // Matches the name as written in the tag, prefix included; -1 if there is none.
    return m_attributes->index(qtText(qName));
}

// Matches by namespace and local part, so the prefix chosen in the document does not matter; -1 if
// there is none.
int32_t Attributes::getIndex(const std::wstring& uri, const std::wstring& localName) const
{
    return m_attributes->index(qtText(uri), qtText(localName));
}

} // namespace kvo::xml
