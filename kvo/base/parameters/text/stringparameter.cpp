// kvo/base/parameters/text/stringparameter.cpp
#include "kvo/base/parameters/text/stringparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/stringvalues.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/stringconverter.h"

namespace kvo::base {

namespace {
// Byte by byte: each byte becomes the character of the same code.
std::wstring widen(const std::string& text)
{
    // Going through unsigned char keeps bytes above 127 positive: byte 0xE9 becomes character 233,
    // where a signed char would be sign-extended to a quite different wide character.
    std::wstring result;
    result.reserve(text.size());
    for (const char c : text)
        result += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return result;
}
} // namespace

// The default text is handed on as given. Limit and forced case are applied to a default later, by
// fromArray, setDefaultValue, limitDefaultValue and onCharacterCaseChanged.
StringParameter::StringParameter(const std::wstring& identifier, const std::wstring& name, bool editable,
                                 bool visible, const std::wstring& description, const std::wstring& help,
                                 const std::wstring& owner, const std::string& defaultText, unsigned limit,
                                 bool passwordMode, int characterCase, const SmartItem<Array>& valueList)
    : StringParameterBase(identifier, name, editable, visible, description, help, owner, new String(defaultText),
                          limit, passwordMode, characterCase, valueList)
{
}

StringParameter::StringParameter(const StringParameter& other) = default;

uint32_t StringParameter::getUid() const
{
    return Uid::StringParameter;
}

bool StringParameter::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StringParameter || StringParameterBase::isSubclassOf(uid);
}

std::wstring StringParameter::getClassName() const
{
    return L"StringParameter";
}

void StringParameter::fromArray(const Array& array, bool notify)
{
    // Must come first: it restores the limit and the letter case that the two apply calls below
    // work with. Passing false leaves the one report to the end, when the object is complete.
    StringParameterBase::fromArray(array, false);
    // A stored default that breaks the rules is brought in line; it is set in every case.
    std::string text = (getHeldDefaultValue() || hasValueList()) ? getDefaultText() : std::string();
    applyCharacterCase(text);
    applyLimit(text);
    // Calls the Parameter version directly because the text is already in line here. With neither
    // a held default nor a value list the new default is the empty text.
    Parameter::setDefaultValue(new String(text), kvo::Iid::null());
    if (notify)
        sendParameterChange(std::wstring(), getIid());
}

SmartItem<Parameter> StringParameter::clone() const
{
    return SmartItem<Parameter>(new StringParameter(*this));
}

// Works on the entry that getValueIndex selects, after the general checks of Parameter have run on
// the array.
void StringParameter::checkValues(Array& values, const kvo::Iid& originator)
{
    Parameter::checkValues(values, originator);
    const unsigned index = static_cast<unsigned>(getValueIndex(values));
    std::string text = values.getString(index);
    // Both results are taken before they are combined. Written as one || expression, a change of
    // case would skip the cut to the limit.
    const bool cased = applyCharacterCase(text);
    const bool cut = applyLimit(text);
    // An entry that already obeys both rules is not written again.
    if (cased || cut)
        values.setString(index, text, originator);
}

std::wstring StringParameter::editValueToWString(Array& values, unsigned index) const
{
    // A copy is adjusted, so showing a value does not change the array. Masking comes last, on the
    // finished text.
    std::string text = values.getString(index);
    applyLimit(text);
    applyCharacterCase(text);
    return maskForDisplay(widen(text));
}

void StringParameter::getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const
{
    getValidationMessage(code, message, kind, CLS_StringParameter);
}

// With check on, a failing text returns its code before anything is written. With check off, text
// that is too long is cut instead: limit 3 turns "abcd" into "abc".
int StringParameter::wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                                        const kvo::Iid& originator) const
{
    if (check) {
        const int code = validateWString(text);
        if (code != Valid)
            return code;
    }
    // The conversion comes before the cut, so the limit is applied to the bytes that are stored.
    std::string bytes = kvo::StringConverter::wstringToSingleByteString(text);
    applyLimit(bytes);
    applyCharacterCase(bytes);
    values.setString(index, bytes, originator);
    return Valid;
}

void StringParameter::limitDefaultValue()
{
    // Lowering the limit to 4 turns a default of "abcdef" into "abcd". Raising it leaves the
    // default as it is, since text already cut off cannot come back.
    const std::string text = getDefaultText();
    std::string limited = text;
    if (applyLimit(limited) && limited != text)
        Parameter::setDefaultValue(new String(limited), kvo::Iid::null());
}

void StringParameter::onCharacterCaseChanged(const wchar_t* memberKey, const kvo::Iid& originator)
{
    std::string text = getDefaultText();
    // The overload taking a std::string is used, so the limit is applied again as well. The
    // default is replaced before memberKey is reported, so those who listen for it find the new
    // default.
    if (applyCharacterCase(text))
        setDefaultValue(text, originator);
    sendParameterChange(memberKey, originator);
}

std::string StringParameter::getDefaultText() const
{
    return getDefaultValue()->toString();
}

void StringParameter::setDefaultValue(const std::string& text, const kvo::Iid& originator)
{
    std::string value = text;
    applyLimit(value);
    applyCharacterCase(value);
    // The qualified name picks the base overload that takes a value object. The caller's text
    // stays as it was, since only the local copy was adjusted.
    Parameter::setDefaultValue(new String(value), originator);
}

} // namespace kvo::base
