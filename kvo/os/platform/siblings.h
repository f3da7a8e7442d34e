#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

namespace kvo::os::platform {

// How every writer of the layer writes a new file before it takes the target's name: without a
// name where the file system keeps nameless files, else under a temporary sibling name,
// "<target>.~kvo<16 random hexadecimal digits>.tmp", the target's part cut at a whole UTF-8
// character so that the name keeps within the 255 bytes a name may have. A sibling is created
// exclusively (never through a link) and locked while it has a name: the lock tells a live
// writer from a dead one. A nameless file that replaces an existing target takes such a name
// for the one step of the replacement.

// A new name of the sibling form for the target, with another suffix than ".tmp" where the
// entry is no file (a folder being staged: ".new").
std::string newSiblingName(const std::string& target, const char* suffix = ".tmp");
// Creates and locks a new sibling of the target in the folder, open with the flags (O_WRONLY or
// O_RDWR, and more); its name in `name`. It is open to its creator alone (0600, which masks
// every named entry of an inherited ACL) until its writer, its content written, gives it its
// final owner, mode and ACL through its descriptor and then its name. -1 with errno set. facts,
// when given, receives what the new file is (its mode as the umask or an inherited ACL made it).
int createSibling(int folder, const std::string& target, int flags, std::string& name,
                  struct stat* facts = nullptr);
// A new file of the folder that has no name yet (O_TMPFILE), open with the flags (O_WRONLY or
// O_RDWR, and more). Nobody else can open a file without a name, so it is created with the rights
// a new file of the folder gets (the umask or the folder's inherited ACL, as the system gives
// them), and a writer killed before it names the file leaves nothing behind. -1 with errno set;
// EOPNOTSUPP where the file system keeps no nameless files (or they are switched off), and then
// the writer writes a sibling instead.
int createNameless(int folder, int flags);
// Gives a nameless file the target's name. Without mayReplace an existing entry fails (EEXIST);
// with it the file reaches the disk first, takes a locked sibling name and then the target's in
// one step (that sibling's name in `sibling`, for messages). -1 with errno set.
int nameNameless(int file, int folder, const std::string& target, bool mayReplace, std::string* sibling = nullptr);
// Nameless files are used where the file system keeps them (the default); switched off, every
// writer writes a named sibling, as on a file system without them (for tests).
void useNamelessFiles(bool use);

// Gives the sibling the target's name in one step: with mayReplace whatever has that name is
// replaced, without it an existing entry fails the rename (EEXIST), also on a file system
// without RENAME_NOREPLACE. -1 with errno set.
int renameSibling(int folder, const std::string& sibling, const std::string& target, bool mayReplace);
// The same for a sibling still open as file: with mayReplace, an entry it replaces is never lost
// to a crash, the file reaching the disk first; a new name costs no flush.
int renameSiblingFlushed(int folder, int file, const std::string& sibling, const std::string& target,
                         bool mayReplace);
// Marks a staging folder (open on fd, its owner's alone) as the writer's own, with an extended
// attribute that no other user can set on it, or where the file system keeps none with an entry
// that only its owner can make there; false (errno set) when neither can be made, and then the
// folder is not to be used: a killed commit's folder would never be found again.
bool markStaging(int fd);
// Removes the mark's entry, where it is one, from a staging folder that is to go.
void unmarkStaging(int fd);
// True when the staging folder open on fd bears that mark.
bool isMarkedStaging(int fd);
// Extended attributes are used where the file system keeps them (the default); switched off,
// staging folders are marked as on a file system without them (for tests).
void useExtendedAttributes(bool use);
// True for a name of the sibling form, whatever its target.
bool isSiblingName(std::string_view name);
// True for a name of the sibling form or of the form of a folder being staged (".new").
bool isLeftOverName(std::string_view name);
// Removes what a writer that died left in the folder under the name, one of those forms: a
// regular file of the sibling form, of the writer's own user, that nobody holds locked, or a
// staging folder of a commit that was killed. True when the
// entry stays only because a live writer holds it locked: it may be left over later.
bool removeIfLeftOver(int folder, const std::string& name);
// Removes the staging folder `name` of the folder with what it holds when it is the writer's
// own, closed to other users and locked by no live commit (files.cpp); true when a live commit
// holds it.
bool removeLeftOverStaging(int folder, const std::string& name);

} // namespace kvo::os::platform
