// kvo/xml/xmlreader.h
#pragma once

#include <string>

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/identifiable.h"
#include "kvo/xml/handlers.h"

class QXmlSimpleReader;

namespace kvo::xml {

class QtErrorRelay;

// The event-driven reader interface.
class XmlReaderBase : public NonCopyable, public NonAssignable
{
public:
    virtual ~XmlReaderBase() = default;

    virtual bool hasFeature(const std::wstring& name) const = 0;
    virtual void setFeature(const std::wstring& name, bool value) = 0;
    virtual void setEntityResolver(EntityResolver* resolver) = 0;
    virtual EntityResolver* getEntityResolver() const = 0;
    virtual void setDtdHandler(DtdHandler* handler) = 0;
    virtual DtdHandler* getDtdHandler() const = 0;
    virtual void setContentHandler(ContentHandler* handler) = 0;
    virtual ContentHandler* getContentHandler() const = 0;
    virtual void setErrorHandler(ErrorHandler* handler) = 0;
    virtual ErrorHandler* getErrorHandler() const = 0;
    virtual void parse(const base::SmartItem<base::StreamBase>& stream) = 0;
    virtual void parse(const std::wstring& systemId) = 0;
    virtual void parse(InputSourceBase& source) = 0;
};

// The reader over Qt's SAX parser. The handlers are not owned and must outlive every parse.
// parse returns when the document was read; it throws the exception a handler threw, a
// failure of the input stream, or, for a document that is not well formed, the fatal parse
// error (also when no error handler took it up).
class XmlReader : public XmlReaderBase
{
public:
    XmlReader();
    ~XmlReader() override;

    bool hasFeature(const std::wstring& name) const override;
    void setFeature(const std::wstring& name, bool value) override;
    void setEntityResolver(EntityResolver* resolver) override;
    EntityResolver* getEntityResolver() const override { return m_entityResolver; }
    void setDtdHandler(DtdHandler* handler) override;
    DtdHandler* getDtdHandler() const override { return m_dtdHandler; }
    void setContentHandler(ContentHandler* handler) override;
    ContentHandler* getContentHandler() const override { return m_contentHandler; }
    void setErrorHandler(ErrorHandler* handler) override;
    ErrorHandler* getErrorHandler() const override { return m_errorHandler; }
    void parse(const base::SmartItem<base::StreamBase>& stream) override;
    // Reads nothing when no entity resolver is registered.
    void parse(const std::wstring& systemId) override;
    void parse(InputSourceBase& source) override;

private:
    void clearKeptExceptions();
    [[noreturn]] void throwParseFailure();

    QXmlSimpleReader* m_reader;
    QtErrorRelay* m_errorRelay;
    EntityResolver* m_entityResolver = nullptr;
    DtdHandler* m_dtdHandler = nullptr;
    ContentHandler* m_contentHandler = nullptr;
    ErrorHandler* m_errorHandler = nullptr;
};

// A reader that owns one handler of type H and registers it in all four roles.
template <typename H>
class DefaultReaderTmpl : public XmlReader
{
public:
    DefaultReaderTmpl()
    {
        setContentHandler(&m_handler);
        setDtdHandler(&m_handler);
        setEntityResolver(&m_handler);
        setErrorHandler(&m_handler);
    }

    H& getHandler() { return m_handler; }

private:
    H m_handler;
};

} // namespace kvo::xml
