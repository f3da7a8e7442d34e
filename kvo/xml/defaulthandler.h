// kvo/xml/defaulthandler.h
#pragma once

#include "kvo/xml/handlers.h"

namespace kvo::xml {

// All four handler roles with nothing to do, except that a document that is not well formed
// is an error. Concrete handlers derive from it.
class DefaultHandler : public ContentHandler, public DtdHandler, public EntityResolver, public ErrorHandler
{
public:
    DefaultHandler() = default;

    void setDocumentLocator(const void*) override {}
    void startDocument() override {}
    void endDocument() override {}
    void startPrefixMapping(const std::wstring&, const std::wstring&) override {}
    void endPrefixMapping(const std::wstring&) override {}
    void startElement(const std::wstring&, const std::wstring&, const std::wstring&,
                      const AttributesBase&) override {}
    void endElement(const std::wstring&, const std::wstring&, const std::wstring&) override {}
    void characters(const std::wstring&) override {}
    void ignorableWhitespace(const std::wstring&) override {}
    void processingInstruction(const std::wstring&, const std::wstring&) override {}
    void skippedEntity(const std::wstring&) override {}

    void notationDecl(const std::wstring&, const std::wstring&, const std::wstring&) override {}
    void unparsedEntityDecl(const std::wstring&, const std::wstring&, const std::wstring&,
                            const std::wstring&) override {}

    // No external entity is ever read.
    InputSourceBase* resolveEntity(const std::wstring&, const std::wstring&) override { return nullptr; }

    void warning(const ParseInfo&) override {}
    void error(const ParseInfo&) override {}
    // Throws the parse error; an empty message means a handler stopped the parse, and the
    // exception that handler threw is the one reported.
    void fatalError(const ParseInfo& info) override;
};

} // namespace kvo::xml
