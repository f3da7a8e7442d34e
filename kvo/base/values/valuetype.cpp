// kvo/base/values/valuetype.cpp
#include "kvo/base/values/valuetype.h"

#include "kvo/base/messages.h"
#include "kvo/base/smartitem.h"
#include "kvo/exception.h"
#include "kvo/stringconverter.h"

#include <iterator>
#include <memory>

namespace kvo::base {

namespace {

// Translates between type codes and type names, and gives the abstract value its default
// behaviour. One constant table serves both directions, scanned for a name and bisected for a
// code. The default conversions and content accessors throw, while queries such as the quantity id
// or the path node answer with 0, false or null, so a concrete type overrides just what it
// supports. Cloning, type info and cross-type ordering are built on those virtual functions, and
// so depend on each concrete type reporting its own code.
struct TypeName
{
    // Codes must be unique and ascending, but they have gaps, so a code is not an index into the
    // table.
    int code;
    // Points to a string literal, which lives as long as the program; getTypeName can hand it out
    // without a copy.
    const wchar_t* name;
};

// Sorted by code: getTypeName bisects it.
constexpr TypeName typeNames[] = {
    {ValueTypeCode::None, L"None"},       {ValueTypeCode::Nil, L"Nil"},
    {ValueTypeCode::Bool, L"Bool"},       {ValueTypeCode::Char, L"Char"},
    {ValueTypeCode::UChar, L"UChar"},     {ValueTypeCode::WChar, L"WChar"},
    {ValueTypeCode::Short, L"Short"},     {ValueTypeCode::Long, L"Long"},
    {ValueTypeCode::ULong, L"ULong"},     {ValueTypeCode::Float, L"Float"},
    {ValueTypeCode::Int, L"Int"},         {ValueTypeCode::UInt, L"UInt"},
    {ValueTypeCode::Double, L"Double"},   {ValueTypeCode::String, L"String"},
    {ValueTypeCode::WString, L"WString"}, {ValueTypeCode::Array, L"Array"},
    {ValueTypeCode::Storable, L"Storable"}, {ValueTypeCode::Reference, L"Reference"},
    {ValueTypeCode::MultiDouble, L"MultiDouble"},
};

// The noreturn attribute is what lets the value-returning defaults below consist of this one call
// with no return statement.
[[noreturn]] void throwCanNotConvert(const LogName& operation)
{
    throw makeException(msg::CanNotConvert, {}, KVO_HERE(operation, CLS_ValueType));
}

} // namespace

int ValueEnum::getType(const wchar_t* name, bool caseSensitive)
{
    // The table is ordered by code, not by name, so a name needs a linear scan.
    for (const TypeName& entry : typeNames)
        if (StringConverter::compare(name, entry.name, caseSensitive) == 0)
            return entry.code;
    // An unknown name throws instead of yielding 0, because 0 is the code of the valid type None.
    throw makeException(msg::UnknownTypeName, {}, KVO_HERE(FNC_getType, CLS_ValueEnum));
}

const wchar_t* ValueEnum::getTypeName(int code)
{
    // Rejects codes outside 0 to 181 early. A code inside a gap, such as 61, passes here and is
    // caught after the search.
    if (code < ValueTypeCode::None || code > ValueTypeCode::MultiDouble)
        throw makeException(msg::UnknownType, {}, KVO_HERE(FNC_getTypeName, CLS_ValueEnum));
    // The search keeps the half-open range from low up to but not including high. For code 101
    // among the 19 entries, middle runs 9 (91, too small), 14 (141), 12 (121), 11 (111) and then
    // 10, which is Int.
    size_t low = 0;
    size_t high = std::size(typeNames);
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (typeNames[middle].code == code)
            return typeNames[middle].name;
        if (typeNames[middle].code < code)
            low = middle + 1;
        else
            high = middle;
    }
    // Reached when the range is empty, that is for a code between two entries, such as 12.
    throw makeException(msg::UnknownType, {}, KVO_HERE(FNC_getTypeName, CLS_ValueEnum));
}

const wchar_t* ValueType::getTypeName() const
{
    // Goes through the virtual getType, so a concrete type whose code is absent from the table
    // makes this throw.
    return ValueEnum::getTypeName(getType());
}

