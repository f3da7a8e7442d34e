#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/readaheadstream.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/os/windowspath.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kvo {
class AnsiTime;
}

namespace kvo::util {

// One central directory record of a ZIP archive, in the order of its stored fields.
struct ZipEntry
{
    uint16_t versionMadeBy = 0;
    // The part shared with the local file header:
    uint16_t versionNeeded = 10;
    uint16_t flags = 0;
    uint16_t method = 8;
    uint16_t time = 0;
    uint16_t date = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint16_t nameLength = 0;
    uint16_t extraLength = 0;
    // Central record only:
    uint16_t commentLength = 0;
    uint16_t diskNumberStart = 0;
    uint16_t internalAttributes = 0;
    uint32_t externalAttributes = 0;
    uint32_t localHeaderOffset = 0;

    kvo::os::WindowsPath path;

    bool isEncrypted() const { return (flags & 1) != 0; }
    bool hasDataDescriptor() const { return (flags & 8) != 0; }
};

// The local-header part of a record as stored (26 bytes after a local signature).
struct ZipLocalHeader
{
    uint16_t versionNeeded = 0;
    uint16_t flags = 0;
    uint16_t method = 0;
    uint16_t time = 0;
    uint16_t date = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint16_t nameLength = 0;
    uint16_t extraLength = 0;
};

// The entry table of one ZIP archive: it reads the end record, reads central directory
// records on demand and writes the directory and the end record back.
class CentralZipDir
{
public:
    static constexpr uint32_t LocalSignature = 0x04034B50;
    static constexpr uint32_t CentralSignature = 0x02014B50;
    static constexpr uint32_t EndSignature = 0x06054B50;
    static constexpr uint32_t MaximumEntries = 65535;

    CentralZipDir();
    ~CentralZipDir();
    CentralZipDir(const CentralZipDir&) = delete;
    CentralZipDir& operator=(const CentralZipDir&) = delete;

    // Takes the archive stream. In append mode, or on an empty stream, the archive starts
    // behind the bytes already there; otherwise its end record is read.
    void attach(kvo::base::StreamBase* stream, bool append);
    void init();

    ZipEntry* find(const kvo::os::WindowsPath& path);
    ZipEntry& getEntry(uint32_t index);
    uint32_t lowerBound(const kvo::os::WindowsPath& path);
    uint32_t getCount() const { return m_count; }
    void addEntry(std::unique_ptr<ZipEntry> entry);
    void readAll();
    // Writes the central directory and the end record when an entry was added, and cuts the
    // stream behind them.
    void write();

    // Reads the archive for the directory and for the entries' data, in large blocks.
    kvo::base::ReadAheadStream& getReader() { return *m_reader; }

    uint64_t getDirectoryStart() const { return m_directoryStart; }
    void setDirectoryStart(uint64_t position) { m_directoryStart = position; }
    const std::wstring& getComment() const { return m_comment; }

private:
    void readEntry(ZipEntry& entry);
    void insertSorted(std::unique_ptr<ZipEntry> entry);
    kvo::base::StreamBase& stream();

    std::vector<std::unique_ptr<ZipEntry>> m_entries;
    kvo::base::SmartItem<kvo::base::StreamBase> m_stream;
    kvo::base::SmartItem<kvo::base::ReadAheadStream> m_reader;
    uint64_t m_directoryStart = 0;
    // Where the records end: the end record's position.
    uint64_t m_directoryEnd = 0;
    uint64_t m_readPosition = 0;
    uint32_t m_count = 0;
    uint32_t m_recordsRead = 0;
    // The index find tries first: the one after the entry it found last.
    size_t m_nextGuess = 0;
    bool m_dirty = false;
    std::wstring m_comment;
};

// Stored names: 8-bit, "/" separators, no drive.
std::string toZipName(const kvo::os::WindowsPath& path);
void fromZipName(const std::string& name, kvo::os::WindowsPath& path);

// DOS date and time (local time); only the years 1980 to 2107 survive.
void toDosDateTime(const kvo::AnsiTime& time, uint16_t& date, uint16_t& dosTime);
kvo::AnsiTime fromDosDateTime(uint16_t date, uint16_t dosTime);

// Little-endian fields of the ZIP records.
namespace zipbytes {
inline uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t get32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8)
        | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void put16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
inline void put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putLocalPart(std::string& out, const ZipEntry& entry);
ZipLocalHeader getLocalPart(const unsigned char* p);
} // namespace zipbytes

} // namespace kvo::util
