#pragma once

#include <string>

namespace kvo::os::platform {

// The calling thread's last error, as GetLastError keeps it on Windows: every platform
// function that fails sets it, so the caller can fetch the system's text afterwards.
// Codes are errno values, plus the few Windows errors that have no errno of their own.
enum : int {
    ErrorSuccess = 0,
    ErrorPathNotFound = 0x10003,      // a folder on the way does not exist
    ErrorNoMoreFiles = 0x10012,       // a folder listing has reached its end
    ErrorSharingViolation = 0x10020,  // another open holds the file with a conflicting sharing mode
    ErrorFilenameExceedsRange = 0x100CE,  // a path longer than the file functions accept
    ErrorStoppedOnSymlink = 0x102A9,      // a symbolic link where none may be followed
    ErrorNotRegularFile = 0x100DE,        // a device, a pipe or a socket where a file was expected
    ErrorHardLinkedFile = 0x10476,        // a file with other names, where others could have made them
    ErrorFolderOfAnotherUser = 0x10005,   // a walk as root refused a folder another user owns
    ErrorFolderOthersWrite = 0x10542,     // a walk refused a folder other users can write
};

int getLastError();
void setLastError(int code);

// The system's text for an error code: strerror_r for errno values, the Windows wording for
// the codes above, and the empty text for a code the system does not know.
std::wstring systemErrorText(int code);

} // namespace kvo::os::platform
