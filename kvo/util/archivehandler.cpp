// kvo/util/archivehandler.cpp
#include "kvo/util/archivehandler.h"

#include "kvo/base/storage/filestream.h"
#include "kvo/exception.h"
#include "kvo/base/array/array.h"
#include "kvo/base/storage/bufferedstream.h"
#include "kvo/util/archivemanifest.h"
#include "kvo/util/archivemanifestconversionhandler.h"
#include "kvo/util/arrayxml.h"
#include "kvo/util/messages.h"
#include "kvo/os/fileproperties.h"
#include "kvo/os/filesystem.h"

namespace kvo::util {

namespace {
constexpr uint32_t BlockSize = 4096;
// The XML writer hands over a few bytes at a time; the entry takes them in blocks of this size.
constexpr uint32_t XmlWriteBufferSize = 64 * 1024;

// Returns the data version that the XML writer reports, so that writeArray can pass it on to the
// manifest.
kvo::VersionNumber writeXmlEntry(ArchiveHandler::Stream entry, uint16_t moduleId,
                                 const kvo::base::SmartItem<kvo::base::Array>& array)
{
    const ArchiveHandler::Stream buffered(new kvo::base::BufferedStream(entry.get(), XmlWriteBufferSize, false));
    kvo::VersionNumber written;
    // A module id above 32767 arrives as a negative number with the same 16 bits.
    kvo::util::writeArrayAsXml(written, static_cast<int16_t>(moduleId), buffered, array);
    // Writes what is still buffered, then closes the entry.
    buffered->close();
    return written;
}
} // namespace

const kvo::os::WindowsPath& getManifestPath()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const kvo::os::WindowsPath path(L"__manifest__.xml");
    return path;
}

ArchiveHandler::ArchiveHandler() = default;

// Defined here because destroying the unique_ptr needs the complete ArchiveManifest, which the
// header only declares.
ArchiveHandler::~ArchiveHandler() = default;

bool ArchiveHandler::hasManifest()
{
    // An attached manifest counts even when no entry is stored yet, as after loadManifest on an
    // empty archive.
    if (m_manifest)
        return true;
    if (isFile(getManifestPath())) {
        loadManifest();
        return true;
    }
    return false;
}

void ArchiveHandler::loadManifest()
{
    // Loading again keeps the attached manifest, so changes not yet saved are not overwritten.
    if (m_manifest)
        return;
    auto manifest = std::make_unique<ArchiveManifest>();
    if (isFile(getManifestPath()))
        readManifestEntry(*manifest);
    // Attached only once reading has succeeded. A failed read leaves none attached, and the next
    // call tries again.
    m_manifest = std::move(manifest);
}

void ArchiveHandler::saveManifest(uint16_t moduleId, const kvo::VersionNumber& dataVersion, const Path& savePath,
                                  const std::wstring& lastUpdate)
{
    // An archive whose manifest was never loaded does not gain or rewrite one when it is closed.
    if (!m_manifest)
        return;
    m_manifest->updateDataVrm(dataVersion);
    m_manifest->setSavePath(savePath);
    m_manifest->setLastUpdate(lastUpdate);
    m_manifest->touch();
    writeManifestEntry(moduleId, *m_manifest);
}

// Acts only on an attached manifest, so an entry that was never loaded stays. The entry goes
// first: if removing it raises, the manifest remains attached.
void ArchiveHandler::removeManifest()
{
    if (!m_manifest)
        return;
    if (isFile(getManifestPath()))
        remove(getManifestPath());
    m_manifest.reset();
}

void ArchiveHandler::writeArray(uint16_t moduleId, const Path& path,
                                const kvo::base::SmartItem<kvo::base::Array>& array)
{
    // Mode 4 truncates, so a shorter tree leaves no tail of the old file behind.
    const kvo::VersionNumber written = writeXmlEntry(open(path, 4), moduleId, array);
    // Changes the manifest in memory only; the entry follows at the next saveManifest.
    if (m_manifest)
        m_manifest->updateDataVrm(written);
}

kvo::base::SmartItem<kvo::base::Array> ArchiveHandler::readArray(const Path& path, uint8_t readOption,
                                                                 kvo::base::ConversionHandler* handler,
                                                                 kvo::base::LogSequence* log,
                                                                 const kvo::base::SmartItem<kvo::base::SmartBodyBase>& extra)
{
    Stream entry = open(path);
    Stream buffered(new kvo::base::BufferedStream(entry.get(), BlockSize, true));
    return kvo::util::readArrayFromXml(buffered, readOption, handler, log, extra);
}

void ArchiveHandler::readManifestEntry(ArchiveManifest& manifest)
{
    const kvo::base::SmartItem<ArchiveManifestConversionHandler> handler(new ArchiveManifestConversionHandler());
    // Brings its own conversion handler, so the process-wide default is not used for manifests.
    // Without a log, a failure is only raised.
    kvo::base::SmartItem<kvo::base::Array> tree = readArray(getManifestPath(), 0, handler.get(), nullptr, nullptr);
    manifest.fromArray(*tree, false);
}

void ArchiveHandler::writeManifestEntry(uint16_t moduleId, ArchiveManifest& manifest)
{
    // Goes past writeArray on purpose: that would raise the manifest's data version after its tree
    // had already been written, leaving memory and entry different.
    writeXmlEntry(open(getManifestPath(), 4), moduleId, manifest.toArray());
}

void copyFileToStream(const kvo::os::WindowsPath& file, kvo::base::StreamBase& stream)
{
    kvo::base::SmartItem<kvo::base::FileStream> source(new kvo::base::FileStream);
    source->open(file, kvo::base::FileStream::Read);
    kvo::base::copyStream(*source, stream, BlockSize);
}

void copyFileCreatingFolders(const kvo::os::WindowsPath& source, const kvo::os::WindowsPath& target,
                             int32_t overwrite)
{
    kvo::os::WindowsPath folder;
    folder.setToDirectoryOf(target);
    // Must come before the copy, which needs the target folder to exist.
    kvo::os::FileSystem::createPath(folder);
    kvo::os::FileSystem::copyFile(source, target, overwrite);
}

void copyStreamToNewFile(kvo::base::StreamBase& stream, const kvo::os::FileProperties& properties,
                         const kvo::os::WindowsPath& target, int32_t)
{
    kvo::os::WindowsPath folder;
    folder.setToDirectoryOf(target);
    kvo::os::FileSystem::createPath(folder);
    {
        // The inner block closes and releases the file before applyTo works on it by path, so no
        // late write can disturb the properties just set.
        kvo::base::SmartItem<kvo::base::FileStream> file(new kvo::base::FileStream);
        file->open(target, kvo::base::FileStream::WriteTruncate);
        kvo::base::copyStream(stream, *file, BlockSize);
        file->close();
    }
    properties.applyTo(target);
}

} // namespace kvo::util
