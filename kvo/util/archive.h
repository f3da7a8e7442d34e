// kvo/util/archive.h
#pragma once

#include "kvo/base/smartbody.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/os/windowspath.h"
#include "kvo/versionnumber.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kvo::base {
class Array;
class ConversionHandler;
class FileStream;
class LogSequence;
class SmartBodyBase;
}

namespace kvo::os {
class DirectoryIterator;
}

namespace kvo::util {

class ArchiveHandler;
class ArchiveManifest;
class ZipfileHandler;
class ZipfileHandlerBase;

// The archive that callers hold: one storage back end behind the rules for closing and
// committing. Subclasses choose the back end.
class Archive : public kvo::base::SmartBody
{
public:
    using Stream = kvo::base::SmartItem<kvo::base::StreamBase>;
    using Path = kvo::os::WindowsPath;

    // Bits of the archive flags.
    enum Flags : int {
        ReadOnly = 1,        // close neither saves nor commits
        Shadow = 2,          // the back end works on a temporary copy; only then commit acts
        CommitOnClose = 4,   // close commits instead of saving the manifest
        Create = 8,          // a new, empty archive replaces an existing file
        NoHandler = 16,      // made closed; reopen opens it later
    };

    ~Archive() override;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    virtual Path getPath() const = 0;
    // The back end for these flags; null for none.
    virtual ArchiveHandler* createHandler(int flags) = 0;

    Stream open(const Path& path);
    Stream open(const Path& path, int mode);
    void extractToStream(const Path& path, kvo::base::StreamBase& stream);
    bool isFile(const Path& path);
    // The caller owns the iterator.
    kvo::os::DirectoryIterator* createParser(const Path& folder, bool recursive);
    kvo::os::DirectoryIterator* createParser(const Path& folder, const std::wstring& pattern, bool recursive);

    // The manifest of the back end.
    void loadManifest();
    bool hasManifest();
    // Null when none is attached.
    ArchiveManifest* getManifest();
    void saveManifest();

    // Writes a stored tree as an Array XML entry with the archive's module id.
    void writeArray(const Path& path, const kvo::base::SmartItem<kvo::base::Array>& array);
    // Reads a stored tree from an Array XML entry, converted as the handler decides; without a
    // handler makeConversionHandler's is used. A failure is logged into log (when given) and
    // raised again.
    kvo::base::SmartItem<kvo::base::Array> readArray(const Path& path, uint8_t readOption,
                                                     kvo::base::ConversionHandler* handler,
                                                     kvo::base::LogSequence* log,
                                                     const kvo::base::SmartItem<kvo::base::SmartBodyBase>& extra);

    // The handler of a read whose caller brings none: it names the archive and the entry, converts
    // only the data versions this program can convert and reports a conversion as a development
    // item.
    static kvo::base::SmartItem<kvo::base::ConversionHandler> makeConversionHandler(const Path& archive,
                                                                                   const Path& entry);

    // Saves the manifest and commits a working copy; nothing without the shadow flag.
    void commit();
    // Commits (with CommitOnClose) or saves the manifest, unless read-only, then drops the back
    // end. A failure is raised and leaves the back end in place.
    void close();
    void reopen(int flags);
    bool isOpen() const { return m_handler != nullptr; }
    int getFlags() const { return m_flags; }

    void setModuleId(uint16_t id) { m_moduleId = id; }
    void setSavePath(const Path& path) { m_savePath = path; }
    void setDataVrm(const kvo::VersionNumber& version) { m_dataVrm = version; }

protected:
    Archive();
    // Takes the first back end (null: closed) with its flags.
    void attach(ArchiveHandler* handler, int flags);
    ArchiveHandler& checkHandler();
    // Closes, logging instead of raising: for destructors, while getPath still answers.
    void closeQuietly();
    // Called when a close has done the archive's part, before the back end goes (also after a
    // failed close in a destructor); a failure is the close's failure.
    virtual void completeHandler() {}
    // Called whenever the back end goes.
    virtual void handlerReleased() {}

private:
    void finishHandler();

    std::unique_ptr<ArchiveHandler> m_handler;
    int m_flags = 0;
    uint16_t m_moduleId = 0;
    Path m_savePath;
    std::wstring m_lastUpdate;
    kvo::VersionNumber m_dataVrm;
};

// An archive over a ZIP file, also one appended to another file.
class ZipArchive : public Archive
{
public:
    // With append a new ZIP goes behind the file's bytes, which are not read as an archive.
    ZipArchive(const Path& path, int flags, bool append);
    ZipArchive(const Path& path, int flags, const std::vector<char>& password, bool append);
    ZipArchive(const Path& path, int flags, const std::vector<char>& password, bool append, int singlePassword);
    ~ZipArchive() override;

    Path getPath() const override;
    ArchiveHandler* createHandler(int flags) override;

    // The password of the entries from now on, kept across reopen.
    void setPassword(const std::vector<char>& password);
    uint32_t getCrc(const Path& path);
    bool testEntries();
    bool checkPassword(bool stopAtFirst);
    // The ZIP's path joined with the entry path, as a name for the entry.
    Path getFullPath(const Path& path) const;

protected:
    void completeHandler() override;
    void handlerReleased() override;
    // From now on the archive is read from (read-only) or made in (Create) this stream instead of
    // its file; the path only names it.
    void useStream(const kvo::base::SmartItem<kvo::base::StreamBase>& stream);

private:
    ArchiveHandler* makeHandler(int flags, bool append);
    ZipfileHandlerBase& passwordInterface();

    Path m_path;
    std::vector<char> m_password;
    ZipfileHandlerBase* m_passwordInterface = nullptr;
    int m_singlePassword;
    // A writable ZIP handled directly: the file is written as a new version, which replaces
    // the old one only when the archive closes without a failure.
    ZipfileHandler* m_writer = nullptr;
    kvo::base::SmartItem<kvo::base::FileStream> m_writeStream;
    kvo::base::SmartItem<kvo::base::StreamBase> m_stream;
};

// An archive over a folder.
class FileArchive : public Archive
{
public:
    FileArchive(const Path& path, int flags);
    ~FileArchive() override;

    Path getPath() const override;
    ArchiveHandler* createHandler(int flags) override;

private:
    Path m_path;
};

} // namespace kvo::util
