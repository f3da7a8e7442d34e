// kvo/util/zipfilehandler.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/util/archivehandler.h"

#include <cstdint>
#include <vector>

namespace kvo::util {

class Zipfile;

// The password operations of the ZIP back ends.
class ZipfileHandlerBase
{
public:
    virtual ~ZipfileHandlerBase();
    // The password of the entries from now on; empty for none.
    virtual void setPassword(const std::vector<char>& password) = 0;
    virtual void setCommitPath(const kvo::os::WindowsPath& path, bool append) = 0;
    virtual void setCommitPath(const kvo::os::WindowsPath& path) = 0;
    virtual uint32_t getCrc(const kvo::os::WindowsPath& path) = 0;
    // Reads every entry and compares CRC-32 and sizes.
    virtual bool testEntries() = 0;
    // Tests the password on the encrypted entries.
    virtual bool checkPassword(bool stopAtFirst) = 0;
};

// The back end over one ZIP file, read-only or append-only: entries can be read and added, but
// none is replaced, moved or deleted (those requests are accepted and do nothing).
class ZipfileHandler : public ArchiveHandler, public ZipfileHandlerBase
{
public:
    // The stream is open for reading (read-only) or for reading and writing. With append the
    // stream's bytes stay untouched and a new archive goes behind them.
    ZipfileHandler(kvo::base::StreamBase* stream, const std::vector<char>& password, bool readOnly, bool append);
    ~ZipfileHandler() override;

    Stream open(const Path& path) override;
    Stream open(const Path& path, int mode) override;
    Stream create(const Path& path) override;
    Path getFullPath(const Path& path) override;
    void copyFrom(ArchiveHandler& source, const Path& sourcePath, const Path& path, int32_t overwrite) override;
    void addStream(kvo::base::StreamBase& stream, const kvo::os::FileProperties& properties, const Path& path,
                   int32_t overwrite) override;
    void addFile(const Path& file, const Path& path, int32_t overwrite) override;
    void copyTo(const Path& path, ArchiveHandler& target, const Path& targetPath, int32_t overwrite) override;
    void extractToStream(const Path& path, kvo::base::StreamBase& stream) override;
    void extractFile(const Path& path, const Path& targetFile, int32_t overwrite) override;
    bool isFile(const Path& path) override;
    bool isDirectory(const Path& path) override;
    void copy(const Path& path, const Path& targetPath, int32_t overwrite) override;
    void rename(const Path& path, const Path& newPath) override;
    void remove(const Path& path) override;
    void createDirectory(const Path& path) override;
    void commit() override;
    kvo::os::DirectoryIterator* createParser(const Path& folder, const std::wstring& pattern,
                                             bool recursive) override;
    Path getRootPath() override;

    // A new entry with these properties; the manifest entry is never encrypted.
    Stream create(const Path& path, const kvo::os::FileProperties& properties);
    void getFileProperties(const Path& path, kvo::os::FileProperties& properties);
    bool isEncrypted(const Path& path);

    void setPassword(const std::vector<char>& password) override;
    void setCommitPath(const kvo::os::WindowsPath& path, bool append) override;
    void setCommitPath(const kvo::os::WindowsPath& path) override;
    uint32_t getCrc(const kvo::os::WindowsPath& path) override;
    bool testEntries() override;
    bool checkPassword(bool stopAtFirst) override;

private:
    Stream openEntry(const Path& path);

    kvo::base::SmartItem<Zipfile> m_zipfile;
    std::vector<char> m_password;
    bool m_readOnly;
};

} // namespace kvo::util
