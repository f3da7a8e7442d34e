// kvo/xml/xmlreader.cpp
#include "kvo/xml/xmlreader.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <QtXml/QXmlSimpleReader>

#include <memory>

#include "kvo/autopointer.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/xml/inputsource.h"
#include "kvo/xml/messages.h"
#include "kvo/xml/parseinfo.h"
#include "kvo/xml/qt/qtadapters.h"
#include "kvo/xml/qt/qtinputsource.h"

namespace kvo::xml {

// Drives Qt's SAX parser and turns its outcome into C++ exceptions. The handlers are reached
// through their Qt adapters, which keep what a handler threw until Qt has returned. Each parse
// first clears what was kept, then runs Qt, and on failure looks for the cause in the input
// stream, then in the adapters, and last in the error relay. The relay stays registered with Qt
// for the reader's whole life.
XmlReader::XmlReader()
    : m_reader(new QXmlSimpleReader())
    , m_errorRelay(new QtErrorRelay())
{
    m_reader->setErrorHandler(m_errorRelay);
}

XmlReader::~XmlReader()
{
    // QXmlSimpleReader does not own its handlers, so the relay has to be deleted separately.
    delete m_reader;
    delete m_errorRelay;
}

bool XmlReader::hasFeature(const std::wstring& name) const
{
    return m_reader->hasFeature(QString::fromStdWString(name));
}

void XmlReader::setFeature(const std::wstring& name, bool value)
{
    m_reader->setFeature(QString::fromStdWString(name), value);
}

void XmlReader::setEntityResolver(EntityResolver* resolver)
{
    m_entityResolver = resolver;
    // The resolver is dereferenced at once, so null cannot be passed to unregister it. The same
    // holds for the other three setters.
    m_reader->setEntityResolver(resolver->getQtAdapter());
}

void XmlReader::setDtdHandler(DtdHandler* handler)
{
    m_dtdHandler = handler;
    m_reader->setDTDHandler(handler->getQtAdapter());
}

void XmlReader::setContentHandler(ContentHandler* handler)
{
    m_contentHandler = handler;
    m_reader->setContentHandler(handler->getQtAdapter());
}

void XmlReader::setErrorHandler(ErrorHandler* handler)
{
    m_errorHandler = handler;
    // Only the relay's target changes. Registering the adapter with Qt directly would bypass the
    // relay, and throwParseFailure would find no recorded error.
    m_errorRelay->setTarget(handler->getQtAdapter());
}

void XmlReader::parse(const base::SmartItem<base::StreamBase>& stream)
{
    InputSource source(stream);
    parse(source);
}

void XmlReader::parse(const std::wstring& systemId)
{
    if (!m_entityResolver)
        return;
    InputSource source(systemId);
    parse(source);
}

// What an earlier parse kept must not be mistaken for the cause of this one's failure.
void XmlReader::clearKeptExceptions()
{
    if (m_contentHandler) {
        m_contentHandler->getQtAdapter()->clearKeptException();
        m_contentHandler->getQtAdapter()->resetPendingText();
    }
    if (m_errorHandler)
        m_errorHandler->getQtAdapter()->clearKeptException();
    if (m_dtdHandler)
        m_dtdHandler->getQtAdapter()->clearKeptException();
    if (m_entityResolver)
        m_entityResolver->getQtAdapter()->clearKeptException();
    m_errorRelay->clear();
}

void XmlReader::parse(InputSourceBase& source)
{
    std::unique_ptr<QtInputSource> input(source.createQtInputSource());
    if (!input)
        AutoPointerBase::throwFatalExceptionForInvalidAutoPointer();
    // Has to come before Qt runs, since the adapters and the relay outlive a single parse.
    clearKeptExceptions();
    // False asks Qt for the whole document in one call instead of incremental parsing.
    if (m_reader->parse(input.get(), false))
        return;
    // Stream failures are looked at first, so they win over anything a handler kept during the
    // same parse.
    if (input->getOtherStreamFailure())
        std::rethrow_exception(input->getOtherStreamFailure());
    // Throws a copy, because input and what it holds are destroyed while the stack unwinds.
    if (const Exception* failure = input->getStreamFailure())
        throw Exception(*failure);
    // The order decides which exception is reported when several adapters kept one: content,
    // error, DTD, then entity resolver.
    const ExceptionHandler* adapters[] = {
        m_contentHandler ? m_contentHandler->getQtAdapter() : nullptr,
        m_errorHandler ? m_errorHandler->getQtAdapter() : nullptr,
        m_dtdHandler ? m_dtdHandler->getQtAdapter() : nullptr,
        m_entityResolver ? m_entityResolver->getQtAdapter() : nullptr,
    };
    // What a handler threw is thrown again now that Qt has returned.
    for (const ExceptionHandler* adapter : adapters) {
        if (!adapter)
            continue;
        if (adapter->getKeptOtherException())
            std::rethrow_exception(adapter->getKeptOtherException());
        if (adapter->getKeptException())
            throw Exception(*adapter->getKeptException());
    }
    throwParseFailure();
}

void XmlReader::throwParseFailure()
{
    const ParseInfo* info = m_errorRelay->getLastFatalError();
    // Without a recorded fatal error an empty ParseInfo with -1 for both numbers supplies the
    // text, so an exception is thrown in either case.
    const std::wstring text = info ? info->toText() : ParseInfo(L"", -1, -1, L"", L"").toText();
    throw makeException(msg::FatalParseError, {toNoTranslateText(text)}, KVO_HERE(FNC_parse, CLS_XmlReader));
}

} // namespace kvo::xml
