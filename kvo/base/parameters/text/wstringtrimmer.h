// kvo/base/parameters/text/wstringtrimmer.h
#pragma once

#include <string>

#include "kvo/base/storage/arraysupport.h"

namespace kvo::base {

// The trimming option of wide-text settings: one character removed from either end of a text.
class WStringTrimmer : public ArraySupport
{
public:
    WStringTrimmer() = default;
    WStringTrimmer(bool trailing, bool leading, wchar_t what)
        : m_trailing(trailing), m_leading(leading), m_what(what) {}
    WStringTrimmer(const WStringTrimmer& other) = default;
    WStringTrimmer& operator=(const WStringTrimmer& other) = default;

    // "trailing", "leading" and "what"; reading needs all three.
    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    bool isActive() const { return m_leading || m_trailing; }
    std::wstring apply(const std::wstring& text) const;

    bool getTrailing() const { return m_trailing; }
    bool getLeading() const { return m_leading; }
    wchar_t getWhat() const { return m_what; }

    bool operator==(const WStringTrimmer& other) const
    {
        return m_trailing == other.m_trailing && m_leading == other.m_leading && m_what == other.m_what;
    }
    bool operator!=(const WStringTrimmer& other) const { return !(*this == other); }

private:
    bool m_trailing = false;
    bool m_leading = false;
    wchar_t m_what = L' ';
};

} // namespace kvo::base
