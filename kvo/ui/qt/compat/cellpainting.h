// kvo/ui/qt/compat/cellpainting.h
#pragma once

#include <QPainter>
#include <QRect>

#include "kvo/loglocation.h"
#include "kvo/ui/qt/exceptionlogging.h"

namespace kvo::ui::qt {

// For the Qt 3 delegates: runs an item's own painting of one cell with the painter's origin at the
// cell's top left corner and its state restored after. An exception is logged, since it must not
// reach Qt.
template <typename Paint>
void paintInCell(QPainter* painter, const QRect& cell, const LogLocation& location, Paint&& paint)
{
    painter->save();
    try {
        painter->translate(cell.topLeft());
        paint();
    } catch (...) {
        logCurrentException(location);
    }
    painter->restore();
}

} // namespace kvo::ui::qt
