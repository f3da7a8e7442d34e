// kvo/util/zipfileparser.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/os/directoryparser.h"
#include "kvo/os/windowspath.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kvo::util {

class Zipfile;

// The wildcard test of the archive parsers: "*" and "?", letters without regard to case.
bool matchesPattern(const kvo::os::WindowsPath& path, const kvo::os::WindowsPath& pattern);

// Every entry of a ZIP below a root (empty: all) whose name matches a pattern (empty: all),
// in the order of the archive's sorted table.
class RecursiveZipfileParser : public kvo::os::DirectoryParser
{
public:
    RecursiveZipfileParser(Zipfile* zipfile, const kvo::os::WindowsPath& root, const kvo::os::WindowsPath& pattern);
    ~RecursiveZipfileParser() override;

    bool isEqual(const DirectoryParser& other) const override;
    void advance() override;
    const kvo::os::WindowsPath& getCurrent() const override;
    bool isValid() const override;
    bool isDirectory() const override;

private:
    void skipNonMatching();

    kvo::base::SmartItem<Zipfile> m_zipfile;
    kvo::os::WindowsPath m_root;
    kvo::os::WindowsPath m_pattern;
    uint32_t m_count = 0;
    uint32_t m_index = 0;
};

// The entries directly in a root folder of a ZIP, then the folders of the deeper entries
// (as paths relative to the archive).
class ZipfileParser : public kvo::os::DirectoryParser
{
public:
    ZipfileParser(Zipfile* zipfile, const kvo::os::WindowsPath& root, const std::wstring& pattern);
    ~ZipfileParser() override;

    bool isEqual(const DirectoryParser& other) const override;
    void advance() override;
    const kvo::os::WindowsPath& getCurrent() const override;
    bool isValid() const override;
    bool isDirectory() const override;

private:
    bool accept();

    RecursiveZipfileParser m_inner;
    kvo::os::WindowsPath m_pattern;
    kvo::os::WindowsPath m_root;
    std::vector<kvo::os::WindowsPath> m_folders;
};

} // namespace kvo::util
