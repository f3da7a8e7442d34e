// kvo/base/values/temporaryvalue.cpp
#include "kvo/base/values/temporaryvalue.h"

#include "kvo/base/messages.h"
#include "kvo/exception.h"
#include "kvo/stringconverter.h"

namespace kvo::base {

// Limits the usual value operations for a placeholder that is waiting to be replaced. Text input,
// comparison and derived values throw, while copying works and carries the address, subtype and
// flags along.
void TemporaryValue::fromString(const char*, bool)
{
    throw makeException(msg::CanNotConvert, KVO_HERE(FNC_fromString, CLS_TemporaryValue));
}

void TemporaryValue::fromWString(const wchar_t*, bool)
{
    throw makeException(msg::CanNotConvert, KVO_HERE(FNC_fromWString, CLS_TemporaryValue));
}

std::string TemporaryValue::toString() const
{
    // Shows the subtype alone, so a placeholder for a Storable reads "SubType = 2" whatever its
    // address.
    return "SubType = " + std::to_string(m_subtype);
}

std::wstring TemporaryValue::toWString() const
{
    return L"SubType = " + StringConverter::intToWString(m_subtype);
}

ValueType* TemporaryValue::newValueType() const
{
    return cloneShallow();
}

ValueType* TemporaryValue::cloneShallow() const
{
    auto* copy = new TemporaryValue(m_value, m_subtype);
    // The constructor sets the flags to 4, so they have to be copied separately.
    copy->setFlags(getFlags());
    return copy;
}

ValueType* TemporaryValue::newDerivedValueType() const
{
    throw makeException(msg::FunctionNotImplemented, KVO_HERE(FNC_newDerivedValueType, CLS_TemporaryValue));
}

int TemporaryValue::compare(const ValueType&) const
{
    throw makeException(msg::FunctionNotImplemented, KVO_HERE(FNC_compare, CLS_TemporaryValue));
}

} // namespace kvo::base
