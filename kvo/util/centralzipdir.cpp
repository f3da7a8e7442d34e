/*
 * Finds, reads, extends and rewrites the central directory of a zip archive, held as a table
 * sorted by path without regard to letter case. Attaching locates the end record but reads no
 * entries. A lookup by path reads records only until it meets a match, while access by index,
 * lower bounds and additions first load the rest. m_readPosition and m_recordsRead must move
 * together, since they say which record comes next. Writing replaces the directory at
 * m_directoryStart and cuts off what follows. The free functions at the end translate names and
 * DOS times.
 */
#include "kvo/util/centralzipdir.h"

#include "kvo/ansitime.h"
#include "kvo/base/utf16.h"
#include "kvo/stringconverter.h"
#include "kvo/exception.h"
#include "kvo/util/messages.h"
#include "kvo/notranslate.h"
#include "kvo/os/platform/nativetext.h"

#include <algorithm>
#include <cstring>

namespace kvo::util {

namespace {

// The fixed part of a central record, signature included; name, extra field and comment follow it.
constexpr uint32_t CentralHeaderSize = 46;
// The end record without its comment, so also the size of the smallest zip archive.
constexpr uint32_t EndRecordSize = 22;
constexpr uint32_t SearchBlock = 4096;
// Offsets and sizes are 32-bit fields in the format without ZIP64.
constexpr uint64_t Limit32 = 0xFFFFFFFFull;

// Reads until count bytes are there or the stream ends.
uint32_t readFully(kvo::base::StreamBase& stream, void* buffer, uint32_t count)
{
    auto* out = static_cast<char*>(buffer);
    uint32_t total = 0;
    while (total < count) {
        // One read may return fewer bytes than asked for, so the rest is requested again; callers
        // compare the total with what they need.
        const uint32_t got = stream.read(out + total, count - total);
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

// Only the fields init uses. The disk numbers and the directory size are passed over.
struct EndRecord
{
    uint16_t totalEntries = 0;
    uint32_t directoryOffset = 0;
    uint16_t commentLength = 0;
};

// The fields behind the end record's signature (18 bytes).
EndRecord parseEndRecord(const unsigned char* p)
{
    // The offsets count from behind the 4-byte signature: the total at byte 10 of the record is at
    // p + 6.
    EndRecord record;
    record.totalEntries = zipbytes::get16(p + 6);
    record.directoryOffset = zipbytes::get32(p + 12);
    record.commentLength = zipbytes::get16(p + 16);
    return record;
}

// Gives the order of the table. Every binary search and sortKey must agree with it, or entries
// that exist are not found.
int comparePaths(const kvo::os::WindowsPath& a, const kvo::os::WindowsPath& b)
{
    return a.compare(b.toWString());
}

// The path's text with its letters folded: keys order and match as WindowsPath::compare does,
// and compare without folding or copying again.
std::wstring sortKey(const kvo::os::WindowsPath& path)
{
    std::wstring key = path.toWString();
    for (wchar_t& c : key)
        c = kvo::os::platform::foldCase(c);
    return key;
}

// Two records of one name (letter case aside) would be one file when unpacked: the second
// would silently replace or lose the first.
[[noreturn]] void throwSameFile(const ZipEntry& a, const ZipEntry& b, const kvo::LogName& function)
{
    throw kvo::makeException(msg::EntriesNameTheSameFile,
                             {kvo::toNoTranslateText(a.path.toWString()), kvo::toNoTranslateText(b.path.toWString())},
                             KVO_HERE(function, CLS_CentralZipDir));
}

} // namespace

namespace zipbytes {

// Writes the 26 bytes that local and central headers have in common, from the version needed to
// the extra length. Field order and widths must match getLocalPart.
void putLocalPart(std::string& out, const ZipEntry& entry)
{
    put16(out, entry.versionNeeded);
    put16(out, entry.flags);
    put16(out, entry.method);
    put16(out, entry.time);
    put16(out, entry.date);
    put32(out, entry.crc);
    put32(out, entry.compressedSize);
    put32(out, entry.uncompressedSize);
    put16(out, entry.nameLength);
    put16(out, entry.extraLength);
}

// Needs 26 readable bytes at p and checks nothing itself.
ZipLocalHeader getLocalPart(const unsigned char* p)
{
    ZipLocalHeader header;
    header.versionNeeded = get16(p);
    header.flags = get16(p + 2);
    header.method = get16(p + 4);
    header.time = get16(p + 6);
    header.date = get16(p + 8);
    header.crc = get32(p + 10);
    header.compressedSize = get32(p + 14);
    header.uncompressedSize = get32(p + 18);
    header.nameLength = get16(p + 22);
    header.extraLength = get16(p + 24);
    return header;
}

} // namespace zipbytes

CentralZipDir::CentralZipDir() = default;
CentralZipDir::~CentralZipDir() = default;

kvo::base::StreamBase& CentralZipDir::stream()
{
    return *m_stream;
}

void CentralZipDir::attach(kvo::base::StreamBase* stream, bool append)
{
    m_stream = stream;
    m_reader = new kvo::base::ReadAheadStream(stream);
    const uint64_t size = m_reader->getSize();
    // A new or appended directory starts without entries at the current end of the stream. With
    // 1000 bytes present, m_directoryStart is 1000, and whatever directory those bytes hold is not
    // read.
    if (size == 0 || append) {
        m_count = 0;
        m_readPosition = 0;
        m_directoryStart = size;
        return;
    }
    init();
}

void CentralZipDir::init()
{
    kvo::base::StreamBase& archive = stream();
    const uint64_t size = m_reader->getSize();
    // Also keeps size - EndRecordSize below from wrapping around.
    if (size < EndRecordSize)
        throw kvo::makeException(msg::WrongFormat, KVO_HERE(FNC_init, CLS_CentralZipDir));

    unsigned char record[EndRecordSize];
    EndRecord found;
    bool accepted = false;

    // The usual case: no comment, the end record is the last 22 bytes.
    archive.setPosition(size - EndRecordSize);
    if (readFully(archive, record, EndRecordSize) == EndRecordSize
        && zipbytes::get32(record) == EndSignature) {
        // The signature alone decides here. The directory offset is first tested when readEntry
        // looks for a central header there.
        found = parseEndRecord(record + 4);
        m_directoryEnd = size - EndRecordSize;
        accepted = true;
    }

    // Otherwise search backwards in overlapping blocks for a record whose directory offset
    // leads to a central directory header.
    if (!accepted) {
        std::unique_ptr<unsigned char[]> block(new unsigned char[SearchBlock]);
        // A stream shorter than one block is read from 0, and readFully returns just the bytes
        // there are.
        uint64_t blockStart = size >= SearchBlock ? size - SearchBlock : 0;
        for (;;) {
            archive.setPosition(blockStart);
            const uint32_t got = readFully(archive, block.get(), SearchBlock);
            for (uint32_t i = 0; i + 4 <= got; ++i) {
                if (zipbytes::get32(block.get() + i) != EndSignature)
                    continue;
                const uint64_t recordPosition = blockStart + i;
                // The signature may turn up by chance in the last bytes, where no whole record
                // fits behind it.
                if (recordPosition + EndRecordSize <= size) {
                    archive.setPosition(recordPosition);
                    if (readFully(archive, record, EndRecordSize) == EndRecordSize) {
                        const EndRecord candidate = parseEndRecord(record + 4);
                        unsigned char signature[4];
                        // An empty directory takes no bytes, so its offset is that of the end
                        // record itself and there is no central header to test.
                        if (candidate.totalEntries == 0 && candidate.directoryOffset == recordPosition) {
                            accepted = true;   // an empty archive with a comment
                        } else if (uint64_t(candidate.directoryOffset) + 4 <= size) {
                            archive.setPosition(candidate.directoryOffset);
                            accepted = readFully(archive, signature, 4) == 4
                                && zipbytes::get32(signature) == CentralSignature;
                        }
                        if (accepted) {
                            found = candidate;
                            m_directoryEnd = recordPosition;
                            // The comment is UTF-16LE; only the bytes present are read.
                            const uint64_t commentStart = recordPosition + EndRecordSize;
                            // The length field may claim more than is there: 100 bytes claimed
                            // with 40 left reads 40.
                            const uint32_t length = static_cast<uint32_t>(
                                std::min<uint64_t>(found.commentLength, size - commentStart));
                            std::string bytes(length, '\0');
                            archive.setPosition(commentStart);
                            const uint32_t read = readFully(archive, bytes.data(), length);
                            m_comment = kvo::base::fromUtf16Le(bytes.data(), read);
                        }
                    }
                }
                break;   // only the first candidate of a block is examined
            }
            if (accepted)
                break;
            if (blockStart < SearchBlock)
                throw kvo::makeException(msg::WrongFormat, KVO_HERE(FNC_init, CLS_CentralZipDir));
            // Neighbouring blocks share 4 bytes, so a signature across a border is seen whole.
            // From 8192 the next block starts at 4100 and ends at 8196.
            blockStart -= SearchBlock - 4;
        }
    }

    // Both start at the directory, but only m_readPosition moves on with each record;
    // m_directoryStart stays as the place where write puts the directory.
    m_directoryStart = m_readPosition = found.directoryOffset;
    m_count = found.totalEntries;
    m_recordsRead = 0;
}

// Reads the record at m_readPosition and steps to the next one. The entry does not join the table
// here; find and readAll do that after their check for duplicates.
void CentralZipDir::readEntry(ZipEntry& entry)
{
    kvo::base::StreamBase& archive = *m_reader;
    unsigned char header[CentralHeaderSize];
    archive.setPosition(m_readPosition);
    if (readFully(archive, header, CentralHeaderSize) != CentralHeaderSize
        || zipbytes::get32(header) != CentralSignature)
        throw kvo::makeException(msg::CorruptZipFile, KVO_HERE(FNC_readEntry, CLS_CentralZipDir));
    entry.versionMadeBy = zipbytes::get16(header + 4);
    // The shared part starts behind the signature (4 bytes) and the version made by (2), and ends
    // at byte 32, where the comment length follows.
    const ZipLocalHeader local = zipbytes::getLocalPart(header + 6);
    entry.versionNeeded = local.versionNeeded;
    entry.flags = local.flags;
    entry.method = local.method;
    entry.time = local.time;
    entry.date = local.date;
    entry.crc = local.crc;
    entry.compressedSize = local.compressedSize;
    entry.uncompressedSize = local.uncompressedSize;
    entry.nameLength = local.nameLength;
    entry.extraLength = local.extraLength;
    entry.commentLength = zipbytes::get16(header + 32);
    entry.diskNumberStart = zipbytes::get16(header + 34);
    entry.internalAttributes = zipbytes::get16(header + 36);
    entry.externalAttributes = zipbytes::get32(header + 38);
    entry.localHeaderOffset = zipbytes::get32(header + 42);

    // The name is allocated only when its bytes are there.
    if (m_readPosition + CentralHeaderSize + entry.nameLength > archive.getSize())
        throw kvo::makeException(msg::CorruptZipFile, KVO_HERE(FNC_readEntry, CLS_CentralZipDir));
    std::string name(entry.nameLength, '\0');
    if (readFully(archive, name.data(), entry.nameLength) != entry.nameLength)
        throw kvo::makeException(msg::CorruptZipFile, KVO_HERE(FNC_readEntry, CLS_CentralZipDir));
    fromZipName(name, entry.path);
    // The extra field and the comment are skipped unread: a 10-byte name, 4 extra bytes and no
    // comment move the position by 46 + 10 + 4 = 60. This comes last, so a record that throws
    // above stays the next one to read.
    m_readPosition += CentralHeaderSize + entry.nameLength + entry.extraLength + entry.commentLength;
    ++m_recordsRead;
}

// Keeps the table sorted, which all binary searches rely on. A path equal to one present goes
// behind it; nothing is refused here. Only the owning pointers move, so a ZipEntry pointer handed
// out earlier remains valid.
void CentralZipDir::insertSorted(std::unique_ptr<ZipEntry> entry)
{
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), entry,
        [](const std::unique_ptr<ZipEntry>& a, const std::unique_ptr<ZipEntry>& b) {
            return comparePaths(a->path, b->path) < 0;
        });
    m_entries.insert(at, std::move(entry));
}

// Tries the guess, then the entries already read, then reads on until the path turns up. Records
// passed on the way stay in the table: if the third of five matches, two remain unread.
ZipEntry* CentralZipDir::find(const kvo::os::WindowsPath& path)
{
    const std::wstring text = path.toWString();
    // A walk over the table asks for the entry after the one found last: it is tried first.
    if (m_nextGuess < m_entries.size() && m_entries[m_nextGuess]->path.compare(text) == 0)
        return m_entries[m_nextGuess++].get();
    const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), text,
        [](const std::unique_ptr<ZipEntry>& a, const std::wstring& t) { return a->path.compare(t) < 0; });
    if (at != m_entries.end() && (*at)->path.compare(text) == 0) {
        // The guess may go stale when an insertion shifts the table. It is compared before use, so
        // that costs one extra comparison and never gives a wrong entry.
        m_nextGuess = static_cast<size_t>(at - m_entries.begin()) + 1;
        return at->get();
    }
    while (m_recordsRead < m_count) {
        const uint64_t position = m_readPosition;
        auto entry = std::make_unique<ZipEntry>();
        readEntry(*entry);
        // Taken before the move below; the object stays where it is and only its owner changes.
        ZipEntry* raw = entry.get();
        // The new record is checked before it joins the table, because afterwards the search would
        // meet the record itself.
        const auto same = std::lower_bound(m_entries.begin(), m_entries.end(), raw->path,
            [](const std::unique_ptr<ZipEntry>& a, const kvo::os::WindowsPath& p) {
                return comparePaths(a->path, p) < 0;
            });
        if (same != m_entries.end() && comparePaths((*same)->path, raw->path) == 0) {
            // Read again next time, so that every lookup meets the same refusal.
            m_readPosition = position;
            --m_recordsRead;
            throwSameFile(**same, *raw, FNC_readEntry);
        }
        insertSorted(std::move(entry));
        if (raw->path.compare(text) == 0)
            return raw;
    }
    // Reached only when every record has been read, so null means the archive has no such path.
    return nullptr;
}

