/*
 * Supplies the neutral defaults that derived frames override: no stored state, no menu entries,
 * nothing to cancel and no objection to closing. The wide-text setters convert to QString and call
 * QFrame, and a context menu request goes to ContextMenu together with the frame itself.
 */
#include "kvo/ui/qt/widgets/frame.h"

#include "kvo/ui/qt/actions/contextmenu.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/uid.h"
#include "kvo/loglocation.h"

namespace kvo::ui::qt {

Frame::Frame(QWidget* parent, Qt::WindowFlags f) : QFrame(parent, f)
{
}

Frame::~Frame() = default;

uint32_t Frame::getUid() const
{
    return Uid::Frame;
}

bool Frame::isSubclassOf(uint32_t uid) const
{
    // Matches this class's own id alone; a derived class with another id needs an override that
    // accepts both.
    return uid == Uid::Frame;
}

std::wstring Frame::getClassName() const
{
    return L"Frame";
}

void Frame::fillArray(kvo::base::Array&)
{
}

void Frame::fromArray(const kvo::base::Array&, bool)
{
}

bool Frame::canClose()
{
    return true;
}

void Frame::cancelEditing()
{
}

void Frame::setToolTip(const std::wstring& text)
{
    QFrame::setToolTip(toQString(text));
}

void Frame::setWindowTitle(const std::wstring& title)
{
    QFrame::setWindowTitle(toQString(title));
}

void Frame::populateContextMenu(ContextMenu&)
{
}

void Frame::contextMenuEvent(QContextMenuEvent* event)
{
    ContextMenu::execForEvent(this, event, KVO_HERE(FNC_contextMenuEvent, CLS_Frame));
}

} // namespace kvo::ui::qt
