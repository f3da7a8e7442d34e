// kvo/os/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo::os {

// The catalogue of the operating-system services.
inline constexpr LogNamespace NS_kvo_os{48, "NS_kvo_os"};

namespace msg {

// The number is the key of byNumber(), and a slot such as '[%1|Filename]' joins a position in the
// argument list with a label: %1 is the first argument given to makeOsException(). A new message
// needs a number not used here and an entry in the table of messages.cpp as well. Being inline,
// the constant has one address in the whole program, the one that table points to.
inline constexpr LogMessage AppendToFileFailed{1, L"Append to file '[%1|Filename]' failed.", &NS_kvo_os};
// Unlike PathAlreadyExistsAsAFile, this text has no slot for the path.
inline constexpr LogMessage DirectoryAlreadyExists{7, L"Can not create a directory that already exists.", &NS_kvo_os};
inline constexpr LogMessage CannotFindFiles{8, L"Cannot find files.", &NS_kvo_os};
inline constexpr LogMessage FailedToCopyDirectory{10, L"Failed to copy directory '[%1|source] to '[%2|Destination]'.\n(Overwrite policy: [%3|overwrite policy description].)", &NS_kvo_os};
// The arguments come in the order source, destination, overwrite policy. The last is the policy in
// words, as FileSystem::getOverwritePolicyText() gives them ("May overwrite" for 0, "May not
// overwrite" for 1), not its number.
inline constexpr LogMessage ErrorCopyingFile{11, L"Error copying file '[%1|source]' to '[%2|destination]'.\n(Overwrite policy: [%3|overwrite policy description].)", &NS_kvo_os};
inline constexpr LogMessage CrashHandlerCouldNotBeInstalled{12, L"Crash handler could not be installed.", &NS_kvo_os};
inline constexpr LogMessage ErrorDeletingDirectory{14, L"Error deleting directory '[%1|Path]'.", &NS_kvo_os};
inline constexpr LogMessage CanNotDeleteFile{15, L"Can not delete file '[%1|Filename]'.", &NS_kvo_os};
inline constexpr LogMessage ErrorCreatingDirectory{16, L"Error creating directory '[%1|Path]'.", &NS_kvo_os};
inline constexpr LogMessage DirectoryDoesNotExist{17, L"Directory '[%1|Path]' does not exist.", &NS_kvo_os};
inline constexpr LogMessage CouldNotCloseTheFileHandle{18, L"Could not close the file handle.", &NS_kvo_os};
inline constexpr LogMessage ErrorFlushingFileBuffer{20, L"Error flushing file buffer.", &NS_kvo_os};
inline constexpr LogMessage CouldNotGetTheFilePosition{21, L"Could not get the file position.", &NS_kvo_os};
inline constexpr LogMessage ErrorReadingData{23, L"Error reading data from a file.", &NS_kvo_os};
inline constexpr LogMessage CouldNotSetTheFilePosition{25, L"Could not set the file position.", &NS_kvo_os};
inline constexpr LogMessage ErrorWritingData{26, L"Error writing data to a file.", &NS_kvo_os};
inline constexpr LogMessage FatalException{28, L"Fatal exception.", &NS_kvo_os};
inline constexpr LogMessage FileIsNotOpen{31, L"File is not open.", &NS_kvo_os};
inline constexpr LogMessage GetCurrentDirectoryFailed{34, L"Get current directory failed.", &NS_kvo_os};
inline constexpr LogMessage CouldNotGetATemporaryDirectory{36, L"Could not get a temporary directory.", &NS_kvo_os};
// Shares its text with InternalError101, so a reader can tell the two apart by the number alone,
// 38 here and 101 there.
inline constexpr LogMessage InternalError{38, L"Internal error.", &NS_kvo_os};
inline constexpr LogMessage InvalidFileSize{40, L"Invalid file size.", &NS_kvo_os};
inline constexpr LogMessage PathAlreadyExistsAsAFile{43, L"Path '[%1|Path]' already exists as a file.", &NS_kvo_os};
// The source must come first: with the two arguments swapped the text still reads well but reports
// the renaming backwards.
inline constexpr LogMessage ErrorRenaming{44, L"Error renaming '[%1|Source]' to '[%2|Destination]'.", &NS_kvo_os};
inline constexpr LogMessage UnableToOpenFile{57, L"Unable to open file '[%1|Filename]'.", &NS_kvo_os};
inline constexpr LogMessage CannotGetFileProperties{68, L"Cannot get file properties of '[%1|Filename]'.", &NS_kvo_os};
// The slot stands without quotes, unlike the one in CouldNotCreateTemporaryFile, so the argument
// appears bare in the sentence.
inline constexpr LogMessage CouldNotCreateTempFilename{77, L"Could not create a filename based on [%1|filename] for a temporary file.", &NS_kvo_os};
inline constexpr LogMessage CouldNotSetExtendedRights{82, L"Could not set extended rights for '[%1|Path]'.", &NS_kvo_os};
inline constexpr LogMessage CouldNotCreateTemporaryFile{91, L"Could not create temporary file: '[%1|filename]'.", &NS_kvo_os};
// Differs from UnableToOpenFile (57) by naming the access that was asked for, so a failed open for
// reading belongs there.
inline constexpr LogMessage UnableToOpenFileForWriting{97, L"Unable to open file '[%1|Filename]' for writing.", &NS_kvo_os};
inline constexpr LogMessage InternalError101{101, L"Internal error.", &NS_kvo_os};
inline constexpr LogMessage GetApplicationPathFailed{102, L"Get application path failed.", &NS_kvo_os};
// Stands out of number order, 71 after 102, as it does in the table of messages.cpp. Look through
// the whole list before giving a new message a number that seems free.
inline constexpr LogMessage OperationFailed{71, L"Operation failed.", &NS_kvo_os};
// A walk from a drive's root that refused what another user controls.
inline constexpr LogMessage FolderOfAnotherUser{110, L"The folder '[%1|Path]' belongs to another user.", &NS_kvo_os};
// makeRefusedWalkException() picks this one when the last error is
// platform::ErrorFolderOthersWrite, and passes the refused folder as %1.
inline constexpr LogMessage FolderOthersMayWrite{111, L"Other users can write the folder '[%1|Path]'.", &NS_kvo_os};
// What makeRefusedWalkException() falls back to when the last error is neither of the two folder
// errors. The text offers two causes because this one message covers both the owner of the link
// and the rights on the folder around it.
inline constexpr LogMessage LinkNotFollowed{
    112, L"The link '[%1|Path]' is not followed: another user owns it or can write the folder that holds it.",
    &NS_kvo_os};
// A new file written without a name that could not be given its rights or its name at the end.
inline constexpr LogMessage NewFileNotPutInPlace{113, L"Could not put the new file '[%1|Filename]' in place.",
                                                 &NS_kvo_os};

// The message with that number, null when the catalogue has none.
const LogMessage* byNumber(int number);

} // namespace msg