// The records not yet read join the table only when all of them are read and no two of them
// name the same file; a failure leaves the table as it was.
void CentralZipDir::readAll()
{
    if (m_recordsRead >= m_count)
        return;
    // Kept for the catch block, which goes back to this record.
    const uint64_t position = m_readPosition;
    const uint32_t recordsRead = m_recordsRead;
    std::vector<std::unique_ptr<ZipEntry>> added;
    // The records are read with one call where they fit the reader's longest read.
    if (m_directoryEnd > m_readPosition)
        m_reader->readAhead(m_readPosition, m_directoryEnd - m_readPosition);
    // The count comes from the file: reserve no more than the bytes present can hold.
    const uint64_t size = m_reader->getSize();
    // A count of 60000 with 920 bytes left reserves 920 / 46 = 20 entries, as no record is shorter
    // than its fixed part.
    const uint64_t present = size > m_readPosition ? (size - m_readPosition) / CentralHeaderSize : 0;
    added.reserve(std::min<uint64_t>(m_count - m_recordsRead, present));
    // Every entry, old and new, with its key, sorted.
    std::vector<std::pair<std::wstring, ZipEntry*>> keyed;
    std::vector<std::unique_ptr<ZipEntry>> sorted;
    try {
        while (m_recordsRead < m_count) {
            added.push_back(std::make_unique<ZipEntry>());
            readEntry(*added.back());
        }
        keyed.reserve(m_entries.size() + added.size());
        for (const auto& entry : m_entries)
            keyed.emplace_back(sortKey(entry->path), entry.get());
        for (const auto& entry : added)
            keyed.emplace_back(sortKey(entry->path), entry.get());
        // Sorting puts equal keys side by side, so comparing neighbours finds every duplicate.
        // Being stable, it names the entry that came first as the first of the pair.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 1; i < keyed.size(); ++i)
            if (keyed[i - 1].first == keyed[i].first)
                throwSameFile(*keyed[i - 1].second, *keyed[i].second, FNC_readEntry);
        // Reserved while a failure can still be undone; emplace_back below then never has to
        // allocate.
        sorted.reserve(keyed.size());
    } catch (...) {
        // The records read are thrown away with added, so they must count as unread again, or
        // later calls would take them as present.
        m_readPosition = position;
        m_recordsRead = recordsRead;
        throw;
    }
    // Nothing below can fail: the owners are handed over in the sorted order.
    for (auto& entry : m_entries)
        entry.release();
    for (auto& entry : added)
        entry.release();
    // Between the releases above and this loop, keyed holds the only pointers to the entries.
    for (const auto& [key, entry] : keyed)
        sorted.emplace_back(entry);
    m_entries.swap(sorted);
}

