/*
 * Turns a usage number and an image name into a picture or icon. The usage selects a table row,
 * whose suffixes complete the file name, and loadPixmap looks that file up in the library's cache,
 * then in its embedded archive, and finally falls back to a shared placeholder. Icons are
 * assembled from up to four such pictures. Cache pointers are passed by reference because they're
 * filled on first use and reset to null at exit. No lock guards them, so calls belong on the GUI
 * thread, where QPixmap has to be used anyway.
 */
#include "kvo/ui/qt/images/imageproviderbase.h"

#include <QIcon>
#include <QPixmap>
#include <QSize>

#include <algorithm>
#include <iterator>
#include <map>

#include "kvo/base/cache.h"
#include "kvo/base/exitfunctions.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/developmentphase.h"
#include "kvo/exception.h"
#include "kvo/log.h"
#include "kvo/notranslate.h"
#include "kvo/productversion.h"
#include "kvo/productversionregistry.h"
#include "kvo/stringconverter.h"
#include "kvo/ui/qt/images/imagetables.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/util/embeddedarchive.h"

namespace kvo::ui::qt {

namespace {

struct Usage
{
    const wchar_t* pixmapSuffix;   // null: no picture
    // Four two-letter suffixes separated by commas, so slot n starts at character 3 * n; two
    // blanks leave a slot empty.
    const wchar_t* iconSlots;      // null: no icon
    // The active pictures then stand for the checked state of the icon instead of the hover state.
    bool toggle;
    int width;
    int largeWidth;
};

// The usage number is the index into this table, so rows can't be reordered or removed without
// changing what callers get. Usage 2 serves both kinds of request: its picture and its single icon
// slot use the same suffix, MN.
const Usage usages[] = {
    {nullptr, L"SN,SA,  ,  ", false, 20, 20},
    {nullptr, L"SN,SA,LN,LA", false, 20, 32},
    {L"MN", L"  ,  ,MN,  ", false, 20, 20},
    {nullptr, L"SN,SA,LN,LA", false, 20, 32},
    {L"XN", nullptr, false, 32, 32},
    {nullptr, L"SN,SA,LN,LA", false, 20, 32},
    {L"HN", nullptr, false, 48, 48},
    {L"EN", nullptr, false, 17, 17},
    {nullptr, L"SN,SA,LN,LA", true, 20, 32},
    {L"CN", nullptr, false, 0, 0},
    {L"TN", nullptr, false, 9, 9},
    {L"SN", nullptr, false, 20, 20},
    {L"LN", nullptr, false, 32, 32},
    {L"XN", nullptr, false, 32, 32},
    {L"WN", nullptr, false, 45, 45},
};

constexpr uint32_t BlockSize = 4096;

// Null for a usage outside the table.
const Usage* findUsage(int usage)
{
    if (usage < 0 || usage >= int(std::size(usages)))
        return nullptr;
    return &usages[usage];
}

[[noreturn]] void throwUnknownUsage(const kvo::LogLocation& location)
{
    throw kvo::makeException(msg::UnknownUsage, location);
}

// The libraries' caches by table, and the placeholders' cache that all libraries share.
struct Caches
{
    // Keyed by the table's address, so a table has to stay in place as long as its entry. A
    // std::map keeps references to its values valid when further libraries are added, which
    // getLibraryCache relies on.
    std::map<const kvo::util::EmbeddedTable*, PixmapCache*> libraries;
    PixmapCache* placeholders = nullptr;
};

// Declared ahead because caches() registers this function, which in turn calls caches().
void deleteCaches();

// Built on first use and kept until the process ends; the exit function empties it.
Caches& caches()
{
    // Never deleted itself, so a reference into it stays usable even while exit functions run.
    static Caches* const all = new Caches;
    static const bool registered = (kvo::base::registerExitFunction(&deleteCaches, 0), true);
    (void)registered;
    return *all;
}

void deleteCaches()
{
    Caches& all = caches();
    for (auto& library : all.libraries) {
        delete library.second;
        // The entry stays with a null pointer rather than being erased: references handed out
        // earlier remain valid, and a later load would simply create a new cache.
        library.second = nullptr;
    }
    delete all.placeholders;
    all.placeholders = nullptr;
}

// Reads an entry of an archive as a picture; a null stream gives an empty picture.
QPixmap readPixmap(kvo::util::EmbeddedArchive& archive, const std::wstring& fileName)
{
    const kvo::util::Archive::Stream stream = archive.open(kvo::os::WindowsPath(fileName), 1);
    QPixmap pixmap;
    if (!stream)
        return pixmap;
    kvo::base::MemoryStream bytes(BlockSize);
    kvo::base::copyStream(*stream, bytes, BlockSize);
    // Data that Qt can't decode leaves the picture null; nothing is thrown for it.
    pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.getData()), uint(bytes.getDataSize()));
    return pixmap;
}

QPixmap readPixmap(const kvo::util::EmbeddedTable& table, const std::wstring& fileName)
{
    kvo::util::EmbeddedArchive archive(table);
    return readPixmap(archive, fileName);
}

void logMissingImage(const std::wstring& fileName)
{
    // A missing image counts as an internal error in the Gamma phase and as an ordinary error in
    // the others.
    const bool gamma = kvo::getApplicationProductVersion().getDevelopmentPhase() == kvo::DevelopmentPhase::Gamma;
    kvo::Log::write(kvo::LogItem(kvo::LogText(msg::ImageNotFound, {kvo::toNoTranslateText(fileName)}),
                                 KVO_HERE(FNC_loadPixmap, CLS_ImageProviderBase),
                                 gamma ? kvo::LogType::InternalError : kvo::LogType::Error, nullptr,
                                 kvo::LogImportance::Normal, std::wstring()));
}

} // namespace

