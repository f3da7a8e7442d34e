// kvo/base/parameters/text/charparameter.cpp
#include "kvo/base/parameters/text/charparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/stringconverter.h"

#include <string>

namespace kvo::base {

namespace {
// Keeps a single char as the parameter's value and converts between it and the text the user
// edits. Text coming in is validated on request, turned into single bytes, brought to the forced
// case and stored; a character going out takes the case on a copy. The private applyCase is the
// common step behind reading, checking, showing and changing the case. It works with the mode held
// by CharacterCaseProperty, so that mode has to be set before it is called.
const std::wstring KeyDefault = L"default";
} // namespace

CharParameter::CharParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                             const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                             char defaultCharacter, int characterCase, const SmartItem<Array>& valueList)
    : CharParameterBase(identifier, name, editable, visible, description, help, owner, new Char(defaultCharacter),
                        characterCase, valueList)
{
}

CharParameter::CharParameter(const CharParameter& other) = default;

uint32_t CharParameter::getUid() const
{
    return Uid::CharParameter;
}

bool CharParameter::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::CharParameter || CharParameterBase::isSubclassOf(uid);
}

std::wstring CharParameter::getClassName() const
{
    return L"CharParameter";
}

void CharParameter::fromArray(const Array& array, bool notify)
{
    // The base goes first because it loads the letter case that applyCase needs below. Its
    // notification is held back until the default is in place.
    CharParameterBase::fromArray(array, false);
    // The stored default is read again as a character, so a default of another kind is set right.
    char character = const_cast<Array&>(array).getChar(KeyDefault, ' ');
    applyCase(character);
    Parameter::setDefaultValue(new Char(character), kvo::Iid::null());
    if (notify)
        sendParameterChange(std::wstring(), getIid());
}

SmartItem<Parameter> CharParameter::clone() const
{
    return SmartItem<Parameter>(new CharParameter(*this));
}

void CharParameter::checkValues(Array& values, const kvo::Iid& originator)
{
    Parameter::checkValues(values, originator);
    const unsigned index = static_cast<unsigned>(getValueIndex(values));
    char character = values.getChar(index);
    // Written back only when the case changed it: with Upper, 'q' is stored as 'Q', while 'Q'
    // causes no write.
    if (applyCase(character))
        values.setChar(index, character, originator);
}

std::wstring CharParameter::editValueToWString(Array& values, unsigned index) const
{
    char character = values.getChar(index);
    applyCase(character);
    // The step through unsigned char keeps bytes above 127 positive: where char is signed, 0xE9 is
    // -23 and would not become U+00E9 without it.
    return std::wstring(1, static_cast<wchar_t>(static_cast<unsigned char>(character)));
}

void CharParameter::getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const
{
    getValidationMessage(code, message, kind, CLS_CharParameter);
}

int CharParameter::wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                                      const kvo::Iid& originator) const
{
    if (check) {
        const int code = validateWString(text);
        if (code != Valid)
            return code;
    }
    // Converted before the case is applied: a character above 255 fails here.
    std::string converted = kvo::StringConverter::wstringToSingleByteString(text);
    applyCharacterCase(converted);
    // Without the check the text can have any length: an empty one stores 0, and "ab" stores only
    // its first character.
    values.setChar(index, converted.empty() ? char(0) : converted[0], originator);
    return Valid;
}

// The new mode is already stored at this point. A switch to Upper turns a default 'a' into 'A',
// and a switch to None leaves the default alone; the change is reported either way.
void CharParameter::onCharacterCaseChanged(const wchar_t* memberKey, const kvo::Iid& originator)
{
    char character = getDefaultCharacter();
    if (applyCase(character))
        Parameter::setDefaultValue(new Char(character), originator);
    sendParameterChange(memberKey, originator);
}

char CharParameter::getDefaultCharacter() const
{
    return getDefaultValue()->toChar(false);
}

bool CharParameter::applyCase(char& character) const
{
    std::string text(1, character);
    if (!applyCharacterCase(text))
        return false;
    character = text[0];
    return true;
}

} // namespace kvo::base
