/*
 * Extends the combo box with wide strings, a read-only mode and a pop-up that fits its entries.
 * The constructor starts watching the pop-up frame, and each time that frame is shown eventFilter
 * lets widenPopup adjust its geometry. An exception on the way is logged, and the event still goes
 * on to the base class.
 */
#include "kvo/ui/qt/listboxes/qt3combobox.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>

#include <algorithm>

#include "kvo/ui/qt/compat/q3listbox.h"
#include "kvo/loglocation.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/uid.h"

namespace kvo::ui::qt {

Qt3ComboBox::Qt3ComboBox(QWidget* parent, const char* name) : Q3ComboBox(parent, name)
{
    // The pop-up frame around the list is the window that shows.
    if (QWidget* popup = listBox()->parentWidget())
        popup->installEventFilter(this);
}

Qt3ComboBox::~Qt3ComboBox() = default;

uint32_t Qt3ComboBox::getUid() const
{
    return Uid::Qt3ComboBox;
}

bool Qt3ComboBox::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Qt3ComboBox;
}

std::wstring Qt3ComboBox::getClassName() const
{
    return L"Qt3ComboBox";
}

void Qt3ComboBox::fillArray(kvo::base::Array&) {}

void Qt3ComboBox::fromArray(const kvo::base::Array&, bool) {}

void Qt3ComboBox::insertItem(const std::wstring& text, int index)
{
    Q3ComboBox::insertItem(toQString(text), index);
}

std::wstring Qt3ComboBox::getCurrentText() const
{
    return toWString(currentText());
}

void Qt3ComboBox::setEditText(const QString& text)
{
    Q3ComboBox::setEditText(text);
}

void Qt3ComboBox::setCurrentText(const std::wstring& text)
{
    Q3ComboBox::setCurrentText(toQString(text));
}

void Qt3ComboBox::setReadOnly(bool readOnly)
{
    ReadOnly::setReadOnly(readOnly);
    // Both directions are applied, so leaving read-only mode also enables a combo box that was
    // disabled for another reason.
    setEnabled(!readOnly);
}

bool Qt3ComboBox::eventFilter(QObject* watched, QEvent* event)
{
    try {
        if (event->type() == QEvent::Show && watched == listBox()->parentWidget())
            widenPopup(listBox()->parentWidget());
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_eventFilter, CLS_Qt3ComboBox));
    }
    return Q3ComboBox::eventFilter(watched, event);
}

void Qt3ComboBox::widenPopup(QWidget* popup)
{
    const QScreen* screen = popup->screen() ? popup->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    Q3ListBox* list = listBox();
    // The frames around the list stay visible too.
    const int frames = popup->width() - list->contentsRect().width();
    // With a pop-up of 200 and list contents of 180, the frames take 20. A longest entry of 300 on
    // a 1000 wide screen gives 300, so the pop-up grows by 120 to 320. On a 250 wide screen it
    // gives 230, and the pop-up ends at 250.
    const int wanted = std::min(list->maxItemWidth(), area.width() - frames);
    const int contents = list->contentsRect().width();
    QRect geometry = popup->geometry();
    if (contents < wanted) {
        const int grow = wanted - contents;
        if (QApplication::isRightToLeft())
            geometry.setLeft(geometry.left() - grow);
        else
            geometry.setRight(geometry.right() + grow);
    }
    // Whoever widened it, the list stays on the screen.
    geometry.setWidth(std::min(geometry.width(), area.width()));
    // The width has been cut to the screen's by now, so at most one of these two moves is needed
    // and neither pushes the opposite edge out.
    if (geometry.left() < area.left())
        geometry.moveLeft(area.left());
    if (geometry.right() > area.right())
        geometry.moveRight(area.right());
    if (geometry != popup->geometry())
        popup->setGeometry(geometry);
}

} // namespace kvo::ui::qt
