// kvo/ui/qt/dialogs/filedialog.h
#pragma once

#include <string>

class QWidget;

namespace kvo::base {
class FileFilter;
}

namespace kvo::os {
class WindowsPath;
}

namespace kvo::ui::qt {

// The framework's file and folder choosers: its own dialogs, which show the system's drives and
// answer Windows paths. An empty path means the user cancelled, or that the parent was deleted
// while the dialog ran. GUI thread only.
class FileDialog
{
public:
    // The filter of index selectedFilter is preselected.
    static kvo::os::WindowsPath openDialog(const kvo::os::WindowsPath& start, const kvo::base::FileFilter& filters,
                                           int selectedFilter, QWidget* parent, const std::wstring& caption);
    // Folders only, on the system's drives, shown as Windows paths; opens at the nearest
    // existing folder at or above the start.
    static kvo::os::WindowsPath directoryDialog(const kvo::os::WindowsPath& start, QWidget* parent,
                                                const std::wstring& caption);
    // The path itself or the nearest folder above it that exists, without a separator at its
    // end below a drive's root; empty when there is none (a relative path, a drive that does not
    // exist).
    static kvo::os::WindowsPath getNearestExistingFolder(const kvo::os::WindowsPath& path);
    // Appends the chosen type's extension, asks before it replaces an existing file (unless told
    // not to) and lets the user choose again on No. Never throws: when anything fails inside, the
    // answer is a free "rescue" name in the same folder, announced to the user and logged.
    static kvo::os::WindowsPath saveAsDialog(const kvo::os::WindowsPath& start, const kvo::base::FileFilter& filters,
                                             int selectedFilter, QWidget* parent, const std::wstring& caption,
                                             bool replaceWithoutAsking);
    // The first free name rescue0000000001, rescue0000000002, ... beside the path, with the
    // extension added to the path's own unless it is that already; a warning box tells the user.
    static kvo::os::WindowsPath getRescuePath(const kvo::os::WindowsPath& path, QWidget* parent,
                                              const std::wstring& caption, const std::wstring& extension);
};

} // namespace kvo::ui::qt
