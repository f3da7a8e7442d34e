// kvo/util/embeddedarchive.cpp
#include "kvo/util/embeddedarchive.h"

#include "kvo/base/storage/memorystream.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/os/fileproperties.h"
#include "kvo/stringconverter.h"
#include "kvo/util/messages.h"
#include "kvo/util/zipfileparser.h"
#include "kvo/util/zipstream.h"

namespace kvo::util {

namespace {

constexpr uint32_t BlockSize = 4096;

} // namespace

// Only the table's pointer and count are kept, so the entries and their bytes must outlive the
// archive and its handlers. The archive attaches a first handler here and keeps the table so that
// createHandler can build more.
EmbeddedArchive::EmbeddedArchive(const EmbeddedTable& table)
    : m_table(table)
{
    attach(new EmbeddedArchiveHandler(table.first, table.count), ReadOnly);
}

EmbeddedArchive::~EmbeddedArchive()
{
    // Called while the object is still an EmbeddedArchive, so a virtual call made during closing
    // still reaches the overrides of this class.
    closeQuietly();
}

Archive::Path EmbeddedArchive::getPath() const
{
    // A fixed label; the archive has no location on disk.
    return Path(L"Embedded Archive");
}

ArchiveHandler* EmbeddedArchive::createHandler(int)
{
    return new EmbeddedArchiveHandler(m_table.first, m_table.count);
}

// Keeps the table as a half-open range: m_end is one past the last entry, and a count of 0 makes
// both pointers equal, so loops end at once.
EmbeddedArchiveHandler::EmbeddedArchiveHandler(const EmbeddedEntry* first, size_t count)
    : m_first(first), m_end(first + count)
{
}

// Windows matched these names with wcsicmp: letters without regard to case, "\" as "/".
const EmbeddedEntry* EmbeddedArchiveHandler::find(const Path& path) const
{
    const std::wstring name = path.toString(L"/");
    // A linear scan in table order. If two names differ only in case, the earlier entry wins and
    // the later one cannot be reached by name.
    for (const EmbeddedEntry* entry = m_first; entry != m_end; ++entry)
        if (kvo::StringConverter::compare(name.c_str(), entry->name, false) == 0)
            return entry;
    return nullptr;
}

ArchiveHandler::Stream EmbeddedArchiveHandler::open(const Path& path)
{
    const EmbeddedEntry* entry = find(path);
    if (!entry)
        throw kvo::makeException(msg::FileNotFound, {kvo::toNoTranslateText(path.toWString())},
                                 KVO_HERE(FNC_open, CLS_EmbeddedArchiveHandler));
    // Reads the table's bytes where they lie. Stored entries go out as this stream; deflated ones
    // are wrapped so that the reader sees the unpacked data.
    Stream stored(new kvo::base::ConstMemoryStream(entry->data, entry->size));
    switch (entry->type) {
    case EmbeddedEntry::Stored:
        return stored;
    case EmbeddedEntry::Deflated:
        return Stream(new ZipStream(stored.get(), ZipStream::Decompress));
    // The table holds type as a plain int32_t, so values outside the enum can occur.
    default:
        throw kvo::makeException(msg::TypeNotSupported, KVO_HERE(FNC_open, CLS_EmbeddedArchiveHandler));
    }
}

ArchiveHandler::Stream EmbeddedArchiveHandler::open(const Path& path, int mode)
{
    // Decided before the lookup, so a missing name with mode 2 gives a null stream, while with
    // mode 1 it throws FileNotFound.
    if (mode != 1)
        return Stream();
    return open(path);
}

ArchiveHandler::Stream EmbeddedArchiveHandler::create(const Path&)
{
    return Stream();
}

ArchiveHandler::Path EmbeddedArchiveHandler::getFullPath(const Path&)
{
    // Entries have no file of their own; a caller that needs one has to use extractFile.
    return Path();
}

// Returns normally without reading the source, so the caller gets no sign that nothing was stored.
// The other empty operations below behave the same way.
void EmbeddedArchiveHandler::copyFrom(ArchiveHandler&, const Path&, const Path&, int32_t)
{
}

void EmbeddedArchiveHandler::addStream(kvo::base::StreamBase&, const kvo::os::FileProperties&, const Path&, int32_t)
{
}

void EmbeddedArchiveHandler::addFile(const Path&, const Path&, int32_t)
{
}

void EmbeddedArchiveHandler::copyTo(const Path& path, ArchiveHandler& target, const Path& targetPath,
                                    int32_t overwrite)
{
    Stream entry = open(path);
    // Uses addStream, as there is no file on disk to pass to addFile. The table records no times
    // or attributes, so default properties go along. The stream is not null here, because open
    // either returns one or throws.
    target.addStream(*entry, kvo::os::FileProperties(), targetPath, overwrite);
}

void EmbeddedArchiveHandler::extractToStream(const Path& path, kvo::base::StreamBase& stream)
{
    Stream entry = open(path);
    kvo::base::copyStream(*entry, stream, BlockSize);
}

void EmbeddedArchiveHandler::extractFile(const Path& path, const Path& targetFile, int32_t overwrite)
{
    Stream entry = open(path);
    copyStreamToNewFile(*entry, kvo::os::FileProperties(), targetFile, overwrite);
}

bool EmbeddedArchiveHandler::isFile(const Path& path)
{
    // Tells only that the name exists; open can still throw for an entry whose type it does not
    // know.
    return find(path) != nullptr;
}

bool EmbeddedArchiveHandler::isDirectory(const Path&)
{
    // Folders exist only as parts of entry names. With an entry "a/b.txt", "a" is no directory
    // here, yet createParser can list what is below it.
    return false;
}

void EmbeddedArchiveHandler::copy(const Path&, const Path&, int32_t)
{
}

void EmbeddedArchiveHandler::rename(const Path&, const Path&)
{
}

void EmbeddedArchiveHandler::remove(const Path&)
{
}

void EmbeddedArchiveHandler::createDirectory(const Path&)
{
}

void EmbeddedArchiveHandler::commit()
{
}

kvo::os::DirectoryIterator* EmbeddedArchiveHandler::createParser(const Path& folder, const std::wstring& pattern,
                                                                 bool recursive)
{
    return new kvo::os::DirectoryIterator(new EmbeddedArchiveParser(m_first, m_end, folder, pattern, recursive));
}

ArchiveHandler::Path EmbeddedArchiveHandler::getRootPath()
{
    static const Path root;
    return root;
}

EmbeddedArchiveParser::EmbeddedArchiveParser(const EmbeddedEntry* first, const EmbeddedEntry* end,
                                             const kvo::os::WindowsPath& folder, const std::wstring& pattern,
                                             bool recursive)
    : m_first(first), m_end(end), m_current(first), m_pattern(pattern), m_folderPrefix(folder.toString(L"/")),
      m_recursive(recursive)
{
    // The closing slash keeps folder "docs" from also matching "docs2/a.txt". An empty prefix
    // stays empty and matches every name.
    if (!m_folderPrefix.empty() && m_folderPrefix.back() != L'/')
        m_folderPrefix += L'/';
    // Moves to the first match at once, so isValid and getCurrent can be used before any advance.
    search();
}

// Unlike the entry lookup, the folder prefix is compared with its exact case.
void EmbeddedArchiveParser::search()
{
    // Tests the current entry first and stays on it if it matches, so a caller that wants the next
    // one must step forward before calling.
    for (; m_current != m_end; ++m_current) {
        const std::wstring name(m_current->name);
        // A name shorter than the prefix compares unequal and is skipped, so the substr below
        // starts within the name.
        if (name.compare(0, m_folderPrefix.size(), m_folderPrefix) != 0)
            continue;
        const std::wstring rest = name.substr(m_folderPrefix.size());
        // With prefix "a/", the name "a/b/c.txt" leaves "b/c.txt"; the remaining slash shows a
        // deeper folder, which counts only when recursive.
        if (!m_recursive && rest.find(L'/') != std::wstring::npos)
            continue;
        m_currentPath = kvo::os::WindowsPath(rest, L"/");
        // The pattern sees the path below the folder, because the prefix is put back only after
        // the match.
        if (!m_pattern.empty() && !matchesPattern(m_currentPath, kvo::os::WindowsPath(m_pattern)))
            continue;
        // Restores the full entry path, so that the result can be handed to the handler's open as
        // it is.
        if (!m_folderPrefix.empty()) {
            kvo::os::WindowsPath full(m_folderPrefix, L"/");
            full.append(m_currentPath);
            m_currentPath = full;
        }
        return;
    }
}

// Compares positions only: two parsers on the same entry are equal even if their folders or
// patterns differ. The other parser has to be of this class too.
bool EmbeddedArchiveParser::isEqual(const DirectoryParser& other) const
{
    const auto& parser = kvo::Cast::dynamicReferenceCast<const EmbeddedArchiveParser>(other);
    return m_current == parser.m_current;
}

void EmbeddedArchiveParser::advance()
{
    // Advancing at the end does nothing, so the pointer never passes m_end.
    if (m_current == m_end)
        return;
    ++m_current;
    search();
}

const kvo::os::WindowsPath& EmbeddedArchiveParser::getCurrent() const
{
    // Meaningful only while isValid is true; after the last match the member can still hold an
    // earlier path or one that search rejected.
    return m_currentPath;
}

bool EmbeddedArchiveParser::isValid() const
{
    return m_current != m_end;
}

bool EmbeddedArchiveParser::isDirectory() const
{
    return false;
}

} // namespace kvo::util
