#include "kvo/ui/qt/imageprovider.h"

#include <QIcon>
#include <QPixmap>

#include "kvo/base/exitfunctions.h"
#include "kvo/ui/qt/imagetables.h"

namespace kvo::ui::qt {

namespace {

PixmapCache* g_cache = nullptr;

void deleteCache()
{
    ImageProviderBase::deleteCache(g_cache);
}

// The library's cache pointer; its deletion at exit is registered with the first use.
PixmapCache*& cache()
{
    static const bool registered = (kvo::base::registerExitFunction(&deleteCache, 0), true);
    (void)registered;
    return g_cache;
}

} // namespace

QPixmap ImageProvider::getPixmap(int usage, const std::wstring& name)
{
    return ImageProviderBase::getPixmap(getImageTable(), cache(), usage, name);
}

QIcon ImageProvider::getIconSet(int usage, const std::wstring& name)
{
    return ImageProviderBase::getIconSet(getImageTable(), cache(), usage, name);
}

} // namespace kvo::ui::qt
