// kvo/xml/handlers.cpp
#include "kvo/xml/handlers.h"

#include "kvo/xml/inputsource.h"
#include "kvo/xml/qt/qtadapters.h"

namespace kvo::xml {

// Ties each handler to a Qt adapter that holds a pointer back to it and is deleted in the
// handler's destructor; the entity resolver also owns the last source it made.
ContentHandler::ContentHandler()
    : m_adapter(new QtContentHandler(this))
{
}

ContentHandler::~ContentHandler()
{
    delete m_adapter;
}

DtdHandler::DtdHandler()
    : m_adapter(new QtDtdHandler(this))
{
}

DtdHandler::~DtdHandler()
{
    delete m_adapter;
}

EntityResolver::EntityResolver()
    : m_adapter(new QtEntityResolver(this))
{
}

EntityResolver::~EntityResolver()
{
    delete m_source;
    delete m_adapter;
}

InputSourceBase* EntityResolver::resolveEntity(const std::wstring& publicId, const std::wstring& systemId)
{
    delete m_source;
    // Cleared before the new source is made: if that throws, the destructor must not delete the
    // old one again.
    m_source = nullptr;
    m_source = new InputSource(systemId);
    m_source->setPublicId(publicId);
    return m_source;
}

ErrorHandler::ErrorHandler()
    : m_adapter(new QtErrorHandler(this))
{
}

ErrorHandler::~ErrorHandler()
{
    delete m_adapter;
}

} // namespace kvo::xml
