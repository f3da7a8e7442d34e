// kvo/base/parameters/text/charactercaseproperty.h
#pragma once

#include <string>

namespace kvo {
class Iid;
}

namespace kvo::base {

class Array;

// The forced letter case of the text-like parameter kinds: every text they let through is
// brought to it.
class CharacterCaseProperty
{
public:
    enum CharacterCase : int { None = 0, Upper = 1, Lower = 2 };

    explicit CharacterCaseProperty(int characterCase = None) : m_characterCase(characterCase) {}
    CharacterCaseProperty(const CharacterCaseProperty& other) = default;
    CharacterCaseProperty& operator=(const CharacterCaseProperty& other) = default;
    virtual ~CharacterCaseProperty();

    // Stores a different mode and reports it through onCharacterCaseChanged("characterCase").
    virtual void setCharacterCase(int mode, const kvo::Iid& originator);
    virtual void onCharacterCaseChanged(const wchar_t* memberKey, const kvo::Iid& originator) = 0;

    int getCharacterCase() const { return m_characterCase; }

    // True when the text changed.
    bool applyCharacterCase(std::wstring& text) const;
    bool applyCharacterCase(std::string& text) const;

    // The one key "characterCase"; a missing or unknown stored mode reads as None.
    void fillArray(Array& array) const;
    void fromArray(const Array& array);

private:
    int m_characterCase;
};

} // namespace kvo::base
