// kvo/xml/handlers.h
#pragma once

#include <string>

#include "kvo/identifiable.h"

namespace kvo::xml {

class AttributesBase;
class InputSource;
class InputSourceBase;
class ParseInfo;
class QtContentHandler;
class QtDtdHandler;
class QtEntityResolver;
class QtErrorHandler;

// The interfaces through which the reader reports a document. All operations return nothing;
// a handler that wants to stop the parse throws a kvo::Exception.

class ContentHandlerBase : public NonCopyable, public NonAssignable
{
public:
    virtual ~ContentHandlerBase() = default;

    // No locator type exists here; the Qt binding never calls this.
    virtual void setDocumentLocator(const void* locator) = 0;
    virtual void startDocument() = 0;
    virtual void endDocument() = 0;
    virtual void startPrefixMapping(const std::wstring& prefix, const std::wstring& uri) = 0;
    virtual void endPrefixMapping(const std::wstring& prefix) = 0;
    virtual void startElement(const std::wstring& uri, const std::wstring& localName, const std::wstring& qName,
                              const AttributesBase& attributes) = 0;
    virtual void endElement(const std::wstring& uri, const std::wstring& localName, const std::wstring& qName) = 0;
    virtual void characters(const std::wstring& text) = 0;
    virtual void ignorableWhitespace(const std::wstring& text) = 0;
    virtual void processingInstruction(const std::wstring& target, const std::wstring& data) = 0;
    virtual void skippedEntity(const std::wstring& name) = 0;
};

class DtdHandlerBase : public NonCopyable, public NonAssignable
{
public:
    virtual ~DtdHandlerBase() = default;

    virtual void notationDecl(const std::wstring& name, const std::wstring& publicId,
                              const std::wstring& systemId) = 0;
    virtual void unparsedEntityDecl(const std::wstring& name, const std::wstring& publicId,
                                    const std::wstring& systemId, const std::wstring& notationName) = 0;
};

class EntityResolverBase : public NonCopyable, public NonAssignable
{
public:
    virtual ~EntityResolverBase() = default;

    // The caller does not own the answer; none lets the parser handle the entity itself.
    virtual InputSourceBase* resolveEntity(const std::wstring& publicId, const std::wstring& systemId) = 0;
};

class ErrorHandlerBase : public NonCopyable, public NonAssignable
{
public:
    virtual ~ErrorHandlerBase() = default;

    virtual void warning(const ParseInfo& info) = 0;
    virtual void error(const ParseInfo& info) = 0;
    virtual void fatalError(const ParseInfo& info) = 0;
};

// The handler interfaces with their Qt adapter, made with the handler and deleted with it.

class ContentHandler : public ContentHandlerBase
{
public:
    ContentHandler();
    ~ContentHandler() override;

    QtContentHandler* getQtAdapter() const { return m_adapter; }

private:
    QtContentHandler* m_adapter;
};

class DtdHandler : public DtdHandlerBase
{
public:
    DtdHandler();
    ~DtdHandler() override;

    QtDtdHandler* getQtAdapter() const { return m_adapter; }

private:
    QtDtdHandler* m_adapter;
};

// Resolves an entity to the file its system identifier names.
class EntityResolver : public EntityResolverBase
{
public:
    EntityResolver();
    ~EntityResolver() override;

    // Replaces the source made by the previous call.
    InputSourceBase* resolveEntity(const std::wstring& publicId, const std::wstring& systemId) override;

    QtEntityResolver* getQtAdapter() const { return m_adapter; }

private:
    QtEntityResolver* m_adapter;
    InputSource* m_source = nullptr;
};

class ErrorHandler : public ErrorHandlerBase
{
public:
    ErrorHandler();
    ~ErrorHandler() override;

    QtErrorHandler* getQtAdapter() const { return m_adapter; }

private:
    QtErrorHandler* m_adapter;
};

} // namespace kvo::xml
