// kvo/ui/qt/base/imageprovider.h
#pragma once

#include "kvo/ui/qt/images/imageproviderbase.h"

namespace kvo::ui::qt::base {

// The pictures of the settings and log views and icons by name and usage.
class ImageProvider : public kvo::ui::qt::ImageProviderBase
{
public:
    static QPixmap getPixmap(int usage, const std::wstring& name);
    static QIcon getIconSet(int usage, const std::wstring& name);
};

} // namespace kvo::ui::qt::base
