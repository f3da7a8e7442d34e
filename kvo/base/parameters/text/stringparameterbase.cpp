// kvo/base/parameters/text/stringparameterbase.cpp
#include "kvo/base/parameters/text/stringparameterbase.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/uid.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"

namespace kvo::base {

namespace {
// These keys name the members in the stored array and also in the change reports, so renaming one
// affects stored data and listeners alike.
const std::wstring KeyLimit = L"limit";
const std::wstring KeyPasswordMode = L"passwordMode";
// What a password looks like on screen: always the same, so not even its length shows.
const std::wstring PasswordMask = L"********";
} // namespace

// The derived class creates the default value, because only it knows which kind of text it keeps.
// Neither limit nor case is applied to it here.
StringParameterBase::StringParameterBase(const std::wstring& identifier, const std::wstring& name, bool editable,
                                         bool visible, const std::wstring& description, const std::wstring& help,
                                         const std::wstring& owner, ValueType* defaultValue, unsigned limit,
                                         bool passwordMode, int characterCase, const SmartItem<Array>& valueList)
    : Parameter(identifier, name, editable, visible, description, help, owner, defaultValue, valueList)
    , CharacterCaseProperty(characterCase)
    , m_limit(limit)
    , m_passwordMode(passwordMode)
{
}

StringParameterBase::StringParameterBase(const StringParameterBase& other)
    : Parameter(other)
    , CharacterCaseProperty(other)
    , m_limit(other.m_limit)
    , m_passwordMode(other.m_passwordMode)
{
}

uint32_t StringParameterBase::getUid() const
{
    return Uid::StringParameterBase;
}

bool StringParameterBase::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StringParameterBase || Parameter::isSubclassOf(uid);
}

std::wstring StringParameterBase::getClassName() const
{
    return L"StringParameterBase";
}

// Must write the same keys that fromArray reads; a member added to one belongs in the other too.
void StringParameterBase::fillArray(Array& array)
{
    Parameter::fillArray(array);
    CharacterCaseProperty::fillArray(array);
    array.addUInt(KeyLimit, m_limit, kvo::Iid::none());
    array.addBool(KeyPasswordMode, m_passwordMode, kvo::Iid::none());
}

// The notify flag is unnamed because this level sends no report. A derived class still has its
// default to adjust and reports once when that is done, as StringParameter does.
void StringParameterBase::fromArray(const Array& array, bool)
{
    Parameter::fromArray(array, false);
    CharacterCaseProperty::fromArray(array);
    // The cast is needed to call the getters on a const array; the array is only read here.
    Array& source = const_cast<Array&>(array);
    // NoLimit is the fallback, so an array without this key gives a text of open length.
    m_limit = source.getUInt(KeyLimit, NoLimit);
    m_passwordMode = source.getBool(KeyPasswordMode, false);
}

int StringParameterBase::validateEditValue(const std::wstring& text) const
{
    // With limit 5, a text of 5 characters is Valid and one of 6 is TooLong. Limit 0 admits only
    // the empty text.
    return m_limit < text.size() ? TooLong : Valid;
}

void StringParameterBase::setLimit(unsigned limit, const kvo::Iid& originator)
{
    // Setting the same limit again sends no report and leaves the default alone.
    if (limit == m_limit)
        return;
    m_limit = limit;
    // The new limit is stored before the report, so a listener can read it with getLimit. At this
    // moment the default may still be longer than the limit; it is cut in the next step.
    sendParameterChange(KeyLimit, originator);
    limitDefaultValue();
}

void StringParameterBase::setPasswordMode(bool passwordMode, const kvo::Iid& originator)
{
    if (passwordMode == m_passwordMode)
        return;
    // Only the flag changes: the default and stored values stay as they are, since masking is done
    // when a value is shown.
    m_passwordMode = passwordMode;
    sendParameterChange(KeyPasswordMode, originator);
}

void StringParameterBase::getValidationMessage(int code, std::wstring& message, MessageKind& kind,
                                               const kvo::LogName& className) const
{
    // TooLong is the one code this class produces. Any other throws before message and kind are
    // touched.
    if (code != TooLong)
        throw makeException(msg::InvalidArgument, {}, KVO_HERE(FNC_getValidationMessage, className));
    // The limit is filled in after the lookup, so the finished text is not looked up again.
    message = kvo::toNoTranslateText(kvo::StringConverter::format(
        kvo::translate(L"The length of the string exceeds the maximum of %1 characters."),
        kvo::StringConverter::uintToWString(m_limit)));
    kind.set(2, 6, 0);
}

std::wstring StringParameterBase::maskForDisplay(const std::wstring& text) const
{
    // "abc" and a text of 20 characters both show as the same eight asterisks. Empty text stays
    // empty, so a person can still see whether anything is set.
    return (m_passwordMode && !text.empty()) ? PasswordMask : text;
}

} // namespace kvo::base