// Class names.
inline constexpr LogName CLS_AccessRights{"CLS_AccessRights", &NS_kvo_os};
// The text repeats the identifier of the constant, prefix included, so renaming one means renaming
// the other.
inline constexpr LogName CLS_CrashHandler{"CLS_CrashHandler", &NS_kvo_os};
inline constexpr LogName CLS_DirectoryParser{"CLS_DirectoryParser", &NS_kvo_os};
inline constexpr LogName CLS_File{"CLS_File", &NS_kvo_os};
inline constexpr LogName CLS_FileProperties{"CLS_FileProperties", &NS_kvo_os};
inline constexpr LogName CLS_FileSystem{"CLS_FileSystem", &NS_kvo_os};
inline constexpr LogName CLS_ThreadUtil{"CLS_ThreadUtil", &NS_kvo_os};
inline constexpr LogName CLS_Global_function{"CLS_Global_function", &NS_kvo_os};

// Function names.
inline constexpr LogName FNC_FileProperties{"FNC_FileProperties", &NS_kvo_os};
// A function name carries no class, so one constant can serve functions of the same name in
// several classes; the CLS_ names are what tell those apart.
inline constexpr LogName FNC_close{"FNC_close", &NS_kvo_os};
inline constexpr LogName FNC_copyFile{"FNC_copyFile", &NS_kvo_os};
inline constexpr LogName FNC_createDirectory{"FNC_createDirectory", &NS_kvo_os};
inline constexpr LogName FNC_createFile{"FNC_createFile", &NS_kvo_os};
inline constexpr LogName FNC_createPath{"FNC_createPath", &NS_kvo_os};
inline constexpr LogName FNC_deleteEmptyDirectory{"FNC_deleteEmptyDirectory", &NS_kvo_os};
inline constexpr LogName FNC_deleteFile{"FNC_deleteFile", &NS_kvo_os};
// FileSystem declares copyDirectory() and copyDirectoryContents() but nothing called
// doCopyDirectory(), so a search of that class for this name leads nowhere.
inline constexpr LogName FNC_doCopyDirectory{"FNC_doCopyDirectory", &NS_kvo_os};
inline constexpr LogName FNC_flush{"FNC_flush", &NS_kvo_os};
inline constexpr LogName FNC_generateTempFilename{"FNC_generateTempFilename", &NS_kvo_os};
inline constexpr LogName FNC_getApplicationPath{"FNC_getApplicationPath", &NS_kvo_os};
inline constexpr LogName FNC_getCurrentDirectory{"FNC_getCurrentDirectory", &NS_kvo_os};
inline constexpr LogName FNC_getPosition{"FNC_getPosition", &NS_kvo_os};
inline constexpr LogName FNC_getSize{"FNC_getSize", &NS_kvo_os};
inline constexpr LogName FNC_setEndOfFile{"FNC_setEndOfFile", &NS_kvo_os};
inline constexpr LogName FNC_installCrashHandler{"FNC_installCrashHandler", &NS_kvo_os};
inline constexpr LogName FNC_getTempDirectory{"FNC_getTempDirectory", &NS_kvo_os};
inline constexpr LogName FNC_grantFullPermissionOnContentsToAllUsers{"FNC_grantFullPermissionOnContentsToAllUsers", &NS_kvo_os};
inline constexpr LogName FNC_isMainThread{"FNC_isMainThread", &NS_kvo_os};
inline constexpr LogName FNC_open{"FNC_open", &NS_kvo_os};
inline constexpr LogName FNC_read{"FNC_read", &NS_kvo_os};
inline constexpr LogName FNC_rename{"FNC_rename", &NS_kvo_os};
inline constexpr LogName FNC_setPosition{"FNC_setPosition", &NS_kvo_os};
inline constexpr LogName FNC_start{"FNC_start", &NS_kvo_os};
inline constexpr LogName FNC_write{"FNC_write", &NS_kvo_os};
inline constexpr LogName FNC_createThread{"FNC_createThread", &NS_kvo_os};
inline constexpr LogName FNC_removeThread{"FNC_removeThread", &NS_kvo_os};

} // namespace kvo::os
