// kvo/base/values/scalarvalues.h
#pragma once

#include "kvo/base/values/quantifiedvalue.h"

namespace kvo::base {

// The eleven elementary types a scalar value can hold.
enum class Elementary { Bool, Char, UChar, WChar, Short, Long, ULong, Int, UInt, Float, Double };

// Declared without a body, so each elementary type must state its C++ type, its base class and its
// type code below. The base decides whether the value has a quantity: bool, char and wchar_t
// values have none, the others do.
template <Elementary E>
struct ElementaryTraits;

template <>
struct ElementaryTraits<Elementary::Bool>
{
    using Content = bool;
    using Base = ValueType;
    // The code is what getType() returns and what an unforced fromArray compares with the element
    // type, so no two types may share one.
    static constexpr int code = 11;
};
template <>
struct ElementaryTraits<Elementary::Char>
{
    using Content = char;
    using Base = ValueType;
    static constexpr int code = 21;
};
// Unlike Char, this type can carry a quantity, so it is treated as a small number and not as a
// character.
template <>
struct ElementaryTraits<Elementary::UChar>
{
    using Content = unsigned char;
    using Base = QuantifiedValue;
    static constexpr int code = 31;
};
template <>
struct ElementaryTraits<Elementary::WChar>
{
    using Content = wchar_t;  // a 16-bit character code
    using Base = ValueType;
    static constexpr int code = 41;
};
template <>
struct ElementaryTraits<Elementary::Short>
{
    using Content = short;
    using Base = QuantifiedValue;
    static constexpr int code = 51;
};
// Always 32 bits wide, also on platforms where the C++ type long has 64.
template <>
struct ElementaryTraits<Elementary::Long>
{
    using Content = int32_t;
    using Base = QuantifiedValue;
    static constexpr int code = 71;
};
// The unsigned partner of Long, also fixed at 32 bits.
template <>
struct ElementaryTraits<Elementary::ULong>
{
    using Content = uint32_t;
    using Base = QuantifiedValue;
    static constexpr int code = 81;
};
template <>
struct ElementaryTraits<Elementary::Float>
{
    using Content = float;
    using Base = QuantifiedValue;
    static constexpr int code = 91;
};
// Has the same content type and base as Long. Only the enumerator and the code, 101 against 71,
// keep the two apart, so overloading on the content type can't distinguish them.
template <>
struct ElementaryTraits<Elementary::Int>
{
    using Content = int32_t;
    using Base = QuantifiedValue;
    static constexpr int code = 101;
};
// Relates to ULong as Int does to Long: the same content type with a code of its own.
template <>
struct ElementaryTraits<Elementary::UInt>
{
    using Content = uint32_t;
    using Base = QuantifiedValue;
    static constexpr int code = 111;
};
template <>
struct ElementaryTraits<Elementary::Double>
{
    using Content = double;
    using Base = QuantifiedValue;
    static constexpr int code = 121;
};

// The common implementation of the scalar values: every conversion is the value converter's
// for the pair, a failure is thrown again as "Can not convert." naming the operation and the
// class. Self is the concrete class, so that copies have its type.
template <Elementary E, typename Self>
class ScalarValue : public ElementaryTraits<E>::Base
{
public:
    using Content = typename ElementaryTraits<E>::Content;
    // The same number that getType() returns, but usable at compile time and without an object.
    static constexpr int typeCode = ElementaryTraits<E>::code;

    Content getValue() const { return m_value; }

    int getType() const override { return typeCode; }
    void fromString(const char* text, bool force) override;
    void fromWString(const wchar_t* text, bool force) override;
    std::string toString() const override;
    std::wstring toWString() const override;

    // In the conversions out of the value, force is handed to the converter for the pair, which
    // decides what it permits. The content itself is not changed.
    bool toBool(bool force) const override;
    char toChar(bool force) const override;
    unsigned char toUChar(bool force) const override;
    wchar_t toWChar(bool force) const override;
    short toShort(bool force) const override;
    uint32_t toULong(bool force) const override;
    int32_t toInt(bool force) const override;
    uint32_t toUInt(bool force) const override;
    int32_t toLong(bool force) const override;
    double toDouble(bool force) const override;
    float toFloat(bool force) const override;

    // The conversions into the value replace only the content; a quantity id set earlier stays and
    // then applies to the new number.
    void fromBool(bool value, bool force) override;
    void fromChar(char value, bool force) override;
    void fromShort(short value, bool force) override;
    void fromULong(uint32_t value, bool force) override;
    void fromInt(int32_t value, bool force) override;
    void fromLong(int32_t value, bool force) override;
    void fromDouble(double value, bool force) override;
    void fromFloat(float value, bool force) override;
    void fromUChar(unsigned char value, bool force) override;
    void fromUInt(uint32_t value, bool force) override;
    void fromWChar(wchar_t value, bool force) override;

    SmartItem<Array> toArray(bool force) const override;
    // In contrast to the conversions above, this one also replaces the quantity, where the class
    // has one.
    void fromArray(const Array& array, bool force) override;

