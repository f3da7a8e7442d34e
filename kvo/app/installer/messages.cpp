/*
 * Finds an installer message by its number, through a table of pointers to the catalogue's
 * constants.
 */
#include "kvo/app/installer/messages.h"

namespace kvo::app::installer::msg {

const LogMessage* byNumber(int number)
{
    // Positions here are not the numbers, which jump from 6 to 101. A message missing here cannot
    // be found by number.
    static const LogMessage* const all[] = {
        &SettingsFileMightBecomeUnusable,
        &SettingsFilenameExists,
        &SettingsFileInDefaultDirectory,
        &DirectoryNotWritable,
        &EntryNotInstalled,
        &InstallerFileDamaged,
        &UnexpectedEntryClass,
        &NotARegularFile,
        &PathLeavesItsFolder,
        &UnexpectedLinkClass,
        &CouldNotOpenFolder,
        &CouldNotReadFile,
        &CouldNotWriteFile,
        &FolderNotOwned,
        &NotReadableByOwner,
        &NotReadableByEveryUser,
    };
    return kvo::findMessage(all, number);
}

} // namespace kvo::app::installer::msg
