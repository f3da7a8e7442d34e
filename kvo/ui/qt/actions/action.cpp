/*
 * Adds wide-text construction and setters to the framework's action. Each text is converted with
 * toQString and passed to the base class's setter; the constructors use the same setText.
 */
#include "kvo/ui/qt/actions/action.h"

#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

Action::Action(QObject* parent) : QWidgetAction(parent)
{
}

Action::Action(const std::wstring& text, QObject* parent) : QWidgetAction(parent)
{
    setText(text);
}

Action::Action(const QIcon& icon, const std::wstring& text, QObject* parent) : QWidgetAction(parent)
{
    setIcon(icon);
    setText(text);
}

Action::~Action() = default;

void Action::setText(const std::wstring& text)
{
    // The qualified name picks the base's QString setter.
    QWidgetAction::setText(toQString(text));
}

void Action::setStatusTip(const std::wstring& text)
{
    QWidgetAction::setStatusTip(toQString(text));
}

} // namespace kvo::ui::qt
