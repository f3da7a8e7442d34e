// kvo/base/values/valuetype.h
#pragma once

#include "kvo/base/parameters/typeinfo.h"
#include "kvo/identifiable.h"

#include <cstdint>
#include <string>

namespace kvo::base {

// Declares the numeric type codes, the lookup between codes and names, and the abstract value that
// concrete types derive from. A holder works through the base class: it reads and writes by
// conversion functions, copies with clone and orders with compareTo. Those last two are not
// virtual; they call the virtual copy and compare functions and add the type checks around them. A
// concrete type must supply its code, the string conversions, the creation functions and compare,
// while the remaining virtual functions have defaults.
template <typename T>
class SmartItem;
class Array;
class Storable;
class Reference;
class MultiDouble;
class WStringPath;
class PathNode;
class CopyInfo;

// The type codes of the values; they are stored, so their numbers never change.
namespace ValueTypeCode {
constexpr int None = 0;
constexpr int Nil = 1;
// From here the codes rise in steps of ten, except that 61 is not assigned.
constexpr int Bool = 11;
constexpr int Char = 21;
constexpr int UChar = 31;
constexpr int WChar = 41;
constexpr int Short = 51;
// Long and Int both travel as int32_t but keep separate codes, so compareTo never treats them as
// equal.
constexpr int Long = 71;
constexpr int ULong = 81;
constexpr int Float = 91;
constexpr int Int = 101;
constexpr int UInt = 111;
constexpr int Double = 121;
constexpr int String = 131;
constexpr int WString = 141;
// This and the next constants share their names with classes of the enclosing namespace; inside
// ValueTypeCode the plain name means the number, so keep the qualification when using them.
constexpr int Array = 151;
constexpr int Storable = 161;
constexpr int Reference = 171;
// The highest code, which getTypeName uses as its upper bound. A type with a higher code needs
// that bound moved as well as a new table entry.
constexpr int MultiDouble = 181;
} // namespace ValueTypeCode

// The table of type names, sorted by type code.
class ValueEnum
{
public:
    ValueEnum() = delete;

    // Throws for a name that is not in the table, so a returned code is one of the listed ones.
    static int getType(const wchar_t* name, bool caseSensitive);
    // The caller must not free the result; it points into constant data.
    static const wchar_t* getTypeName(int code);
};

// The abstract typed value. Not reference-counted: the holder owns it and deletes it through
// the virtual destructor; copies are made only through the copy operations.
class ValueType : public kvo::NonAssignable
{
public:
    explicit ValueType(int flags = 4) : m_flags(flags) {}
    // With this deleted, a derived copy constructor cannot pass its source to the base. It has to
    // call the constructor taking flags and hand over getFlags of the source itself.
    ValueType(const ValueType&) = delete;
    virtual ~ValueType() = default;

    int getFlags() const { return m_flags; }
    void setFlags(int flags) { m_flags = flags; }

    // A derived class that overrides this hides the std::string overload below unless it adds a
    // using declaration or the call goes through the base type.
    virtual void fromString(const char* text, bool force) = 0;
    virtual void fromWString(const wchar_t* text, bool force) = 0;
    // Only the pointer is passed on, so the length is lost: a callee reading up to the terminator
    // sees just the part before an embedded null character.
    void fromString(const std::string& text, bool force) { fromString(text.c_str(), force); }
    void fromWString(const std::wstring& text, bool force) { fromWString(text.c_str(), force); }
    virtual int getType() const = 0;
    virtual const wchar_t* getTypeName() const;
    virtual bool toBool(bool force) const;
    virtual char toChar(bool force) const;
    virtual unsigned char toUChar(bool force) const;
    virtual wchar_t toWChar(bool force) const;
    virtual short toShort(bool force) const;
    virtual uint32_t toULong(bool force) const;
    virtual int32_t toInt(bool force) const;
    virtual uint32_t toUInt(bool force) const;
    virtual int32_t toLong(bool force) const;
    virtual double toDouble(bool force) const;
    virtual float toFloat(bool force) const;
    virtual std::string toString() const = 0;
    virtual std::wstring toWString() const = 0;
    virtual SmartItem<Array> toArray(bool force) const;
    virtual void fromBool(bool value, bool force);
    virtual void fromChar(char value, bool force);
    virtual void fromShort(short value, bool force);
    virtual void fromULong(uint32_t value, bool force);
    virtual void fromInt(int32_t value, bool force);
    virtual void fromLong(int32_t value, bool force);
    virtual void fromDouble(double value, bool force);
    virtual void fromFloat(float value, bool force);
    virtual void fromUChar(unsigned char value, bool force);
    virtual void fromUInt(uint32_t value, bool force);
    virtual void fromWChar(wchar_t value, bool force);
    virtual void fromArray(const Array& array, bool force);
    virtual SmartItem<Storable> getStorable() const;
    virtual void setStorable(const SmartItem<Storable>& storable);
    virtual Reference& getReference() const;
    virtual MultiDouble& getMultiDouble();
    virtual const MultiDouble& getMultiDouble() const;
    virtual int16_t getQuantityId() const;
    virtual uint32_t getStorableUid() const;
    virtual int16_t setQuantityId(int16_t quantityId);
    virtual bool isQuantifiable() const;
    virtual bool needsArrayElementNode() const;
    virtual bool replaceBackwardPointer(PathNode* newHolder, PathNode* expectedHolder);
    virtual bool setBackwardPointer(PathNode* holder);
    virtual PathNode* getPathNode(const WStringPath& path, unsigned index) const;
    // Must return an object allocated with new, since clone puts the result in a unique_ptr that
    // may delete it.
    virtual ValueType* newValueType() const = 0;
    virtual ValueType* cloneShallow() const;
    virtual ValueType* cloneDeep(bool flag, CopyInfo* context) const;
    virtual ValueType* newDerivedValueType() const = 0;
    // Reached through compareTo, other has the same type code as this object; a direct call has no
    // such guarantee.
    virtual int compare(const ValueType& other) const = 0;

    // The copy every holder uses; the caller owns the result.
    ValueType* clone(bool deep, bool flag, CopyInfo* context) const;
    TypeInfo getTypeInfo() const;
    // Any two values: by type code first (-1 or 1), then by compare.
    int compareTo(const ValueType& other) const;

private:
    // The base clone does not copy this field; the functions that create the copy have to set it.
    int m_flags;
};

} // namespace kvo::base