ZipEntry& CentralZipDir::getEntry(uint32_t index)
{
    // The index is a place in the sorted table. An unread record could sort in front and shift it,
    // so all must be read first.
    readAll();
    if (index >= m_entries.size())
        throw kvo::makeException(msg::FileNotFound, {index},
                            KVO_HERE(FNC_getEntry, CLS_CentralZipDir));
    return *m_entries[index];
}

// Gives the index of the first entry not before the path, or the number of entries when all come
// before it.
uint32_t CentralZipDir::lowerBound(const kvo::os::WindowsPath& path)
{
    readAll();
    const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), path,
        [](const std::unique_ptr<ZipEntry>& a, const kvo::os::WindowsPath& p) {
            return comparePaths(a->path, p) < 0;
        });
    return static_cast<uint32_t>(at - m_entries.begin());
}

void CentralZipDir::addEntry(std::unique_ptr<ZipEntry> entry)
{
    // write puts out the table alone, so records still unread would be lost from the new
    // directory.
    readAll();
    // No ZIP64: the count fields hold 16 bits.
    if (m_count >= MaximumEntries)
        throw kvo::makeException(msg::TooManyEntries, KVO_HERE(FNC_addEntry, CLS_CentralZipDir));
    // Both counts rise together. Otherwise find would take the new entry for a record still to be
    // read from the stream.
    ++m_count;
    ++m_recordsRead;
    insertSorted(std::move(entry));
    m_dirty = true;
}

