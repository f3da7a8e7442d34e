#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace kvo::os::platform {

// localtime: the local calendar fields of a count of seconds since 1970-01-01 00:00:00 UTC.
// False when the time cannot be converted (a negative time, or a year beyond the fields).
bool toLocalTime(int64_t seconds, std::tm& fields);

// mktime: the seconds of local calendar fields, normalising them (a day 32 carries into the
// next month); -1 when the result cannot be represented.
int64_t fromLocalTime(std::tm& fields);

// wcsftime in the "C" locale, whatever locale the process has installed; the empty text when
// the result does not fit a buffer of bufferSize characters.
std::wstring formatTime(const std::wstring& format, const std::tm& fields, size_t bufferSize);

} // namespace kvo::os::platform
