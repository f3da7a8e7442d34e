// kvo/util/archivehandler.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/os/windowspath.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kvo::os {
class DirectoryIterator;
class FileProperties;
} // namespace kvo::os

namespace kvo {
class VersionNumber;
}

namespace kvo::base {
class Array;
class ConversionHandler;
class LogSequence;
class SmartBodyBase;
}

namespace kvo::util {

class ArchiveManifest;

// The name of the manifest entry every archive may carry.
const kvo::os::WindowsPath& getManifestPath();

// The storage back end of an archive: entries addressed by paths relative to the archive's
// root, whatever holds them (a ZIP file, a folder, a working copy of either).
class ArchiveHandler
{
public:
    using Stream = kvo::base::SmartItem<kvo::base::StreamBase>;
    using Path = kvo::os::WindowsPath;

    ArchiveHandler();
    virtual ~ArchiveHandler();
    ArchiveHandler(const ArchiveHandler&) = delete;
    ArchiveHandler& operator=(const ArchiveHandler&) = delete;

    virtual Stream open(const Path& path) = 0;
    // Modes of the file stream: 1 read, 2 and 5 write keeping, 3 read and write, 4 write truncating.
    virtual Stream open(const Path& path, int mode) = 0;
    virtual Stream create(const Path& path) = 0;
    // The file-system path of an entry; empty when entries have none.
    virtual Path getFullPath(const Path& path) = 0;
    virtual void copyFrom(ArchiveHandler& source, const Path& sourcePath, const Path& path, int32_t overwrite) = 0;
    virtual void addStream(kvo::base::StreamBase& stream, const kvo::os::FileProperties& properties,
                           const Path& path, int32_t overwrite) = 0;
    virtual void addFile(const Path& file, const Path& path, int32_t overwrite) = 0;
    virtual void copyTo(const Path& path, ArchiveHandler& target, const Path& targetPath, int32_t overwrite) = 0;
    virtual void extractToStream(const Path& path, kvo::base::StreamBase& stream) = 0;
    virtual void extractFile(const Path& path, const Path& targetFile, int32_t overwrite) = 0;
    virtual bool isFile(const Path& path) = 0;
    virtual bool isDirectory(const Path& path) = 0;
    virtual void copy(const Path& path, const Path& targetPath, int32_t overwrite) = 0;
    virtual void rename(const Path& path, const Path& newPath) = 0;
    virtual void remove(const Path& path) = 0;
    virtual void createDirectory(const Path& path) = 0;
    // Makes the changes of a working copy permanent.
    virtual void commit() = 0;
    // The entries under a folder whose names match a wildcard pattern (empty: all). The caller
    // owns the iterator.
    virtual kvo::os::DirectoryIterator* createParser(const Path& folder, const std::wstring& pattern,
                                                     bool recursive) = 0;
    virtual Path getRootPath() = 0;

    // The manifest. hasManifest attaches it only when the entry exists; loadManifest always
    // (a fresh one without the entry); saveManifest writes an attached one.
    bool hasManifest();
    void loadManifest();
    void saveManifest(uint16_t moduleId, const kvo::VersionNumber& dataVersion, const Path& savePath,
                      const std::wstring& lastUpdate);
    void removeManifest();
    // Null when none is attached.
    ArchiveManifest* getManifest() const { return m_manifest.get(); }

    // Writes the tree as an Array XML entry (replacing a file, never a ZIP entry); an attached
    // manifest's data version rises to the one written.
    void writeArray(uint16_t moduleId, const Path& path, const kvo::base::SmartItem<kvo::base::Array>& array);
    // Reads an Array XML entry through a 4096-byte buffer and builds its data, converted as the
    // handler decides (the process-wide default handler when null); log and extra may be null.
    kvo::base::SmartItem<kvo::base::Array> readArray(const Path& path, uint8_t readOption,
                                                     kvo::base::ConversionHandler* handler,
                                                     kvo::base::LogSequence* log,
                                                     const kvo::base::SmartItem<kvo::base::SmartBodyBase>& extra);

private:
    // The manifest entry's tree, read into or written from the manifest.
    void readManifestEntry(ArchiveManifest& manifest);
    void writeManifestEntry(uint16_t moduleId, ArchiveManifest& manifest);

    std::unique_ptr<ArchiveManifest> m_manifest;
};

// Copies a file into a stream in blocks of 4096 bytes.
void copyFileToStream(const kvo::os::WindowsPath& file, kvo::base::StreamBase& stream);
// Creates the target's folders, then copies the file.
void copyFileCreatingFolders(const kvo::os::WindowsPath& source, const kvo::os::WindowsPath& target,
                             int32_t overwrite);
// Writes the stream into a new file (replacing one that exists, whatever the policy) and gives
// it the properties; the target's folders are created.
void copyStreamToNewFile(kvo::base::StreamBase& stream, const kvo::os::FileProperties& properties,
                         const kvo::os::WindowsPath& target, int32_t overwrite);

} // namespace kvo::util