int ImageProviderBase::getWidth(int usage, bool large)
{
    const Usage* found = findUsage(usage);
    if (!found)
        throwUnknownUsage(KVO_HERE(FNC_getWidth, CLS_ImageProviderBase));
    return large ? found->largeWidth : found->width;
}

QSize ImageProviderBase::getSize(int usage, bool large)
{
    const int width = getWidth(usage, large);
    return QSize(width, width);
}

QPixmap ImageProviderBase::getPixmap(const kvo::util::EmbeddedTable& table, PixmapCache*& cache, int usage,
                                     const std::wstring& name)
{
    const Usage* found = findUsage(usage);
    // A valid usage without a picture is refused like an unknown one: usage 0 has only icon slots
    // and throws here.
    if (!found || !found->pixmapSuffix)
        throwUnknownUsage(KVO_HERE(FNC_getPixmap, CLS_ImageProviderBase));
    return loadPixmap(table, cache, name, found->pixmapSuffix);
}

QIcon ImageProviderBase::getIconSet(const kvo::util::EmbeddedTable& table, PixmapCache*& cache, int usage,
                                    const std::wstring& name)
{
    const Usage* found = findUsage(usage);
    if (!found || !found->iconSlots)
        throwUnknownUsage(KVO_HERE(FNC_getIconSet, CLS_ImageProviderBase));
    return loadIconSet(table, cache, name, found->iconSlots, found->toggle);
}

QIcon ImageProviderBase::loadIconSet(const kvo::util::EmbeddedTable& table, PixmapCache*& cache,
                                     const std::wstring& name, const std::wstring& slotList, bool toggle)
{
    // The third and fourth slots repeat the modes of the first two. QIcon keeps several pictures
    // for one mode and picks by size, so SN and LN can both serve as the normal picture.
    static const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Active, QIcon::Normal, QIcon::Active};
    QIcon icon;
    for (size_t slot = 0; slot < std::size(modes); ++slot) {
        const size_t start = 3 * slot;
        // Skips blank slots and those beyond the end of a shorter list. For "SN,SA,LN,LA", 11
        // characters long, the last slot starts at 9 and just fits.
        if (start + 2 > slotList.size() || slotList[start] == L' ')
            continue;
        const QPixmap pixmap = loadPixmap(table, cache, name, slotList.substr(start, 2));
        // For usage 8 the SA and LA pictures thus appear while the action is checked, and SN and
        // LN while it isn't.
        if (toggle && modes[slot] == QIcon::Active)
            icon.addPixmap(pixmap, QIcon::Normal, QIcon::On);
        else
            icon.addPixmap(pixmap, modes[slot], QIcon::Off);
    }
    return icon;
}

QPixmap ImageProviderBase::loadPixmap(const kvo::util::EmbeddedTable& table, PixmapCache*& cache,
                                      const std::wstring& name, const std::wstring& suffix)
{
    // Name and suffix together form the cache key too: "Open" with "SN" gives "Open_SN.png".
    const std::wstring fileName = kvo::StringConverter::format(L"%1_%2.png", name, suffix);
    // Sized by the number of images in the table, but with at least 2.
    if (!cache)
        cache = new PixmapCache(unsigned(std::max<size_t>(table.count, 2)));
    if (const QPixmap* cached = cache->get(fileName))
        return *cached;

    // A failure to open or read the archive is logged and then treated like an absent file, so the
    // caller still gets a placeholder.
    try {
        kvo::util::EmbeddedArchive archive(table);
        if (archive.isFile(kvo::os::WindowsPath(fileName))) {
            const QPixmap pixmap = readPixmap(archive, fileName);
            cache->put(fileName, new QPixmap(pixmap), true);
            return pixmap;
        }
    } catch (const kvo::Exception& failure) {
        kvo::Log::write(failure);
    }

    logMissingImage(fileName);
    PixmapCache*& placeholderCache = caches().placeholders;
    if (!placeholderCache)
        placeholderCache = new PixmapCache(unsigned(std::max<size_t>(getPlaceholderImageTable().count, 2)));
    std::wstring placeholderSuffix = suffix;
    // Placeholders are looked up by the normal variant alone: SA becomes SN and LA becomes LN, so
    // both requests share one file, such as "Missing_SN.png".
    if (placeholderSuffix.size() >= 2 && placeholderSuffix[1] == L'A')
        placeholderSuffix[1] = L'N';
    const std::wstring placeholderName = kvo::StringConverter::format(L"Missing_%1.png", placeholderSuffix);
    QPixmap placeholder;
    if (const QPixmap* cached = placeholderCache->get(placeholderName)) {
        placeholder = *cached;
    } else {
        // Outside the try block above: an exception while reading the placeholder reaches the
        // caller, and neither cache gets an entry.
        placeholder = readPixmap(getPlaceholderImageTable(), placeholderName);
        placeholderCache->put(placeholderName, new QPixmap(placeholder), true);
    }
    // Later requests for the same file are answered from the library's cache, without logging.
    cache->put(fileName, new QPixmap(placeholder), true);
    return placeholder;
}

PixmapCache*& ImageProviderBase::getLibraryCache(const kvo::util::EmbeddedTable& table)
{
    // An unknown table gets a null entry here; the cache itself is created by loadPixmap through
    // the returned reference.
    return caches().libraries[&table];
}

} // namespace kvo::ui::qt
