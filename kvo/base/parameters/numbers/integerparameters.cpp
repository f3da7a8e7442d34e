// kvo/base/parameters/numbers/integerparameters.cpp
// The six integer kinds: identity and copies; the rest is IntegerParameterKind.
#include "kvo/base/parameters/numbers/ulongparameter.h"
#include "kvo/base/parameters/numbers/uintparameter.h"
#include "kvo/base/parameters/numbers/ucharparameter.h"
#include "kvo/base/parameters/numbers/shortparameter.h"
#include "kvo/base/parameters/numbers/longparameter.h"
#include "kvo/base/parameters/numbers/intparameter.h"

#include "kvo/base/values/scalarvalues.h"

namespace kvo::base {

namespace {
// Gives the six integer parameter classes what a shared template cannot: an own uid, a class name
// and a clone of the exact type. Each class repeats the same pattern, in which isSubclassOf tests
// its own uid and then passes the question up to the common integer base. Reading, formatting and
// range checks are not repeated here. At the end, one class also gets a way to replace its default
// value from a plain number.
constexpr uint32_t ULongParameterUid = 0x2000E;
}

ULongParameter::ULongParameter() = default;
ULongParameter::ULongParameter(const ULongParameter& other) = default;
ULongParameter::~ULongParameter() = default;

uint32_t ULongParameter::getUid() const
{
    return ULongParameterUid;
}

// The template layer has no uid of its own, so the question skips it and goes straight to
// IntegerNumberParameter. Asking for 0x20026, the uid of that base, gives true for each of the six
// kinds.
bool ULongParameter::isSubclassOf(uint32_t uid) const
{
    return uid == ULongParameterUid || IntegerNumberParameter::isSubclassOf(uid);
}

std::wstring ULongParameter::getClassName() const
{
    return L"ULongParameter";
}

// Copies through the copy constructor of this very class, so the result keeps its uid and class
// name although the caller sees only a Parameter.
SmartItem<Parameter> ULongParameter::clone() const
{
    return SmartItem<Parameter>(new ULongParameter(*this));
}

namespace {
constexpr uint32_t UIntParameterUid = 0x2000D;
}

UIntParameter::UIntParameter() = default;
UIntParameter::UIntParameter(const UIntParameter& other) = default;
UIntParameter::~UIntParameter() = default;

uint32_t UIntParameter::getUid() const
{
    return UIntParameterUid;
}

// ULong uses the same 32-bit number type, but this test does not name its uid: sharing a number
// type does not make one kind a subclass of the other.
bool UIntParameter::isSubclassOf(uint32_t uid) const
{
    return uid == UIntParameterUid || IntegerNumberParameter::isSubclassOf(uid);
}

std::wstring UIntParameter::getClassName() const
{
    return L"UIntParameter";
}

SmartItem<Parameter> UIntParameter::clone() const
{
    return SmartItem<Parameter>(new UIntParameter(*this));
}

namespace {
constexpr uint32_t UCharParameterUid = 0x2000C;
}

UCharParameter::UCharParameter() = default;
UCharParameter::UCharParameter(const UCharParameter& other) = default;
UCharParameter::~UCharParameter() = default;

uint32_t UCharParameter::getUid() const
{
    return UCharParameterUid;
}

bool UCharParameter::isSubclassOf(uint32_t uid) const
{
    return uid == UCharParameterUid || IntegerNumberParameter::isSubclassOf(uid);
}

std::wstring UCharParameter::getClassName() const
{
    return L"UCharParameter";
}

SmartItem<Parameter> UCharParameter::clone() const
{
    return SmartItem<Parameter>(new UCharParameter(*this));
}

namespace {
// Each uid has to differ from those of the other kinds, since isSubclassOf tells them apart by
// this number alone.
constexpr uint32_t ShortParameterUid = 0x2000A;
}

ShortParameter::ShortParameter() = default;
ShortParameter::ShortParameter(const ShortParameter& other) = default;
ShortParameter::~ShortParameter() = default;

uint32_t ShortParameter::getUid() const
{
    return ShortParameterUid;
}

bool ShortParameter::isSubclassOf(uint32_t uid) const
{
    return uid == ShortParameterUid || IntegerNumberParameter::isSubclassOf(uid);
}

std::wstring ShortParameter::getClassName() const
{
    return L"ShortParameter";
}

SmartItem<Parameter> ShortParameter::clone() const
{
    return SmartItem<Parameter>(new ShortParameter(*this));
}

namespace {
constexpr uint32_t LongParameterUid = 0x20007;
}

LongParameter::LongParameter() = default;
LongParameter::LongParameter(const LongParameter& other) = default;
LongParameter::~LongParameter() = default;

uint32_t LongParameter::getUid() const
{
    return LongParameterUid;
}

bool LongParameter::isSubclassOf(uint32_t uid) const
{
    return uid == LongParameterUid || IntegerNumberParameter::isSubclassOf(uid);
}

std::wstring LongParameter::getClassName() const
{
    return L"LongParameter";
}

SmartItem<Parameter> LongParameter::clone() const
{
    return SmartItem<Parameter>(new LongParameter(*this));
}

namespace {
constexpr uint32_t IntParameterUid = 0x20006;
}

IntParameter::IntParameter() = default;
IntParameter::IntParameter(const IntParameter& other) = default;
IntParameter::~IntParameter() = default;

uint32_t IntParameter::getUid() const
{
    return IntParameterUid;
}

// A class derived from this one would have to test its own uid and then call this method, to keep
// the chain up to the base unbroken.
bool IntParameter::isSubclassOf(uint32_t uid) const
{
    return uid == IntParameterUid || IntegerNumberParameter::isSubclassOf(uid);
}

std::wstring IntParameter::getClassName() const
{
    return L"IntParameter";
}

SmartItem<Parameter> IntParameter::clone() const
{
    return SmartItem<Parameter>(new IntParameter(*this));
}

// Wraps the number in a value object, as the constructor of the template does for the first
// default. The number is taken as given, with no unit conversion here.
void UIntParameter::setDefaultValue(uint32_t number, const kvo::Iid& originator)
{
    UInt* value = new UInt(number);
    // The quantity is set before the value is handed over, so the base class receives it complete
    // and the pointer is not touched afterwards.
    value->setQuantityId(getUnitQuantityId());
    NumberParameter::setDefaultValue(value, originator);
}

} // namespace kvo::base