    ValueType* newValueType() const override;
    ValueType* newDerivedValueType() const override;
    int compare(const ValueType& other) const override;

protected:
    // Protected, so that objects are made through the concrete classes, whose constructors supply
    // the defaults.
    ScalarValue(Content value, int flags);

private:
    // Written only by the constructor and the from methods, each time after the new content has
    // been worked out. An exception therefore leaves the old content in place.
    Content m_value;
};

// Like the classes below, it passes itself as Self and gives both constructor parameters a
// default. The base relies on this, since it creates new Self(), new Self(value) and new
// Self(value, flags).
class Bool final : public ScalarValue<Elementary::Bool, Bool>
{
public:
    explicit Bool(bool value = false, int flags = 4) : ScalarValue(value, flags) {}
};

class Char final : public ScalarValue<Elementary::Char, Char>
{
public:
    // The default is a space and not code 0. This is also the content after a forced fromArray
    // with an empty Array.
    explicit Char(char value = ' ', int flags = 4) : ScalarValue(value, flags) {}
};

class UChar final : public ScalarValue<Elementary::UChar, UChar>
{
public:
    // Starts at 0, as a number, where Char starts with a space.
    explicit UChar(unsigned char value = 0, int flags = 4) : ScalarValue(value, flags) {}
};

class WChar final : public ScalarValue<Elementary::WChar, WChar>
{
public:
    // A code above U+FFFF throws "Can not convert.".
    explicit WChar(wchar_t value = L' ', int flags = 4);
};

class Short final : public ScalarValue<Elementary::Short, Short>
{
public:
    explicit Short(short value = 0, int flags = 4) : ScalarValue(value, flags) {}
};

class Long final : public ScalarValue<Elementary::Long, Long>
{
public:
    explicit Long(int32_t value = 0, int flags = 4) : ScalarValue(value, flags) {}
};

class ULong final : public ScalarValue<Elementary::ULong, ULong>
{
public:
    explicit ULong(uint32_t value = 0, int flags = 4) : ScalarValue(value, flags) {}
};

class Float final : public ScalarValue<Elementary::Float, Float>
{
public:
    // The constructor stores the float unchanged, so NaN and infinities are accepted as content.
    explicit Float(float value = 0.0f, int flags = 4) : ScalarValue(value, flags) {}
};

class Int final : public ScalarValue<Elementary::Int, Int>
{
public:
    explicit Int(int32_t value = 0, int flags = 4) : ScalarValue(value, flags) {}
};

class UInt final : public ScalarValue<Elementary::UInt, UInt>
{
public:
    explicit UInt(uint32_t value = 0, int flags = 4) : ScalarValue(value, flags) {}
};

class Double final : public ScalarValue<Elementary::Double, Double>
{
public:
    // As with Float, the content is stored without a check of its range.
    explicit Double(double value = 0.0, int flags = 4) : ScalarValue(value, flags) {}
};

// No datum: every conversion out of it gives zero, only zero converts into it unless forced.
class Nil final : public ValueType
{
public:
    explicit Nil(int flags = 4) : ValueType(flags) {}

    int getType() const override { return 1; }
    void fromString(const char* text, bool force) override;
    void fromWString(const wchar_t* text, bool force) override;
    // The text is the one that fromString accepts without force, so a nil can be written and read
    // back.
    std::string toString() const override { return "nil"; }
    std::wstring toWString() const override { return L"nil"; }

    // The conversions out of nil ignore force and don't throw, so a caller who must tell nil from
    // a real zero has to look at getType().
    bool toBool(bool) const override { return false; }
    // Gives code 0, not the space that a default Char holds.
    char toChar(bool) const override { return 0; }
    unsigned char toUChar(bool) const override { return 0; }
    wchar_t toWChar(bool) const override { return 0; }
    short toShort(bool) const override { return 0; }
    uint32_t toULong(bool) const override { return 0; }
    int32_t toInt(bool) const override { return 0; }
    uint32_t toUInt(bool) const override { return 0; }
    int32_t toLong(bool) const override { return 0; }
    double toDouble(bool) const override { return 0.0; }
    float toFloat(bool) const override { return 0.0f; }

    // Even a forced call keeps nothing of the argument: the object is still nil afterwards.
    void fromBool(bool value, bool force) override;
    void fromChar(char value, bool force) override;
    void fromShort(short value, bool force) override;
    void fromULong(uint32_t value, bool force) override;
    void fromInt(int32_t value, bool force) override;
    void fromLong(int32_t value, bool force) override;
    void fromDouble(double value, bool force) override;
    void fromFloat(float value, bool force) override;
    void fromUChar(unsigned char value, bool force) override;
    void fromUInt(uint32_t value, bool force) override;
    void fromWChar(wchar_t value, bool force) override;

    SmartItem<Array> toArray(bool force) const override;
    void fromArray(const Array& array, bool force) override;

    // The flags are all there is to copy.
    ValueType* newValueType() const override { return new Nil(getFlags()); }
    // Starts with the default flags instead of those of this object.
    ValueType* newDerivedValueType() const override { return new Nil(); }
    int compare(const ValueType& other) const override;
};

} // namespace kvo::base
