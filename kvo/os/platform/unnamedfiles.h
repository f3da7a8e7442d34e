#pragma once

#include "kvo/os/platform/foldernames.h"

#include <cstdint>
#include <string>

namespace kvo::os::platform {

// The new files this process is writing through replacements (files.h) that have no name in
// their folder yet: a nameless file, or a sibling that is to take the target's name. A walk that
// packs a folder's files (files.h: walkFiles) learns of them here by folder and refuses such a
// folder, as it refuses a named file held open for writing, instead of leaving the file out.
// Process-wide, built on first use; noting and forgetting cost the same however many files are
// open, and asking costs nothing while none is.

// Notes a new file of the folder that is to be named `name` (its name in the folder).
uint64_t noteUnnamedFile(const FolderIdentity& folder, const std::string& name);
// Forgets a note; 0 is none.
void forgetUnnamedFile(uint64_t note);
// True, with the name the file is to have, when a new file of the open folder is noted.
bool findUnnamedFile(int folder, std::string& name);

} // namespace kvo::os::platform
