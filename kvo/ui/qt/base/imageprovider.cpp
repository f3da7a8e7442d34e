#include "kvo/ui/qt/base/imageprovider.h"

#include <QIcon>
#include <QPixmap>

#include "kvo/ui/qt/images/imagetables.h"

namespace kvo::ui::qt::base {

QPixmap ImageProvider::getPixmap(int usage, const std::wstring& name)
{
    return ImageProviderBase::getPixmap(getImageTable(), getLibraryCache(getImageTable()), usage, name);
}

QIcon ImageProvider::getIconSet(int usage, const std::wstring& name)
{
    return ImageProviderBase::getIconSet(getImageTable(), getLibraryCache(getImageTable()), usage, name);
}

} // namespace kvo::ui::qt::base
