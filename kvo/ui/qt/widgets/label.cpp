/*
 * Keeps a label's style sheet in three parts, the user's text, the text colour and the background,
 * and rebuilds the whole sheet whenever one of them is set. Each setter replaces its own part, so
 * repeated calls do not pile up. Mouse presses and releases are paired through one flag to make a
 * click.
 */
#include "kvo/ui/qt/widgets/label.h"

#include <QMouseEvent>

#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

Label::Label(QWidget* parent, Qt::WindowFlags f) : QLabel(parent, f)
{
}

Label::Label(const std::wstring& text, QWidget* parent, Qt::WindowFlags f) : QLabel(toQString(text), parent, f)
{
}

Label::~Label() = default;

std::wstring Label::getText() const
{
    return toWString(text());
}

std::wstring Label::makeStyleSheetFragment(const std::wstring& property, const kvo::base::Color& color,
                                           const QWidget* target)
{
    // The property has to bring its own colon, as in "color:"; the semicolon is added here.
    const std::wstring fragment = property + color.toWString() + L";";
    if (!target)
        return fragment;
    // In a Qt style sheet "::" introduces a sub-control, hence the dashes: a kvo::ui::qt::Label
    // named title gives kvo--ui--qt--Label#title.
    std::wstring selector = toWString(QString::fromLatin1(target->metaObject()->className()).replace("::", "--"));
    if (!target->objectName().isEmpty())
        selector += L"#" + toWString(target->objectName());
    return selector + L"{" + fragment + L"}";
}

void Label::setStyleSheet(const std::wstring& styleSheet)
{
    m_userStyleSheet = styleSheet;
    applyStyleSheet();
}

void Label::setText(const std::wstring& text)
{
    QLabel::setText(toQString(text));
}

void Label::setToolTip(const std::wstring& text)
{
    QLabel::setToolTip(toQString(text));
}

void Label::setColor(const kvo::base::Color& color)
{
    m_color = makeStyleSheetFragment(L"color:", color);
    applyStyleSheet();
}

void Label::setBackgroundColor(const kvo::base::Color& color)
{
    m_background = makeStyleSheetFragment(L"background-color:", color);
    applyStyleSheet();
}

void Label::setBold(bool bold)
{
    QFont changed = font();
    // Turning bold off sets the normal weight, whatever weight the font had before.
    changed.setWeight(bold ? QFont::Bold : QFont::Normal);
    setFont(changed);
}

void Label::setItalic(bool italic)
{
    QFont changed = font();
    changed.setItalic(italic);
    setFont(changed);
}

void Label::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier)
        m_pressed = true;
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    // The press must have been a left one without modifiers, and the release must fall inside the
    // label. Releasing any button ends the press.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    m_pressed = false;
    if (click)
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void Label::applyStyleSheet()
{
    // The parts are joined without a separator, so a bare declaration in the user's text must end
    // with a semicolon.
    QLabel::setStyleSheet(toQString(m_userStyleSheet + m_color + m_background));
}

} // namespace kvo::ui::qt
