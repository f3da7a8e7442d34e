// kvo/util/shadowziphandler.h
#pragma once

#include "kvo/util/directoryhandler.h"
#include "kvo/util/zipfilehandler.h"

#include <map>
#include <vector>

namespace kvo::util {

// Full editing of a ZIP through a temporary folder: the ZIP is unpacked there, edited as a
// folder, and commit writes a new ZIP from the folder. Each file remembers its entry's password.
class ShadowZipHandler : public DirectoryHandler, public ZipfileHandlerBase
{
public:
    // Without unpackExisting the handler starts empty (the archive is to be created anew).
    ShadowZipHandler(const Path& zipPath, const std::vector<char>& password, bool append, bool unpackExisting,
                     bool singlePassword);
    ~ShadowZipHandler() override;

    using DirectoryHandler::open;
    Stream open(const Path& path, int mode) override;
    Stream create(const Path& path) override;
    void copyFrom(ArchiveHandler& source, const Path& sourcePath, const Path& path, int32_t overwrite) override;
    void addStream(kvo::base::StreamBase& stream, const kvo::os::FileProperties& properties, const Path& path,
                   int32_t overwrite) override;
    void addFile(const Path& file, const Path& path, int32_t overwrite) override;
    void copy(const Path& path, const Path& targetPath, int32_t overwrite) override;
    void rename(const Path& path, const Path& newPath) override;
    void remove(const Path& path) override;
    void commit() override;
    void setCommitPath(const Path& path) override;

    void setPassword(const std::vector<char>& password) override;
    void setCommitPath(const Path& path, bool append) override;
    uint32_t getCrc(const Path& path) override;
    bool testEntries() override;
    bool checkPassword(bool stopAtFirst) override;

    std::vector<char> getPasswordFor(const Path& path) const;

private:
    void unpack(const Path& zipPath);
    void setPasswordFor(const Path& path, const std::vector<char>& password);
    void addFolderRecursively(ZipfileHandler& zip, const Path& folder, const Path& prefix);
    void writeZip(const Path& target, bool append);

    Path m_commitPath;
    std::vector<char> m_password;
    std::map<Path, std::vector<char>> m_passwords;
    bool m_append;
    bool m_singlePassword;
};

} // namespace kvo::util
