#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kvo::os::platform {

// FindFirstFile / FindNextFile over a Windows search path such as "C:\data\*.txt".
// The folder is read once: "." and ".." come first, then the other names in case-insensitive
// order. A last component without "*" or "?" names one entry. Links are listed as files.
class FindSearch
{
public:
    struct Entry
    {
        std::wstring name;
        uint32_t attributes = 0;
    };

    // Null when the search cannot start: last error ENOENT when nothing matches,
    // ErrorPathNotFound when the folder does not exist, another code otherwise.
    static std::unique_ptr<FindSearch> findFirst(const std::wstring& searchPath, Entry& first);

    // The next entry; false with the last error ErrorNoMoreFiles at the end.
    bool findNext(Entry& next);

    ~FindSearch();

private:
    FindSearch();
    struct Body;
    std::unique_ptr<Body> m_body;
};

// The wildcard rule of FindFirstFile, simplified: "*" any run, "?" any one character,
// letters without regard to case; "*.*" matches every name.
bool matchesFindPattern(const std::wstring& name, const std::wstring& pattern);

} // namespace kvo::os::platform
