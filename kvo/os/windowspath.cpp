/*
 * Splits, joins and compares backslash-separated paths as plain text, on top of the string that
 * PathBase holds. The constructors pass the text on to the base, and the joining operators append
 * to a fresh copy, so their operands stay unchanged. Equality and order in the header both come
 * down to compareStrings, so paths that differ only in case are equal and neither sorts before the
 * other.
 */
#include "kvo/os/windowspath.h"

#include "kvo/os/platform/nativetext.h"

namespace kvo::os {

namespace {
const wchar_t* const kSeparator = L"\\";
}

WindowsPath::WindowsPath()
    : PathBase(0, kSeparator, std::wstring())
{
}

WindowsPath::WindowsPath(const std::wstring& text)
    : PathBase(0, kSeparator, text)
{
}

// A null pointer gives an empty path; building a std::wstring from null would be undefined.
WindowsPath::WindowsPath(const wchar_t* text)
    : PathBase(0, kSeparator, text ? std::wstring(text) : std::wstring())
{
}

WindowsPath::WindowsPath(const std::wstring& text, const std::wstring& textSeparator)
    : PathBase(0, kSeparator, text, textSeparator)
{
}

WindowsPath::WindowsPath(const WindowsPath& other) = default;

WindowsPath& WindowsPath::operator=(const WindowsPath& other)
{
    assign(other);
    return *this;
}

WindowsPath& WindowsPath::operator=(const PathBase& other)
{
    assign(other);
    return *this;
}

bool WindowsPath::isAbsolute(const std::wstring& text) const
{
    // A colon in second place is enough, so "C:a.txt" counts as absolute although no separator
    // follows the drive.
    return PathBase::isAbsolute(text) || (text.size() >= 2 && text[1] == L':');
}

// The last separator, dot or colon decides how the text is split. For "C:\a\b.txt" the drive is
// "C:" and rest is 2; the scan stops at the dot (6), the second scan at the separator (4), which
// gives the directory "\a\", the name "b" and the extension ".txt". Drive, directory, name and
// extension put together give the text again.
std::unique_ptr<PathComponents> WindowsPath::getComponents() const
{
    auto body = std::make_unique<PathComponents>();
    const std::wstring& text = m_text;
    if (text.empty())
        return body;
    const wchar_t separator = m_separator.back();
    size_t rest = 0;
    if (text.size() >= 2 && text[1] == L':') {
        body->drive = text.substr(0, 2);
        rest = 2;
    }
    size_t found = std::wstring::npos;
    for (size_t i = text.size(); i-- > 0;) {
        if (text[i] == separator || text[i] == L'.' || text[i] == L':') {
            found = i;
            break;
        }
    }
    if (found == std::wstring::npos) {
        body->name = text.substr(rest);
    } else if (text[found] == separator) {
        body->name = text.substr(found + 1);
        body->directory = found + 1 > rest ? text.substr(rest, found + 1 - rest) : std::wstring();
    } else if (text[found] == L':') {
        body->name = rest < text.size() ? text.substr(rest) : std::wstring();
    } else {
        // The extension keeps its dot. A component that starts with its only dot, such as ".x",
        // has an empty name, and ".." splits into the name "." and the extension ".".
        body->extension = text.substr(found);
        size_t slash = std::wstring::npos;
        for (size_t i = found; i-- > 0;) {
            if (text[i] == separator || text[i] == L':') {
                slash = i;
                break;
            }
        }
        if (slash != std::wstring::npos && text[slash] == separator) {
            body->name = text.substr(slash + 1, found - slash - 1);
            body->directory = slash + 1 > rest ? text.substr(rest, slash + 1 - rest) : std::wstring();
        } else {
            // Without a separator before the dot the name starts after the drive: "C:a.b" gives
            // the name "a" and no directory.
            body->name = found > rest ? text.substr(rest, found - rest) : std::wstring();
        }
    }
    return body;
}

int WindowsPath::compare(const std::wstring& text) const
{
    return compareStrings(m_text, text);
}

int WindowsPath::compareStrings(const std::wstring& a, const std::wstring& b) const
{
    const size_t length = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < length; ++i) {
        const wchar_t x = platform::foldCase(a[i]);
        const wchar_t y = platform::foldCase(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With the common length equal, the shorter text sorts first: "AB" comes before "abc".
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

WindowsPath WindowsPath::operator+(const std::wstring& component) const
{
    WindowsPath result(m_text);
    result.append(component);
    return result;
}

WindowsPath WindowsPath::operator+(const PathBase& other) const
{
    WindowsPath result(m_text);
    result.append(other);
    return result;
}

bool hasParentComponent(const std::wstring& text)
{
    size_t start = 0;
    // The bound includes text.size(), where an empty last component is compared once before start
    // passes the end. Only whole components count: "a/.." matches, "a..b" does not.
    while (start <= text.size()) {
        size_t end = text.find_first_of(L"\\/", start);
        if (end == std::wstring::npos)
            end = text.size();
        if (text.compare(start, end - start, L"..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace kvo::os
