/*
 * Stores pairs of splitter sizes in one shared cache, with a single mutex around each access.
 * remember fills the cache and creates it when needed; restore reads through find, which never
 * creates it.
 */
#include "kvo/ui/qt/base/parametertable/splittersizememory.h"

#include <QList>
#include <QSplitter>

#include <mutex>

#include "kvo/base/cache.h"
#include "kvo/base/exitfunctions.h"

namespace kvo::ui::qt::base {

namespace {

using Sizes = std::pair<int, int>;
using SizeCache = kvo::base::Cache<uint32_t, Sizes>;

std::mutex& cacheMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Guarded by cacheMutex; null before the first use and after the exit function ran.
SizeCache*& cachePointer()
{
    static SizeCache* cache = nullptr;
    return cache;
}

void deleteCache()
{
    std::lock_guard<std::mutex> lock(cacheMutex());
    delete cachePointer();
    // With the pointer null again, find reports nothing kept instead of reading a deleted cache.
    cachePointer() = nullptr;
}

// Under cacheMutex.
SizeCache& cache()
{
    SizeCache*& cache = cachePointer();
    if (!cache) {
        // The static's initializer runs once, so the exit function is not registered again if the
        // cache is made anew.
        static const bool registered = (kvo::base::registerExitFunction(&deleteCache, 0), true);
        (void)registered;
        cache = new SizeCache(SplitterSizeMemory::Capacity);
    }
    return *cache;
}

} // namespace

void SplitterSizeMemory::remember(uint32_t uid, const QSplitter& splitter)
{
    if (uid == 0)
        return;
    const QList<int> sizes = splitter.sizes();
    // A splitter with the single size 300 is kept as (300, 0), an empty one as (0, 0).
    auto* kept = new Sizes(sizes.isEmpty() ? 0 : sizes[0], sizes.size() < 2 ? 0 : sizes[1]);
    std::lock_guard<std::mutex> lock(cacheMutex());
    try {
        cache().put(uid, kept, true);
    } catch (...) {
        // When making the cache or putting the entry throws, the pair still belongs to this
        // function.
        delete kept;
        throw;
    }
}

bool SplitterSizeMemory::restore(uint32_t uid, QSplitter& splitter)
{
    const std::optional<Sizes> kept = find(uid);
    if (!kept)
        return false;
    splitter.setSizes(QList<int>{kept->first, kept->second});
    return true;
}

std::optional<std::pair<int, int>> SplitterSizeMemory::find(uint32_t uid)
{
    if (uid == 0)
        return std::nullopt;
    std::lock_guard<std::mutex> lock(cacheMutex());
    SizeCache* cache = cachePointer();
    if (!cache)
        return std::nullopt;
    const Sizes* kept = cache->get(uid);
    if (!kept)
        return std::nullopt;
    // Copied while the lock is held, since another thread could push the entry out of the cache
    // afterwards.
    return *kept;
}

} // namespace kvo::ui::qt::base
