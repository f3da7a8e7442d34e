// kvo/ui/qt/itemviews/tooltip.h
#pragma once

#include <QRect>

#include <string>

class QPoint;
class QWidget;

namespace kvo::ui::qt {

// Shows a tooltip at a global position for the widget; it stays while the pointer is inside the
// rectangle (widget coordinates; an empty one keeps it up until the pointer leaves the widget).
// An empty text hides any tooltip.
void showToolTip(const QPoint& position, const std::wstring& text, QWidget* widget, const QRect& rect = QRect());

} // namespace kvo::ui::qt
