/*
 * Keeps a process-wide list of files being written that have no name in their folder yet, so that
 * a folder can be asked for them. noteUnnamedFile hands out a number that forgetUnnamedFile later
 * takes back, while findUnnamedFile looks up by the folder's device and inode, whatever path led
 * there. Two maps under one mutex serve the two directions, and an atomic count lets the lookup
 * skip both fstat and the lock while nothing is noted.
 */
#include "kvo/os/platform/unnamedfiles.h"

#include <pthread.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace kvo::os::platform {

namespace {

using FolderKey = std::pair<dev_t, ino_t>;

class Registry
{
public:
    static Registry& instance()
    {
        static Registry registry;
        return registry;
    }

    std::mutex mutex;
    std::atomic<size_t> count{0};
    uint64_t last = 0;
    // A folder may hold several notes: with 7 and 8 in one folder, forgetting 7 still leaves it
    // found through 8.
    std::multimap<FolderKey, std::pair<uint64_t, std::string>> byFolder;
    // Holding iterators is sound because a multimap's iterators stay valid until their own element
    // is erased.
    std::unordered_map<uint64_t, std::multimap<FolderKey, std::pair<uint64_t, std::string>>::iterator> byNote;

private:
    // A forked child goes on with the files its parent was writing; the lock is never left held
    // by a thread the child does not have.
    Registry() { ::pthread_atfork(&Registry::lock, &Registry::unlock, &Registry::unlock); }
    static void lock() { instance().mutex.lock(); }
    static void unlock() { instance().mutex.unlock(); }
};

bool keyOf(int folder, FolderKey& key)
{
    struct stat info;
    if (::fstat(folder, &info) != 0)
        return false;
    key = {info.st_dev, info.st_ino};
    return true;
}

} // namespace

uint64_t noteUnnamedFile(const FolderIdentity& folder, const std::string& name)
{
    const FolderKey key{folder.device, folder.inode};
    Registry& registry = Registry::instance();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    // Incremented before use, so the first note is 1 and 0 stays free for none.
    const uint64_t note = ++registry.last;
    registry.byNote.emplace(note, registry.byFolder.emplace(key, std::make_pair(note, name)));
    registry.count.fetch_add(1, std::memory_order_release);
    return note;
}

void forgetUnnamedFile(uint64_t note)
{
    if (note == 0)
        return;
    Registry& registry = Registry::instance();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    const auto found = registry.byNote.find(note);
    if (found == registry.byNote.end())
        return;
    // The folder entry goes first, as the iterator to it lives in the note entry erased next.
    registry.byFolder.erase(found->second);
    registry.byNote.erase(found);
    registry.count.fetch_sub(1, std::memory_order_release);
}

bool findUnnamedFile(int folder, std::string& name)
{
    Registry& registry = Registry::instance();
    if (registry.count.load(std::memory_order_acquire) == 0)
        return false;
    FolderKey key;
    if (!keyOf(folder, key))
        return false;
    const std::lock_guard<std::mutex> lock(registry.mutex);
    const auto found = registry.byFolder.find(key);
    if (found == registry.byFolder.end())
        return false;
    // With several files noted in the folder, this is the name of just one of them.
    name = found->second.second;
    return true;
}

} // namespace kvo::os::platform
