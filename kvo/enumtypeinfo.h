#pragma once

#include <map>
#include <set>
#include <string>

namespace kvo {

// The failures of the name look-ups, kept out of the template.
class EnumTypeInfoBase
{
public:
    [[noreturn]] static void throwExceptionForMissingInternalString();
    [[noreturn]] static void throwExceptionForMissingDisplayString();
    [[noreturn]] static void throwExceptionForUnknownInternalString();
};

// The names of an enumeration: a stable internal name (stored in files and manifests) and a
// display name per value, and the way back from an internal name to the value.
template <typename E>
class EnumTypeInfo : public EnumTypeInfoBase
{
public:
    EnumTypeInfo() = default;
    virtual ~EnumTypeInfo() = default;

    // A later call for the same value or name replaces the earlier entry; empty names are
    // not entered.
    void addValue(E value, const std::wstring& internalName, const std::wstring& displayName)
    {
        const int key = static_cast<int>(value);
        m_values.insert(key);
        if (!internalName.empty()) {
            m_internalNames[key] = internalName;
            m_valuesByInternalName[internalName] = value;
        }
        if (!displayName.empty())
            m_displayNames[key] = displayName;
    }

    const std::wstring& toInternalWString(E value) const
    {
        const auto found = m_internalNames.find(static_cast<int>(value));
        if (found == m_internalNames.end())
            throwExceptionForMissingInternalString();
        return found->second;
    }

    const std::wstring& toDisplayWString(E value) const
    {
        const auto found = m_displayNames.find(static_cast<int>(value));
        if (found == m_displayNames.end())
            throwExceptionForMissingDisplayString();
        return found->second;
    }

    E fromInternalWString(const std::wstring& name) const
    {
        const auto found = m_valuesByInternalName.find(name);
        if (found == m_valuesByInternalName.end())
            throwExceptionForUnknownInternalString();
        return found->second;
    }

    bool isInternalWString(const std::wstring& name) const
    {
        return m_valuesByInternalName.count(name) != 0;
    }

private:
    std::map<int, std::wstring> m_internalNames;
    std::map<std::wstring, E> m_valuesByInternalName;
    std::map<int, std::wstring> m_displayNames;
    std::set<int> m_values;
};

} // namespace kvo
