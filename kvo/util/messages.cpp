// kvo/util/messages.cpp
#include "kvo/util/messages.h"

namespace kvo::util::msg {

namespace {
// Every message of the catalogue, for lookups by number.
const LogMessage* const messages[] = {
    &BadPassword,
    &CanNotChangePosition,
    &CorruptZipFile,
    &FileAlreadyExists,
    &FileNotFound,
    &NoPassword,
    &TypeNotSupported,
    &UnableToGetTheDefaultPersistentSettings,
    &UnableToOpenFile,
    &UnableToReadThePersistentSettings,
    &WrongFormat,
    &NoWriteAccess,
    &CanNotAppendToFile,
    &ArchiveIsClosed,
    &CouldNotSaveTheLogTo,
    &TooManyEntries,
    &ZipFileTooBig,
    &PathLeavesArchive,
    &ArchiveNotSaved,
    &PathPassesThroughLink,
    &EntriesNameTheSameFile,
};
} // namespace

const LogMessage* byNumber(int number)
{
    // The search goes by the number stored in each message, not by table position: ArchiveIsClosed
    // has number 19 but stands at index 13. The numbers have gaps, so 5, for example, gives null.
    return kvo::findMessage(messages, number);
}

} // namespace kvo::util::msg
