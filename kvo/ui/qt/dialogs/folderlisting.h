// kvo/ui/qt/dialogs/folderlisting.h
#pragma once

#include <string>
#include <vector>

#include "kvo/os/windowspath.h"

namespace kvo::ui::qt {

// One entry of a folder as the choosers show it.
struct FolderEntry
{
    std::wstring name;
    bool isFolder = false;
};

// The entries of a folder, folders first, each part in plain case-insensitive order of the
// names ("a10" before "a2"); of a folder that cannot be read, what could be, and `complete`, when
// given, turns false.
std::vector<FolderEntry> listFolder(const kvo::os::WindowsPath& folder, bool foldersOnly, bool* complete = nullptr);

// The drives that exist, as their roots ("C:\").
std::vector<kvo::os::WindowsPath> listDrives();

// The one form in which the choosers hold a folder, so that each folder has one spelling: "."
// and ".." resolved, the last one too, and no separator at the end except at a drive's root,
// which is "C:\" also when written "C:". Empty stays empty.
kvo::os::WindowsPath folderForm(const kvo::os::WindowsPath& folder);

} // namespace kvo::ui::qt
