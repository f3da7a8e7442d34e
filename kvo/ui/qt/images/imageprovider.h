// kvo/ui/qt/images/imageprovider.h
#pragma once

#include "kvo/ui/qt/images/imageproviderbase.h"

namespace kvo::ui::qt {

// The widget layer's pictures and icons by name and usage.
class ImageProvider : public ImageProviderBase
{
public:
    static QPixmap getPixmap(int usage, const std::wstring& name);
    static QIcon getIconSet(int usage, const std::wstring& name);
};

} // namespace kvo::ui::qt
