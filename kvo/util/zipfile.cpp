/*
 * Finds entries through the central directory and moves their data through a chain of streams.
 * Reading runs from a slice of the archive through optional decryption and inflation, writing from
 * the deflater through optional encryption into the archive. One state word, one current entry and
 * one running CRC serve whichever entry is open, so opening an entry first closes the one before.
 * New entries go where the directory began; closeEntry settles their sizes and moves that point
 * on, and finish then has the directory written. ZipfileStream only forwards to the Zipfile it
 * holds.
 */
#include "kvo/util/zipfile.h"

#include "kvo/ansitime.h"
#include "kvo/notranslate.h"
#include "kvo/os/fileproperties.h"
#include "kvo/exception.h"
#include "kvo/util/messages.h"
#include "kvo/util/zipcipherkeys.h"
#include "kvo/util/zipdecryptionstream.h"
#include "kvo/util/zipstream.h"
#include "kvo/base/storage/slicestream.h"
#include "kvo/base/smartbase.h"

#include <algorithm>
#include <memory>
#include <random>

namespace kvo::util {

namespace {

// The fixed part of a local header: the 4-byte signature and 26 bytes of fields, before the name
// and the extra field.
constexpr uint32_t LocalHeaderSize = 30;
// Sizes and offsets are kept in 32-bit fields, so anything beyond this is refused as too big.
constexpr uint64_t Limit32 = 0xFFFFFFFFull;
constexpr uint32_t TestBlock = 65536;

// A stream may deliver less than asked, so this loops until count is reached or a read gives 0. A
// result below count means the data ended early; callers must compare.
uint32_t readFully(kvo::base::StreamBase& stream, void* buffer, uint32_t count)
{
    auto* out = static_cast<char*>(buffer);
    uint32_t total = 0;
    while (total < count) {
        const uint32_t got = stream.read(out + total, count - total);
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

// The byte that the last byte of the decrypted cipher header must match. With a data descriptor
// the CRC is not yet known when the header is written, so the high byte of the DOS time stands in;
// otherwise a CRC of 0xA1B2C3D4 gives 0xA1.
uint8_t checkByteOf(const ZipEntry& entry)
{
    return entry.hasDataDescriptor() ? static_cast<uint8_t>(entry.time >> 8)
                                     : static_cast<uint8_t>(entry.crc >> 24);
}

std::wstring nameArgument(const kvo::os::WindowsPath& path)
{
    return kvo::toNoTranslateText(path.toWString());
}

} // namespace

Zipfile::Zipfile(kvo::base::StreamBase* stream, bool append)
    : m_stream(stream)
{
    m_directory.attach(stream, append);
    // The next new entry starts where the old directory began and overwrites it; the entries
    // themselves stay in place.
    m_nextLocalHeader = m_directory.getDirectoryStart();
}

Zipfile::~Zipfile()
{
    try {
        finish();
    } catch (const kvo::Exception&) {
        // a destructor cannot report; callers that care call finish themselves
    }
}

kvo::base::StreamBase& Zipfile::archive()
{
    return *m_stream;
}

kvo::base::StreamBase& Zipfile::reader()
{
    return m_directory.getReader();
}

// The caller passes its own function name, so the exception reports the public method that was
// asked and not this helper.
ZipEntry& Zipfile::findOrThrow(const kvo::os::WindowsPath& path, const kvo::LogName& function)
{
    ZipEntry* entry = m_directory.find(path);
    if (entry == nullptr)
        throw kvo::makeException(msg::FileNotFound, {nameArgument(path)}, KVO_HERE(function, CLS_Zipfile));
    return *entry;
}

void Zipfile::open(const kvo::os::WindowsPath& path, int mode, const std::vector<char>& password)
{
    // The previous entry is closed before the mode and path are checked, so it is finished even
    // when this open fails.
    if (isOpen())
        closeEntry();
    m_crc.reset();
    if (mode != 1)
        throw kvo::makeException(msg::UnableToOpenFile, {nameArgument(path)}, KVO_HERE(FNC_open, CLS_Zipfile));
    openReadStream(findOrThrow(path, FNC_open), password);
}

// Reads and checks the local header of an entry; answers where its data begins.
ZipLocalHeader Zipfile::readLocalHeader(const ZipEntry& entry, uint64_t& dataStart)
{
    kvo::base::StreamBase& stream = reader();
    unsigned char header[LocalHeaderSize];
    stream.setPosition(entry.localHeaderOffset);
    if (readFully(stream, header, LocalHeaderSize) != LocalHeaderSize
        || zipbytes::get32(header) != CentralZipDir::LocalSignature)
        throw kvo::makeException(msg::CorruptZipFile, KVO_HERE(FNC_openReadStream, CLS_Zipfile));
    const ZipLocalHeader local = zipbytes::getLocalPart(header + 4);
    // The lengths come from the local header, since its extra field may differ from the one in the
    // directory. An offset of 1000 with an 8-byte name and a 20-byte extra field gives 1058.
    dataStart = uint64_t(entry.localHeaderOffset) + LocalHeaderSize + local.nameLength + local.extraLength;
    // The data must lie inside the archive: a cut-short file is refused before any read.
    if (dataStart + entry.compressedSize > stream.getSize())
        throw kvo::makeException(msg::CorruptZipFile, KVO_HERE(FNC_openReadStream, CLS_Zipfile));
    // Callers read on from this position, so nothing may move the reader between this call and
    // their first read.
    stream.setPosition(dataStart);
    return local;
}

void Zipfile::openReadStream(ZipEntry& entry, const std::vector<char>& password)
{
    uint64_t dataStart = 0;
    readLocalHeader(entry, dataStart);
    kvo::base::StreamBase& stream = reader();

    std::unique_ptr<ZipCipherKeys> keys;
    uint64_t length = entry.compressedSize;
    if (entry.isEncrypted()) {
        if (password.empty())
            throw kvo::makeException(msg::NoPassword, KVO_HERE(FNC_openReadStream, CLS_Zipfile));
        // The 12 header bytes are counted in the compressed size, so an encrypted entry can never
        // be smaller than that.
        if (entry.compressedSize < ZipCipherKeys::HeaderSize)
            throw kvo::makeException(msg::CorruptZipFile, KVO_HERE(FNC_openReadStream, CLS_Zipfile));
        keys = std::make_unique<ZipCipherKeys>(password);
        uint8_t header[ZipCipherKeys::HeaderSize];
        if (readFully(stream, header, ZipCipherKeys::HeaderSize) != ZipCipherKeys::HeaderSize)
            throw kvo::makeException(msg::WrongFormat, KVO_HERE(FNC_openReadStream, CLS_Zipfile));
        if (!keys->checkHeader(header, checkByteOf(entry)))
            throw kvo::makeException(msg::BadPassword, KVO_HERE(FNC_openReadStream, CLS_Zipfile));
        // The keys now stand at the first data byte, and only the rest of the compressed size is
        // left to read.
        length -= ZipCipherKeys::HeaderSize;
    }

    m_currentEntry = &entry;
    // The slice gets a length but no position, so it has to be made while the reader stands at the
    // data. Its limit keeps the inflater from running into the next entry.
    kvo::base::SmartItem<kvo::base::StreamBase> data(new kvo::base::SliceStream(&stream, length));
    if (keys)
        data = new ZipDecryptionStream(data.get(), std::move(keys));
    // Method 0 is stored data; every other method goes to the inflater. Just one of the two stream
    // members is set, and read picks it by the same test.
    if (entry.method != 0) {
        m_entryStream = new ZipStream(data.get(), ZipStream::Decompress);
        m_storedStream = nullptr;
    } else {
        m_storedStream = data;
        m_entryStream = nullptr;
    }
    m_bytesRead = 0;
    m_crc.reset();
    // Set last: if building the streams raises, the entry does not count as open.
    m_state = StateOpen | StateReading;
}

// The end of an entry's data: its size and CRC-32 must be those of its record, so that a
// damaged entry or a wrong password that passed the check byte is never taken as good data.
void Zipfile::verifyEnd()
{
    if (m_bytesRead != m_currentEntry->uncompressedSize || m_crc.getValue() != m_currentEntry->crc)
        throw kvo::makeException(msg::CorruptZipFile, KVO_HERE(FNC_read, CLS_Zipfile));
}

uint32_t Zipfile::read(void* buffer, uint32_t count)
{
    // A count of 0 must leave here, because a 0 from the source below is taken as the end of the
    // data. After the end, further calls answer 0 without checking again.
    if (count == 0 || (m_state & StateAtEnd) != 0)
        return 0;
    if ((m_state & StateReading) == 0)
        kvo::base::SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();   // no entry stream
    kvo::base::StreamBase& source = m_currentEntry->method != 0
        ? static_cast<kvo::base::StreamBase&>(*m_entryStream) : *m_storedStream;
    const uint32_t got = source.read(buffer, count);
    // Only a read that gives nothing marks the end. An entry of 100 bytes read with one call of
    // 100 is therefore verified by the following call, so callers should read until they get 0.
    if (got == 0) {
        m_state |= StateAtEnd;
        verifyEnd();
        return 0;
    }
    m_bytesRead += got;
    m_crc.update(buffer, got);
    // More data than the record claims can no longer verify, so this raises at once instead of
    // unpacking the rest.
    if (m_bytesRead > m_currentEntry->uncompressedSize) {
        m_state |= StateAtEnd;
        verifyEnd();
    }
    return got;
}

void Zipfile::openWriteStream(const kvo::os::WindowsPath& path, const std::vector<char>& password,
                              const kvo::os::FileProperties& properties)
{
    // Closing comes first because it moves m_nextLocalHeader behind the previous entry's data.
    if (isOpen())
        closeEntry();
    if (m_directory.find(path) != nullptr)
        throw kvo::makeException(msg::FileAlreadyExists, {nameArgument(path)},
                            KVO_HERE(FNC_openWriteStream, CLS_Zipfile));
    // The archive is written from here on: nothing read before may be taken for its bytes.
    m_directory.getReader().forget();

    const std::string name = toZipName(path);
    // The name length is a 16-bit field. Room for the cipher header is counted even without a
    // password, and the test runs before the directory or the archive is touched.
    if (name.size() > 0xFFFF
        || m_nextLocalHeader + LocalHeaderSize + name.size() + ZipCipherKeys::HeaderSize > Limit32)
        throw kvo::makeException(msg::ZipFileTooBig, KVO_HERE(FNC_openWriteStream, CLS_Zipfile));

    auto owned = std::make_unique<ZipEntry>();
    ZipEntry& entry = *owned;
    entry.path = path;
    entry.versionMadeBy = 0;
    entry.externalAttributes = properties.getAttributes();
    entry.localHeaderOffset = static_cast<uint32_t>(m_nextLocalHeader);
    entry.versionNeeded = 10;
    // Flag value 9 is bit 0 for encryption plus bit 3 for a data descriptor. Without a password no
    // descriptor is written, and closeEntry fills in the local header instead.
    entry.flags = password.empty() ? 0 : 9;
    entry.method = 8;
    entry.nameLength = static_cast<uint16_t>(name.size());
    toDosDateTime(properties.getLastWriteTime(), entry.date, entry.time);
    // Only ownership moves to the directory; the object stays where it is, so the reference entry
    // remains valid.
    m_directory.addEntry(std::move(owned));

    kvo::base::StreamBase& stream = archive();
    stream.setPosition(m_nextLocalHeader);
    std::string header;
    zipbytes::put32(header, CentralZipDir::LocalSignature);
    // CRC and sizes are still unknown here; closeEntry supplies them.
    zipbytes::putLocalPart(header, entry);
    header += name;
    stream.write(static_cast<const void*>(header.data()), static_cast<uint32_t>(header.size()));

    kvo::base::SmartItem<kvo::base::StreamBase> target(&stream);
    if (!password.empty()) {
        // Counted in advance, as these bytes bypass the deflater and are missing from its
        // compressed count.
        entry.compressedSize = ZipCipherKeys::HeaderSize;
        auto keys = std::make_unique<ZipCipherKeys>(password);
        uint8_t encryptionHeader[ZipCipherKeys::HeaderSize];
        std::random_device random;
        // Fills eleven bytes; makeHeader puts the check value in the twelfth.
        for (size_t i = 0; i + 1 < ZipCipherKeys::HeaderSize; ++i)
            encryptionHeader[i] = static_cast<uint8_t>(random());
        // The descriptor flag is set, so the time is the check value, not the CRC.
        keys->makeHeader(encryptionHeader, static_cast<uint8_t>(entry.time >> 8));
        stream.write(static_cast<const void*>(encryptionHeader), ZipCipherKeys::HeaderSize);
        target = new ZipDecryptionStream(&stream, std::move(keys));
    }
    // Data is deflated first and encrypted afterwards, because cipher output hardly compresses.
    m_entryStream = new ZipStream(target.get(), ZipStream::Compress);
    m_storedStream = nullptr;
    m_bytesRead = 0;
    m_currentEntry = &entry;
    m_state = StateOpen | StateWriting;
    m_crc.reset();
}

void Zipfile::write(const void* data, uint32_t count)
{
    if ((m_state & StateWriting) == 0)
        kvo::base::SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();   // no entry stream
    if (count == 0)
        return;
    // Summed in 64 bits, since a 32-bit sum would wrap: 0xFFFFFFF0 plus 0x20 would look like 0x10.
    if (uint64_t(m_currentEntry->uncompressedSize) + count > Limit32)
        throw kvo::makeException(msg::ZipFileTooBig, KVO_HERE(FNC_write, CLS_Zipfile));
    // CRC and size are taken from the plain bytes, before deflating and encrypting.
    m_crc.update(data, count);
    m_currentEntry->uncompressedSize += count;
    m_entryStream->write(data, count);
}

void Zipfile::closeEntry()
{
    if ((m_state & StateOpen) == 0)
        return;
    const bool writing = (m_state & StateWriting) != 0;
    // The local item keeps the stream alive while the members and the state are cleared. If
    // closing it raises, the entry already counts as closed and a second call does nothing.
    kvo::base::SmartItem<ZipStream> entryStream = m_entryStream;
    m_entryStream = nullptr;
    m_storedStream = nullptr;
    m_state = 0;
    // Must precede getCompressedCount below, as the deflater puts out its last bytes on closing.
    // The item is null for a stored entry that was being read.
    if (!entryStream.isNull())
        entryStream->close();
    if (!writing)
        return;

    ZipEntry& entry = *m_currentEntry;
    const uint64_t compressed = uint64_t(entry.compressedSize) + entryStream->getCompressedCount();
    // No extra field is added, because openWriteStream writes none. An encrypted entry at offset 0
    // with a 5-byte name and 100 deflated bytes has its data at 35, ends at 147 and, with the
    // descriptor, puts the next header at 159.
    const uint64_t dataStart = uint64_t(entry.localHeaderOffset) + LocalHeaderSize + entry.nameLength;
    const uint64_t descriptorSize = entry.hasDataDescriptor() ? 12 : 0;
    if (compressed > Limit32 || dataStart + compressed + descriptorSize > Limit32)
        throw kvo::makeException(msg::ZipFileTooBig, KVO_HERE(FNC_closeEntry, CLS_Zipfile));
    entry.crc = m_crc.getValue();
    entry.compressedSize = static_cast<uint32_t>(compressed);

    // The descriptor and the local header hold these three values in the same order, so one string
    // serves both.
    std::string descriptor;
    zipbytes::put32(descriptor, entry.crc);
    zipbytes::put32(descriptor, entry.compressedSize);
    zipbytes::put32(descriptor, entry.uncompressedSize);
    kvo::base::StreamBase& stream = archive();
    const uint64_t dataEnd = dataStart + compressed;
    if (entry.hasDataDescriptor()) {
        stream.setPosition(dataEnd);
        stream.write(static_cast<const void*>(descriptor.data()), 12);
    } else {
        // The CRC field lies 14 bytes into the local header, after the signature, version, flags,
        // method, time and date.
        stream.setPosition(uint64_t(entry.localHeaderOffset) + 14);
        stream.write(static_cast<const void*>(descriptor.data()), 12);
    }
    m_nextLocalHeader = dataEnd + descriptorSize;
    m_directory.setDirectoryStart(m_nextLocalHeader);
    // The reader may still hold bytes from before this entry was written.
    m_directory.getReader().forget();
}

void Zipfile::finish()
{
    // The directory needs the final CRC, sizes and start position, which are set only when the
    // open entry is closed.
    closeEntry();
    m_directory.write();
}

bool Zipfile::contains(const kvo::os::WindowsPath& path)
{
    return m_directory.find(path) != nullptr;
}

bool Zipfile::isEncrypted(const kvo::os::WindowsPath& path)
{
    return findOrThrow(path, FNC_isEncrypted).isEncrypted();
}

uint32_t Zipfile::getCrc(const kvo::os::WindowsPath& path)
{
    return findOrThrow(path, FNC_getCrc).crc;
}

void Zipfile::getFileProperties(const kvo::os::WindowsPath& path, kvo::os::FileProperties& properties)
{
    const ZipEntry& entry = findOrThrow(path, FNC_getFileProperties);
    // An entry's DOS fields hold a single time, so it serves as both access and write time.
    const kvo::AnsiTime time = fromDosDateTime(entry.date, entry.time);
    properties.setLastAccessTime(time);
    properties.setLastWriteTime(time);
    // The low half holds the DOS attributes; other systems keep their own mode bits in the high
    // half.
    properties.setAttributes(entry.externalAttributes & 0xFFFF);
}

// Tests only the check byte of encrypted entries, not their data. A wrong password passes one
// entry in about 256 cases, but three entries in only about one of 16.7 million, so stopAtFirst
// trades certainty for speed.
bool Zipfile::checkPassword(const std::vector<char>& password, bool stopAtFirst)
{
    if (isOpen())
        closeEntry();
    m_directory.readAll();
    // One key object serves all entries, because checkHeader rewinds it each time.
    ZipCipherKeys keys(password);
    const uint32_t count = m_directory.getCount();
    for (uint32_t i = 0; i < count; ++i) {
        const ZipEntry& entry = m_directory.getEntry(i);
        if (!entry.isEncrypted())
            continue;
        uint64_t dataStart = 0;
        readLocalHeader(entry, dataStart);
        if (entry.compressedSize < ZipCipherKeys::HeaderSize)
            throw kvo::makeException(msg::CorruptZipFile, KVO_HERE(FNC_openReadStream, CLS_Zipfile));
        uint8_t header[ZipCipherKeys::HeaderSize];
        if (readFully(reader(), header, ZipCipherKeys::HeaderSize) != ZipCipherKeys::HeaderSize)
            throw kvo::makeException(msg::WrongFormat, KVO_HERE(FNC_openReadStream, CLS_Zipfile));
        if (!keys.checkHeader(header, checkByteOf(entry)))
            return false;
        if (stopAtFirst)
            return true;
    }
    // Also reached when no entry is encrypted: any password then counts as right.
    return true;
}

bool Zipfile::testEntries(const std::vector<char>& password)
{
    if (isOpen())
        closeEntry();
    m_directory.readAll();
    const uint32_t count = m_directory.getCount();
    std::unique_ptr<char[]> block(new char[TestBlock]);
    for (uint32_t i = 0; i < count; ++i) {
        ZipEntry& entry = m_directory.getEntry(i);
        uint64_t dataStart = 0;
        const ZipLocalHeader local = readLocalHeader(entry, dataStart);
        // Encrypted entries are left out, as those written here keep their real CRC and sizes in
        // the descriptor and not in the local header.
        if (!entry.isEncrypted()
            && (local.crc != entry.crc || local.compressedSize != entry.compressedSize
                || local.uncompressedSize != entry.uncompressedSize))
            return false;
        // A missing or refused password raises here; false is kept for data that does not match.
        openReadStream(entry, password);
        if (entry.uncompressedSize != 0) {
            // Read the raw stream so that a mismatch answers false instead of raising.
            kvo::base::StreamBase& source = entry.method != 0
                ? static_cast<kvo::base::StreamBase&>(*m_entryStream) : *m_storedStream;
            // Reading the source directly bypasses m_crc and m_bytesRead, so both are counted
            // locally.
            Crc32 crc;
            uint64_t total = 0;
            for (uint32_t got = source.read(block.get(), TestBlock); got != 0;
                 got = source.read(block.get(), TestBlock)) {
                crc.update(block.get(), got);
                total += got;
                // One block too many is enough to know the result, so the rest is not unpacked.
                if (total > entry.uncompressedSize)
                    break;
            }
            if (crc.getValue() != entry.crc || total != entry.uncompressedSize) {
                closeEntry();
                return false;
            }
        }
        closeEntry();
    }
    return true;
}

uint32_t Zipfile::getEntryCount()
{
    // Loads the whole directory first, so that the count covers all entries.
    m_directory.readAll();
    return m_directory.getCount();
}

const kvo::os::WindowsPath& Zipfile::getEntryName(uint32_t index)
{
    // Nothing is loaded here, so call getEntryCount first and keep the index below its result.
    return m_directory.getEntry(index).path;
}

uint32_t Zipfile::lowerBound(const kvo::os::WindowsPath& path)
{
    return m_directory.lowerBound(path);
}

uint64_t Zipfile::getCurrentSize() const
{
    // While writing, this is the number of bytes taken so far. The current entry is not cleared on
    // closing, so the size can still be asked afterwards.
    return m_currentEntry != nullptr ? m_currentEntry->uncompressedSize : 0;
}

uint64_t Zipfile::getReadBound()
{
    if ((m_state & StateReading) == 0 || (m_state & StateAtEnd) != 0 || m_currentEntry == nullptr)
        return 0;
    // The comparison keeps the unsigned difference from wrapping. With 1000 bytes claimed, 400
    // read and a source bound of 250, the answer is 250.
    const uint64_t claimed = m_bytesRead < m_currentEntry->uncompressedSize
        ? m_currentEntry->uncompressedSize - m_bytesRead : 0;
    kvo::base::StreamBase* source = m_currentEntry->method != 0
        ? static_cast<kvo::base::StreamBase*>(m_entryStream.get()) : m_storedStream.get();
    return source != nullptr ? std::min(claimed, source->getReadBound()) : 0;
}

ZipfileStream::ZipfileStream(Zipfile* zipfile)
    : m_zipfile(zipfile)
{
}

// Closes whichever entry the Zipfile has open at that moment, so a stream should be gone before
// the next entry is opened.
ZipfileStream::~ZipfileStream()
{
    try {
        close();
    } catch (const kvo::Exception&) {
        // nothing more can be done in a destructor
    }
}

uint64_t ZipfileStream::getSize()
{
    return m_zipfile->getCurrentSize();
}

uint64_t ZipfileStream::getPosition()
{
    return m_zipfile->getPosition();
}

uint32_t ZipfileStream::read(void* buffer, uint32_t count)
{
    return m_zipfile->read(buffer, count);
}

void ZipfileStream::write(const void* data, uint32_t count)
{
    m_zipfile->write(data, count);
}

void ZipfileStream::close()
{
    if (m_zipfile)
        m_zipfile->closeEntry();
}

bool ZipfileStream::isOpen()
{
    return m_zipfile->isOpen();
}

uint64_t ZipfileStream::getReadBound()
{
    return m_zipfile->getReadBound();
}

} // namespace kvo::util
