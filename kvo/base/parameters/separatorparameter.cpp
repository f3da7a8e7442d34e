// kvo/base/parameters/separatorparameter.cpp
#include "kvo/base/parameters/separatorparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/uid.h"

namespace kvo::base {

// Implements a parameter that is only a caption, so most overrides answer with an empty or neutral
// result and leave the values Array alone. The constructor passes the base a fixed false for
// editable and gives it neither texts beyond the name nor a unit provider or values. What remains
// is identity, cloning and loading of the common parameter keys.
SeparatorParameter::SeparatorParameter(const std::wstring& identifier, const std::wstring& name, bool visible)
    : Parameter(identifier, name, false, visible, std::wstring(), std::wstring(), std::wstring(), nullptr,
                SmartItem<Array>())
{
}

SeparatorParameter::SeparatorParameter(const SeparatorParameter& other) = default;

SeparatorParameter::~SeparatorParameter() = default;

uint32_t SeparatorParameter::getUid() const
{
    return Uid::SeparatorParameter;
}

bool SeparatorParameter::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::SeparatorParameter || Parameter::isSubclassOf(uid);
}

std::wstring SeparatorParameter::getClassName() const
{
    return L"SeparatorParameter";
}

// Reads just the keys common to parameters. The notification names no single property, hence the
// empty text, and gives the separator itself as originator.
void SeparatorParameter::fromArray(const Array& array, bool notify)
{
    readParameterKeys(array);
    if (notify)
        sendParameterChange(std::wstring(), getIid());
}

SmartItem<Parameter> SeparatorParameter::clone() const
{
    return SmartItem<Parameter>(new SeparatorParameter(*this));
}

// A separator has no value to create or check.
void SeparatorParameter::createValues(Array&, const kvo::Iid&) {}

void SeparatorParameter::checkValues(Array&, const kvo::Iid&) {}

// The empty list says that no type of value belongs to this row.
TypeInfoList SeparatorParameter::getTypeInfo() const
{
    return TypeInfoList();
}

std::wstring SeparatorParameter::editValueToWString(Array&, unsigned) const
{
    return std::wstring();
}

// Accepts any text, in step with wstringToEditValue, which reports Valid without storing it.
int SeparatorParameter::validateEditValue(const std::wstring&) const
{
    return Valid;
}

// Fills in a fixed text whatever the code and leaves the message kind as the caller set it.
void SeparatorParameter::getEditValueValidationMessage(int, std::wstring& message, MessageKind&) const
{
    message = L"Should not happen";
}

int SeparatorParameter::wstringToEditValue(const std::wstring&, Array&, unsigned, bool, const kvo::Iid&) const
{
    return Valid;
}

} // namespace kvo::base
