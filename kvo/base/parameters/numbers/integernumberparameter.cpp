// kvo/base/parameters/numbers/integernumberparameter.cpp
#include "kvo/base/parameters/numbers/integernumberparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/exception.h"

namespace kvo::base {

namespace {
// Keeps the display format and the optional digit pattern that the integer parameters share, on
// top of the state of the number parameter. Writing to an Array stores the base keys first and
// then the two of this level. Reading goes through one helper that sends no event, so a derived
// class can read its own keys too before it announces the change. The message for an unreadable
// text is also made here, while range messages come from elsewhere.
constexpr uint32_t IntegerNumberParameterUid = 0x20026;
const std::wstring KeyFormat = L"format";
const std::wstring KeyNumericFormat = L"numericFormat";
} // namespace

// A new parameter has an empty pattern, since none is passed in; it gets one by reading an Array
// or by being copied.
IntegerNumberParameter::IntegerNumberParameter(const std::wstring& identifier, const std::wstring& name,
                                               bool editable, bool visible, const std::wstring& description,
                                               const std::wstring& help, const std::wstring& owner,
                                               const SmartItem<Unit>& unit, int format, ValueType* defaultValue,
                                               const SmartItem<Array>& valueList)
    : NumberParameter(identifier, name, editable, visible, description, help, owner, unit, defaultValue, valueList)
    , m_format(format)
{
}

IntegerNumberParameter::IntegerNumberParameter(const IntegerNumberParameter& other) = default;

IntegerNumberParameter::~IntegerNumberParameter() = default;

uint32_t IntegerNumberParameter::getUid() const
{
    return IntegerNumberParameterUid;
}

bool IntegerNumberParameter::isSubclassOf(uint32_t uid) const
{
    return uid == IntegerNumberParameterUid || NumberParameter::isSubclassOf(uid);
}

std::wstring IntegerNumberParameter::getClassName() const
{
    return L"IntegerNumberParameter";
}

void IntegerNumberParameter::fillArray(Array& array)
{
    NumberParameter::fillArray(array);
    array.addInt(KeyFormat, m_format, kvo::Iid::none());
    array.addWString(KeyNumericFormat, m_numericFormat, kvo::Iid::none());
}

// The cast is there because the getters are called on a non-const Array. DecimalFormat is the
// fallback for the format.
void IntegerNumberParameter::readIntegerNumberParameterKeys(const Array& source)
{
    readNumberParameterKeys(source);
    Array& array = const_cast<Array&>(source);
    m_format = array.getInt(KeyFormat, DecimalFormat);
    m_numericFormat = array.getWString(KeyNumericFormat);
}

// The event goes out last, when both fields hold their new values.
void IntegerNumberParameter::fromArray(const Array& array, bool notify)
{
    readIntegerNumberParameterKeys(array);
    if (notify)
        sendParameterChange(std::wstring(), kvo::Iid::null());
}

void IntegerNumberParameter::getValidationFormatMessage(int code, std::wstring& message, MessageKind& kind,
                                                        const kvo::LogName& className)
{
    // Range codes and 0 throw here, so callers must pick out InvalidFormat first.
    if (code != InvalidFormat)
        throw makeException(msg::InvalidArgument, {}, KVO_HERE(FNC_getValidationFormatMessage, className));
    message = L"The format of the specified value is invalid.";
    kind.set(2, 6, 0);
}

} // namespace kvo::base
