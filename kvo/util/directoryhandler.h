// kvo/util/directoryhandler.h
#pragma once

#include "kvo/util/archivehandler.h"

namespace kvo::util {

// True for an entry path that would lead out of an archive's folder: absolute, with a drive or
// with a ".." component.
bool leadsOutOfArchive(const kvo::os::WindowsPath& path);

// The back end over an ordinary folder: every entry is a file below the root.
class DirectoryHandler : public ArchiveHandler
{
public:
    DirectoryHandler(const Path& root, bool readOnly);
    // Without a root, for working copies that set it later.
    explicit DirectoryHandler(bool readOnly);
    ~DirectoryHandler() override;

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
    virtual void setCommitPath(const Path& path);

protected:
    // The root joined with the entry path; a path leading out of the root, or through a linked
    // folder below it (into one, with intoFolder), is refused.
    Path full(const Path& path, bool intoFolder = false) const;
    // The full path of an entry that full accepts.
    bool reaches(const Path& path, Path& target) const;
    void setRoot(const Path& root) { m_root = root; }
    bool isReadOnly() const { return m_readOnly; }

private:
    Path m_root;
    bool m_readOnly;
};

// A directory handler over a temporary copy of a folder; commit puts the copy in the folder's
// place.
class ShadowDirectoryHandler : public DirectoryHandler
{
public:
    explicit ShadowDirectoryHandler(const Path& folder);
    ~ShadowDirectoryHandler() override;

    void commit() override;
    void setCommitPath(const Path& path) override;

private:
    Path m_commitFolder;
};

} // namespace kvo::util
