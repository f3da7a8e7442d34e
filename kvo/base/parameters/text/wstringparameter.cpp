// kvo/base/parameters/text/wstringparameter.cpp
#include "kvo/base/parameters/text/wstringparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/stringvalues.h"
#include "kvo/base/values/valuetype.h"

namespace kvo::base {

namespace {
// Keeps a wide-text setting and turns its value into edit text and back. Typed text is validated
// on request, then trimmed, limited, given its character case and written into the value array;
// showing a value takes the same steps without validation and ends by masking the text. The stored
// form is the base's form plus the trimmer under a key of its own. The default text is kept in
// line too: it is adjusted after reading, when the limit is applied to it and when the character
// case changes.
const std::wstring KeyTrimming = L"trimming";
} // namespace

WStringParameter::WStringParameter(const std::wstring& identifier, const std::wstring& name, bool editable,
                                   bool visible, const std::wstring& description, const std::wstring& help,
                                   const std::wstring& owner, const std::wstring& defaultText, unsigned limit,
                                   bool passwordMode, int characterCase, const SmartItem<Array>& valueList)
    : StringParameterBase(identifier, name, editable, visible, description, help, owner, new WString(defaultText),
                          limit, passwordMode, characterCase, valueList)
{
}

WStringParameter::WStringParameter(const WStringParameter& other) = default;

uint32_t WStringParameter::getUid() const
{
    return Uid::WStringParameter;
}

bool WStringParameter::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::WStringParameter || StringParameterBase::isSubclassOf(uid);
}

std::wstring WStringParameter::getClassName() const
{
    return L"WStringParameter";
}

void WStringParameter::fillArray(Array& array)
{
    StringParameterBase::fillArray(array);
    array.addArray(KeyTrimming, m_trimmer.toArray(), kvo::Iid::none());
}

void WStringParameter::fromArray(const Array& array, bool notify)
{
    // The base is told not to notify, because the trimmer and the default are still the old ones
    // here. The one notification sent below comes when all parts are in place.
    StringParameterBase::fromArray(array, false);
    Array& source = const_cast<Array&>(array);
    // An array without this key resets the trimmer to its inactive state, so no trimming from an
    // earlier reading stays behind.
    if (source.contains(KeyTrimming))
        m_trimmer.fromArray(*source.getArray(KeyTrimming), notify);
    else
        m_trimmer = WStringTrimmer();
    // A stored default that breaks the rules is brought in line; it is set in every case.
    std::wstring text = (getHeldDefaultValue() || hasValueList()) ? getDefaultText() : std::wstring();
    applyCharacterCase(text);
    applyLimit(text);
    // The array stands for the whole parameter, so the default is set through the base class with
    // this parameter's own id as originator.
    Parameter::setDefaultValue(new WString(text), getIid());
    if (notify)
        sendParameterChange(std::wstring(), getIid());
}

SmartItem<Parameter> WStringParameter::clone() const
{
    return SmartItem<Parameter>(new WStringParameter(*this));
}

// Brings a value in line with case and limit but does not trim it. It is written back only when
// one of the two steps altered it, so a fitting value causes no write.
void WStringParameter::checkValues(Array& values, const kvo::Iid& originator)
{
    Parameter::checkValues(values, originator);
    const unsigned index = static_cast<unsigned>(getValueIndex(values));
    std::wstring text = values.getWString(index);
    const bool cased = applyCharacterCase(text);
    const bool cut = applyLimit(text);
    if (cased || cut)
        values.setWString(index, text, originator);
}

std::wstring WStringParameter::editValueToWString(Array& values, unsigned index) const
{
    // Works on a copy, so the stored value stays untouched. Trimming comes first, so that
    // characters it removes don't count against the limit.
    std::wstring text = values.getWString(index);
    if (m_trimmer.isActive())
        text = m_trimmer.apply(text);
    applyLimit(text);
    applyCharacterCase(text);
    return maskForDisplay(text);
}

void WStringParameter::getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const
{
    getValidationMessage(code, message, kind, CLS_WStringParameter);
}

int WStringParameter::wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                                         const kvo::Iid& originator) const
{
    // The text is validated as typed, before any trimming. A failing code returns before the array
    // is touched; without the check, text is simply made to fit.
    if (check) {
        const int code = validateWString(text);
        if (code != Valid)
            return code;
    }
    std::wstring value = m_trimmer.isActive() ? m_trimmer.apply(text) : text;
    applyLimit(value);
    applyCharacterCase(value);
    values.setWString(index, value, originator);
    return Valid;
}

void WStringParameter::limitDefaultValue()
{
    // The default is replaced only if limiting really changed the text.
    const std::wstring text = getDefaultText();
    std::wstring limited = text;
    if (applyLimit(limited) && limited != text)
        setDefaultValue(limited, kvo::Iid::null());
}

void WStringParameter::onCharacterCaseChanged(const wchar_t* memberKey, const kvo::Iid& originator)
{
    // The default is converted before the change is announced, so a listener that reads it then
    // finds the new case. The announcement goes out even if the default needed no conversion.
    std::wstring text = getDefaultText();
    if (applyCharacterCase(text))
        setDefaultValue(text, originator);
    sendParameterChange(memberKey, originator);
}

std::wstring WStringParameter::getDefaultText() const
{
    // Needs a default value to be there, since the result is used without a null test; reading
    // from an array checks for one before it calls this.
    return getDefaultValue()->toWString();
}

void WStringParameter::setDefaultValue(const std::wstring& text, const kvo::Iid& originator)
{
    Parameter::setDefaultValue(new WString(text), originator);
}

} // namespace kvo::base
