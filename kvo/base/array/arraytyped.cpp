// kvo/base/array/arraytyped.cpp: typed accessors.
#include "kvo/base/array/array.h"

#include "kvo/base/array/arrayelement.h"
#include "kvo/base/array/arrayelementnode.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/array/referencevalue.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/values/storablevalue.h"
#include "kvo/base/values/stringvalues.h"
#include "kvo/base/values/valueconverter.h"
#include "kvo/base/values/valuetypefactory.h"
#include "kvo/exception.h"
#include "kvo/stringconverter.h"

#include <memory>

namespace kvo::base {

namespace {

// The one rule behind every typed getter.
template <typename Read>
auto getValueAs(const ValueType& value, int mode, int code, const LogName& function, Read read)
    -> decltype(read(value, false))
{
    // Strict demands the exact type code and allows no conversion. Reading an Int element through
    // getLong fails, although both are int32_t. In the other modes this check is skipped and the
    // value's own conversion decides, with force set only for Force.
    if (mode == Array::Strict) {
        int type = value.getType();
        if (type == ValueTypeCode::Reference) {
            // A reference counts as the type of what it refers to.
            try {
                type = value.getReference().getTypeInfo().getType();
            } catch (const kvo::Exception& cause) {
                throw makeException(cause, msg::TypeInformationUnavailable, {}, KVO_HERE(function, CLS_Array));
            }
        }
        // For a reference this compares the type of the target: a reference to an Int passes
        // getInt under Strict, while getDouble on it throws.
        if (type != code)
            throw makeException(msg::IncompatibleTypes, {}, KVO_HERE(function, CLS_Array));
    }
    // The read goes to the value itself, even if it is a reference. A failed conversion is
    // reported under the getter's name, with the original exception as the cause.
    try {
        return read(value, mode == Array::Force);
    } catch (const kvo::Exception& cause) {
        throw makeException(cause, msg::ErrorGettingValue, {}, KVO_HERE(function, CLS_Array));
    }
}

// A quantified integer value in a unit: converted into the default unit, which must give an
// integral number in range.
template <typename Value, typename Convert>
ValueType* makeValueInUnit(double x, const Unit& unit, const LogName& function, Convert convert)
{
    // This conversion stays outside the try block, so an error from the unit itself reaches the
    // caller unchanged and is not reported as an incompatible result.
    const double inDefaultUnit = UnitManager::convertToDefaultUnit(x, unit);
    // Declared ahead of the try block so that the result outlives it. The call inside decltype is
    // not executed; it only supplies the type.
    decltype(convert(0.0)) converted{};
    try {
        converted = convert(inDefaultUnit);
    } catch (const kvo::Exception& cause) {
        throw makeException(cause, msg::IncompatibleConversionResult, {}, KVO_HERE(function, CLS_Array));
    }
    // The unique_ptr frees the value if setting the quantity throws. After release the caller owns
    // it. Only the quantity is recorded, not the unit, because the number is already in the
    // default unit.
    std::unique_ptr<Value> value(new Value(converted));
    value->setQuantityId(unit.getQuantityId());
    return value.release();
}

// The floating-point counterpart of makeValueInUnit. Any converted number can be stored, so there
// is no check for an integral result. The caller takes the returned value over.
Double* doubleInUnit(double x, const Unit& unit)
{
    auto* value = new Double(UnitManager::convertToDefaultUnit(x, unit));
    value->setQuantityId(unit.getQuantityId());
    return value;
}

} // namespace

// Checks the index and gives the value, which still belongs to its element. No lock is taken here:
// callers hold m_arrayLock for the call and for as long as they use the pointer.
ValueType* Array::valueAt(unsigned index, const LogName& function)
{
    checkIndex(index, function);
    return m_elements[index]->getValue();
}

// ---- Element readers

int Array::getType(unsigned index)
{
    kvo::os::MutexLock guard(m_arrayLock);
    return valueAt(index, FNC_getType)->getType();
}

int Array::getType(const std::wstring& identifier)
{
    kvo::os::MutexLock guard(m_arrayLock);
    return findElement(identifier, &FNC_getType)->getValue()->getType();
}

TypeInfo Array::getTypeInfo(unsigned index)
{
    kvo::os::MutexLock guard(m_arrayLock);
    return valueAt(index, FNC_getTypeInfo)->getTypeInfo();
}

int16_t Array::getQuantityId(unsigned index)
{
    kvo::os::MutexLock guard(m_arrayLock);
    return valueAt(index, FNC_getQuantityId)->getQuantityId();
}

bool Array::isQuantifiable(unsigned index)
{
    kvo::os::MutexLock guard(m_arrayLock);
    return valueAt(index, FNC_isQuantifiable)->isQuantifiable();
}

int Array::getFlags(unsigned index)
{
    kvo::os::MutexLock guard(m_arrayLock);
    // Only the low eight bits are passed on; flags of 0x104 are returned as 4.
    return valueAt(index, FNC_getFlags)->getFlags() & 0xFF;
}

bool Array::isUsed(const std::wstring& identifier)
{
    kvo::os::MutexLock guard(m_arrayLock);
    // Tests a single bit of the flags: 6 contains it and gives true, 3 does not and gives false.
    return (findElement(identifier, &FNC_isUsed)->getValue()->getFlags() & 4) != 0;
}

// ---- Typed getters: by index, by identifier, with default

#define KVO_GETTER_BY_INDEX(X, CType, code, expression)                                                       \
    CType Array::get##X(unsigned index)                                                                        \
    {                                                                                                          \
        kvo::os::MutexLock guard(m_arrayLock);                                                                 \
        return getValueAs(*valueAt(index, FNC_get##X), m_typeConversionMode, code, FNC_get##X,                 \
                          [](const ValueType& value, bool force) -> CType { (void)force; return expression; }); \
    }
// As by index, but the element is looked up by identifier. Passing the function name makes a
// missing identifier an error reported for this getter, so the result can be dereferenced without
// a test.
#define KVO_GETTER_BY_ID(X, CType, code, expression)                                                          \
    CType Array::get##X(const std::wstring& identifier)                                                        \
    {                                                                                                          \
        kvo::os::MutexLock guard(m_arrayLock);                                                                 \
        return getValueAs(*getValueById(identifier, &FNC_get##X), m_typeConversionMode, code, FNC_get##X,      \
                          [](const ValueType& value, bool force) -> CType { (void)force; return expression; }); \
    }
// The null function name makes the lookup return null for a missing identifier, and only then is
// the default used. An element that exists but has the wrong type or can't be converted still
// throws; the default does not hide that.
#define KVO_GETTER_WITH_DEFAULT(X, CType, ParameterType, code, expression)                                    \
    CType Array::get##X(const std::wstring& identifier, ParameterType defaultValue)                            \
    {                                                                                                          \
        kvo::os::MutexLock guard(m_arrayLock);                                                                 \
        const ValueType* value = getValueById(identifier, nullptr);                                            \
        if (!value)                                                                                            \
            return defaultValue;                                                                               \
        return getValueAs(*value, m_typeConversionMode, code, FNC_get##X,                                      \
                          [](const ValueType& value, bool force) -> CType { (void)force; return expression; }); \
    }

// The expression is compiled inside a lambda and may use the names value and force. The String,
// WString and Storable forms ignore force, and the Array forms pass false, so Force changes
// nothing for them. Int and Long, like UInt and ULong, share a C++ type but differ in their code,
// which matters under Strict.
KVO_GETTER_BY_INDEX(Bool, bool, ValueTypeCode::Bool, value.toBool(force))
KVO_GETTER_BY_ID(Bool, bool, ValueTypeCode::Bool, value.toBool(force))
KVO_GETTER_WITH_DEFAULT(Bool, bool, bool, ValueTypeCode::Bool, value.toBool(force))
KVO_GETTER_BY_INDEX(Char, char, ValueTypeCode::Char, value.toChar(force))
KVO_GETTER_WITH_DEFAULT(Char, char, char, ValueTypeCode::Char, value.toChar(force))
KVO_GETTER_BY_INDEX(UChar, unsigned char, ValueTypeCode::UChar, value.toUChar(force))
KVO_GETTER_BY_ID(UChar, unsigned char, ValueTypeCode::UChar, value.toUChar(force))
KVO_GETTER_WITH_DEFAULT(UChar, unsigned char, unsigned char, ValueTypeCode::UChar, value.toUChar(force))
KVO_GETTER_BY_INDEX(WChar, wchar_t, ValueTypeCode::WChar, value.toWChar(force))
KVO_GETTER_BY_ID(WChar, wchar_t, ValueTypeCode::WChar, value.toWChar(force))
KVO_GETTER_WITH_DEFAULT(WChar, wchar_t, wchar_t, ValueTypeCode::WChar, value.toWChar(force))
KVO_GETTER_BY_INDEX(Short, short, ValueTypeCode::Short, value.toShort(force))
KVO_GETTER_BY_ID(Short, short, ValueTypeCode::Short, value.toShort(force))
KVO_GETTER_WITH_DEFAULT(Short, short, short, ValueTypeCode::Short, value.toShort(force))
KVO_GETTER_BY_INDEX(Long, int32_t, ValueTypeCode::Long, value.toLong(force))
KVO_GETTER_WITH_DEFAULT(Long, int32_t, int32_t, ValueTypeCode::Long, value.toLong(force))
KVO_GETTER_BY_INDEX(ULong, uint32_t, ValueTypeCode::ULong, value.toULong(force))
KVO_GETTER_WITH_DEFAULT(ULong, uint32_t, uint32_t, ValueTypeCode::ULong, value.toULong(force))
KVO_GETTER_BY_INDEX(Float, float, ValueTypeCode::Float, value.toFloat(force))
KVO_GETTER_BY_INDEX(Int, int32_t, ValueTypeCode::Int, value.toInt(force))
KVO_GETTER_BY_ID(Int, int32_t, ValueTypeCode::Int, value.toInt(force))
KVO_GETTER_WITH_DEFAULT(Int, int32_t, int32_t, ValueTypeCode::Int, value.toInt(force))
KVO_GETTER_BY_INDEX(UInt, uint32_t, ValueTypeCode::UInt, value.toUInt(force))
KVO_GETTER_BY_ID(UInt, uint32_t, ValueTypeCode::UInt, value.toUInt(force))
KVO_GETTER_WITH_DEFAULT(UInt, uint32_t, uint32_t, ValueTypeCode::UInt, value.toUInt(force))
KVO_GETTER_BY_INDEX(Double, double, ValueTypeCode::Double, value.toDouble(force))
KVO_GETTER_BY_ID(Double, double, ValueTypeCode::Double, value.toDouble(force))
KVO_GETTER_WITH_DEFAULT(Double, double, double, ValueTypeCode::Double, value.toDouble(force))
KVO_GETTER_BY_INDEX(String, std::string, ValueTypeCode::String, value.toString())
KVO_GETTER_BY_ID(String, std::string, ValueTypeCode::String, value.toString())
KVO_GETTER_BY_INDEX(WString, std::wstring, ValueTypeCode::WString, value.toWString())
KVO_GETTER_BY_ID(WString, std::wstring, ValueTypeCode::WString, value.toWString())
KVO_GETTER_WITH_DEFAULT(WString, std::wstring, const std::wstring&, ValueTypeCode::WString, value.toWString())
KVO_GETTER_BY_INDEX(Array, SmartItem<Array>, ValueTypeCode::Array, value.toArray(false))
KVO_GETTER_BY_ID(Array, SmartItem<Array>, ValueTypeCode::Array, value.toArray(false))
KVO_GETTER_WITH_DEFAULT(Array, SmartItem<Array>, Array*, ValueTypeCode::Array, value.toArray(false))

KVO_GETTER_BY_INDEX(Storable, SmartItem<Storable>, ValueTypeCode::Storable, value.getStorable())
KVO_GETTER_BY_ID(Storable, SmartItem<Storable>, ValueTypeCode::Storable, value.getStorable())

#undef KVO_GETTER_BY_INDEX
#undef KVO_GETTER_BY_ID
#undef KVO_GETTER_WITH_DEFAULT

double Array::getDouble(const std::wstring& identifier, const Unit& unit)
{
    // Reads a number held in the default unit of its quantity and converts it into the requested
    // one, the reverse of what doubleInUnit does when storing.
    kvo::os::MutexLock guard(m_arrayLock);
    const ValueType* value = getValueById(identifier, &FNC_getDouble);
    // Everything after the lookup is covered, so a type mismatch under Strict also arrives as
    // IncompatibleQuantities, with the real reason as its cause. A missing identifier is reported
    // outside this block and keeps its own message.
    try {
        const SmartItem<Unit> defaultUnit = UnitManager::getDefaultUnit(value->getQuantityId());
        const double x = getValueAs(*value, m_typeConversionMode, ValueTypeCode::Double, FNC_getDouble,
                                    [](const ValueType& v, bool force) { return v.toDouble(force); });
        return UnitManager::convert(x, *defaultUnit, unit);
    } catch (const kvo::Exception& cause) {
        throw makeException(cause, msg::IncompatibleQuantities, {}, KVO_HERE(FNC_getDouble, CLS_Array));
    }
}

// The caller passes its own function name, which then appears in the errors; ArrayIterator uses
// this to report its getter instead of this one.
Reference& Array::getReference(unsigned index, const LogName& function)
{
    kvo::os::MutexLock guard(m_arrayLock);
    const ValueType* value = valueAt(index, function);
    // Here the element itself has to be a reference. The rule in getValueAs, by which a reference
    // counts as the type of its target, would not fit, since the reference and not its target is
    // wanted.
    if (m_typeConversionMode == Strict && value->getType() != ValueTypeCode::Reference)
        throw makeException(msg::IncompatibleTypes, {}, KVO_HERE(function, CLS_Array));
    try {
        return value->getReference();
    } catch (const kvo::Exception& cause) {
        throw makeException(cause, msg::ErrorGettingValue, {}, KVO_HERE(function, CLS_Array));
    }
}

// ---- Adders

int Array::addValue(ValueType* value, const kvo::Iid& originator)
{
    // A null identifier pointer stands for an element without identifier. That is different from
    // passing an empty string, which would be handed on as an identifier.
    return addElement(value, nullptr, originator);
}

int Array::addValue(const std::wstring& identifier, ValueType* value, const kvo::Iid& originator)
{
    return addElement(value, &identifier, originator);
}

int Array::addNil(const kvo::Iid& originator) { return addElement(new Nil, nullptr, originator); }
int Array::addNil(const std::wstring& identifier, const kvo::Iid& originator)
{
    return addElement(new Nil, &identifier, originator);
}

// The make expression is pasted into the body and refers to the parameter named value. It creates
// a new value object, which addElement receives as a raw pointer.
#define KVO_ADDER(X, CType, make)                                                                 \
    int Array::add##X(CType value, const kvo::Iid& originator)                                    \
    {                                                                                             \
        return addElement(make, nullptr, originator);                                            \
    }
// The identifier is passed by address, which is enough because it is needed only during the call.
#define KVO_ADDER_WITH_ID(X, CType, make)                                                         \
    int Array::add##X(const std::wstring& identifier, CType value, const kvo::Iid& originator)    \
    {                                                                                             \
        return addElement(make, &identifier, originator);                                        \
    }

// The method name selects the stored type, not the C++ type of the argument: addInt and addLong
// both take an int32_t but create an Int and a Long, which the Strict getters keep apart.
KVO_ADDER(Bool, bool, new Bool(value))
KVO_ADDER_WITH_ID(Bool, bool, new Bool(value))
KVO_ADDER(Char, char, new Char(value))
KVO_ADDER(UChar, unsigned char, new UChar(value))
KVO_ADDER_WITH_ID(UChar, unsigned char, new UChar(value))
KVO_ADDER(WChar, wchar_t, new WChar(value))
KVO_ADDER_WITH_ID(WChar, wchar_t, new WChar(value))
KVO_ADDER(Short, short, new Short(value))
KVO_ADDER_WITH_ID(Short, short, new Short(value))
KVO_ADDER(ULong, uint32_t, new ULong(value))
KVO_ADDER_WITH_ID(ULong, uint32_t, new ULong(value))
KVO_ADDER(Int, int32_t, new Int(value))
KVO_ADDER_WITH_ID(Int, int32_t, new Int(value))
KVO_ADDER(UInt, uint32_t, new UInt(value))
KVO_ADDER_WITH_ID(UInt, uint32_t, new UInt(value))
KVO_ADDER(Long, int32_t, new Long(value))
KVO_ADDER_WITH_ID(Long, int32_t, new Long(value))
KVO_ADDER(Float, float, new Float(value))
KVO_ADDER(Double, double, new Double(value))
KVO_ADDER_WITH_ID(Double, double, new Double(value))
KVO_ADDER(String, const std::string&, new String(value))
KVO_ADDER_WITH_ID(String, const std::string&, new String(value))
KVO_ADDER(WString, const std::wstring&, new WString(value))
KVO_ADDER_WITH_ID(WString, const std::wstring&, new WString(value))
KVO_ADDER(Array, const SmartItem<Array>&, new ArrayValue(value))
KVO_ADDER_WITH_ID(Array, const SmartItem<Array>&, new ArrayValue(value))
KVO_ADDER(Storable, const SmartItem<Storable>&, new StorableValue(value))
KVO_ADDER_WITH_ID(Storable, const SmartItem<Storable>&, new StorableValue(value))
KVO_ADDER_WITH_ID(Reference, const Reference&, new ReferenceValue(value))

#undef KVO_ADDER
#undef KVO_ADDER_WITH_ID

int Array::addDouble(double value, const Unit& unit, const kvo::Iid& originator)
{
    // The number is stored in the default unit together with the quantity. Reading it back with
    // the plain getDouble therefore gives the converted number, not the one passed in here.
    return addElement(doubleInUnit(value, unit), nullptr, originator);
}

int Array::addDouble(const std::wstring& identifier, double value, const Unit& unit, const kvo::Iid& originator)
{
    return addElement(doubleInUnit(value, unit), &identifier, originator);
}

void Array::insertArray(unsigned index, const SmartItem<Array>& array, const kvo::Iid& originator)
{
    // The Array is wrapped in a value object, so from here on it is inserted like any other value.
    insertValue(index, new ArrayValue(array), nullptr, originator);
}

void Array::insertArray(unsigned index, const std::wstring& identifier, const SmartItem<Array>& array,
                        const kvo::Iid& originator)
{
    insertValue(index, new ArrayValue(array), &identifier, originator);
}

void Array::insertValue(unsigned index, ValueType* value, const kvo::Iid& originator)
{
    insertValue(index, value, nullptr, originator);
}

void Array::insertValue(unsigned index, const std::wstring& identifier, ValueType* value,
                        const kvo::Iid& originator)
{
    // The public form takes the identifier second, the common one takes it third and as a pointer.
    // The swapped order and the pointer are what tell the overloads apart.
    insertValue(index, value, &identifier, originator);
}

// ---- Setters

void Array::setNil(unsigned index, const kvo::Iid& originator) { setValue(index, new Nil, nullptr, originator); }

// Builds the new value first and then hands it to setValue, where the null pointer means that no
// identifier is given.
#define KVO_SETTER(X, CType, make)                                                                \
    void Array::set##X(unsigned index, CType value, const kvo::Iid& originator)                   \
    {                                                                                             \
        setValue(index, make, nullptr, originator);                                              \
    }
// The element is addressed by its identifier, so no index has to be known and setValue does the
// lookup.
#define KVO_SETTER_BY_ID(X, CType, make)                                                          \
    void Array::set##X(const std::wstring& identifier, CType value, const kvo::Iid& originator)   \
    {                                                                                             \
        setValue(identifier, make, originator);                                                  \
    }
// X serves both as the value class and as the ending of the method name. The cast to double is
// exact, since the integer types used here have at most 32 bits and a double holds 53. The
// converter always gets false, so an Array in Force mode is no more lenient about fractions or
// range than any other.
#define KVO_SETTER_IN_UNIT(X, CType, converter)                                                   \
    void Array::set##X(unsigned index, CType value, const Unit& unit, const kvo::Iid& originator) \
    {                                                                                             \
        setValue(index,                                                                          \
                 makeValueInUnit<X>(static_cast<double>(value), unit, FNC_set##X,                 \
                                    [](double x) { return ValueConverter::converter(x, false); }), \
                 nullptr, originator);                                                            \
    }

// A unit form exists only for the integer types that can carry a quantity here. The one for Double
// is written out below, as it needs no check of the converted number.
KVO_SETTER(Char, char, new Char(value))
KVO_SETTER(UChar, unsigned char, new UChar(value))
KVO_SETTER_IN_UNIT(UChar, unsigned char, doubleToUChar)
KVO_SETTER(WChar, wchar_t, new WChar(value))
KVO_SETTER(Short, short, new Short(value))
KVO_SETTER_IN_UNIT(Short, short, doubleToShort)
KVO_SETTER(ULong, uint32_t, new ULong(value))
KVO_SETTER_IN_UNIT(ULong, uint32_t, doubleToULong)
KVO_SETTER(Int, int32_t, new Int(value))
KVO_SETTER_IN_UNIT(Int, int32_t, doubleToInt)
KVO_SETTER(UInt, uint32_t, new UInt(value))
KVO_SETTER_IN_UNIT(UInt, uint32_t, doubleToUInt)
KVO_SETTER(Long, int32_t, new Long(value))
KVO_SETTER_IN_UNIT(Long, int32_t, doubleToLong)
KVO_SETTER(Double, double, new Double(value))
KVO_SETTER(String, const std::string&, new String(value))
KVO_SETTER(WString, const std::wstring&, new WString(value))
KVO_SETTER(Array, const SmartItem<Array>&, new ArrayValue(value))
KVO_SETTER(Storable, const SmartItem<Storable>&, new StorableValue(value))
KVO_SETTER(Reference, const Reference&, new ReferenceValue(value))
KVO_SETTER_BY_ID(Storable, const SmartItem<Storable>&, new StorableValue(value))
KVO_SETTER_BY_ID(Bool, bool, new Bool(value))
KVO_SETTER_BY_ID(Int, int32_t, new Int(value))
KVO_SETTER_BY_ID(UInt, uint32_t, new UInt(value))
KVO_SETTER_BY_ID(Double, double, new Double(value))
KVO_SETTER_BY_ID(WString, const std::wstring&, new WString(value))
KVO_SETTER_BY_ID(Array, const SmartItem<Array>&, new ArrayValue(value))

#undef KVO_SETTER
#undef KVO_SETTER_BY_ID
#undef KVO_SETTER_IN_UNIT

void Array::setDouble(unsigned index, double value, const Unit& unit, const kvo::Iid& originator)
{
    // Uses the same conversion as addDouble, so a number set here and one added there are stored
    // alike and getDouble with a unit can read both.
    setValue(index, doubleInUnit(value, unit), nullptr, originator);
}

// ---- Type changes

int Array::setType(unsigned index, int type, const kvo::Iid& originator)
{
    checkIndex(index, FNC_getType);
    // Returns the type the element had before, which lets a caller restore it later.
    return changeElementType(m_elements[index].get(), type, originator);
}

int Array::changeElementType(ArrayElement* element, int type, const kvo::Iid& originator)
{
    const int previous = element->getValue()->getType();
    // A type that stays the same leaves the value object in place and sends nothing.
    if (previous == type)
        return previous;
    // The new value is made from the old one while the element still holds it, and only then
    // replaces it. If the conversion throws, setValue is not reached and the element keeps its
    // value. Only Force asks for a forced conversion; Strict and the remaining mode are treated
    // alike.
    element->setValue(ValueTypeFactory::make(type, *element->getValue(), m_typeConversionMode == Force));
    // Both notifications follow the replacement, so whoever reacts finds the new type. The
    // element's node is told first, then the listeners of the Array.
    notifyElementNode(ArrayChange::Type, element, originator);
    sendElementChange(ArrayChange::Type, element, originator);
    return previous;
}

// ---- Container values

SmartItem<Array> Array::containerOf(unsigned index)
{
    const ValueType* value = m_elements[index]->getValue();
    if (value->getType() != ValueTypeCode::Array)
        return SmartItem<Array>();
    SmartItem<Array> inner = value->toArray(false);
    return inner && inner->isContainer() ? inner : SmartItem<Array>();
}

bool Array::isContainerElementValue(unsigned index)
{
    kvo::os::MutexLock guard(m_arrayLock);
    checkIndex(index, FNC_getValue);
    return containerOf(index).isValid();
}

ValueType* Array::getContainerElementValue(unsigned index)
{
    SmartItem<Array> container;
    ValueType* value = nullptr;
    {
        // The block limits the lock to the lookup. The container found is carried out of it and
        // asked afterwards, so this Array is not locked while another one works. The methods below
        // follow the same pattern.
        kvo::os::MutexLock guard(m_arrayLock);
        value = valueAt(index, FNC_getValue);
        container = containerOf(index);
    }
    if (container) {
        // A container without a value of its own falls back to the element's value, which is then
        // the value holding the container.
        if (ValueType* inner = container->getContainerValue())
            return inner;
    }
    return value;
}

int Array::getElementOrContainerValueType(unsigned index)
{
    SmartItem<Array> container;
    int type = 0;
    {
        kvo::os::MutexLock guard(m_arrayLock);
        type = valueAt(index, FNC_getValue)->getType();
        container = containerOf(index);
    }
    if (container) {
        const int innerType = container->getContainerValueType();
        // 0 stands for a container that has no value type to offer. The answer is then the
        // element's own type, which is Array in that case.
        if (innerType != 0)
            return innerType;
    }
    return type;
}

void Array::setContainerElementValue(unsigned index, ValueType* value, const kvo::Iid& originator)
{
    // Ownership is taken before anything can throw, so a bad index does not leak the value. It is
    // given up only in the call that passes the value on, to the container or to setValue.
    std::unique_ptr<ValueType> owned(value);
    SmartItem<Array> container;
    {
        kvo::os::MutexLock guard(m_arrayLock);
        checkIndex(index, FNC_getValue);
        container = containerOf(index);
    }
    // A container stays in its element and only its inner value is exchanged. Without a container
    // the element's value itself is replaced.
    if (container)
        container->setContainerValue(owned.release(), originator);
    else
        setValue(index, owned.release(), nullptr, originator);
}

bool Array::removeContainerElementValue(unsigned index, ValueType* value)
{
    SmartItem<Array> container;
    {
        kvo::os::MutexLock guard(m_arrayLock);
        checkIndex(index, FNC_getValue);
        container = containerOf(index);
    }
    // There is no fallback to the element's own value, as in the getter and the setter: removing
    // makes sense only inside a container.
    if (!container)
        throw makeException(msg::ElementDoesNotContainAContainerValue, {index},
                            KVO_HERE(FNC_removeContainerElementValue, CLS_Array));
    return container->removeContainerValue(value);
}

int Array::getElementValueLinkCount(unsigned index, int usage)
{
    SmartItem<Array> container;
    {
        kvo::os::MutexLock guard(m_arrayLock);
        checkIndex(index, FNC_getElementValueLinkCount);
        container = containerOf(index);
        // Without a container the links of the element itself are counted, still under the lock
        // because the element pointer is used. A plain element has no links and gives 0.
        if (!container) {
            const ArrayElement* element = m_elements[index].get();
            return element->isNode() ? static_cast<const ArrayElementNode*>(element)->countChildren(usage) : 0;
        }
    }
    // Reached only with a container, which counts the links of its own value for the same usage
    // after this Array's lock has been released.
    return container->getContainerValueLinkCount(usage);
}

} // namespace kvo::base
