// kvo/base/parameters/text/filefilter.h
#pragma once

#include <string>
#include <vector>

#include "kvo/identifiable.h"

namespace kvo::base {

// The file types a file setting offers: an ordered list of descriptions with their blank-separated
// patterns, such as ("Text", "*.txt *.log").
class FileFilter : public kvo::Identifiable
{
public:
    FileFilter() = default;
    FileFilter(const std::wstring& description, const std::wstring& patterns);
    FileFilter(const FileFilter& other) = default;
    FileFilter& operator=(const FileFilter& other) = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    virtual void addFilter(const std::wstring& description, const std::wstring& patterns);

    unsigned getNumberOfFilters() const { return static_cast<unsigned>(m_entries.size()); }
    // "Description (patterns)" with the description translated; empty past the end.
    std::wstring getFilter(unsigned index) const;
    // Every entry's text joined with ";;", the form of a Qt file-dialog filter.
    std::wstring getFilters() const;
    // The first pattern of the entry without its leading character: ".txt" for "*.txt *.log";
    // empty past the end.
    std::wstring getDefaultExtension(unsigned index) const;

    // The process-wide filter ("All files", "*.*") of file settings made without one.
    static const FileFilter& getDefaultFilter();

private:
    struct Entry
    {
        std::wstring description;
        std::wstring patterns;
    };

    std::vector<Entry> m_entries;
};

} // namespace kvo::base
