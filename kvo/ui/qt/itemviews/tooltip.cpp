/*
 * Converts the text to a QString and passes it with the other arguments to Qt's own tooltip.
 */
#include "kvo/ui/qt/itemviews/tooltip.h"

#include <QToolTip>

#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

void showToolTip(const QPoint& position, const std::wstring& text, QWidget* widget, const QRect& rect)
{
    QToolTip::showText(position, toQString(text), widget, rect);
}

} // namespace kvo::ui::qt
