// kvo/os/directoryparser.cpp
#include "kvo/os/directoryparser.h"

#include "kvo/cast.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/messages.h"
#include "kvo/os/oserror.h"
#include "kvo/os/platform/find.h"
#include "kvo/os/platform/lasterror.h"

#include <cerrno>

namespace kvo::os {

namespace {

// The default pattern, built before main.
const std::wstring s_defaultPattern = L"*";

} // namespace

// Virtual because DirectoryIterator deletes its parser through this base type.
DirectoryParser::~DirectoryParser() = default;

// The current name and the folder flag describe the entry read last. Whether the parser is at its
// end is told by the search pointer alone.
struct FileSystemParser::Body
{
    bool skipDots = false;
    bool directory = false;
    WindowsPath current;
    std::unique_ptr<platform::FindSearch> search;  // null: no search open
};

FileSystemParser::FileSystemParser(const WindowsPath& folder, bool skipDots)
    : FileSystemParser(folder, s_defaultPattern.c_str(), skipDots)
{
}

// Replaces an empty pattern here, because the constructor it calls takes an empty pattern
// literally.
FileSystemParser::FileSystemParser(const WindowsPath& folder, const std::wstring& pattern, bool skipDots)
    : FileSystemParser(folder, pattern.empty() ? s_defaultPattern.c_str() : pattern.c_str(), skipDots)
{
}

// A null pattern counts as an empty one. The first entry is read during construction, so the new
// parser already stands on an entry or is at its end.
FileSystemParser::FileSystemParser(const WindowsPath& folder, const wchar_t* pattern, bool skipDots)
    : m_body(new Body)
{
    m_body->skipDots = skipDots;
    start(folder, pattern ? pattern : L"");
    skipDotEntries();
}

FileSystemParser::~FileSystemParser() = default;

void FileSystemParser::start(const WindowsPath& folder, const std::wstring& pattern)
{
    WindowsPath searchPath(folder);
    searchPath.append(pattern);
    platform::FindSearch::Entry entry;
    m_body->search = platform::FindSearch::findFirst(searchPath.toWString(), entry);
    if (m_body->search) {
        m_body->current = WindowsPath(entry.name);
        m_body->directory = (entry.attributes & FileSystem::AttributeDirectory) != 0;
        return;
    }
    // ENOENT is an ordinary empty result and leaves the parser at its end; another error throws.
    if (platform::getLastError() != ENOENT)
        throw makeOsException(msg::CannotFindFiles, KVO_HERE(FNC_start, CLS_DirectoryParser));
    m_body->current = WindowsPath();
    m_body->directory = false;
}

// Needs an open search, since the pointer is used without a test.
void FileSystemParser::next()
{
    platform::FindSearch::Entry entry;
    if (m_body->search->findNext(entry)) {
        m_body->current = WindowsPath(entry.name);
        m_body->directory = (entry.attributes & FileSystem::AttributeDirectory) != 0;
        return;
    }
    if (platform::getLastError() != platform::ErrorNoMoreFiles)
        throw makeOsException(msg::CannotFindFiles, KVO_HERE(FNC_start, CLS_DirectoryParser));
    m_body->search.reset();  // the name of the last entry stays
}

void FileSystemParser::skipDotEntries()
{
    if (!m_body->skipDots)
        return;
    // isValid has to be asked first. When ".." is the last entry, next closes the search but keeps
    // that name, and without the test the loop would call next again on a null search.
    while (isValid() && (m_body->current.compare(L".") == 0 || m_body->current.compare(L"..") == 0))
        next();
}

// Each open search belongs to one parser, so two different parsers are equal only when both are at
// their end and their last names compare equal.
bool FileSystemParser::isEqual(const DirectoryParser& other) const
{
    const auto& parser = Cast::dynamicReferenceCast<const FileSystemParser>(other);
    return m_body->search == parser.m_body->search
           && m_body->current.compare(parser.m_body->current.toWString()) == 0;
}

void FileSystemParser::advance()
{
    next();
    skipDotEntries();
}

// At the end this still gives the last name read, or an empty path if nothing was found.
const WindowsPath& FileSystemParser::getCurrent() const
{
    return m_body->current;
}

bool FileSystemParser::isValid() const
{
    return m_body->search != nullptr;
}

bool FileSystemParser::isDirectory() const
{
    return m_body->directory;
}

// The pattern is not passed to the root listing, because a folder whose name does not match may
// still contain matching files. A root without entries leaves no level, which is the end state.
RecursiveFileSystemParser::RecursiveFileSystemParser(const WindowsPath& root, const std::wstring& pattern)
    : m_pattern(pattern)
    , m_root(root)
{
    auto level = std::make_unique<Level>();
    level->folder = root;
    level->parser = std::make_unique<FileSystemParser>(root, true);
    if (!level->parser->isValid())
        return;
    m_levels.push_back(std::move(level));
    findNextFile();
}

RecursiveFileSystemParser::~RecursiveFileSystemParser() = default;

// Moves to the next matching file, starting with the entry the deepest level stands on. For a root
// with a.txt and a folder sub holding b.txt, it stops at a.txt, then opens a level for sub and
// stops at b.txt. After that it drops sub, steps past it in the root, drops the root and ends. At
// least one level must exist on entry.
void RecursiveFileSystemParser::findNextFile()
{
    FileSystemParser* parser = m_levels.back()->parser.get();
    for (;;) {
        if (!parser->isValid()) {
            m_levels.pop_back();
            if (m_levels.empty())
                return;
            parser = m_levels.back()->parser.get();
            parser->advance();  // past the folder just finished
            continue;
        }
        // The parent's parser stays on this folder until the new level is finished. Dot entries
        // are skipped in each level, otherwise "." would be entered again and again.
        if (parser->isDirectory()) {
            auto level = std::make_unique<Level>();
            FileSystem::joinPaths(m_levels.back()->folder, parser->getCurrent(), level->folder);
            level->parser = std::make_unique<FileSystemParser>(level->folder, s_defaultPattern, true);
            parser = level->parser.get();
            // Moving the level changes only its owner, so the plain parser pointer taken above
            // stays valid.
            m_levels.push_back(std::move(level));
            continue;
        }
        const std::wstring name = parser->getCurrent().toWString();
        // The pattern is compared with the bare name, not with the path below the root.
        if (m_pattern.empty() || FileSystem::matchesWildcard(name.c_str(), m_pattern.c_str())) {
            FileSystem::joinPaths(m_levels.back()->folder, parser->getCurrent(), m_current);
            FileSystem::makeRelativeToDirectory(m_root, m_current);
            return;
        }
        parser->advance();
    }
}

// Compares only whether both walks are at their end; two walks that still have files count as
// equal wherever they stand.
bool RecursiveFileSystemParser::isEqual(const DirectoryParser& other) const
{
    const auto* parser = Cast::dynamicPointerCast<const RecursiveFileSystemParser>(&other);
    return m_levels.empty() == parser->m_levels.empty();
}

// The parser still stands on the file yielded last, so it must step on before the search resumes.
// Call only while isValid is true.
void RecursiveFileSystemParser::advance()
{
    m_levels.back()->parser->advance();
    findNextFile();
}

const WindowsPath& RecursiveFileSystemParser::getCurrent() const
{
    return m_current;
}

bool RecursiveFileSystemParser::isValid() const
{
    return !m_levels.empty();
}

bool RecursiveFileSystemParser::isDirectory() const
{
    return false;
}

// Without a parser this is the end iterator.
DirectoryIterator::DirectoryIterator() = default;

DirectoryIterator::DirectoryIterator(const WindowsPath& folder, bool skipDots)
    : m_parser(new FileSystemParser(folder, skipDots))
{
    dropWhenEnded();
}

DirectoryIterator::DirectoryIterator(const WindowsPath& folder, const std::wstring& pattern, bool skipDots)
    : m_parser(new FileSystemParser(folder, pattern, skipDots))
{
    dropWhenEnded();
}

DirectoryIterator::DirectoryIterator(const WindowsPath& folder, const wchar_t* pattern, bool skipDots)
    : m_parser(new FileSystemParser(folder, pattern, skipDots))
{
    dropWhenEnded();
}

DirectoryIterator::DirectoryIterator(DirectoryParser* parser)
    : m_parser(parser)
{
    // Without this test a null parser would pass for an iterator at its end.
    if (!parser)
        AutoPointerBase::throwFatalExceptionForInvalidAutoPointer();
    dropWhenEnded();
}

DirectoryIterator::~DirectoryIterator() = default;

// Keeps the rule that a held parser stands on an entry, so a null pointer means the end.
void DirectoryIterator::dropWhenEnded()
{
    if (m_parser && !m_parser->isValid())
        m_parser.reset();
}

// Must not be called at the end, where no parser is left.
DirectoryIterator& DirectoryIterator::operator++()
{
    m_parser->advance();
    dropWhenEnded();
    return *this;
}

// The path belongs to the parser: the next increment may change it, and reaching the end destroys
// it.
const WindowsPath& DirectoryIterator::operator*() const
{
    return m_parser->getCurrent();
}

// Compares parser pointers: ended iterators are both null and equal, while two running ones differ
// because each owns its parser.
bool DirectoryIterator::operator!=(const DirectoryIterator& other) const
{
    return m_parser.get() != other.m_parser.get();
}

bool DirectoryIterator::isEnd() const
{
    return !m_parser;
}

// Only for an iterator that is not at its end.
const DirectoryParser& DirectoryIterator::getParser() const
{
    return *m_parser;
}

} // namespace kvo::os
