// kvo/base/parameters/boolparameter.cpp
#include "kvo/base/parameters/boolparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/sharedvaluelists.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/exception.h"

namespace kvo::base {

// Builds a parameter for a true/false value and ties it to two named choices. Both constructors
// hand the base a new Bool as default and an empty list, then attach the real list through
// setValueList: this one makes a list from the two texts, the other takes one from
// SharedValueLists. The four edit-value methods at the end do no conversion; they throw
// ValueListNotPresent whatever their arguments are.
BoolParameter::BoolParameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                             const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                             const std::wstring& falseText, const std::wstring& trueText, bool defaultValue)
    : Parameter(identifier, name, editable, visible, description, help, owner, new Bool(defaultValue),
                SmartItem<Array>())
{
    SmartItem<Array> list(new Array());
    // False goes in first, so it stands at index 0 and true at index 1. Swapping the two calls
    // would swap the order of the choices.
    list->addBool(falseText, false, kvo::Iid::none());
    list->addBool(trueText, true, kvo::Iid::none());
    setValueList(list, kvo::Iid::none());
}

BoolParameter::BoolParameter(int style, bool defaultValue, const std::wstring& identifier, const std::wstring& name,
                             bool editable, bool visible, const std::wstring& description, const std::wstring& help,
                             const std::wstring& owner)
    : Parameter(identifier, name, editable, visible, description, help, owner, new Bool(defaultValue),
                SmartItem<Array>())
{
    // There is no fallback: style 2, for example, matches neither branch, so the empty list given
    // to the base stays and no error is raised here.
    if (style == NoYesStyle)
        setValueList(SharedValueLists::getNoYes(), kvo::Iid::none());
    else if (style == FalseTrueStyle)
        setValueList(SharedValueLists::getFalseTrue(), kvo::Iid::none());
}

BoolParameter::BoolParameter(const BoolParameter& other) = default;

BoolParameter::~BoolParameter() = default;

uint32_t BoolParameter::getUid() const
{
    return Uid::BoolParameter;
}

// Compares with its own uid first and then asks the base, so a query for an ancestor's uid
// succeeds too.
bool BoolParameter::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::BoolParameter || Parameter::isSubclassOf(uid);
}

std::wstring BoolParameter::getClassName() const
{
    return L"BoolParameter";
}

SmartItem<Parameter> BoolParameter::clone() const
{
    return SmartItem<Parameter>(new BoolParameter(*this));
}

// The parameter table reaches these only for a parameter without a value list.

std::wstring BoolParameter::editValueToWString(Array&, unsigned) const
{
    throw makeException(msg::ValueListNotPresent, {}, KVO_HERE(FNC_editValueToWString, CLS_BoolParameter));
}

int BoolParameter::validateEditValue(const std::wstring&) const
{
    throw makeException(msg::ValueListNotPresent, {}, KVO_HERE(FNC_validateEditValue, CLS_BoolParameter));
}

void BoolParameter::getEditValueValidationMessage(int, std::wstring&, MessageKind&) const
{
    throw makeException(msg::ValueListNotPresent, {},
                        KVO_HERE(FNC_getEditValueValidationMessage, CLS_BoolParameter));
}

int BoolParameter::wstringToEditValue(const std::wstring&, Array&, unsigned, bool, const kvo::Iid&) const
{
    throw makeException(msg::ValueListNotPresent, {}, KVO_HERE(FNC_wstringToEditValue, CLS_BoolParameter));
}

} // namespace kvo::base