// The defaults ignore force: it permits a lossy conversion but cannot supply one that the concrete
// type does not implement.
bool ValueType::toBool(bool) const { throwCanNotConvert(FNC_toBool); }
char ValueType::toChar(bool) const { throwCanNotConvert(FNC_toChar); }
unsigned char ValueType::toUChar(bool) const { throwCanNotConvert(FNC_toUChar); }
wchar_t ValueType::toWChar(bool) const { throwCanNotConvert(FNC_toWChar); }
short ValueType::toShort(bool) const { throwCanNotConvert(FNC_toShort); }
uint32_t ValueType::toULong(bool) const { throwCanNotConvert(FNC_toULong); }
int32_t ValueType::toInt(bool) const { throwCanNotConvert(FNC_toInt); }
uint32_t ValueType::toUInt(bool) const { throwCanNotConvert(FNC_toUInt); }
int32_t ValueType::toLong(bool) const { throwCanNotConvert(FNC_toLong); }
double ValueType::toDouble(bool) const { throwCanNotConvert(FNC_toDouble); }
float ValueType::toFloat(bool) const { throwCanNotConvert(FNC_toFloat); }
SmartItem<Array> ValueType::toArray(bool) const { throwCanNotConvert(FNC_toArray); }
// The default setters throw without touching the object, so a refused assignment leaves the value
// as it was.
void ValueType::fromBool(bool, bool) { throwCanNotConvert(FNC_fromBool); }
void ValueType::fromChar(char, bool) { throwCanNotConvert(FNC_fromChar); }
void ValueType::fromShort(short, bool) { throwCanNotConvert(FNC_fromShort); }
void ValueType::fromULong(uint32_t, bool) { throwCanNotConvert(FNC_fromULong); }
void ValueType::fromInt(int32_t, bool) { throwCanNotConvert(FNC_fromInt); }
void ValueType::fromLong(int32_t, bool) { throwCanNotConvert(FNC_fromLong); }
void ValueType::fromDouble(double, bool) { throwCanNotConvert(FNC_fromDouble); }
void ValueType::fromFloat(float, bool) { throwCanNotConvert(FNC_fromFloat); }
void ValueType::fromUChar(unsigned char, bool) { throwCanNotConvert(FNC_fromUChar); }
void ValueType::fromUInt(uint32_t, bool) { throwCanNotConvert(FNC_fromUInt); }
void ValueType::fromWChar(wchar_t, bool) { throwCanNotConvert(FNC_fromWChar); }
void ValueType::fromArray(const Array&, bool) { throwCanNotConvert(FNC_fromArray); }

SmartItem<Storable> ValueType::getStorable() const
{
    throw makeException(msg::ValueDoesNotContainAStorable, {}, KVO_HERE(FNC_getStorable, CLS_ValueType));
}

void ValueType::setStorable(const SmartItem<Storable>&)
{
    throw makeException(msg::ValueCanNotHoldStorables, {}, KVO_HERE(FNC_setStorable, CLS_ValueType));
}

Reference& ValueType::getReference() const
{
    // The result is a C++ reference, so there is no null to return and throwing is the only way to
    // report absence.
    throw makeException(msg::ValueDoesNotContainAReference, {}, KVO_HERE(FNC_getReference, CLS_ValueType));
}

MultiDouble& ValueType::getMultiDouble()
{
    throw makeException(msg::ValueDoesNotContainAMultiDouble, {}, KVO_HERE(FNC_getMultiDouble, CLS_ValueType));
}

const MultiDouble& ValueType::getMultiDouble() const
{
    throw makeException(msg::ValueDoesNotContainAMultiDouble, {}, KVO_HERE(FNC_getMultiDouble, CLS_ValueType));
}

int16_t ValueType::getQuantityId() const
{
    return 0;
}

uint32_t ValueType::getStorableUid() const
{
    // Zero stands for no storable uid; getTypeInfo relies on that to choose its form.
    return 0;
}

int16_t ValueType::setQuantityId(int16_t)
{
    // Throws even for 0, the value that the default getQuantityId reports, so check isQuantifiable
    // before calling.
    throw makeException(msg::ValueIsNotQuantifiable, {}, KVO_HERE(FNC_setQuantityId, CLS_ValueType));
}

bool ValueType::isQuantifiable() const
{
    return false;
}

bool ValueType::needsArrayElementNode() const
{
    return false;
}

bool ValueType::replaceBackwardPointer(PathNode*, PathNode*)
{
    return false;
}

bool ValueType::setBackwardPointer(PathNode*)
{
    // The base class keeps no holder pointer, so there is nothing to set and the argument is
    // dropped.
    return false;
}

PathNode* ValueType::getPathNode(const WStringPath&, unsigned) const
{
    return nullptr;
}

ValueType* ValueType::cloneShallow() const
{
    // A type whose newValueType does not carry over the content has to override this. The check in
    // clone looks at the type code alone and would not notice missing content.
    return newValueType();
}

ValueType* ValueType::cloneDeep(bool, CopyInfo*) const
{
    // By default a deep copy equals a shallow one, and flag and context are dropped; a type with
    // nested content that must be duplicated has to override this.
    return newValueType();
}

ValueType* ValueType::clone(bool deep, bool flag, CopyInfo* context) const
{
    // The unique_ptr owns the copy during the check, so a copy of the wrong type is deleted when
    // the exception leaves.
    std::unique_ptr<ValueType> copy(deep ? cloneDeep(flag, context) : cloneShallow());
    // Catches a derived type that inherits the copy functions of its parent and so produces an
    // object with the parent's code, as well as a null result.
    if (!copy || copy->getType() != getType())
        throw makeException(msg::CloneFunctionIsNotImplementedCorrectly, {}, KVO_HERE(FNC_clone, CLS_ValueType));
    return copy.release();
}

TypeInfo ValueType::getTypeInfo() const
{
    const uint32_t uid = getStorableUid();
    // A non-zero uid takes precedence and the quantity id is then left out. The two constructors
    // take the type code in different positions: second after a uid, first before a quantity id.
    if (uid != 0)
        return TypeInfo(uid, getType());
    return TypeInfo(getType(), getQuantityId());
}

int ValueType::compareTo(const ValueType& other) const
{
    const int type = getType();
    const int otherType = other.getType();
    if (type == otherType)
        return compare(other);
    // The contents play no part across types: a Long of 5 (code 71) sorts before an Int of 3 (code
    // 101).
    return type < otherType ? -1 : 1;
}

} // namespace kvo::base
