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

} // namespace kvo::os
