// kvo/base/parameters/text/charparameterbase.cpp
#include "kvo/base/parameters/text/charparameterbase.h"

#include "kvo/base/messages.h"
#include "kvo/base/uid.h"
#include "kvo/base/utf16.h"
#include "kvo/exception.h"

namespace kvo::base {

// Combines a common parameter with a forced letter case and the rule that an edited text is
// exactly one character long. validateEditValue gives the code of a broken rule, and
// getValidationMessage turns that code into a message, with the caller passing the class name used
// for the error location.
CharParameterBase::CharParameterBase(const std::wstring& identifier, const std::wstring& name, bool editable,
                                     bool visible, const std::wstring& description, const std::wstring& help,
                                     const std::wstring& owner, ValueType* defaultValue, int characterCase,
                                     const SmartItem<Array>& valueList)
    : Parameter(identifier, name, editable, visible, description, help, owner, defaultValue, valueList)
    , CharacterCaseProperty(characterCase)
{
}

// Both bases are named because a handwritten copy constructor would otherwise default-construct
// them, and the copy's letter case would fall back to None.
CharParameterBase::CharParameterBase(const CharParameterBase& other)
    : Parameter(other)
    , CharacterCaseProperty(other)
{
}

uint32_t CharParameterBase::getUid() const
{
    return Uid::CharParameterBase;
}

bool CharParameterBase::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::CharParameterBase || Parameter::isSubclassOf(uid);
}

std::wstring CharParameterBase::getClassName() const
{
    return L"CharParameterBase";
}

void CharParameterBase::fillArray(Array& array)
{
    Parameter::fillArray(array);
    CharacterCaseProperty::fillArray(array);
}

// The notify flag is ignored; a derived class reports the change itself once its own members are
// read, as CharParameter does.
void CharParameterBase::fromArray(const Array& array, bool)
{
    Parameter::fromArray(array, false);
    CharacterCaseProperty::fromArray(array);
}

int CharParameterBase::validateEditValue(const std::wstring& text) const
{
    // Tested first, since a size of 0 would come out as TooLong below.
    if (text.empty())
        return Empty;
    // Counted in UTF-16 code units: a character above U+FFFF takes two and does not fit.
    return utf16LeSize(text.data(), text.size()) == 2 ? Valid : TooLong;
}

void CharParameterBase::getValidationMessage(int code, std::wstring& message, MessageKind& kind,
                                             const kvo::LogName& className) const
{
    // Valid is refused too, so a message may be requested only after a failed check.
    if (code != Empty && code != TooLong)
        throw makeException(msg::InvalidArgument, {}, KVO_HERE(FNC_getValidationMessage, className));
    message = L"Exactly 1 character must be specified.";
    kind.set(2, 6, 0);
}

} // namespace kvo::base
