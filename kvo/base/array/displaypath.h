// kvo/base/array/displaypath.h
#pragma once

#include "kvo/base/smartbodywrapper.h"
#include "kvo/base/smartitem.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace kvo::base {

// The user-facing name of one level of a display path.
class DisplayName
{
public:
    explicit DisplayName(const std::wstring& name);
    DisplayName(const std::wstring& kindName, const std::wstring& name, const std::wstring& text, int referenceCount);

    const std::wstring& getKindName() const { return m_kindName; }
    const std::wstring& getName() const { return m_name; }
    const std::vector<uint32_t>& getIndices() const { return m_indices; }
    void addIndex(uint32_t index) { m_indices.push_back(index); }
    const std::wstring& getText() const { return m_text; }
    bool hasText() const { return !m_text.empty(); }
    int getReferenceCount() const { return m_referenceCount; }
    bool hasReferenceCount() const { return m_referenceCount != -1; }
    bool isEmpty() const;

private:
    std::wstring m_kindName;
    std::wstring m_name;
    std::vector<uint32_t> m_indices;
    std::wstring m_text;
    int m_referenceCount = -1;
};

// The display names from the outermost named object down to the object; copies share their
// names until one of them changes.
class DisplayPath
{
public:
    DisplayPath();
    virtual ~DisplayPath();
    DisplayPath(const DisplayPath& other) = default;
    DisplayPath& operator=(const DisplayPath& other) = default;

    void prepend(const DisplayName& name);
    unsigned getSize() const;
    // The caller keeps index below getSize().
    const DisplayName& getComponent(unsigned index) const;

private:
    using Body = SmartBodyWrapperAdvanced<std::deque<DisplayName>>;

    SmartItem<Body> m_body;
};

// Which parts of a display name are shown, and how.
class DisplayNameFormat
{
public:
    enum : int {
        KindName = 1,
        Name = 2,
        Indices = 4,
        Text = 8,
        ReferenceCount = 16,
        ReferenceCountInWords = 32,
    };

    explicit DisplayNameFormat(int mode);
    DisplayNameFormat(const DisplayNameFormat& other) = default;
    DisplayNameFormat& operator=(const DisplayNameFormat& other) = default;
    virtual ~DisplayNameFormat() = default;

    std::wstring format(const DisplayName& name) const;
    int getMode() const { return m_mode; }

private:
    int m_mode;
    std::wstring m_indexPrefix;
    std::wstring m_indexInfix;
    std::wstring m_indexSuffix;
};

// Joins the members of a display path with a separator.
class DisplayPathFormat
{
public:
    DisplayPathFormat(const DisplayNameFormat& nameFormat, const std::wstring& separator);
    virtual ~DisplayPathFormat() = default;

    std::wstring format(const DisplayPath& path) const;

    // The formats built at start-up: mode 2 joined by "."; modes 2, 3, 7 and 31 joined by a blank.
    static const DisplayPathFormat& getDotted();
    static const DisplayPathFormat& getBlankSeparated(int mode);

protected:
    DisplayNameFormat m_firstFormat;
    DisplayNameFormat m_innerFormat;
    DisplayNameFormat m_lastFormat;
    std::wstring m_separator;
    int m_maxMembers = 0;
};

} // namespace kvo::base
