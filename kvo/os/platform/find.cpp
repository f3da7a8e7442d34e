/*
 * Searches a folder for names that fit a Windows wildcard path and hands the matches out one at a
 * time. findFirst splits the path into folder and pattern, collects the matches with their
 * attributes into the search's Body, and returns the first. findNext only steps through that
 * stored list, so it does not touch the disk, and later changes in the folder do not show up in a
 * running search.
 */
#include "kvo/os/platform/find.h"

#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/files.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/platform/nativetext.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace kvo::os::platform {

struct FindSearch::Body
{
    std::vector<Entry> entries;
    size_t next = 0;
};

namespace {

// Compares name from n with pattern from p, ignoring case. A star is settled by recursion: for
// "*.txt" and "a.txt" the rest ".txt" fails at k = 0 and matches at k = 1.
bool matchFrom(const std::wstring& name, size_t n, const std::wstring& pattern, size_t p)
{
    while (p < pattern.size()) {
        if (pattern[p] == L'*') {
            // k runs up to name.size() itself, so a star can also stand for nothing: "ab*" matches
            // "ab".
            for (size_t k = n; k <= name.size(); ++k)
                if (matchFrom(name, k, pattern, p + 1))
                    return true;
            return false;
        }
        // A question mark needs a character too: "a?" does not match "a".
        if (n >= name.size())
            return false;
        if (pattern[p] != L'?' && foldCase(pattern[p]) != foldCase(name[n]))
            return false;
        ++p;
        ++n;
    }
    return n == name.size();
}

std::wstring foldAll(const std::wstring& text)
{
    std::wstring folded = text;
    for (auto& c : folded)
        c = foldCase(c);
    return folded;
}

// Reads the entry relative to the open folder, without following a link. An entry that can't be
// queried, such as one deleted since it was listed, counts as a normal file.
uint32_t entryAttributes(int folder, const std::string& name)
{
    struct stat info;
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return AttributeNormal;
    if (S_ISDIR(info.st_mode))
        return AttributeDirectory;
    if (S_ISLNK(info.st_mode))
        return AttributeReparsePoint;
    return (info.st_mode & 0222) == 0 ? static_cast<uint32_t>(AttributeReadOnly)
                                      : static_cast<uint32_t>(AttributeNormal);
}

} // namespace

bool matchesFindPattern(const std::wstring& name, const std::wstring& pattern)
{
    // Matches names without a dot too, such as "Makefile", which matchFrom would reject.
    if (pattern == L"*.*")
        return true;
    return matchFrom(name, 0, pattern, 0);
}

FindSearch::FindSearch()
    : m_body(std::make_unique<Body>())
{
}

FindSearch::~FindSearch() = default;

std::unique_ptr<FindSearch> FindSearch::findFirst(const std::wstring& searchPath, Entry& first)
{
    // The separator stays with the folder: "C:\*.txt" gives "C:\" and "*.txt", and "C:*.txt" gives
    // "C:" and "*.txt".
    const size_t cut = searchPath.find_last_of(L"\\/:");
    const std::wstring pattern = cut == std::wstring::npos ? searchPath : searchPath.substr(cut + 1);
    std::wstring folder = cut == std::wstring::npos ? std::wstring(L".") : searchPath.substr(0, cut + 1);
    if (pattern.empty()) {
        setLastError(ENOENT);
        return nullptr;
    }
    NativeLocation location;
    if (!resolve(folder, location))
        return nullptr;
    // The folder itself may be a link: a search lists what it leads to.
    const int listing = ::openat(location.folder(), location.name().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        setLastError(ErrorPathNotFound);
        return nullptr;
    }
    std::unique_ptr<FindSearch> search(new FindSearch());
    auto& entries = search->m_body->entries;
    if (pattern.find_first_of(L"*?") == std::wstring::npos) {
        // One name: the entry itself, in the spelling the folder holds.
        NativeLocation entry;
        struct stat info;
        if (!resolve(folder + L"\\" + pattern, entry)
            || ::fstatat(entry.folder(), entry.name().c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            ::close(listing);
            setLastError(ENOENT);
            return nullptr;
        }
        entries.push_back({fromNativeText(entry.name()), entryAttributes(entry.folder(), entry.name())});
        ::close(listing);
    } else {
        // closedir also closes the descriptor given to fdopendir, so the stream gets a duplicate
        // and listing stays open for the attribute queries below.
        const int copy = ::fcntl(listing, F_DUPFD_CLOEXEC, 0);
        DIR* dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
        if (!dir) {
            // Taken before the close calls, which may overwrite errno.
            setLastError(errno);
            if (copy >= 0)
                ::close(copy);
            ::close(listing);
            return nullptr;
        }
        // The native name is kept beside the converted one because fstatat needs the folder's own
        // bytes.
        std::vector<std::pair<std::wstring, std::string>> names;
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            const std::wstring wide = fromNativeText(name);
            if (matchesFindPattern(wide, pattern))
                names.emplace_back(wide, name);
        }
        ::closedir(dir);
        auto rank = [](const std::wstring& name) { return name == L"." ? 0 : name == L".." ? 1 : 2; };
        // Puts "." and ".." first, then sorts by folded name. Names that differ only in case fall
        // back to the exact spelling, so their order is fixed: "A" before "a".
        std::sort(names.begin(), names.end(), [&](const auto& a, const auto& b) {
            if (rank(a.first) != rank(b.first))
                return rank(a.first) < rank(b.first);
            const std::wstring fa = foldAll(a.first);
            const std::wstring fb = foldAll(b.first);
            return fa != fb ? fa < fb : a.first < b.first;
        });
        for (const auto& name : names)
            entries.push_back({name.first, entryAttributes(listing, name.second)});
        ::close(listing);
    }
    if (entries.empty()) {
        setLastError(ENOENT);
        return nullptr;
    }
    first = entries[0];
    // Entry 0 has already gone out through first.
    search->m_body->next = 1;
    return search;
}

bool FindSearch::findNext(Entry& next)
{
    if (m_body->next >= m_body->entries.size()) {
        setLastError(ErrorNoMoreFiles);
        return false;
    }
    next = m_body->entries[m_body->next++];
    return true;
}

} // namespace kvo::os::platform
