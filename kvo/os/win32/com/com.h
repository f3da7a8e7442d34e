// kvo/os/win32/com/com.h
#pragma once

namespace kvo::os::win32::com {

// Starts COM once per process, on the thread of the first call. On this platform there is no
// COM to start: the once-only flag and the exit function are kept, so callers behave as on
// Windows.
void initializeCom();
// The exit function that initializeCom registers.
void uninitializeCom();
// Sets up process security once; true when it is done or was done before. Every PersistFile
// marks it done, as the shell's objects would have set it up themselves.
bool initializeSecurity();
// Marks the process security as done without setting it up.
void markSecurityDone();

} // namespace kvo::os::win32::com
