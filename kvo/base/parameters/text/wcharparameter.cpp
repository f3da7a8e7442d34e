// kvo/base/parameters/text/wcharparameter.cpp
#include "kvo/base/parameters/text/wcharparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/stringconverter.h"

#include <string>

namespace kvo::base {

namespace {
// The key under which fromArray finds the default a second time.
const std::wstring KeyDefault = L"default";
} // namespace

// The character is wrapped as it comes. The forced case reaches a default only in fromArray and
// onCharacterCaseChanged.
WCharParameter::WCharParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                               const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                               wchar_t defaultCharacter, int characterCase, const SmartItem<Array>& valueList)
    : CharParameterBase(identifier, name, editable, visible, description, help, owner, new WChar(defaultCharacter),
                        characterCase, valueList)
{
}

WCharParameter::WCharParameter(const WCharParameter& other) = default;

uint32_t WCharParameter::getUid() const
{
    return Uid::WCharParameter;
}

bool WCharParameter::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::WCharParameter || CharParameterBase::isSubclassOf(uid);
}

std::wstring WCharParameter::getClassName() const
{
    return L"WCharParameter";
}

void WCharParameter::fromArray(const Array& array, bool notify)
{
    // Restores the letter case first, since applyCase below depends on it. The false keeps the
    // base from reporting before the default has been settled.
    CharParameterBase::fromArray(array, false);
    // The stored default is read again as a character, so a default of another kind is set right.
    wchar_t character = const_cast<Array&>(array).getWChar(KeyDefault, L' ');
    // The result is not needed: the default is replaced in either case, because the value the base
    // read may be of another kind.
    applyCase(character);
    Parameter::setDefaultValue(new WChar(character), kvo::Iid::null());
    if (notify)
        sendParameterChange(std::wstring(), kvo::Iid::null());
}

SmartItem<Parameter> WCharParameter::clone() const
{
    return SmartItem<Parameter>(new WCharParameter(*this));
}

// Parameter checks the array first; then the selected entry is brought to the forced case and
// written back only when that changed it.
void WCharParameter::checkValues(Array& values, const kvo::Iid& originator)
{
    Parameter::checkValues(values, originator);
    const unsigned index = static_cast<unsigned>(getValueIndex(values));
    wchar_t character = values.getWChar(index);
    if (applyCase(character))
        values.setWChar(index, character, originator);
}

std::wstring WCharParameter::editValueToWString(Array& values, unsigned index) const
{
    // The character is a local copy, so the stored one keeps its case when it is shown.
    wchar_t character = values.getWChar(index);
    applyCase(character);
    // The text is one character long even when the stored character is 0, so it is never empty.
    return std::wstring(1, character);
}

void WCharParameter::getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const
{
    getValidationMessage(code, message, kind, CLS_WCharParameter);
}

int WCharParameter::wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                                       const kvo::Iid& originator) const
{
    // Validation sees the text as typed, before the case is forced. A failing text returns here
    // and the array keeps its old value.
    if (check) {
        const int code = validateWString(text);
        if (code != Valid)
            return code;
    }
    std::wstring converted = text;
    // The case is forced on the whole text, although only its first character is kept.
    applyCharacterCase(converted);
    // Unchecked text of "xyz" stores the x and drops the rest. An empty text stores character 0,
    // which editValueToWString later shows as a text of length one, not as an empty one.
    values.setWChar(index, converted.empty() ? wchar_t(0) : converted[0], originator);
    return Valid;
}

void WCharParameter::onCharacterCaseChanged(const wchar_t* memberKey, const kvo::Iid& originator)
{
    wchar_t character = getDefaultCharacter();
    // A default already in the right case is not replaced. If it is replaced, that happens before
    // memberKey is reported, so listeners find the adjusted character.
    if (applyCase(character))
        Parameter::setDefaultValue(new WChar(character), originator);
    sendParameterChange(memberKey, originator);
}

wchar_t WCharParameter::getDefaultCharacter() const
{
    return getDefaultValue()->toWChar(false);
}

bool WCharParameter::applyCase(wchar_t& character) const
{
    // applyCharacterCase works on strings, so the character travels through a string of length
    // one. The caller's character is assigned only when the result is true.
    std::wstring text(1, character);
    if (!applyCharacterCase(text))
        return false;
    character = text[0];
    return true;
}

} // namespace kvo::base
