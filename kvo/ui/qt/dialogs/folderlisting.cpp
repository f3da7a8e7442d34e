#include "kvo/ui/qt/dialogs/folderlisting.h"

#include <algorithm>

#include "kvo/exception.h"
#include "kvo/os/directoryparser.h"
#include "kvo/os/filesystem.h"

namespace kvo::ui::qt {

std::vector<FolderEntry> listFolder(const kvo::os::WindowsPath& folder, bool foldersOnly, bool* complete)
{
    std::vector<FolderEntry> entries;
    if (complete)
        *complete = true;
    try {
        for (kvo::os::DirectoryIterator it(folder, std::wstring(), true); !it.isEnd(); ++it) {
            const bool isFolder = it.getParser().isDirectory();
            if (isFolder || !foldersOnly)
                entries.push_back({(*it).toWString(), isFolder});
        }
    } catch (const kvo::Exception&) {
        // What was read is shown; the caller says that the rest is missing.
        if (complete)
            *complete = false;
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        if (a.isFolder != b.isFolder)
            return a.isFolder;
        return kvo::os::WindowsPath(a.name) < kvo::os::WindowsPath(b.name);
    });
    return entries;
}

std::vector<kvo::os::WindowsPath> listDrives()
{
    std::vector<kvo::os::WindowsPath> drives;
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
        const kvo::os::WindowsPath root(std::wstring(1, letter) + L":\\");
        if (kvo::os::FileSystem::isDirectory(root))
            drives.push_back(root);
    }
    return drives;
}

kvo::os::WindowsPath folderForm(const kvo::os::WindowsPath& folder)
{
    kvo::os::WindowsPath form = folder;
    if (form.toWString().empty())
        return form;
    form.normalize();
    // normalize leaves a last "." or ".." as a name: resolved as the folder of a name one level in.
    kvo::os::WindowsPath name;
    name.setToNameOf(form);
    if (name.toWString() == L"." || name.toWString() == L"..") {
        form.append(L"x");
        form.normalize();
        const kvo::os::WindowsPath inner = form;
        form.setToDirectoryOf(inner);
    }
    std::wstring text = form.toWString();
    while (text.size() > 1 && text.back() == L'\\')
        text.pop_back();
    // "C:" alone is the drive's current folder on Windows; a chooser means its root.
    if (text.size() == 2 && text[1] == L':')
        text += L'\\';
    form.setString(text);
    return form;
}

} // namespace kvo::ui::qt
