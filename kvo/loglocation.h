// kvo/loglocation.h
#pragma once

#include <cstddef>

#include "kvo/logmessage.h"

namespace kvo {

// Source file and line of a raising site.
struct LogFileLine
{
    const char* file;
    int line;
};

// Function and class name descriptors of a raising site.
struct LogScope
{
    const LogName* function;
    const LogName* cls;
};

// The code location given to every log item and exception.
struct LogLocation
{
    const LogName* function = nullptr;
    const LogName* cls = nullptr;
    const char* file = nullptr;
    int line = 0;

    LogLocation() = default;
    LogLocation(const LogName* function, const LogName* cls, const char* file, int line)
        : function(function), cls(cls), file(file), line(line) {}
    LogLocation(const LogScope& scope, const LogFileLine& fileLine)
        : function(scope.function), cls(scope.cls), file(fileLine.file), line(fileLine.line) {}
};

namespace detail {

// The source path below the repository root without its extension ("kvo/base/array"),
// cut out of __FILE__ at compile time: the part from the last "/kvo/" or "/tests/" on,
// whatever the checkout's path or the compiler's form of it (absolute or relative).
template <std::size_t N>
struct SourceFileName
{
    char text[N] {};

    constexpr SourceFileName(const char (&path)[N])
    {
        const std::size_t length = N - 1;
        std::size_t start = 0;
        std::size_t lastSlash = 0;
        bool hasSlash = false;
        for (std::size_t i = 0; i < length; ++i) {
            const bool atRoot = (i == 0) || path[i - 1] == '/';
            if (atRoot && (startsWith(path, length, i, "kvo/") || startsWith(path, length, i, "tests/")))
                start = i;
            if (path[i] == '/') {
                lastSlash = i;
                hasSlash = true;
            }
        }
        if (start == 0 && hasSlash && !(startsWith(path, length, 0, "kvo/") || startsWith(path, length, 0, "tests/")))
            start = lastSlash + 1;
        std::size_t end = length;
        for (std::size_t i = length; i > start; --i) {
            if (path[i - 1] == '/')
                break;
            if (path[i - 1] == '.') {
                end = i - 1;
                break;
            }
        }
        // The base library's files sit in folders by concern, but name themselves as the catalogue
        // knows them: "kvo/base/threads/thread.cpp" is "kvo/base/thread".
        std::size_t fileStart = start;
        for (std::size_t i = start; i < end; ++i)
            if (path[i] == '/')
                fileStart = i + 1;
        std::size_t out = 0;
        for (std::size_t i = start; i < end; ++i) {
            if (i == start + baseLength(path, length, start) && i < fileStart)
                i = fileStart;
            text[out++] = path[i];
        }
    }

    // Length of a leading "kvo/base/" or "tests/base/" at start, else a length no index reaches.
    static constexpr std::size_t baseLength(const char* path, std::size_t length, std::size_t start)
    {
        if (startsWith(path, length, start, "kvo/base/"))
            return 9;
        if (startsWith(path, length, start, "tests/base/"))
            return 11;
        return length + 1;
    }

    static constexpr bool startsWith(const char* path, std::size_t length, std::size_t at, const char* prefix)
    {
        for (std::size_t i = 0; prefix[i]; ++i)
            if (at + i >= length || path[at + i] != prefix[i])
                return false;
        return true;
    }
};

} // namespace detail
} // namespace kvo

// The current source file in the catalogue's form, e.g. "kvo/cloneable".
#define KVO_SOURCE_FILE                                                                         \
    ([]() -> const char* {                                                                      \
        static constexpr ::kvo::detail::SourceFileName<sizeof(__FILE__)> kvoSourceFile(__FILE__); \
        return kvoSourceFile.text;                                                              \
    }())

// The location of the current line, named by a function and a class name descriptor of the
// namespace's catalogue: KVO_HERE(FNC_clone, CLS_Cloneable).
#define KVO_HERE(function, cls) ::kvo::LogLocation(&(function), &(cls), KVO_SOURCE_FILE, __LINE__)
