// kvo/util/zipfileparser.cpp
#include "kvo/util/zipfileparser.h"

#include "kvo/cast.h"
#include "kvo/os/filesystem.h"
#include "kvo/util/zipfile.h"

namespace kvo::util {

namespace {

kvo::os::WindowsPath namePart(const kvo::os::WindowsPath& path)
{
    kvo::os::WindowsPath name;
    name.setToNameOf(path);
    return name;
}

kvo::os::WindowsPath directoryPart(const kvo::os::WindowsPath& path)
{
    kvo::os::WindowsPath folder;
    folder.setToDirectoryOf(path);
    return folder;
}

} // namespace

// Compares the whole path it is given, so the caller decides what is matched: the name part for
// entries, the full folder path for folders.
bool matchesPattern(const kvo::os::WindowsPath& path, const kvo::os::WindowsPath& pattern)
{
    const std::wstring name = path.toWString();
    const std::wstring wildcard = pattern.toWString();
    return kvo::os::FileSystem::matchesWildcard(name.c_str(), wildcard.c_str());
}

RecursiveZipfileParser::RecursiveZipfileParser(Zipfile* zipfile, const kvo::os::WindowsPath& root,
                                               const kvo::os::WindowsPath& pattern)
    : m_zipfile(zipfile), m_root(root), m_pattern(pattern)
{
    // The count is taken once, so entries added to the archive later are not visited by this
    // parser.
    m_count = m_zipfile->getEntryCount();
    // The table is sorted, so the entries inside the root follow one another from here on.
    for (m_index = m_zipfile->lowerBound(m_root); m_index < m_count; ++m_index) {
        // Entries at or after the lower bound that are not inside the root are passed over. If
        // none is inside, m_index ends at m_count and the parser starts out invalid.
        if (kvo::os::FileSystem::isInside(m_root, m_zipfile->getEntryName(m_index))) {
            skipNonMatching();
            return;
        }
    }
}

RecursiveZipfileParser::~RecursiveZipfileParser() = default;

// Stays where it is if the current entry already matches, which is why advance has to step forward
// before calling it.
void RecursiveZipfileParser::skipNonMatching()
{
    for (; m_index < m_count; ++m_index) {
        const kvo::os::WindowsPath& entry = m_zipfile->getEntryName(m_index);
        if (!kvo::os::FileSystem::isInside(m_root, entry)) {
            // In the sorted table the first entry outside the root ends the run, so the index
            // jumps to the end instead of testing the rest.
            m_index = m_count;
            return;
        }
        if (m_pattern.toWString().empty() || matchesPattern(namePart(entry), m_pattern))
            return;
    }
}

bool RecursiveZipfileParser::isEqual(const DirectoryParser& other) const
{
    // The cast requires the other parser to be of the same class. Root and pattern are not
    // compared, only the archive and the position.
    const auto& parser = kvo::Cast::dynamicReferenceCast<const RecursiveZipfileParser>(other);
    return m_zipfile.get() == parser.m_zipfile.get() && m_index == parser.m_index;
}

void RecursiveZipfileParser::advance()
{
    if (!isValid())
        return;
    ++m_index;
    skipNonMatching();
}

const kvo::os::WindowsPath& RecursiveZipfileParser::getCurrent() const
{
    // Call this only while isValid holds; at the end m_index equals the entry count and names no
    // entry.
    return m_zipfile->getEntryName(m_index);
}

bool RecursiveZipfileParser::isValid() const
{
    return m_index < m_count;
}

bool RecursiveZipfileParser::isDirectory() const
{
    return false;
}

ZipfileParser::ZipfileParser(Zipfile* zipfile, const kvo::os::WindowsPath& root, const std::wstring& pattern)
    : m_inner(zipfile, root, kvo::os::WindowsPath(pattern)), m_pattern(pattern), m_root(root)
{
    // Folders of deeper entries met before the first direct match are already collected by this
    // loop.
    while (m_inner.isValid() && !accept())
        m_inner.advance();
}

ZipfileParser::~ZipfileParser() = default;

// True for an entry directly in the root that matches; a deeper entry only records its folder.
bool ZipfileParser::accept()
{
    const kvo::os::WindowsPath& entry = m_inner.getCurrent();
    const kvo::os::WindowsPath folder = directoryPart(entry);
    const bool anyName = m_pattern.toWString().empty();
    if (folder == m_root)
        return anyName || matchesPattern(namePart(entry), m_pattern);
    if (anyName || matchesPattern(folder, m_pattern)) {
        // Neighbouring entries often share a folder, so it is listed once. With root r, no pattern
        // and entries r\a\1, r\a\2 and r\b, the first two record r\a once and are refused, the
        // third is accepted; the parser yields r\b, then r\a.
        bool known = false;
        for (const kvo::os::WindowsPath& listed : m_folders)
            known = known || listed == folder;
        if (!known)
            m_folders.push_back(folder);
    }
    return false;
}

bool ZipfileParser::isEqual(const DirectoryParser& other) const
{
    const auto& parser = kvo::Cast::dynamicReferenceCast<const ZipfileParser>(other);
    return m_inner.isEqual(parser.m_inner);
}

void ZipfileParser::advance()
{
    if (m_inner.isValid()) {
        m_inner.advance();
        while (m_inner.isValid() && !accept())
            m_inner.advance();
    } else if (!m_folders.empty()) {
        // Drops the folder just reported so that the next one moves to the front. A reference
        // obtained from getCurrent for a folder must not be used after this.
        m_folders.erase(m_folders.begin());
    }
}

const kvo::os::WindowsPath& ZipfileParser::getCurrent() const
{
    // The folders come only after the inner parser has ended, because the list is not complete
    // before. Without a remaining folder front would be undefined, so isValid must be checked
    // first.
    return m_inner.isValid() ? m_inner.getCurrent() : m_folders.front();
}

bool ZipfileParser::isValid() const
{
    return m_inner.isValid() || !m_folders.empty();
}

bool ZipfileParser::isDirectory() const
{
    return !m_inner.isValid();
}

} // namespace kvo::util