// The whole directory is built and its sizes checked in memory before the archive is touched, so a
// limit that is exceeded leaves the old directory in place.
void CentralZipDir::write()
{
    if (!m_dirty)
        return;
    std::string out;
    // Allows 32 bytes for a name; longer ones only make the string grow.
    out.reserve(m_entries.size() * (CentralHeaderSize + 32) + EndRecordSize);
    for (const auto& entry : m_entries) {
        const std::string name = toZipName(entry->path);
        if (name.size() > 0xFFFF)
            throw kvo::makeException(msg::ZipFileTooBig, KVO_HERE(FNC_write, CLS_CentralZipDir));
        entry->nameLength = static_cast<uint16_t>(name.size());
        // Extra fields and entry comments are not kept when records are read, so their lengths
        // must be 0 to match the bytes written.
        entry->extraLength = 0;
        entry->commentLength = 0;
        zipbytes::put32(out, CentralSignature);
        zipbytes::put16(out, entry->versionMadeBy);
        zipbytes::putLocalPart(out, *entry);
        zipbytes::put16(out, entry->commentLength);
        zipbytes::put16(out, entry->diskNumberStart);
        zipbytes::put16(out, entry->internalAttributes);
        zipbytes::put32(out, entry->externalAttributes);
        zipbytes::put32(out, entry->localHeaderOffset);
        out += name;
    }
    const uint64_t directorySize = out.size();
    std::string comment;
    kvo::base::appendUtf16Le(comment, m_comment.data(), m_comment.size());
    // UTF-16 takes two bytes a unit: 32767 units give 65534 bytes and fit the 16-bit length, 32768
    // do not. The end of the archive must also stay within 32 bits.
    if (comment.size() > 0xFFFF
        || m_directoryStart + directorySize + EndRecordSize + comment.size() > Limit32)
        throw kvo::makeException(msg::ZipFileTooBig, KVO_HERE(FNC_write, CLS_CentralZipDir));
    zipbytes::put32(out, EndSignature);
    // Two disk numbers, both 0 for an archive in one piece; for the same reason the count for this
    // disk and the total below are equal.
    zipbytes::put16(out, 0);
    zipbytes::put16(out, 0);
    zipbytes::put16(out, static_cast<uint16_t>(m_count));
    zipbytes::put16(out, static_cast<uint16_t>(m_count));
    zipbytes::put32(out, static_cast<uint32_t>(directorySize));
    zipbytes::put32(out, static_cast<uint32_t>(m_directoryStart));
    zipbytes::put16(out, static_cast<uint16_t>(comment.size()));
    out += comment;

    kvo::base::StreamBase& archive = stream();
    archive.setPosition(m_directoryStart);
    archive.write(static_cast<const void*>(out.data()), static_cast<uint32_t>(out.size()));
    // A directory rewritten in place may be shorter than the old one: nothing stale may
    // follow the new end record.
    archive.truncate();
    // The write went past m_reader, which may still hold bytes of the old directory.
    m_reader->forget();
    m_directoryEnd = m_directoryStart + directorySize;
    // Cleared last, so that after a failed write the next call tries again.
    m_dirty = false;
}

