#pragma once

#include "kvo/os/pathbase.h"

namespace kvo::os {

// The path value type of the whole system: separator "\", drive letters, comparison without
// regard to case. No operation reads the file system.
class WindowsPath : public PathBase
{
public:
    using Body = PathComponents;

    WindowsPath();
    WindowsPath(const std::wstring& text);
    WindowsPath(const wchar_t* text);
    // A text that separates with another character, such as "/" from Qt's file dialogs.
    WindowsPath(const std::wstring& text, const std::wstring& textSeparator);
    WindowsPath(const WindowsPath& other);
    WindowsPath& operator=(const WindowsPath& other);
    WindowsPath& operator=(const PathBase& other);

    bool isAbsolute(const std::wstring& text) const override;
    bool isAbsolute() const { return isAbsolute(m_text); }
    std::unique_ptr<PathComponents> getComponents() const override;
    int compare(const std::wstring& text) const override;
    int compareStrings(const std::wstring& a, const std::wstring& b) const override;

    WindowsPath operator+(const std::wstring& component) const;
    WindowsPath operator+(const PathBase& other) const;

    bool operator==(const WindowsPath& other) const { return compare(other.m_text) == 0; }
    bool operator!=(const WindowsPath& other) const { return !(*this == other); }
    bool operator<(const WindowsPath& other) const { return compare(other.m_text) < 0; }
};

// True when a component of the text, split at "\" and at "/" (the file system takes both), is
// "..": such a path can lead out of the folder it is taken below.
bool hasParentComponent(const std::wstring& text);

} // namespace kvo::os
