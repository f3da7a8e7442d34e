// kvo/base/parameters/text/charactercaseproperty.cpp
#include "kvo/base/parameters/text/charactercaseproperty.h"

#include "kvo/base/array/array.h"
#include "kvo/iid.h"
#include "kvo/stringconverter.h"

namespace kvo::base {

namespace {

// Converts text to a forced upper or lower case and keeps the chosen mode, which it can also write
// to an array and read back. Both public text overloads run through one template, so wide and
// single-byte text follow the same rules.
const wchar_t* const KeyCharacterCase = L"characterCase";

// Text already in the right case gives false, so callers can skip a write: with Upper, "ab"
// becomes "AB" and gives true, while "AB" gives false.
template <class Text>
bool applyCase(int characterCase, Text& text)
{
    Text result;
    if (characterCase == CharacterCaseProperty::Upper)
        result = kvo::StringConverter::toUpper(text);
    else if (characterCase == CharacterCaseProperty::Lower)
        result = kvo::StringConverter::toLower(text);
    else
        return false;
    if (result == text)
        return false;
    text = std::move(result);
    return true;
}

} // namespace

CharacterCaseProperty::~CharacterCaseProperty() = default;

void CharacterCaseProperty::setCharacterCase(int mode, const kvo::Iid& originator)
{
    if (mode == m_characterCase)
        return;
    m_characterCase = mode;
    // Called after the store, since an override such as the one in CharParameter applies the new
    // mode at once.
    onCharacterCaseChanged(KeyCharacterCase, originator);
}

bool CharacterCaseProperty::applyCharacterCase(std::wstring& text) const
{
    return applyCase(m_characterCase, text);
}

bool CharacterCaseProperty::applyCharacterCase(std::string& text) const
{
    return applyCase(m_characterCase, text);
}

void CharacterCaseProperty::fillArray(Array& array) const
{
    array.addInt(KeyCharacterCase, m_characterCase, kvo::Iid::none());
}

void CharacterCaseProperty::fromArray(const Array& array)
{
    const int32_t mode = const_cast<Array&>(array).getInt(KeyCharacterCase, None);
    // A stored 7, for example, becomes None.
    m_characterCase = (mode >= None && mode <= Lower) ? mode : None;
}

} // namespace kvo::base
