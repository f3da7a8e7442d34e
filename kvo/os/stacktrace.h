// kvo/os/stacktrace.h
//
// Stack-trace texts: crash reports record the raw frames of a stack with the build type and the
// operating system; the functions are named later, on demand, from the program's own symbols.
// A frame line reads "0x", the frame's offset in its module as 16 hexadecimal digits, a blank and
// the module's file name (load addresses differ from run to run).
#pragma once

#include <cstdint>
#include <string>

namespace kvo::os {

class WindowsPath;

// The build types that getBuildTypeOfStackTrace tells.
namespace StackTraceBuildType {
constexpr int Release = 0;   // the first line ends with "R"
constexpr int Debug = 1;     // the first line ends with "D"
constexpr int Unknown = 2;
} // namespace StackTraceBuildType

// The stack-trace text of the calling thread, "\n" ending its lines: with an address other than
// 0 first the title, ":", and a line of "0x" with the address as 16 hexadecimal digits, then "Stack trace:", one line per frame of the
// caller's stack and "OS Identifier: " with the operating system, which no line end follows.
void getStackTrace(std::wstring& text, const std::wstring& title, uint64_t address);

// Release, Debug or Unknown by the last character of the text's first line.
int getBuildTypeOfStackTrace(const std::wstring& text);

// Whether the text holds "Stack trace:".
bool isStackTrace(const std::wstring& text);

// The text with every frame line of the program's module replaced by
// "<file>(<line>) : 0x<offset> <function>"; the program's symbol table gives the function, the
// source file and line are not read ("Unknown" and 0). Other lines stay as they are, and the
// whole text stays when the program's file cannot be read as a program.
std::wstring resolveStackTrace(const WindowsPath& program, const std::wstring& text);

} // namespace kvo::os
