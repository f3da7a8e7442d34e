// kvo/ui/qt/images/colorconversion.h
#pragma once

#include <QColor>

#include "kvo/base/settings/color.h"

namespace kvo::ui::qt {

// Framework colours have no alpha channel: they cross into Qt opaque.
inline QColor toOpaqueQColor(const kvo::base::Color& color)
{
    return QColor(color.getRed(), color.getGreen(), color.getBlue(), 255);
}

} // namespace kvo::ui::qt
