#include "kvo/os/platform/foldernames.h"

#include "kvo/os/platform/nativetext.h"
#include "kvo/os/platform/siblings.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kvo::os::platform {

namespace {

constexpr long ProcFileSystem = 0x9fa0;
// Few enough descriptors and memory for any run, enough for a payload written folder by folder.
constexpr size_t MaximumWatched = 64;

std::wstring keyOf(const std::string& native)
{
    std::wstring folded = fromNativeText(native);
    for (wchar_t& c : folded)
        c = foldCase(c);
    return folded;
}

// Calls visit(name) for each entry of the folder but "." and ".."; false when it cannot be listed.
template <typename Visit>
bool listFolder(int folder, Visit&& visit)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return false;
    }
    while (dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            visit(entry->d_name);
    ::closedir(dir);
    return true;
}

struct WatchedFolder
{
    std::pair<dev_t, ino_t> inode;
    // Each case-folded form with the names that have it, the first listed first.
    std::unordered_map<std::wstring, std::vector<std::string>> names;
    // Siblings and staging folders there, listed or made since: what died may be among them.
    std::set<std::string> leftOvers;
    std::list<int>::iterator use;

    void add(const std::string& name)
    {
        if (isLeftOverName(name)) {
            leftOvers.insert(name);
            return;
        }
        // A name that is not UTF-8 has no case to fold: it matches only itself.
        if (!isValidUtf8(name))
            return;
        std::vector<std::string>& spelt = names[keyOf(name)];
        if (std::find(spelt.begin(), spelt.end(), name) == spelt.end())
            spelt.push_back(name);
    }

    // The entry equal to `name` without regard to case; `name` itself when it is there or none is.
    const std::string& spelling(const std::string& name) const
    {
        if (!isValidUtf8(name))
            return name;
        const auto found = names.find(keyOf(name));
        if (found == names.end() || std::find(found->second.begin(), found->second.end(), name) != found->second.end())
            return name;
        return found->second.front();
    }

    void remove(const std::string& name)
    {
        if (isLeftOverName(name)) {
            leftOvers.erase(name);
            return;
        }
        const auto found = names.find(keyOf(name));
        if (found == names.end())
            return;
        std::vector<std::string>& spelt = found->second;
        spelt.erase(std::remove(spelt.begin(), spelt.end(), name), spelt.end());
        if (spelt.empty())
            names.erase(found);
    }
};

// The process's watches, built on first use. A forked child starts afresh: events read from the
// descriptor it shares with its parent would be lost to the parent.
class Registry
{
public:
    static Registry& instance()
    {
        static Registry* const registry = new Registry;   // used up to the process's end
        return *registry;
    }

    std::mutex mutex;

    // Under the mutex: the folder's watched index, null where it cannot be watched. With the
    // folder's identity known, the descriptor is not asked for it.
    WatchedFolder* find(int folder, const FolderIdentity* given = nullptr)
    {
        if (!start())
            return nullptr;
        drain();
        FolderIdentity identity;
        if (given) {
            identity = *given;
        } else {
            struct stat info;
            if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode))
                return nullptr;
            identity = {info.st_dev, info.st_ino};
        }
        const auto inode = std::make_pair(identity.device, identity.inode);
        const auto known = m_byInode.find(inode);
        if (known != m_byInode.end()) {
            WatchedFolder& watched = m_watched.at(known->second);
            m_uses.splice(m_uses.begin(), m_uses, watched.use);
            return &watched;
        }
        return watch(folder, inode);
    }

