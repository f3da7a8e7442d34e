// kvo/os/messages.cpp
#include "kvo/os/messages.h"

namespace kvo::os::msg {

namespace {
// Every message of the catalogue, for lookups by number.
const LogMessage* const messages[] = {
    &AppendToFileFailed,
    &DirectoryAlreadyExists,
    &CannotFindFiles,
    &FailedToCopyDirectory,
    &ErrorCopyingFile,
    &CrashHandlerCouldNotBeInstalled,
    &ErrorDeletingDirectory,
    &CanNotDeleteFile,
    &ErrorCreatingDirectory,
    &DirectoryDoesNotExist,
    &CouldNotCloseTheFileHandle,
    &ErrorFlushingFileBuffer,
    &CouldNotGetTheFilePosition,
    &ErrorReadingData,
    &CouldNotSetTheFilePosition,
    &ErrorWritingData,
    &FatalException,
    &FileIsNotOpen,
    &GetCurrentDirectoryFailed,
    &CouldNotGetATemporaryDirectory,
    &InternalError,
    &InvalidFileSize,
    &PathAlreadyExistsAsAFile,
    &ErrorRenaming,
    &UnableToOpenFile,
    &CannotGetFileProperties,
    &CouldNotCreateTempFilename,
    &CouldNotSetExtendedRights,
    &CouldNotCreateTemporaryFile,
    &UnableToOpenFileForWriting,
    &InternalError101,
    &GetApplicationPathFailed,
    &OperationFailed,
    &FolderOfAnotherUser,
    &FolderOthersMayWrite,
    &LinkNotFollowed,
    &NewFileNotPutInPlace,
};
} // namespace

// Numbers in the catalogue have gaps (1 is followed by 7) and the table is not sorted by them (71
// comes after 102), so a number can't serve as an index and the lookup must not count on ascending
// order.
const LogMessage* byNumber(int number)
{
    // Finds just what the table above lists: a message declared in messages.h but left out of the
    // table can still be thrown, yet comes back as null here.
    return kvo::findMessage(messages, number);
}

} // namespace kvo::os::msg
