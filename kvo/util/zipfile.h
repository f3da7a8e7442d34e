#pragma once

#include "kvo/base/smartbody.h"
#include "kvo/base/smartitem.h"
#include "kvo/logmessage.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/util/centralzipdir.h"
#include "kvo/util/crc32.h"

#include <cstdint>
#include <vector>

namespace kvo::os {
class FileProperties;
}

namespace kvo::util {

class ZipStream;

// Reads and writes the entries of one ZIP archive held in a stream, one open entry at a time.
class Zipfile : public kvo::base::SmartBody
{
public:
    Zipfile(kvo::base::StreamBase* stream, bool append);
    ~Zipfile() override;
    Zipfile(const Zipfile&) = delete;
    Zipfile& operator=(const Zipfile&) = delete;

    // Opens an existing entry for reading; mode must be 1.
    void open(const kvo::os::WindowsPath& path, int mode, const std::vector<char>& password);
    // Creates a new entry, deflated, encrypted when a password is given.
    void openWriteStream(const kvo::os::WindowsPath& path, const std::vector<char>& password,
                         const kvo::os::FileProperties& properties);
    // Delivers the entry's bytes; at the end its size and CRC-32 are checked.
    uint32_t read(void* buffer, uint32_t count);
    void write(const void* data, uint32_t count);
    void closeEntry();
    void finish();
    bool isOpen() const { return (m_state & StateOpen) != 0; }

    bool contains(const kvo::os::WindowsPath& path);
    bool isEncrypted(const kvo::os::WindowsPath& path);
    uint32_t getCrc(const kvo::os::WindowsPath& path);
    void getFileProperties(const kvo::os::WindowsPath& path, kvo::os::FileProperties& properties);
    bool checkPassword(const std::vector<char>& password, bool stopAtFirst);
    bool testEntries(const std::vector<char>& password);

    uint32_t getEntryCount();
    const kvo::os::WindowsPath& getEntryName(uint32_t index);
    uint32_t lowerBound(const kvo::os::WindowsPath& path);
    uint64_t getCurrentSize() const;
    // What the open entry can still deliver: no more than its record claims, and no more than
    // its data in the archive can really give.
    uint64_t getReadBound();
    uint64_t getPosition() const { return m_bytesRead; }
    const std::wstring& getComment() const { return m_directory.getComment(); }

private:
    enum : uint32_t { StateOpen = 1, StateReading = 2, StateWriting = 4, StateAtEnd = 8 };

    void openReadStream(ZipEntry& entry, const std::vector<char>& password);
    ZipLocalHeader readLocalHeader(const ZipEntry& entry, uint64_t& dataStart);
    ZipEntry& findOrThrow(const kvo::os::WindowsPath& path, const kvo::LogName& function);
    void verifyEnd();
    kvo::base::StreamBase& archive();
    // Reading goes through the directory's reader, writing straight to the archive stream.
    kvo::base::StreamBase& reader();

    uint32_t m_state = 0;
    kvo::base::SmartItem<ZipStream> m_entryStream;
    kvo::base::SmartItem<kvo::base::StreamBase> m_storedStream;
    kvo::base::SmartItem<kvo::base::StreamBase> m_stream;
    CentralZipDir m_directory;
    uint64_t m_nextLocalHeader = 0;
    Crc32 m_crc;
    ZipEntry* m_currentEntry = nullptr;
    uint64_t m_bytesRead = 0;
};

// The stream through which callers read or write the open entry of a Zipfile.
class ZipfileStream : public kvo::base::StreamBase
{
public:
    explicit ZipfileStream(Zipfile* zipfile);
    ~ZipfileStream() override;

    using StreamBase::write;

    uint64_t getSize() override;
    void setPosition(uint64_t) override {}
    uint64_t getPosition() override;
    uint32_t read(void* buffer, uint32_t count) override;
    void write(const void* data, uint32_t count) override;
    void close() override;
    void flush() override {}
    bool isOpen() override;
    uint64_t getReadBound() override;

private:
    kvo::base::SmartItem<Zipfile> m_zipfile;
};

} // namespace kvo::util
