// kvo/xml/qt/qtadapters.h
//
// The Qt binding of the XML reader: one adapter per framework handler interface. Include only
// from the binding's sources.
#pragma once

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <QtXml/QXmlContentHandler>
#include <QtXml/QXmlDTDHandler>
#include <QtXml/QXmlEntityResolver>
#include <QtXml/QXmlErrorHandler>

#include <memory>

#include "kvo/xml/parseinfo.h"
#include "kvo/xml/qt/exceptionhandler.h"

namespace kvo::xml {

class ContentHandler;
class DtdHandler;
class EntityResolver;
class ErrorHandler;

// Each adapter turns Qt's callbacks into calls of its framework handler. A kvo::Exception
// thrown there is kept and the callback answers false, which stops Qt's parse; errorString
// is then an empty text (not Qt's null string), which tells a stop by a handler apart from a
// document error.

class QtContentHandler : public QXmlContentHandler, public ExceptionHandler
{
public:
    explicit QtContentHandler(ContentHandler* handler) : m_handler(handler) {}

    void setDocumentLocator(QXmlLocator* locator) override;
    bool startDocument() override;
    bool endDocument() override;
    bool startPrefixMapping(const QString& prefix, const QString& uri) override;
    bool endPrefixMapping(const QString& prefix) override;
    bool startElement(const QString& namespaceURI, const QString& localName, const QString& qName,
                      const QXmlAttributes& atts) override;
    bool endElement(const QString& namespaceURI, const QString& localName, const QString& qName) override;
    bool characters(const QString& ch) override;
    bool ignorableWhitespace(const QString& ch) override;
    bool processingInstruction(const QString& target, const QString& data) override;
    bool skippedEntity(const QString& name) override;
    QString errorString() const override;

    // Forgets the text of an earlier parse that was stopped.
    void resetPendingText() { m_pendingText.clear(); }

private:
    // Qt may hand one run of text over in pieces; the handler gets it in one call, with the
    // writer's escape form of forbidden characters turned back, before the next event.
    void flushText();

    ContentHandler* m_handler;
    QString m_pendingText;
};

class QtDtdHandler : public QXmlDTDHandler, public ExceptionHandler
{
public:
    explicit QtDtdHandler(DtdHandler* handler) : m_handler(handler) {}

    bool notationDecl(const QString& name, const QString& publicId, const QString& systemId) override;
    bool unparsedEntityDecl(const QString& name, const QString& publicId, const QString& systemId,
                            const QString& notationName) override;
    QString errorString() const override;

private:
    DtdHandler* m_handler;
};

class QtEntityResolver : public QXmlEntityResolver, public ExceptionHandler
{
public:
    explicit QtEntityResolver(EntityResolver* handler) : m_handler(handler) {}

    // Qt reads the made source's text and deletes it; without an answer, Qt's default applies.
    bool resolveEntity(const QString& publicId, const QString& systemId, QXmlInputSource*& ret) override;
    QString errorString() const override;

private:
    EntityResolver* m_handler;
};

class QtErrorHandler : public QXmlErrorHandler, public ExceptionHandler
{
public:
    explicit QtErrorHandler(ErrorHandler* handler) : m_handler(handler) {}

    bool warning(const QXmlParseException& exception) override;
    bool error(const QXmlParseException& exception) override;
    bool fatalError(const QXmlParseException& exception) override;
    QString errorString() const override;

private:
    ErrorHandler* m_handler;
};

// The Qt reader's one error handler, set by the framework reader: it remembers the last fatal
// error, so that a document that is not well formed is reported even when no framework error
// handler is registered or the registered one lets it pass, and hands every report on to the
// registered handler's adapter.
class QtErrorRelay : public QXmlErrorHandler
{
public:
    void setTarget(QtErrorHandler* target) { m_target = target; }
    const ParseInfo* getLastFatalError() const { return m_lastFatal.get(); }
    void clear() { m_lastFatal.reset(); }

    bool warning(const QXmlParseException& exception) override;
    bool error(const QXmlParseException& exception) override;
    bool fatalError(const QXmlParseException& exception) override;
    QString errorString() const override;

private:
    QtErrorHandler* m_target = nullptr;
    std::unique_ptr<ParseInfo> m_lastFatal;
};

} // namespace kvo::xml

#pragma GCC diagnostic pop
