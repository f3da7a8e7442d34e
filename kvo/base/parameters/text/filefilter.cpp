// kvo/base/parameters/text/filefilter.cpp
#include "kvo/base/parameters/text/filefilter.h"

#include "kvo/base/uid.h"
#include "kvo/translate.h"

namespace kvo::base {

// Builds the filter texts and the default extension for a file dialog from a list of description
// and pattern pairs. Entries keep the order in which they were added, and that position is the
// index used to look them up. Descriptions are stored untranslated and translated each time a text
// is built.
FileFilter::FileFilter(const std::wstring& description, const std::wstring& patterns)
{
    FileFilter::addFilter(description, patterns);
}

uint32_t FileFilter::getUid() const
{
    return Uid::FileFilter;
}

bool FileFilter::isSubclassOf(uint32_t uid) const
{
    // Answers to its own uid alone; no base class is asked.
    return uid == Uid::FileFilter;
}

std::wstring FileFilter::getClassName() const
{
    return L"FileFilter";
}

void FileFilter::addFilter(const std::wstring& description, const std::wstring& patterns)
{
    m_entries.push_back({description, patterns});
}

std::wstring FileFilter::getFilter(unsigned index) const
{
    if (index >= m_entries.size())
        return std::wstring();
    const Entry& entry = m_entries[index];
    return kvo::translate(entry.description) + L" (" + entry.patterns + L")";
}

std::wstring FileFilter::getFilters() const
{
    std::wstring result;
    for (unsigned i = 0; i < m_entries.size(); ++i) {
        if (i > 0)
            result += L";;";
        result += getFilter(i);
    }
    return result;
}

std::wstring FileFilter::getDefaultExtension(unsigned index) const
{
    if (index >= m_entries.size())
        return std::wstring();
    const std::wstring& patterns = m_entries[index].patterns;
    if (patterns.empty())
        return std::wstring();
    const std::size_t blank = patterns.find(L' ');
    if (blank == std::wstring::npos)
        return patterns.substr(1);
    // For "*.txt *.log" the blank is at 5, so four characters from position 1 give ".txt". A blank
    // at 0 or 1 leaves nothing to return, and at 0 the length would wrap around.
    return blank <= 1 ? std::wstring() : patterns.substr(1, blank - 1);
}

const FileFilter& FileFilter::getDefaultFilter()
{
    // Built on the first call and shared after that.
    static const FileFilter filter(L"All files", L"*.*");
    return filter;
}

} // namespace kvo::base
