// kvo/os/platform/stackwalk.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvo::os::platform {

class SafeText;

// The most frames a stack walk records.
constexpr int MaxStackFrames = 512;

// Loads what the stack walk needs and takes a new snapshot of the loaded modules (executable
// and shared libraries). Not for a signal handler: it allocates and locks.
void prepareStackWalk();

// The return addresses of the calling thread's stack, innermost first, beginning in the caller
// of captureStack. Safe in a signal handler once prepareStackWalk has run.
int captureStack(uintptr_t* addresses, int capacity);

// The room for a module's name, its end included.
constexpr size_t MaxModuleNameSize = 256;

// The module of an address in the last snapshot: its file's base name and the address's offset
// in it (the address the module's file gives it, whatever its load address). Signal-safe.
bool findModule(uintptr_t address, char (&name)[MaxModuleNameSize], uintptr_t& offset);

// "0x" and 16 hexadecimal digits: the offset and, after a blank, the module's name when the
// address lies in a module of the snapshot, else the address alone. Signal-safe.
void addAddressLine(SafeText& text, uintptr_t address);

// The stack-trace text: when withAddress, the title, ":", a line end, "0x" and the address as 16
// hexadecimal digits; then "Stack trace:", one address line per frame and "OS Identifier: " with
// the identifier, which no line end follows. Signal-safe.
void addStackTrace(SafeText& text, const char* title, bool withAddress, uintptr_t address,
                   const uintptr_t* frames, int count, const char* osIdentifier, const char* lineEnd);

// The running system as uname tells it: name, release, version and machine.
std::string getOsIdentifier();

} // namespace kvo::os::platform
