// kvo/xml/qt/attributes.h
#pragma once

#include <cstdint>
#include <string>

class QXmlAttributes;

namespace kvo::xml {

// The attribute list of one start tag, as handlers see it.
class AttributesBase
{
public:
    virtual ~AttributesBase() = default;

    virtual int32_t getLength() const = 0;
    virtual std::wstring getUri(int32_t index) const = 0;
    virtual std::wstring getLocalName(int32_t index) const = 0;
    virtual std::wstring getQName(int32_t index) const = 0;
    virtual std::wstring getType(const std::wstring& qName) const = 0;
    virtual std::wstring getType(const std::wstring& uri, const std::wstring& localName) const = 0;
    virtual std::wstring getType(int32_t index) const = 0;
    virtual std::wstring getValue(const std::wstring& qName) const = 0;
    virtual std::wstring getValue(const std::wstring& uri, const std::wstring& localName) const = 0;
    virtual std::wstring getValue(int32_t index) const = 0;
    virtual int32_t getIndex(const std::wstring& qName) const = 0;
    virtual int32_t getIndex(const std::wstring& uri, const std::wstring& localName) const = 0;
};

// The attribute list over Qt's, valid during the one startElement call that received it.
// Access by a bad index or a missing name throws; values come back with the writer's escape
// form of forbidden characters turned back.
class Attributes : public AttributesBase
{
public:
    explicit Attributes(const QXmlAttributes* attributes) : m_attributes(attributes) {}
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;

    int32_t getLength() const override;
    std::wstring getUri(int32_t index) const override;
    std::wstring getLocalName(int32_t index) const override;
    std::wstring getQName(int32_t index) const override;
    std::wstring getType(const std::wstring& qName) const override;
    std::wstring getType(const std::wstring& uri, const std::wstring& localName) const override;
    std::wstring getType(int32_t index) const override;
    std::wstring getValue(const std::wstring& qName) const override;
    std::wstring getValue(const std::wstring& uri, const std::wstring& localName) const override;
    std::wstring getValue(int32_t index) const override;
    int32_t getIndex(const std::wstring& qName) const override;
    int32_t getIndex(const std::wstring& uri, const std::wstring& localName) const override;

private:
    bool isValidIndex(int32_t index) const;

    const QXmlAttributes* m_attributes;
};

} // namespace kvo::xml
