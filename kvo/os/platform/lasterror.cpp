/*
 * Keeps an error code for each thread and turns codes into text. A function that fails stores its
 * code with setLastError, and the caller reads it back on the same thread with getLastError before
 * another failure replaces it. systemErrorText takes the code as an argument and leaves the stored
 * one alone.
 */
#include "kvo/os/platform/lasterror.h"

#include "kvo/os/platform/nativetext.h"

#include <cstring>

namespace kvo::os::platform {

namespace {
thread_local int t_lastError = 0;
}

int getLastError()
{
    return t_lastError;
}

void setLastError(int code)
{
    t_lastError = code;
}

std::wstring systemErrorText(int code)
{
    switch (code) {
    case ErrorPathNotFound:
        return L"The system cannot find the path specified.";
    case ErrorNoMoreFiles:
        return L"There are no more files.";
    case ErrorSharingViolation:
        return L"The process cannot access the file because it is being used by another process.";
    case ErrorFilenameExceedsRange:
        return L"The filename or extension is too long.";
    case ErrorStoppedOnSymlink:
        return L"The create operation stopped after reaching a symbolic link.";
    case ErrorNotRegularFile:
        return L"The file is a device, a pipe or a socket, not a regular file.";
    case ErrorHardLinkedFile:
        return L"The file has other names in a folder that other users can write; it is not written in place.";
    case ErrorFolderOfAnotherUser:
        return L"The folder belongs to another user.";
    case ErrorFolderOthersWrite:
        return L"Other users can write the folder.";
    default:
        break;
    }
    // strerror_r would make up a text for an unknown number, so the code must have an errno name
    // first. Zero skips that test and gets the system's text for success.
    if (code != 0 && !::strerrorname_np(code))
        return std::wstring();  // the system has no text for it
    char buffer[256];
    // The GNU strerror_r may return a static text instead of filling the buffer.
    const char* text = ::strerror_r(code, buffer, sizeof buffer);
    return fromNativeText(text ? text : "");
}

} // namespace kvo::os::platform
