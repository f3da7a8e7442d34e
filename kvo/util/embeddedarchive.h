// kvo/util/embeddedarchive.h
#pragma once

#include "kvo/os/directoryparser.h"
#include "kvo/os/windowspath.h"
#include "kvo/util/archive.h"
#include "kvo/util/archivehandler.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvo::util {

// One named byte block of a table built into the program.
struct EmbeddedEntry
{
    enum Type : int32_t { Stored = 0, Deflated = 1 };   // deflated: raw deflate data

    const unsigned char* data;
    uint32_t size;
    int32_t type;
    const wchar_t* name;   // folders separated by "/"
};

// A built-in table: constant program data, never copied.
struct EmbeddedTable
{
    const EmbeddedEntry* first;
    size_t count;
};

// A read-only archive over a built-in table, so that built-in files read like any archive's.
class EmbeddedArchive : public Archive
{
public:
    explicit EmbeddedArchive(const EmbeddedTable& table);
    ~EmbeddedArchive() override;

    Path getPath() const override;
    // The flags are ignored: the table is read-only.
    ArchiveHandler* createHandler(int flags) override;

private:
    EmbeddedTable m_table;
};

// The back end of an embedded archive. Entry names are looked up without regard to letter
// case; every writing operation is accepted and does nothing.
class EmbeddedArchiveHandler : public ArchiveHandler
{
public:
    EmbeddedArchiveHandler(const EmbeddedEntry* first, size_t count);

    Stream open(const Path& path) override;
    // Mode 1 reads; any other mode gives a null stream.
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

private:
    const EmbeddedEntry* find(const Path& path) const;

    const EmbeddedEntry* m_first;
    const EmbeddedEntry* m_end;
};

// The entries of a table below a folder (compared with exact case) whose paths match a
// wildcard pattern, in table order.
class EmbeddedArchiveParser : public kvo::os::DirectoryParser
{
public:
    EmbeddedArchiveParser(const EmbeddedEntry* first, const EmbeddedEntry* end, const kvo::os::WindowsPath& folder,
                          const std::wstring& pattern, bool recursive);

    bool isEqual(const DirectoryParser& other) const override;
    void advance() override;
    const kvo::os::WindowsPath& getCurrent() const override;
    bool isValid() const override;
    bool isDirectory() const override;

private:
    void search();

    const EmbeddedEntry* m_first;
    const EmbeddedEntry* m_end;
    const EmbeddedEntry* m_current;
    kvo::os::WindowsPath m_currentPath;
    std::wstring m_pattern;
    std::wstring m_folderPrefix;
    bool m_recursive;
};

} // namespace kvo::util
