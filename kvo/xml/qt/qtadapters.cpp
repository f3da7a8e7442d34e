// kvo/xml/qt/qtadapters.cpp
#include "kvo/xml/qt/qtadapters.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include "kvo/exception.h"
#include "kvo/xml/handlers.h"
#include "kvo/xml/inputsource.h"
#include "kvo/xml/qt/attributes.h"
#include "kvo/xml/qt/qtinputsource.h"
#include "kvo/xml/xmlescape.h"

namespace kvo::xml {

namespace {

// Carries Qt's SAX callbacks over to the framework's handlers, with strings converted to
// std::wstring. Handler calls run inside keeping, which turns an exception into a kept one and a
// false answer to Qt. Character data is the exception to direct forwarding: it gathers in
// m_pendingText, and the next content event delivers it first, so handlers see text and events in
// document order. Error reports pass through QtErrorRelay, which records fatal ones before handing
// them to the registered adapter.
std::wstring text(const QString& value)
{
    return value.toStdWString();
}

// Runs the call; an exception is kept by the adapter and stops the parse.
template <typename Call>
bool keeping(ExceptionHandler& adapter, Call&& call)
{
    // Framework exceptions are caught first, because keepException can chain them as nested
    // causes; the catch-all takes what is left.
    try {
        call();
        return true;
    } catch (const Exception& exception) {
        adapter.keepException(exception);
        return false;
    } catch (...) {
        adapter.keepOtherException(std::current_exception());
        return false;
    }
}

ParseInfo toParseInfo(const QXmlParseException& exception)
{
    // Column goes before line here; both are integers, so a swap would compile unnoticed.
    return ParseInfo(text(exception.message()), exception.columnNumber(), exception.lineNumber(),
                     text(exception.publicId()), text(exception.systemId()));
}

} // namespace

// Content.

void QtContentHandler::flushText()
{
    // No text since the last event means no characters call, so handlers do not get empty runs.
    if (m_pendingText.isEmpty())
        return;
    // Unescape the joined run, not the pieces: an escape form split between two characters
    // callbacks can be recognised only once it is whole.
    const std::wstring pending = unescapeForbiddenCharacters(text(m_pendingText));
    // Cleared before the handler runs, so that text whose delivery throws is not delivered a
    // second time.
    m_pendingText.clear();
    m_handler->characters(pending);
}

// The locator is not kept; the position of a problem comes from Qt's parse exception, through
// toParseInfo.
void QtContentHandler::setDocumentLocator(QXmlLocator*)
{
}

bool QtContentHandler::startDocument()
{
    // Text left over from a parse that stopped between events must not run into this document.
    m_pendingText.clear();
    return keeping(*this, [&] { m_handler->startDocument(); });
}

bool QtContentHandler::endDocument()
{
    // The flush runs inside keeping because it calls the handler too; if it throws, the event
    // itself is not delivered. The other content events follow the same pattern.
    return keeping(*this, [&] {
        flushText();
        m_handler->endDocument();
    });
}

bool QtContentHandler::startPrefixMapping(const QString& prefix, const QString& uri)
{
    // Qt reports a prefix mapping before the start of its element, so text standing before the
    // element has to go out here already.
    return keeping(*this, [&] {
        flushText();
        m_handler->startPrefixMapping(text(prefix), text(uri));
    });
}

bool QtContentHandler::endPrefixMapping(const QString& prefix)
{
    return keeping(*this, [&] {
        flushText();
        m_handler->endPrefixMapping(text(prefix));
    });
}

bool QtContentHandler::startElement(const QString& namespaceURI, const QString& localName, const QString& qName,
                                    const QXmlAttributes& atts)
{
    return keeping(*this, [&] {
        flushText();
        // Wraps Qt's list without copying it and lives on the stack, so a handler must copy what
        // it wants to keep beyond the call.
        const Attributes attributes(&atts);
        m_handler->startElement(text(namespaceURI), text(localName), text(qName), attributes);
    });
}

bool QtContentHandler::endElement(const QString& namespaceURI, const QString& localName, const QString& qName)
{
    return keeping(*this, [&] {
        flushText();
        m_handler->endElement(text(namespaceURI), text(localName), text(qName));
    });
}

bool QtContentHandler::characters(const QString& ch)
{
    // Just collects, so there is nothing to catch; an exception the handler throws over this text
    // surfaces at the event that flushes it.
    m_pendingText += ch;
    return true;
}

bool QtContentHandler::ignorableWhitespace(const QString& ch)
{
    return keeping(*this, [&] {
        flushText();
        // Goes out at once, neither joined with other pieces nor unescaped, unlike characters.
        m_handler->ignorableWhitespace(text(ch));
    });
}

bool QtContentHandler::processingInstruction(const QString& target, const QString& data)
{
    return keeping(*this, [&] {
        flushText();
        m_handler->processingInstruction(text(target), text(data));
    });
}

bool QtContentHandler::skippedEntity(const QString& name)
{
    return keeping(*this, [&] {
        flushText();
        m_handler->skippedEntity(text(name));
    });
}

QString QtContentHandler::errorString() const
{
    return QString(QLatin1String(""));
}

// DTD.

bool QtDtdHandler::notationDecl(const QString& name, const QString& publicId, const QString& systemId)
{
    return keeping(*this, [&] { m_handler->notationDecl(text(name), text(publicId), text(systemId)); });
}

bool QtDtdHandler::unparsedEntityDecl(const QString& name, const QString& publicId, const QString& systemId,
                                      const QString& notationName)
{
    return keeping(*this, [&] {
        m_handler->unparsedEntityDecl(text(name), text(publicId), text(systemId), text(notationName));
    });
}

QString QtDtdHandler::errorString() const
{
    return QString(QLatin1String(""));
}

// Entities.

bool QtEntityResolver::resolveEntity(const QString& publicId, const QString& systemId, QXmlInputSource*& ret)
{
    // Set first, so that each early way out, by exception or for want of a source, leaves Qt with
    // no source.
    ret = nullptr;
    return keeping(*this, [&] {
        InputSourceBase* source = m_handler->resolveEntity(text(publicId), text(systemId));
        if (!source)
            return;
        // The input made here is owned and ends with this call, hence its whole text is read out
        // below; the source that made it is not deleted.
        std::unique_ptr<QtInputSource> input(source->createQtInputSource());
        if (!input)
            return;
        // Qt takes the entity's text through data(), so hand it a plain source holding it.
        auto* resolved = new QXmlInputSource();
        resolved->setData(input->readAll());
        ret = resolved;
    });
}

QString QtEntityResolver::errorString() const
{
    return QString(QLatin1String(""));
}

// Errors.

bool QtErrorHandler::warning(const QXmlParseException& exception)
{
    return keeping(*this, [&] { m_handler->warning(toParseInfo(exception)); });
}

bool QtErrorHandler::error(const QXmlParseException& exception)
{
    return keeping(*this, [&] { m_handler->error(toParseInfo(exception)); });
}

bool QtErrorHandler::fatalError(const QXmlParseException& exception)
{
    return keeping(*this, [&] { m_handler->fatalError(toParseInfo(exception)); });
}

QString QtErrorHandler::errorString() const
{
    return QString(QLatin1String(""));
}

// The relay.

bool QtErrorRelay::warning(const QXmlParseException& exception)
{
    // Without a registered handler, warnings and errors let the parse go on.
    return m_target ? m_target->warning(exception) : true;
}

bool QtErrorRelay::error(const QXmlParseException& exception)
{
    return m_target ? m_target->error(exception) : true;
}

// The error is recorded before the handler is called, so it is known whatever the handler does. An
// empty message is stored only when nothing is held yet: after "tag mismatch", an empty report
// changes nothing, while in the reverse order the one with text replaces the empty one.
bool QtErrorRelay::fatalError(const QXmlParseException& exception)
{
    // A stop by a handler arrives with an empty message; the document error is what counts.
    if (!exception.message().isEmpty() || !m_lastFatal)
        m_lastFatal = std::make_unique<ParseInfo>(toParseInfo(exception));
    // With no handler, a fatal error answers false and the parse stops.
    return m_target ? m_target->fatalError(exception) : false;
}

QString QtErrorRelay::errorString() const
{
    return QString(QLatin1String(""));
}

} // namespace kvo::xml
