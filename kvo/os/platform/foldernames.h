#pragma once

#include <sys/types.h>

#include <string>

namespace kvo::os::platform {

// What the file functions need to know of the folders they write into, learnt from one listing
// per folder and process: the folder is watched from then on (inotify), so its index of names
// stays exact, whoever adds or removes entries, and a deleted folder is forgotten at once. Writing
// many files into one folder then costs the same per file however many it holds. Where the
// system cannot watch the folder, it is listed every time, as without the index.

// The entry of the open folder equal to `name` without regard to case, when `name` itself does
// not exist; else (and when none is equal) `name`.
std::string findNameWithoutCase(int folder, const std::string& name);

// What a held folder or a writer learnt of the folder it opened: a descriptor of it need not be
// asked.
struct FolderIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
};

// Called before a write into the open folder: what writers that died left in it is removed
// (siblings.h: removeIfLeftOver). A watched folder's index knows those names, so a write looks
// only at them, not at the whole folder. `identity`, when given, is the folder's own.
void prepareFolderForWrite(int folder, const FolderIdentity* identity = nullptr);

// Both of the above for a new file of the open folder, whose identity is known, in one look at
// its index: what died is removed, and the name the file is to take is returned. Where the
// folder is watched, its exact index answers without asking the system about the name.
std::string prepareNewFile(int folder, const FolderIdentity& identity, const std::string& name);

} // namespace kvo::os::platform
