// kvo/os/oserror.h
#pragma once

#include "kvo/exception.h"

#include <string>

namespace kvo::os {

class PathBase;

// A path or file name as a message argument: its text, marked never to be translated.
std::wstring toPathArgument(const PathBase& path);

// The exception of an operating-system failure: the message with its arguments and, as data,
// the marker followed by the system's text for the calling thread's last error.
Exception makeOsException(const LogMessage& message, LogArgumentList arguments, const LogLocation& location,
                          int importance = LogImportance::Normal);
Exception makeOsException(const LogMessage& message, const LogLocation& location,
                          int importance = LogImportance::Normal);

// True when the calling thread's last error is a walk's refusal of a folder or link that another
// user controls (platform/drives.h).
bool isRefusedWalk();
// What the calling thread's last walk refused (platform/drives.h: refusedPath), else the path.
std::wstring refusedOr(const std::wstring& path);
// The exception that names the refused folder or link and why, by the last error.
Exception makeRefusedWalkException(const std::wstring& refused, const LogLocation& location);

} // namespace kvo::os
