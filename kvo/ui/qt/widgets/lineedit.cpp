/*
 * Connects a line edit with the action controller it creates in its constructor. The controller
 * fills the context menu and is told about the read-only state, while text goes through QString
 * conversions to the Qt base class. Key presses with Alt are filtered before the base class can
 * type them.
 */
#include "kvo/ui/qt/widgets/lineedit.h"

#include <QKeyEvent>

#include "kvo/loglocation.h"
#include "kvo/ui/qt/actions/contextmenu.h"
#include "kvo/ui/qt/actions/lineeditactioncontroller.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/uid.h"

namespace kvo::ui::qt {

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent)
{
    m_actionController.reset(new LineEditActionController(this));
    m_actionController->checkActionStates(false);
}

LineEdit::~LineEdit() = default;

uint32_t LineEdit::getUid() const
{
    return Uid::LineEdit;
}

bool LineEdit::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LineEdit;
}

std::wstring LineEdit::getClassName() const
{
    return L"LineEdit";
}

void LineEdit::fillArray(kvo::base::Array&)
{
}

void LineEdit::fromArray(const kvo::base::Array&, bool)
{
}

std::wstring LineEdit::getText() const
{
    return toWString(text());
}

void LineEdit::setText(const std::wstring& text)
{
    QLineEdit::setText(toQString(text));
}

void LineEdit::setReadOnly(bool readOnly)
{
    // Both sides must change together. The Qt setter is not virtual, so a call through a QLineEdit
    // pointer would leave the controller's flag as it was.
    QLineEdit::setReadOnly(readOnly);
    m_actionController->setReadOnly(readOnly);
}

LineEditActionController& LineEdit::getActionController() const
{
    return *m_actionController;
}

void LineEdit::populateContextMenu(ContextMenu& menu)
{
    m_actionController->populateContextMenu(menu);
}

void LineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    ContextMenu::execForEvent(this, event, KVO_HERE(FNC_contextMenuEvent, CLS_LineEdit));
}

void LineEdit::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Alt is AltGr on Windows keyboards, which does type.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Alt+F carries the text "f" and is held back; Alt+Left carries no text and goes on to the
    // base class. The emptiness test must come before at(0).
    if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) && !event->text().isEmpty() &&
        event->text().at(0).isPrint()) {
        // An ignored key event travels on to the parent widget instead of ending here.
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace kvo::ui::qt