private:
    Registry() { ::pthread_atfork(&Registry::lockForFork, &Registry::unlockInParent, &Registry::resetInChild); }

    static void lockForFork() { instance().mutex.lock(); }
    static void unlockInParent() { instance().mutex.unlock(); }
    static void resetInChild()
    {
        Registry& registry = instance();
        if (registry.m_fd >= 0)
            ::close(registry.m_fd);
        registry.m_fd = -1;
        registry.m_started = false;
        registry.m_watched.clear();
        registry.m_byInode.clear();
        registry.m_uses.clear();
        registry.mutex.unlock();
    }

    bool start()
    {
        if (!m_started) {
            m_started = true;
            // Folders are watched through /proc/self/fd, which names the open folder itself.
            struct statfs proc;
            if (::statfs("/proc/self/fd", &proc) == 0 && proc.f_type == ProcFileSystem)
                m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        }
        return m_fd >= 0;
    }

    WatchedFolder* watch(int folder, std::pair<dev_t, ino_t> inode)
    {
        if (m_watched.size() >= MaximumWatched)
            forget(m_uses.back(), true);
        const std::string self = "/proc/self/fd/" + std::to_string(folder);
        const int wd = ::inotify_add_watch(m_fd, self.c_str(),
                                           IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF
                                               | IN_ONLYDIR);
        if (wd < 0)
            return nullptr;
        forget(wd, false);   // a watch of the same folder under another name
        WatchedFolder& watched = m_watched[wd];
        watched.inode = inode;
        // Listed once the watch is in place: what changes meanwhile arrives as events.
        const bool listed = listFolder(folder, [&](const char* name) { watched.add(name); });
        if (!listed) {
            m_watched.erase(wd);
            ::inotify_rm_watch(m_fd, wd);
            return nullptr;
        }
        m_uses.push_front(wd);
        watched.use = m_uses.begin();
        m_byInode[inode] = wd;
        drain();
        const auto still = m_watched.find(wd);
        return still == m_watched.end() ? nullptr : &still->second;
    }

    void forget(int wd, bool unwatch)
    {
        const auto found = m_watched.find(wd);
        if (found == m_watched.end())
            return;
        m_byInode.erase(found->second.inode);
        m_uses.erase(found->second.use);
        m_watched.erase(found);
        if (unwatch)
            ::inotify_rm_watch(m_fd, wd);
    }

    void forgetAll()
    {
        while (!m_uses.empty())
            forget(m_uses.back(), true);
    }

    // Applies the events queued so far: every change made before this call is among them.
    void drain()
    {
        m_events.resize(64 * 1024);
        char* const buffer = m_events.data();   // aligned as new aligns, enough for the events
        // A read takes every queued event that fits: one that left room for the longest event
        // emptied the queue, and asking again would only hear that.
        const ssize_t full = static_cast<ssize_t>(m_events.size() - (sizeof(inotify_event) + NAME_MAX + 1));
        for (ssize_t length = full + 1; length > full;) {
            length = ::read(m_fd, buffer, m_events.size());
            if (length <= 0)
                return;
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->mask & IN_Q_OVERFLOW) {
                    forgetAll();
                    continue;
                }
                const auto found = m_watched.find(event->wd);
                if (found == m_watched.end())
                    continue;
                if (event->mask & (IN_DELETE_SELF | IN_IGNORED)) {
                    forget(event->wd, (event->mask & IN_IGNORED) == 0);
                    continue;
                }
                if (event->len == 0)
                    continue;
                const std::string name(event->name);
                if (event->mask & (IN_CREATE | IN_MOVED_TO))
                    found->second.add(name);
                else if (event->mask & (IN_DELETE | IN_MOVED_FROM))
                    found->second.remove(name);
            }
        }
    }

    bool m_started = false;
    int m_fd = -1;
    std::unordered_map<int, WatchedFolder> m_watched;
    std::map<std::pair<dev_t, ino_t>, int> m_byInode;
    std::list<int> m_uses;   // most recently used first
    std::vector<char> m_events;
};

// The first entry equal without regard to case, by listing the folder; as the watched index
// answers, a name that is not UTF-8 matches nothing else.
std::string listForName(int folder, const std::string& name)
{
    const std::wstring wanted = keyOf(name);
    std::string found = name;
    bool matched = false;
    listFolder(folder, [&](const char* entry) {
        // Folded letters keep their UTF-8 length, so names of another length never match.
        if (!matched && std::strlen(entry) == name.size() && isValidUtf8(entry) && keyOf(entry) == wanted) {
            found = entry;
            matched = true;
        }
    });
    return found;
}

} // namespace

std::string findNameWithoutCase(int folder, const std::string& name)
{
    struct stat info;
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT || !isValidUtf8(name))
        return name;
    Registry& registry = Registry::instance();
    {
        const std::lock_guard<std::mutex> lock(registry.mutex);
        if (const WatchedFolder* watched = registry.find(folder)) {
            const auto found = watched->names.find(keyOf(name));
            return found == watched->names.end() ? name : found->second.front();
        }
    }
    return listForName(folder, name);
}

namespace {

// Removes what writers that died left in the folder. Without a watched index (null identity
// pointer and watched false) the folder is listed for it.
void removeLeftOvers(int folder, const FolderIdentity* identity, bool watched, std::vector<std::string> leftOvers)
{
    if (!watched) {
        // Looked at every time.
        listFolder(folder, [&](const char* name) {
            if (isLeftOverName(name))
                leftOvers.emplace_back(name);
        });
    }
    // Only what a live writer holds is looked at again; the rest is gone or never ours.
    std::vector<std::string> settled;
    for (const std::string& name : leftOvers)
        if (!removeIfLeftOver(folder, name))
            settled.push_back(name);
    if (!watched || settled.empty())
        return;
    Registry& registry = Registry::instance();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    if (WatchedFolder* known = registry.find(folder, identity))
        for (const std::string& name : settled)
            known->leftOvers.erase(name);
}

// What the folder's watched index knows of dead writers' names and, when a name is given, the
// spelling it has there; false where the folder is not watched.
bool lookInIndex(int folder, const FolderIdentity* identity, std::vector<std::string>& leftOvers,
                 const std::string* name = nullptr, std::string* spelt = nullptr)
{
    Registry& registry = Registry::instance();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    const WatchedFolder* known = registry.find(folder, identity);
    if (!known)
        return false;
    leftOvers.assign(known->leftOvers.begin(), known->leftOvers.end());
    if (name)
        *spelt = known->spelling(*name);
    return true;
}

} // namespace

void prepareFolderForWrite(int folder, const FolderIdentity* identity)
{
    std::vector<std::string> leftOvers;
    const bool watched = lookInIndex(folder, identity, leftOvers);
    removeLeftOvers(folder, identity, watched, std::move(leftOvers));
}

std::string prepareNewFile(int folder, const FolderIdentity& identity, const std::string& name)
{
    std::vector<std::string> leftOvers;
    std::string spelt;
    const bool watched = lookInIndex(folder, &identity, leftOvers, &name, &spelt);
    removeLeftOvers(folder, &identity, watched, std::move(leftOvers));
    return watched ? spelt : findNameWithoutCase(folder, name);
}

} // namespace kvo::os::platform
