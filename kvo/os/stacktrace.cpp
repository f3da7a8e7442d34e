// kvo/os/stacktrace.cpp
#include "kvo/os/stacktrace.h"

#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/elfsymbols.h"
#include "kvo/os/platform/nativetext.h"
#include "kvo/os/platform/safetext.h"
#include "kvo/os/platform/stackwalk.h"
#include "kvo/os/windowspath.h"
#include "kvo/stringconverter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <vector>

namespace kvo::os {

namespace {

// Records the calling thread's stack as text and later puts function names into such a text.
// getStackTrace captures raw frames and lets platform::SafeText pass the bytes to appendToString,
// whose context is the std::string to extend. resolveStackTrace needs just the text and the
// program's file: it loads the symbols, readFrameLine picks out the frame lines, and getSymbolText
// words the new line for those of the program's own module. A line that does not fit is kept as it
// was.
void appendToString(void* context, const char* text, size_t length)
{
    static_cast<std::string*>(context)->append(text, length);
}

std::string demangle(const std::string& name)
{
    // A name that is not a mangled C++ name, such as "main", gives a status other than 0 and is
    // returned unchanged.
    int status = 0;
    char* readable = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    if (status != 0 || !readable)
        return name;
    std::string result(readable);
    // __cxa_demangle allocates its result with malloc, so it must go back through free, after the
    // copy is made.
    std::free(readable);
    return result;
}

// One resolved frame, or the empty text when the offset lies outside the program's code.
std::wstring getSymbolText(const platform::ElfSymbols& symbols, uint64_t offset)
{
    if (!symbols.containsAddress(offset))
        return std::wstring();
    std::string function;
    const std::wstring name = symbols.findFunction(offset, function)
                                  ? platform::fromNativeText(demangle(function))
                                  : std::wstring(L"Function not found");
    // The numbers place the arguments, not their order: offset 0x1234 in main begins "Unknown(0) :
    // 0x". As that no longer starts with "0x", resolving the text again leaves the line alone.
    return StringConverter::format(L"%3(%4) : 0x%1 %2", StringConverter::toHexWString(false, offset, 16, 16),
                                   name, L"Unknown", StringConverter::intToWString(0));
}

bool isHexDigit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

// A frame line: "0x", 1 to 16 hexadecimal digits, a blank and the module's name.
bool readFrameLine(const std::wstring& line, uint64_t& offset, std::wstring& module)
{
    if (line.compare(0, 2, L"0x") != 0)
        return false;
    size_t end = 2;
    while (end < line.size() && isHexDigit(line[end]))
        ++end;
    // The end counts the two characters of "0x", so 18 stands for 16 digits, the most that fit
    // into 64 bits. The address line below the title has no blank after its digits and is rejected
    // here.
    if (end == 2 || end > 18 || end >= line.size() || line[end] != L' ')
        return false;
    offset = 0;
    for (size_t i = 2; i < end; ++i) {
        const wchar_t c = line[i];
        // Setting bit 0x20 turns "A" to "F" into small letters: "B" (0x42) becomes "b" (0x62), and
        // 0x62 - 0x61 + 10 is 11.
        const unsigned digit = c <= L'9' ? c - L'0' : (c | 0x20) - L'a' + 10;
        offset = offset << 4 | digit;
    }
    module = line.substr(end + 1);
    return true;
}

} // namespace

void getStackTrace(std::wstring& text, const std::wstring& title, uint64_t address)
{
    platform::prepareStackWalk();
    uintptr_t frames[platform::MaxStackFrames];
    const int count = platform::captureStack(frames, platform::MaxStackFrames);
    std::string bytes;
    char buffer[1024];
    platform::SafeText out(buffer, sizeof buffer, &appendToString, &bytes);
    // The first frame is this function's own.
    const int skipped = count > 0 ? 1 : 0;
    platform::addStackTrace(out, platform::toNativeText(title).c_str(), address != 0, static_cast<uintptr_t>(address),
                            frames + skipped, count - skipped, platform::getOsIdentifier().c_str(), "\n");
    // The rest still in the buffer has to reach bytes before they are converted.
    out.flush();
    text = platform::fromNativeText(bytes);
}

int getBuildTypeOfStackTrace(const std::wstring& text)
{
    // Without a line feed, find returns npos and substr takes the whole text.
    std::wstring firstLine = text.substr(0, text.find(L'\n'));
    // A report read back from its file keeps the carriage return of its line end.
    if (!firstLine.empty() && firstLine.back() == L'\r')
        firstLine.pop_back();
    if (firstLine.empty())
        return StackTraceBuildType::Unknown;
    if (firstLine.back() == L'D')
        return StackTraceBuildType::Debug;
    if (firstLine.back() == L'R')
        return StackTraceBuildType::Release;
    return StackTraceBuildType::Unknown;
}

bool isStackTrace(const std::wstring& text)
{
    return text.find(L"Stack trace:") != std::wstring::npos;
}

std::wstring resolveStackTrace(const WindowsPath& program, const std::wstring& text)
{
    std::string native;
    if (!platform::toNative(program.toWString(), native))
        return text;
    platform::ElfSymbols symbols;
    if (!symbols.load(native))
        return text;
    const std::wstring programName = platform::fromNativeText(native.substr(native.rfind('/') + 1));

    std::vector<std::wstring> lines;
    StringConverter::split(text, L"\n", lines);
    for (std::wstring& line : lines) {
        // The carriage return is set aside because it would otherwise count as part of the
        // module's name; it is put back on a replaced line.
        const bool carriageReturn = !line.empty() && line.back() == L'\r';
        const std::wstring body = carriageReturn ? line.substr(0, line.size() - 1) : line;
        uint64_t offset = 0;
        std::wstring module;
        if (!readFrameLine(body, offset, module) || !platform::equalNoCase(module, programName))
            continue;
        const std::wstring resolved = getSymbolText(symbols, offset);
        if (!resolved.empty())
            line = carriageReturn ? resolved + L"\r" : resolved;
    }
    return StringConverter::join(lines, L"\n");
}

} // namespace kvo::os
