// kvo/ui/qt/images/imageproviderbase.h
#pragma once

#include <string>

class QIcon;
class QPixmap;
class QSize;

namespace kvo::base {
template <typename Key, typename Value>
class Cache;
}

namespace kvo::util {
struct EmbeddedTable;
}

namespace kvo::ui::qt {

// Decoded pictures of one image table by file name.
using PixmapCache = kvo::base::Cache<std::wstring, QPixmap>;

// The rules of the built-in images: which file a use ("usage", 0 to 14) needs, how a file name is
// formed ("%1_%2.png" with a size and a state letter), how decoded pictures are cached, and which
// placeholder ("Missing_%1.png") stands in for a missing image. Every user-interface library has
// a provider over its own table and cache. GUI thread only.
class ImageProviderBase
{
public:
    // The layout width of a usage in pixels (0: natural size).
    static int getWidth(int usage, bool large);
    // Width by width.
    static QSize getSize(int usage, bool large);

    // The picture of a usage that has one; a missing file gives its placeholder and is logged once.
    static QPixmap getPixmap(const kvo::util::EmbeddedTable& table, PixmapCache*& cache, int usage,
                             const std::wstring& name);
    // The icon of a usage that has icon slots.
    static QIcon getIconSet(const kvo::util::EmbeddedTable& table, PixmapCache*& cache, int usage,
                            const std::wstring& name);

    // The cache is created on first use, as large as the table.
    static QPixmap loadPixmap(const kvo::util::EmbeddedTable& table, PixmapCache*& cache,
                              const std::wstring& name, const std::wstring& suffix);
    // slotList: four two-letter suffixes (small normal, small active, large normal, large active)
    // separated by commas, blank for none, as in "SN,SA,  ,  ". In a toggle icon the active
    // pictures show the On state.
    static QIcon loadIconSet(const kvo::util::EmbeddedTable& table, PixmapCache*& cache, const std::wstring& name,
                             const std::wstring& slotList, bool toggle);

    // The cache of a library's table, null until its first picture is loaded. Every cache is
    // deleted at exit.
    static PixmapCache*& getLibraryCache(const kvo::util::EmbeddedTable& table);
};

} // namespace kvo::ui::qt