// Only directory, name and extension enter the name, with forward slashes: ".\docs\a.txt" becomes
// "docs/a.txt".
std::string toZipName(const kvo::os::WindowsPath& path)
{
    const auto components = path.getComponents();
    const std::wstring text = components->directory + components->name + components->extension;
    std::string name = kvo::StringConverter::toString(text);
    std::replace(name.begin(), name.end(), '\\', '/');
    // Tested after the slashes are turned, so that a leading ".\" is caught as well.
    if (name.compare(0, 2, "./") == 0)
        name.erase(0, 2);
    return name;
}

void fromZipName(const std::string& name, kvo::os::WindowsPath& path)
{
    std::string text = name;
    // A closing slash marks a directory in zip names. Without it "docs/" and "docs" give the same
    // path, so the two count as duplicates.
    if (!text.empty() && text.back() == '/')
        text.pop_back();
    std::replace(text.begin(), text.end(), '/', '\\');
    path = kvo::os::WindowsPath(kvo::StringConverter::toWString(text));
}

// Packs year since 1980, month and day into 7, 4 and 5 bits, and hour, minute and half seconds
// into 5, 6 and 5. 15 March 2024, 13:45:31 gives date 22639 and time 28079.
void toDosDateTime(const kvo::AnsiTime& time, uint16_t& date, uint16_t& dosTime)
{
    const int year = time.getYear();
    if (year < 1980) {
        // Before the DOS epoch: the earliest time DOS can hold.
        date = (1 << 5) | 1;
        dosTime = 0;
        return;
    }
    date = static_cast<uint16_t>(((year - 1980) << 9) | (time.getMonth() << 5) | time.getDay());
    dosTime = static_cast<uint16_t>((time.getHour() << 11) | (time.getMinute() << 5) | (time.getSecond() / 2));
}

kvo::AnsiTime fromDosDateTime(uint16_t date, uint16_t dosTime)
{
    kvo::AnsiTime time;
    time.set((dosTime >> 11) & 0x1F, (dosTime >> 5) & 0x3F, (dosTime & 0x1F) * 2,
             ((date >> 9) & 0x7F) + 1980, (date >> 5) & 0x0F, date & 0x1F);
    return time;
}

} // namespace kvo::util
