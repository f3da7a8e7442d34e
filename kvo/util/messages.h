// kvo/util/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo::util {

// The catalogue of the archives and XML persistence library. Append new entries; keep
// msg::byNumber's table complete.
inline constexpr LogNamespace NS_kvo_util{36, "NS_kvo_util"};

// Messages; a text that begins with U+E000 is never translated.
namespace msg {

// The number is what byNumber searches for, so it must be unique within this catalogue. Being
// inline, each message is one object for the whole program, and its address is the same in every
// source file.
inline constexpr LogMessage BadPassword{2, L"Bad password.", &NS_kvo_util};
inline constexpr LogMessage CanNotChangePosition{3, L"Can not change position.", &NS_kvo_util};
inline constexpr LogMessage CorruptZipFile{4, L"Corrupt zip file.", &NS_kvo_util};
// The numbers are not consecutive: 5 is not in use, and a lookup of it gives null. The mark %1
// stands for the first argument given with the message.
inline constexpr LogMessage FileAlreadyExists{6, L"File '[%1|Filename]' already exists.", &NS_kvo_util};
inline constexpr LogMessage FileNotFound{7, L"File '[%1|Filename]' not found.", &NS_kvo_util};
inline constexpr LogMessage NoPassword{9, L"No password.", &NS_kvo_util};
inline constexpr LogMessage TypeNotSupported{11, L"Type not supported.", &NS_kvo_util};
// Used by PersistentSettings when the back end's getDefault throws, which is tried after a read
// that gave no tree.
inline constexpr LogMessage UnableToGetTheDefaultPersistentSettings{12, L"\xE000" L"Unable to get the default persistent settings.", &NS_kvo_util};
// A different message from kvo::os::msg::UnableToOpenFile, the one ShadowZipHandler tests for when
// it unpacks. The namespace must be named with care where both are visible.
inline constexpr LogMessage UnableToOpenFile{13, L"Unable to open file '[%1|Filename]'.", &NS_kvo_util};
// Used by PersistentSettings when switching to reading mode or the read itself throws. If failures
// are logged, the default tree is tried next.
inline constexpr LogMessage UnableToReadThePersistentSettings{14, L"\xE000" L"Unable to read the persistent settings.", &NS_kvo_util};
inline constexpr LogMessage WrongFormat{15, L"Wrong format.", &NS_kvo_util};
inline constexpr LogMessage NoWriteAccess{17, L"No write access.", &NS_kvo_util};
inline constexpr LogMessage CanNotAppendToFile{18, L"Can not append to file.", &NS_kvo_util};
// The literal must stay in two pieces. A hexadecimal escape takes in every hexadecimal digit that
// follows, so the A of "Archive" would otherwise become part of the character code.
inline constexpr LogMessage ArchiveIsClosed{19, L"\xE000" L"Archive is closed.", &NS_kvo_util};
// LogFile::writeToZipArchive fills %1 with the target path, whether the message is logged or
// thrown.
inline constexpr LogMessage CouldNotSaveTheLogTo{20, L"Could not save the log to [%1|filename].", &NS_kvo_util};
// The formats hold 16-bit counts and 32-bit sizes and offsets; no ZIP64 is written or read.
inline constexpr LogMessage TooManyEntries{21, L"The zip file can not hold more than 65535 entries.", &NS_kvo_util};
// A 32-bit offset reaches 4294967295 at most, one less than 4 GiB.
inline constexpr LogMessage ZipFileTooBig{22, L"The zip file can not grow beyond 4 GiB.", &NS_kvo_util};
// Entry paths of folder archives stay inside the archive's folder.
inline constexpr LogMessage PathLeavesArchive{23, L"The path '[%1|Filename]' leads out of the archive.", &NS_kvo_util};
inline constexpr LogMessage ArchiveNotSaved{24, L"The archive '[%1|Filename]' could not be saved.", &NS_kvo_util};
// A folder archive's entries are never reached through a linked folder.
inline constexpr LogMessage PathPassesThroughLink{25, L"The path '[%1|Filename]' passes through the linked folder '[%2|Filename]'.", &NS_kvo_util};
// Names are compared without regard to case, so two such entries would be one file.
inline constexpr LogMessage EntriesNameTheSameFile{26, L"The entries '[%1|Filename]' and '[%2|Filename]' name the same file.", &NS_kvo_util};

// The message with that number, null when the catalogue has none.
const LogMessage* byNumber(int number);

} // namespace msg

