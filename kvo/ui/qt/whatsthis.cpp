/*
 * Answers a widget's what's-this events from an event filter: getText supplies the text for the
 * point, a query is accepted only when there is text, and a request shows it.
 */
#include "kvo/ui/qt/whatsthis.h"

#include <QHelpEvent>
#include <QWhatsThis>
#include <QWidget>

#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

WhatsThis::WhatsThis(QWidget* widget) : QObject(widget), m_widget(widget)
{
    if (m_widget)
        m_widget->installEventFilter(this);
}

WhatsThis::~WhatsThis() = default;

std::wstring WhatsThis::getText(const QPoint&)
{
    return std::wstring();
}

bool WhatsThis::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget || (event->type() != QEvent::WhatsThis && event->type() != QEvent::QueryWhatsThis))
        return QObject::eventFilter(watched, event);
    // Qt sends both event types as QHelpEvent, so the cast holds after the check above.
    const auto* help = static_cast<QHelpEvent*>(event);
    std::wstring text;
    try {
        text = getText(help->pos());
    } catch (const kvo::Exception&) {
        // The text stays empty after a failure, so the event is treated as having no help.
        logCurrentException(KVO_HERE(FNC_eventFilter, CLS_WhatsThis));
    }
    if (event->type() == QEvent::QueryWhatsThis) {
        event->setAccepted(!text.empty());
        return true;
    }
    if (!text.empty())
        QWhatsThis::showText(help->globalPos(), toQString(text), m_widget);
    return true;
}

} // namespace kvo::ui::qt
