#pragma once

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

// Called before a write into the open folder: what writers that died left in it is removed
// (siblings.h: removeIfLeftOver). A watched folder's index knows those names, so a write looks
// only at them, not at the whole folder.
void prepareFolderForWrite(int folder);

} // namespace kvo::os::platform