// Class names.
inline constexpr LogName CLS_CentralZipDir{"CLS_CentralZipDir", &NS_kvo_util};
inline constexpr LogName CLS_Archive{"CLS_Archive", &NS_kvo_util};
inline constexpr LogName CLS_ArchiveHandler{"CLS_ArchiveHandler", &NS_kvo_util};
inline constexpr LogName CLS_DirectoryHandler{"CLS_DirectoryHandler", &NS_kvo_util};
inline constexpr LogName CLS_ShadowDirectoryHandler{"CLS_ShadowDirectoryHandler", &NS_kvo_util};
// Also given as the class for failures in the helper stream that reads the files of the shadow
// folder.
inline constexpr LogName CLS_ShadowZipHandler{"CLS_ShadowZipHandler", &NS_kvo_util};
inline constexpr LogName CLS_ZipfileHandler{"CLS_ZipfileHandler", &NS_kvo_util};
// Paired with FNC_restoreSettings for both kinds of read failure, so the message alone tells a
// failed read from a failed default.
inline constexpr LogName CLS_PersistentSettings{"CLS_PersistentSettings", &NS_kvo_util};
inline constexpr LogName CLS_EmbeddedArchiveHandler{"CLS_EmbeddedArchiveHandler", &NS_kvo_util};
inline constexpr LogName CLS_LogFile{"CLS_LogFile", &NS_kvo_util};
inline constexpr LogName CLS_ZipStream{"CLS_ZipStream", &NS_kvo_util};
inline constexpr LogName CLS_Zipfile{"CLS_Zipfile", &NS_kvo_util};

// Function names.
inline constexpr LogName FNC_ZipStream{"FNC_ZipStream", &NS_kvo_util};
// The function names go first and the class names second in KVO_HERE, as in KVO_HERE(FNC_open,
// CLS_ShadowZipHandler).
inline constexpr LogName FNC_addEntry{"FNC_addEntry", &NS_kvo_util};
inline constexpr LogName FNC_closeEntry{"FNC_closeEntry", &NS_kvo_util};
inline constexpr LogName FNC_getCrc{"FNC_getCrc", &NS_kvo_util};
inline constexpr LogName FNC_getEntry{"FNC_getEntry", &NS_kvo_util};
inline constexpr LogName FNC_getFileProperties{"FNC_getFileProperties", &NS_kvo_util};
inline constexpr LogName FNC_init{"FNC_init", &NS_kvo_util};
inline constexpr LogName FNC_isEncrypted{"FNC_isEncrypted", &NS_kvo_util};
// ShadowZipHandler reports an entry path that leads out of the archive under this name, although
// the check is made in unpack.
inline constexpr LogName FNC_open{"FNC_open", &NS_kvo_util};
inline constexpr LogName FNC_openReadStream{"FNC_openReadStream", &NS_kvo_util};
inline constexpr LogName FNC_openWriteStream{"FNC_openWriteStream", &NS_kvo_util};
// Given when reading a file of the shadow folder fails while the new ZIP is being written.
inline constexpr LogName FNC_read{"FNC_read", &NS_kvo_util};
inline constexpr LogName FNC_readEntry{"FNC_readEntry", &NS_kvo_util};
inline constexpr LogName FNC_setPosition{"FNC_setPosition", &NS_kvo_util};
inline constexpr LogName FNC_write{"FNC_write", &NS_kvo_util};
inline constexpr LogName FNC_checkHandler{"FNC_checkHandler", &NS_kvo_util};
inline constexpr LogName FNC_close{"FNC_close", &NS_kvo_util};
// Names the location when the walk over the shadow folder fails, which commit reaches through
// writeZip and addFolderRecursively.
inline constexpr LogName FNC_commit{"FNC_commit", &NS_kvo_util};
inline constexpr LogName FNC_create{"FNC_create", &NS_kvo_util};
inline constexpr LogName FNC_getFullPath{"FNC_getFullPath", &NS_kvo_util};
inline constexpr LogName FNC_readArray{"FNC_readArray", &NS_kvo_util};
// Set in reportReadFailure, which restoreSettings calls, so the location shows the public method
// and not the helper.
inline constexpr LogName FNC_restoreSettings{"FNC_restoreSettings", &NS_kvo_util};
// The location is built once in the failure branch and serves both the thrown exception and the
// logged item.
inline constexpr LogName FNC_writeToZipArchive{"FNC_writeToZipArchive", &NS_kvo_util};
inline constexpr LogName FNC_writeArray{"FNC_writeArray", &NS_kvo_util};

} // namespace kvo::util
