#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kvo::os {

// The four components of a path; drive + directory + name + extension gives the text back.
struct PathComponents
{
    std::wstring drive;      // empty or two characters such as "C:"
    std::wstring directory;  // up to and including the last separator, such as "\a\b\"
    std::wstring name;       // without the extension
    std::wstring extension;  // with its dot, such as ".txt"
};

// A path held as one text with a fixed separator. All path arithmetic works on the text alone
// and never touches the file system.
class PathBase
{
public:
    virtual ~PathBase();

    // True when the text begins with the separator.
    virtual bool isAbsolute(const std::wstring& text) const;
    virtual std::unique_ptr<PathComponents> getComponents() const = 0;
    virtual void setComponents(const PathComponents& components);
    // The other path's text with its separator replaced by this one's.
    virtual std::wstring convertFrom(const PathBase& other) const;
    virtual int compare(const std::wstring& text) const = 0;
    virtual int compareStrings(const std::wstring& a, const std::wstring& b) const = 0;

    int32_t getPathKind() const { return m_pathKind; }
    const std::wstring& getSeparator() const { return m_separator; }

    std::wstring toWString() const { return m_text; }
    // The text with this path's separator replaced by the given one ("/" for Qt).
    std::wstring toString(const std::wstring& separator) const;
    void setString(const std::wstring& text) { m_text = text; }

    // Appends one component, adding the separator where needed.
    void append(const std::wstring& component);
    void append(const PathBase& other);

    // The text before the other path's last separator; empty when it has none.
    void setToDirectoryOf(const PathBase& other);
    // The text after the other path's last separator; all of it when it has none.
    void setToNameOf(const PathBase& other);

    bool isNameOnly() const;
    // Resolves "." and ".." in the directory part; true when the text changed.
    bool normalize();
    // Makes an absolute path relative to an absolute base on the same drive; true when the
    // text changed. Without allowUnrelated, paths with no common leading folder stay.
    bool makeRelative(const PathBase& base, bool allowUnrelated);

    static std::wstring replaceSeparators(const std::wstring& text, const std::wstring& from,
                                          const std::wstring& to);

protected:
    PathBase(int32_t pathKind, const std::wstring& separator, const std::wstring& text);
    PathBase(int32_t pathKind, const std::wstring& separator, const std::wstring& text,
             const std::wstring& textSeparator);
    PathBase(const PathBase& other) = default;
    PathBase& operator=(const PathBase& other) = default;
    void assign(const PathBase& other);

    int32_t m_pathKind;
    std::wstring m_separator;
    std::wstring m_text;
};

} // namespace kvo::os
