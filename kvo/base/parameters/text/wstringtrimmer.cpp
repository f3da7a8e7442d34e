// kvo/base/parameters/text/wstringtrimmer.cpp
#include "kvo/base/parameters/text/wstringtrimmer.h"

#include "kvo/base/array/array.h"
#include "kvo/iid.h"
#include "kvo/stringconverter.h"

namespace kvo::base {

void WStringTrimmer::fillArray(Array& array)
{
    array.addBool(L"trailing", m_trailing, kvo::Iid::none());
    array.addBool(L"leading", m_leading, kvo::Iid::none());
    array.addWChar(L"what", m_what, kvo::Iid::none());
}

void WStringTrimmer::fromArray(const Array& array, bool)
{
    Array& source = const_cast<Array&>(array);
    // Read all three before storing any, so a missing key leaves the trimmer as it was.
    const bool trailing = source.getBool(L"trailing");
    const bool leading = source.getBool(L"leading");
    const wchar_t what = source.getWChar(L"what");
    m_trailing = trailing;
    m_leading = leading;
    m_what = what;
}

std::wstring WStringTrimmer::apply(const std::wstring& text) const
{
    return kvo::StringConverter::trim(text, m_trailing, m_leading, m_what);
}

} // namespace kvo::base
