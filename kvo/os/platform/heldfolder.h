#pragma once

#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/foldernames.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kvo::os::platform {

// What an entry of a folder is, seen without following a link.
enum class EntryKind { Missing, Folder, RegularFile, Link, Other };

struct EntryFacts
{
    EntryKind kind = EntryKind::Missing;
    uint64_t size = 0;
    int64_t modified = 0;  // seconds since 1970
};

struct FolderEntry
{
    std::wstring name;
    EntryKind kind = EntryKind::Other;
};

class HeldFile;

// A folder held open by its descriptor. What lies below it is reached from the descriptor one
// component at a time, names looked up without regard to case, and no symbolic link is ever
// followed: a folder on the way that is renamed or replaced after it was opened changes nothing,
// an operation lands in the folder that was opened or fails. Failures return false with the
// last error set (ErrorStoppedOnSymlink for a link in the way).
//
// A name that does not exist as spelt is looked up without regard to case in the process's index
// of the folder's names (foldernames.h), so writing many files into one folder costs the same
// per file however many it holds.
class HeldFolder
{
public:
    HeldFolder() = default;
    ~HeldFolder();
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // The Windows path by which the folder was reached, for messages.
    const std::wstring& getPath() const { return m_path; }
    int descriptor() const { return m_fd; }

    // Opens a trusted top. The folders on the way are walked from the drive's root as resolve
    // walks them, under the walk's rules (drives.h), and the folder itself must be a real folder,
    // not a link, that the walk may enter. With ownedByUs it must be owned by the effective user
    // (EPERM otherwise), and then only the folders above it are held to Sealed's rule on
    // writers: such a folder may be shared with other users on purpose.
    bool openTop(const std::wstring& windowsPath, Walk walk, bool ownedByUs = false);
    bool openTop(const std::wstring& windowsPath, bool ownedByUs) { return openTop(windowsPath, Walk::Reading, ownedByUs); }
    // Opens the folder at a relative path ("\" separated) below this one; with create (a walk to
    // write), missing folders are made on the way and, as root, no folder another user owns is
    // entered (ErrorFolderOfAnotherUser). A ".." component is refused (EINVAL). failedAt, when
    // given, receives the Windows path of the component that could not be opened.
    bool openBelow(const std::wstring& relative, bool create, HeldFolder& result,
                   std::wstring* failedAt = nullptr) const;
    // The same folder, held as long as either is: the two share the descriptor, closed with the
    // last of them, and what was learnt of the folder. Costs no system call.
    HeldFolder duplicate() const;
    // The permissions a new file of the folder gets (useraccess.h: newFileMode), learnt once for
    // the held folder and its duplicates: a payload written into one folder asks once.
    mode_t newFileMode() const;

    // The entry of this folder with that name; Missing also when it cannot be examined.
    EntryFacts getFacts(const std::wstring& name) const;
    // The entries of this folder, "." and ".." left out, in the order the system lists them; at
    // most limit of them.
    bool list(std::vector<FolderEntry>& entries, size_t limit = SIZE_MAX) const;
    // Opens a regular file of this folder for reading: never through a link, without blocking
    // (a FIFO or a device is refused before it is opened, and checked again on the open
    // descriptor), and only a file with a single name (EMLINK for a hard-linked one).
    bool openFile(const std::wstring& name, HeldFile& file) const;
    // Removes a file or a link of this folder (never what a link leads to). A folder is
    // refused (EISDIR), and so is a read-only file (EACCES), as on Windows.
    bool removeFile(const std::wstring& name) const;

private:
    friend class NewFile;
    std::string nativeName(const std::wstring& name) const;

    // The descriptor and what was learnt of the folder, shared by its duplicates.
    struct Held;
    bool hold(int fd, const struct stat& info);

    std::shared_ptr<Held> m_held;
    int m_fd = -1;   // m_held's
    std::wstring m_path;
};

// A regular file opened by HeldFolder::openFile, read through its descriptor only.
class HeldFile
{
public:
    HeldFile() = default;
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    const std::wstring& getPath() const { return m_path; }
    // Size and modification time as they were when the file was opened.
    uint64_t size() const { return m_size; }
    int64_t modified() const { return m_modified; }
    // Bytes read, 0 at the end, -1 on failure (last error set).
    int64_t read(void* buffer, uint64_t count);
    bool seek(uint64_t position);
    uint64_t position() const { return m_position; }
    void close();

private:
    friend class HeldFolder;

    int m_fd = -1;
    std::wstring m_path;
    uint64_t m_size = 0;
    int64_t m_modified = 0;
    uint64_t m_position = 0;
};

// A file being written into a held folder without a name (siblings.h: createNameless), or where
// the file system keeps no nameless files under a temporary name that nobody can predict, the
// layer's one sibling form, locked while it is written and open to its creator alone until its
// commit gives it the permissions a new file of the folder gets. It takes the target's name only
// by commit, so an existing target (or a link planted there) is replaced, never written through,
// and a failed write leaves the target as it was. Each new file first removes what writers that
// died left in the folder (foldernames.h).
class NewFile
{
public:
    NewFile() = default;
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    bool create(const HeldFolder& folder, const std::wstring& name);
    bool isOpen() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    const std::wstring& getPath() const { return m_path; }
    bool write(const void* data, uint64_t count);
    // Applied to the new file through its descriptor; the read-only state at the commit.
    bool setModified(int64_t seconds);
    bool setReadOnly();
    // The rights the commit gives the file are the source's instead (useraccess.h:
    // copyAccessRights), set when the content is written.
    void takeRightsOf(int source) { m_rightsSource = source; }
    // Gives the new file the target's name. With mayReplace a file or link of that name is
    // replaced, the new file reaching the disk first; without it an existing entry fails
    // (EEXIST). A folder of that name fails.
    bool commit(bool mayReplace);
    // Removes what was written; the target stays as it was.
    void discard();

private:
    HeldFolder m_folder;
    int m_fd = -1;
    int m_rightsSource = -1;
    mode_t m_mode = 0600;
    mode_t m_createdMode = 0600;
    bool m_readOnly = false;
    bool m_nameless = false;
    std::string m_temporary;
    std::string m_name;
    std::wstring m_path;
};

} // namespace kvo::os::platform
