/*
 * Edits and compares paths as plain text. A path of another kind is first brought to this path's
 * separator, then joined, cut at its last separator or copied. Work on single folders goes through
 * getComponents(), which the derived class supplies, and a list of parts that is joined again
 * afterwards. Most operations take the last character of the separator, so it must not be empty.
 */
#include "kvo/os/pathbase.h"

#include <vector>

namespace kvo::os {

namespace {

// Keeps empty parts, so that join() can restore the text exactly: "\a\b\" gives "", "a", "b", "",
// and an empty text gives one empty part.
std::vector<std::wstring> cut(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> parts;
    std::wstring current;
    for (wchar_t c : text) {
        if (c == separator) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

std::wstring join(const std::vector<std::wstring>& parts, const std::wstring& separator)
{
    std::wstring text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += separator;
        text += parts[i];
    }
    return text;
}

} // namespace

PathBase::PathBase(int32_t pathKind, const std::wstring& separator, const std::wstring& text)
    : m_pathKind(pathKind)
    , m_separator(separator)
    , m_text(text)
{
}

PathBase::PathBase(int32_t pathKind, const std::wstring& separator, const std::wstring& text,
                   const std::wstring& textSeparator)
    : m_pathKind(pathKind)
    , m_separator(separator)
    , m_text(replaceSeparators(text, textSeparator, separator))
{
}

PathBase::~PathBase() = default;

// Takes over the text only; the kind and separator of this path stay as they are.
void PathBase::assign(const PathBase& other)
{
    if (&other == this)
        return;
    m_text = other.m_pathKind == m_pathKind ? other.m_text : convertFrom(other);
}

std::wstring PathBase::replaceSeparators(const std::wstring& text, const std::wstring& from,
                                         const std::wstring& to)
{
    if (text.empty() || from == to || from.empty())
        return text;
    std::wstring result;
    result.reserve(text.size());
    for (wchar_t c : text) {
        // Only the first character of from is looked for, while to is inserted whole.
        if (c == from[0])
            result += to;
        else
            result += c;
    }
    return result;
}

bool PathBase::isAbsolute(const std::wstring& text) const
{
    return !text.empty() && !m_separator.empty() && text[0] == m_separator[0];
}

void PathBase::setComponents(const PathComponents& components)
{
    m_text = components.drive + components.directory + components.name + components.extension;
}

std::wstring PathBase::convertFrom(const PathBase& other) const
{
    return replaceSeparators(other.m_text, other.m_separator, m_separator);
}

std::wstring PathBase::toString(const std::wstring& separator) const
{
    return replaceSeparators(m_text, m_separator, separator);
}

void PathBase::append(const std::wstring& component)
{
    if (component.empty())
        return;
    const wchar_t separator = m_separator.back();
    if (!m_text.empty() && m_text.back() == separator) {
        m_text += component;
        return;
    }
    // An empty text gets the separator as well: appending "b" to it gives "\b".
    if (component[0] != separator)
        m_text += m_separator;
    m_text += component;
}

void PathBase::append(const PathBase& other)
{
    append(other.m_pathKind == m_pathKind ? other.m_text : convertFrom(other));
}

void PathBase::setToDirectoryOf(const PathBase& other)
{
    // The separator itself is dropped too: "C:\a\x.txt" gives "C:\a", and "C:\x.txt" gives "C:".
    const size_t last = other.m_text.rfind(other.m_separator.back());
    m_text = last == std::wstring::npos
                 ? std::wstring()
                 : replaceSeparators(other.m_text.substr(0, last), other.m_separator, m_separator);
}

void PathBase::setToNameOf(const PathBase& other)
{
    const size_t last = other.m_text.rfind(other.m_separator.back());
    m_text = replaceSeparators(last == std::wstring::npos ? other.m_text : other.m_text.substr(last + 1),
                               other.m_separator, m_separator);
}

bool PathBase::isNameOnly() const
{
    const auto components = getComponents();
    return components->drive.empty() && components->directory.empty();
}

bool PathBase::normalize()
{
    auto components = getComponents();
    const wchar_t separator = m_separator.back();
    const std::vector<std::wstring> parts = cut(components->directory, separator);
    // A rooted directory starts with a separator, so its first part is empty and stays in kept as
    // the mark of the root. In "\a\b\..\c\" the ".." removes "b", which leaves "\a\c\".
    const bool rooted = !components->directory.empty() && components->directory[0] == separator;
    std::vector<std::wstring> kept;
    bool removed = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::wstring& part = parts[i];
        // The last part is what follows the final separator: empty, and kept as it is.
        if (i + 1 < parts.size() && part == L".") {
            removed = true;
        } else if (i + 1 < parts.size() && part == L"..") {
            if (rooted && kept.size() == 1) {
                removed = true;  // nothing lies above the root: "C:\..\x" is "C:\x"
            } else if (!kept.empty() && kept.back() != L"..") {
                kept.pop_back();
                removed = true;
            } else {
                // In a relative path a ".." with no folder before it must stay, or "..\..\a\"
                // would point somewhere else.
                kept.push_back(part);
            }
        } else {
            kept.push_back(part);
        }
    }
    if (!removed)
        return false;
    components->directory = join(kept, m_separator);
    setComponents(*components);
    return true;
}

// Drops the leading folders both paths share and climbs out of the rest of the base:
// "C:\a\b\x.txt" against "C:\a\c" shares "a" and becomes "..\b\x.txt".
bool PathBase::makeRelative(const PathBase& base, bool allowUnrelated)
{
    if (!isAbsolute(m_text) || !base.isAbsolute(base.m_text))
        return false;
    const auto mine = getComponents();
    const auto theirs = base.getComponents();
    if (compareStrings(mine->drive, theirs->drive) != 0)
        return false;
    // The name and extension count as a part too, so the last part of the base is taken as a
    // folder with or without a final separator.
    auto listOf = [](const PathComponents& components, wchar_t separator) {
        std::vector<std::wstring> parts =
            cut(components.directory + components.name + components.extension, separator);
        // The separator after the drive leaves an empty first part, which would otherwise count as
        // a common folder and defeat the test for unrelated paths.
        if (!parts.empty() && parts.front().empty())
            parts.erase(parts.begin());
        if (!parts.empty() && parts.back().empty())
            parts.pop_back();
        return parts;
    };
    std::vector<std::wstring> path = listOf(*mine, m_separator.back());
    std::vector<std::wstring> folder = listOf(*theirs, base.m_separator.back());
    size_t common = 0;
    while (common < path.size() && common < folder.size()
           && compareStrings(path[common], folder[common]) == 0)
        ++common;
    if (common == 0 && !allowUnrelated)
        return false;
    // One ".." for each folder of the base below the common ones. When both paths are equal the
    // list is empty, and so is the resulting text.
    std::vector<std::wstring> result(folder.size() - common, L"..");
    result.insert(result.end(), path.begin() + static_cast<std::ptrdiff_t>(common), path.end());
    const std::wstring text = join(result, m_separator);
    if (compare(text) == 0)
        return false;
    m_text = text;
    return true;
}

} // namespace kvo::os
