// kvo/base/values/scalarvalues.cpp
#include "kvo/base/values/scalarvalues.h"

#include "kvo/base/array/array.h"

#include "kvo/base/messages.h"
#include "kvo/base/values/valueconverter.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/stringconverter.h"

#include <type_traits>

namespace kvo::base {

namespace {

// The value converter with the identities added, so that every ordered pair of the
// eleven types, the own type included, has a function named after it.
struct Convert : ValueConverter
{
    // These identities ignore force and can't fail. There is none for WChar, because the value
    // converter brings its own wcharToWChar, which can refuse a value.
    static bool boolToBool(bool value, bool) { return value; }
    static char charToChar(char value, bool) { return value; }
    static unsigned char ucharToUChar(unsigned char value, bool) { return value; }
    static short shortToShort(short value, bool) { return value; }
    static int32_t longToLong(int32_t value, bool) { return value; }
    static uint32_t ulongToULong(uint32_t value, bool) { return value; }
    static int32_t intToInt(int32_t value, bool) { return value; }
    static uint32_t uintToUInt(uint32_t value, bool) { return value; }
    static float floatToFloat(float value, bool) { return value; }
    static double doubleToDouble(double value, bool) { return value; }
};

// Declared without a body, so a pair that has no specialization below is a compile error and not a
// failure at run time.
template <Elementary From, Elementary To>
struct Conversion;

// Ties one pair of types to its converter function by pasting names. KVO_CONVERSION(Short, short,
// UChar) makes Conversion<Elementary::Short, Elementary::UChar> call Convert::shortToUChar. The
// source is given twice because the enumerator and the function name spell it differently.
#define KVO_CONVERSION(Source, source, Target)                                    \
    template <>                                                                   \
    struct Conversion<Elementary::Source, Elementary::Target>                     \
    {                                                                             \
        static ElementaryTraits<Elementary::Target>::Content                      \
        run(ElementaryTraits<Elementary::Source>::Content value, bool force)      \
        {                                                                         \
            return Convert::source##To##Target(value, force);                     \
        }                                                                         \
    };
// Pairs one source with all eleven targets, its own type included.
#define KVO_CONVERSIONS_FROM(Source, source)                                              \
    KVO_CONVERSION(Source, source, Bool) KVO_CONVERSION(Source, source, Char)               \
    KVO_CONVERSION(Source, source, UChar) KVO_CONVERSION(Source, source, WChar)             \
    KVO_CONVERSION(Source, source, Short) KVO_CONVERSION(Source, source, Long)              \
    KVO_CONVERSION(Source, source, ULong) KVO_CONVERSION(Source, source, Int)               \
    KVO_CONVERSION(Source, source, UInt) KVO_CONVERSION(Source, source, Float)              \
    KVO_CONVERSION(Source, source, Double)

// Eleven sources with eleven targets give 121 specializations. A new elementary type needs a line
// here and an entry in the macro above.
KVO_CONVERSIONS_FROM(Bool, bool)
KVO_CONVERSIONS_FROM(Char, char)
KVO_CONVERSIONS_FROM(UChar, uchar)
KVO_CONVERSIONS_FROM(WChar, wchar)
KVO_CONVERSIONS_FROM(Short, short)
KVO_CONVERSIONS_FROM(Long, long)
KVO_CONVERSIONS_FROM(ULong, ulong)
KVO_CONVERSIONS_FROM(Int, int)
KVO_CONVERSIONS_FROM(UInt, uint)
KVO_CONVERSIONS_FROM(Float, float)
KVO_CONVERSIONS_FROM(Double, double)

#undef KVO_CONVERSIONS_FROM
#undef KVO_CONVERSION

// The text forms of the string converter, per type.
template <Elementary E>
struct Text;

// Serves the types whose string functions follow the naming pattern and need no further argument:
// KVO_TEXT(ULong, ulong) uses ulongToString and stringToULong. Float and Double can't use it,
// since their parsers also take a decimal separator.
#define KVO_TEXT(E, lower)                                                                    \
    template <>                                                                               \
    struct Text<Elementary::E>                                                                \
    {                                                                                         \
        using Content = ElementaryTraits<Elementary::E>::Content;                             \
        static std::string toString(Content value) { return StringConverter::lower##ToString(value); } \
        static std::wstring toWString(Content value) { return StringConverter::lower##ToWString(value); } \
        static Content fromString(const char* text, bool force) { return StringConverter::stringTo##E(text, force); } \
        static Content fromWString(const wchar_t* text, bool force) { return StringConverter::wstringTo##E(text, force); } \
    };

KVO_TEXT(Bool, bool)
KVO_TEXT(UChar, uchar)
KVO_TEXT(Short, short)
KVO_TEXT(Long, long)
KVO_TEXT(ULong, ulong)
KVO_TEXT(Int, int)
KVO_TEXT(UInt, uint)

#undef KVO_TEXT

template <>
struct Text<Elementary::Char>
{
    // Takes the character over unchanged. Code 0 gives a string of length 1, not an empty one.
    static std::string toString(char value) { return std::string(1, value); }
    static std::wstring toWString(char value) { return StringConverter::charToWString(value); }
    static char fromString(const char* text, bool force) { return StringConverter::stringToChar(text, force); }
    static char fromWString(const wchar_t* text, bool force) { return StringConverter::wstringToChar(text, force); }
};

template <>
struct Text<Elementary::WChar>
{
    static std::string toString(wchar_t value) { return StringConverter::wcharToString(value); }
    static std::wstring toWString(wchar_t value) { return StringConverter::wcharToWString(value); }
    static wchar_t fromString(const char* text, bool force)
    {
        return StringConverter::stringToWChar(text, force);
    }
    static wchar_t fromWString(const wchar_t* text, bool force)
    {
        return StringConverter::wstringToWChar(text, force);
    }
};

template <>
struct Text<Elementary::Float>
{
    static std::string toString(float value) { return StringConverter::floatToString(value); }
    static std::wstring toWString(float value) { return StringConverter::floatToWString(value); }
    // The point is passed as the decimal separator, in the wide form too.
    static float fromString(const char* text, bool force) { return StringConverter::stringToFloat(text, force, '.'); }
    static float fromWString(const wchar_t* text, bool force)
    {
        return StringConverter::wstringToFloat(text, force, L'.');
    }
};

template <>
struct Text<Elementary::Double>
{
    static std::string toString(double value) { return StringConverter::doubleToString(value, 40); }
    static std::wstring toWString(double value) { return StringConverter::doubleToWString(value); }
    // As for Float, both parsers are told that the point separates the decimals.
    static double fromString(const char* text, bool force) { return StringConverter::stringToDouble(text, force, '.'); }
    static double fromWString(const wchar_t* text, bool force)
    {
        return StringConverter::wstringToDouble(text, force, L'.');
    }
};

// Finds the class name for error locations. There is no general body, so a type without a
// specialization fails to link instead of being reported under a wrong name.
template <Elementary E>
const LogName& classNameOf();

// The specializations stand ahead of wrapped and the macros that use them, because a
// specialization has to be declared before its first use.
template <> const LogName& classNameOf<Elementary::Bool>() { return CLS_Bool; }
template <> const LogName& classNameOf<Elementary::Char>() { return CLS_Char; }
template <> const LogName& classNameOf<Elementary::UChar>() { return CLS_UChar; }
template <> const LogName& classNameOf<Elementary::WChar>() { return CLS_WChar; }
template <> const LogName& classNameOf<Elementary::Short>() { return CLS_Short; }
template <> const LogName& classNameOf<Elementary::Long>() { return CLS_Long; }
template <> const LogName& classNameOf<Elementary::ULong>() { return CLS_ULong; }
template <> const LogName& classNameOf<Elementary::Int>() { return CLS_Int; }
template <> const LogName& classNameOf<Elementary::UInt>() { return CLS_UInt; }
template <> const LogName& classNameOf<Elementary::Float>() { return CLS_Float; }
template <> const LogName& classNameOf<Elementary::Double>() { return CLS_Double; }

// Runs a conversion or a parse; its failure is thrown again as "Can not convert." with the
// failure as nested cause, located at the operation of the value class.
template <Elementary E, typename Function>
auto wrapped(const LogName& operation, Function&& function) -> decltype(function())
{
    try {
        return function();
    } catch (const Exception& cause) {
        // E is the type of the value object, not the other side of the conversion: when
        // Short::fromLong fails, the error names Short and fromLong.
        throw makeException(cause, msg::CanNotConvert, {}, KVO_HERE(operation, classNameOf<E>()));
    }
}

} // namespace

// The content passes through the unforced conversion of the type to itself. For WChar this can
// throw, and then no object comes into being; for the other types it is a plain copy.
template <Elementary E, typename Self>
ScalarValue<E, Self>::ScalarValue(Content value, int flags)
    : ElementaryTraits<E>::Base(flags), m_value(Conversion<E, E>::run(value, false))
{
}

// The assignment happens only after the parse has returned, so text that can't be read leaves the
// old content.
template <Elementary E, typename Self>
void ScalarValue<E, Self>::fromString(const char* text, bool force)
{
    m_value = wrapped<E>(FNC_fromString, [&] { return Text<E>::fromString(text, force); });
}

template <Elementary E, typename Self>
void ScalarValue<E, Self>::fromWString(const wchar_t* text, bool force)
{
    m_value = wrapped<E>(FNC_fromWString, [&] { return Text<E>::fromWString(text, force); });
}

template <Elementary E, typename Self>
std::string ScalarValue<E, Self>::toString() const
{
    // Not wrapped: an exception from the string converter would reach the caller as it is.
    return Text<E>::toString(m_value);
}

template <Elementary E, typename Self>
std::wstring ScalarValue<E, Self>::toWString() const
{
    return Text<E>::toWString(m_value);
}

// Defines both directions between the own type E and one other type T. For Short and T = UChar,
// toUChar runs shortToUChar on the content, and fromUChar runs ucharToShort on the argument. The
// content is assigned only once the conversion has succeeded.
#define KVO_SCALAR_CONVERSIONS(T, CType)                                                      \
    template <Elementary E, typename Self>                                                    \
    CType ScalarValue<E, Self>::to##T(bool force) const                                       \
    {                                                                                         \
        return wrapped<E>(FNC_to##T, [&] { return Conversion<E, Elementary::T>::run(m_value, force); }); \
    }                                                                                         \
    template <Elementary E, typename Self>                                                    \
    void ScalarValue<E, Self>::from##T(CType value, bool force)                               \
    {                                                                                         \
        m_value = wrapped<E>(FNC_from##T, [&] { return Conversion<Elementary::T, E>::run(value, force); }); \
    }

// The second argument must be the type used in the header's declarations, or the definition
// matches no member. Long and Int both use int32_t, ULong and UInt both uint32_t.
KVO_SCALAR_CONVERSIONS(Bool, bool)
KVO_SCALAR_CONVERSIONS(Char, char)
KVO_SCALAR_CONVERSIONS(UChar, unsigned char)
KVO_SCALAR_CONVERSIONS(WChar, wchar_t)
KVO_SCALAR_CONVERSIONS(Short, short)
KVO_SCALAR_CONVERSIONS(Long, int32_t)
KVO_SCALAR_CONVERSIONS(ULong, uint32_t)
KVO_SCALAR_CONVERSIONS(Int, int32_t)
KVO_SCALAR_CONVERSIONS(UInt, uint32_t)
KVO_SCALAR_CONVERSIONS(Float, float)
KVO_SCALAR_CONVERSIONS(Double, double)

#undef KVO_SCALAR_CONVERSIONS

template <Elementary E, typename Self>
ValueType* ScalarValue<E, Self>::newValueType() const
{
    // Self and not ScalarValue is created, so the copy has the concrete class. The constructor
    // takes content and flags only.
    auto* copy = new Self(m_value, this->getFlags());
    // The quantity has to be added afterwards. The branch is dropped at compile time for Bool,
    // Char and WChar, which don't derive from QuantifiedValue.
    if constexpr (std::is_base_of_v<QuantifiedValue, Self>)
        copy->setQuantityId(this->getQuantityId());
    return copy;
}

template <Elementary E, typename Self>
ValueType* ScalarValue<E, Self>::newDerivedValueType() const
{
    // A fresh value and not a copy: it has the constructor defaults of Self, which means a space
    // for Char and WChar, false for Bool and zero for the others, with flags 4 and quantity id 0.
    return new Self();
}

// Quantity first where there is one, then the contents: 0, -2 or 2. For the floating types
// +0 equals -0, and NaN on either side gives 2.
template <Elementary E, typename Self>
int ScalarValue<E, Self>::compare(const ValueType& other) const
{
    if constexpr (std::is_base_of_v<QuantifiedValue, Self>) {
        // The qualified name calls the base version directly; a virtual call would come back to
        // this method. A result of -3 or 3 ends the comparison here, so contents are compared only
        // within one quantity.
        const int byQuantity = QuantifiedValue::compare(other);
        if (byQuantity != 0)
            return byQuantity;
    }
    // The other value is cast to the same concrete class, with no conversion between types: Int
    // and Long are different classes here although both hold an int32_t.
    const Content otherValue = Cast::dynamicReferenceCast<const Self&>(other).getValue();
    if (m_value == otherValue)
        return 0;
    // For example, 3 compared with 5 gives -2, and 5 with 3 gives 2.
    return m_value < otherValue ? -2 : 2;
}

// ---- Array forms

namespace {

// Picks the Array getter that belongs to E. Whether an element of another type can be turned into
// E is left to that getter.
template <Elementary E>
typename ElementaryTraits<E>::Content readElementZero(Array& array)
{
    // The tests are settled at compile time, so each instantiation contains a single getter call.
    // Double is what remains for the last else; a new elementary type without its own branch would
    // end up there.
    if constexpr (E == Elementary::Bool) return array.getBool(0u);
    else if constexpr (E == Elementary::Char) return array.getChar(0u);
    else if constexpr (E == Elementary::UChar) return array.getUChar(0u);
    else if constexpr (E == Elementary::WChar) return array.getWChar(0u);
    else if constexpr (E == Elementary::Short) return array.getShort(0u);
    else if constexpr (E == Elementary::Long) return array.getLong(0u);
    else if constexpr (E == Elementary::ULong) return array.getULong(0u);
    else if constexpr (E == Elementary::Int) return array.getInt(0u);
    else if constexpr (E == Elementary::UInt) return array.getUInt(0u);
    else if constexpr (E == Elementary::Float) return array.getFloat(0u);
    else return array.getDouble(0u);
}

} // namespace

// Builds an Array with one element that holds this content; force is not used.
template <Elementary E, typename Self>
SmartItem<Array> ScalarValue<E, Self>::toArray(bool) const
{
    SmartItem<Array> array(new Array);
    array->reserve(1);
    // The element is a new object made from the content alone. It has the default flags, not those
    // of this value, and no quantity yet.
    array->addValue(new Self(m_value), kvo::Iid::none());
    // Sets the quantity on the element, so that fromArray can read it back from position 0.
    if constexpr (std::is_base_of_v<QuantifiedValue, Self>)
        array->setQuantityId(0u, this->getQuantityId(), kvo::Iid::none());
    return array;
}

// Takes over element 0 with its quantity. Unforced, the Array must hold exactly one element of the
// same type; forced, further elements are ignored and the getter converts the first one.
template <Elementary E, typename Self>
void ScalarValue<E, Self>::fromArray(const Array& constArray, bool force)
{
    // readElementZero takes a non-const Array. Only getters are called on it in this method.
    auto& array = const_cast<Array&>(constArray);
    constexpr bool quantified = std::is_base_of_v<QuantifiedValue, Self>;
    // Must come before the reads below, because an empty Array has no element 0. Forced, it resets
    // the value to the default content and no quantity; unforced, it falls through to the size
    // test and is refused.
    if (force && array.getSize() == 0) {
        m_value = Self().getValue();
        if constexpr (quantified)
            this->setQuantityId(0);
        return;
    }
    // The size is tested first, so the type of element 0 is asked for only if that element exists.
    // The type codes must be equal: a single Long (71) is refused by an Int (101), although both
    // hold an int32_t.
    if (!force && (array.getSize() != 1 || array.getType(0u) != typeCode))
        throw makeException(msg::CanNotConvert, {}, KVO_HERE(FNC_fromArray, classNameOf<E>()));
    // Read into a local first, so a getter that throws leaves this value unchanged.
    const Content value = readElementZero<E>(array);
    if constexpr (quantified) {
        // The quantity is also read before anything is written. Content and quantity therefore
        // change together or, if a read throws, not at all.
        const int16_t quantityId = array.getQuantityId(0u);
        m_value = value;
        this->setQuantityId(quantityId);
    } else {
        m_value = value;
    }
}

// The member definitions are in this source file and not in the header, so users of the header
// link against these instantiations. A new scalar class needs a line here, besides its traits,
// conversions, text form and class name.
template class ScalarValue<Elementary::Bool, Bool>;
template class ScalarValue<Elementary::Char, Char>;
template class ScalarValue<Elementary::UChar, UChar>;
template class ScalarValue<Elementary::WChar, WChar>;
template class ScalarValue<Elementary::Short, Short>;
template class ScalarValue<Elementary::Long, Long>;
template class ScalarValue<Elementary::ULong, ULong>;
template class ScalarValue<Elementary::Int, Int>;
template class ScalarValue<Elementary::UInt, UInt>;
template class ScalarValue<Elementary::Float, Float>;
template class ScalarValue<Elementary::Double, Double>;

// Defined here because it needs the value converter, which the header does not include. The
// unforced conversion checks the code before the base is constructed.
WChar::WChar(wchar_t value, int flags)
    : ScalarValue(ValueConverter::wcharToWChar(value, false), flags)
{
}

// ---- Nil

namespace {

// Only zero converts into nil unless forced.
void refuseUnlessZero(bool isZero, bool force, const LogName& operation)
{
    // Nil has no content, so an accepted call changes nothing. fromInt(0, false) passes,
    // fromInt(7, false) throws, and fromInt(7, true) drops the 7.
    if (!force && !isZero)
        throw makeException(msg::CanNotConvert, {}, KVO_HERE(operation, CLS_Nil));
}

// The narrow and the wide form share this check. With force any text is accepted, and nothing is
// stored from it.
void acceptNilText(const std::wstring& text, bool force, const LogName& operation)
{
    if (!force && StringConverter::compare(text, L"nil", false) != 0)
        throw makeException(msg::StringDoesNotContainNil, {}, KVO_HERE(operation, CLS_Nil));
}

} // namespace

void Nil::fromString(const char* text, bool force)
{
    // The text is widened before force is looked at, so the pointer is passed on even in a forced
    // call.
    acceptNilText(StringConverter::toWString(text), force, FNC_fromString);
}

void Nil::fromWString(const wchar_t* text, bool force)
{
    acceptNilText(StringConverter::toWString(text), force, FNC_fromWString);
}

// For a bool, false is the zero.
void Nil::fromBool(bool value, bool force) { refuseUnlessZero(!value, force, FNC_fromBool); }
void Nil::fromChar(char value, bool force) { refuseUnlessZero(value == 0, force, FNC_fromChar); }
void Nil::fromShort(short value, bool force) { refuseUnlessZero(value == 0, force, FNC_fromShort); }
void Nil::fromULong(uint32_t value, bool force) { refuseUnlessZero(value == 0, force, FNC_fromULong); }
void Nil::fromInt(int32_t value, bool force) { refuseUnlessZero(value == 0, force, FNC_fromInt); }
void Nil::fromLong(int32_t value, bool force) { refuseUnlessZero(value == 0, force, FNC_fromLong); }
// The comparison is exact: -0.0 counts as zero, while NaN and a tiny value such as 1e-300 are
// refused.
void Nil::fromDouble(double value, bool force) { refuseUnlessZero(value == 0.0, force, FNC_fromDouble); }
void Nil::fromFloat(float value, bool force) { refuseUnlessZero(value == 0.0f, force, FNC_fromFloat); }
void Nil::fromUChar(unsigned char value, bool force) { refuseUnlessZero(value == 0, force, FNC_fromUChar); }
void Nil::fromUInt(uint32_t value, bool force) { refuseUnlessZero(value == 0, force, FNC_fromUInt); }
void Nil::fromWChar(wchar_t value, bool force) { refuseUnlessZero(value == 0, force, FNC_fromWChar); }

// The result has one nil element and is not empty. That is also the only form which fromArray
// accepts without force.
SmartItem<Array> Nil::toArray(bool) const
{
    SmartItem<Array> array(new Array);
    array->addNil(kvo::Iid::none());
    return array;
}

void Nil::fromArray(const Array& constArray, bool force)
{
    auto& array = const_cast<Array&>(constArray);
    // The size test protects the access to element 0. A forced call accepts any Array, even an
    // empty one, without looking into it.
    if (!force && (array.getSize() != 1 || array.getType(0u) != ValueTypeCode::Nil))
        throw makeException(msg::CanNotConvert, {}, KVO_HERE(FNC_fromArray, CLS_Nil));
}

int Nil::compare(const ValueType& other) const
{
    // The cast result is dropped because Nil has no content to compare.
    Cast::dynamicReferenceCast<const Nil&>(other);
    return 0;
}

} // namespace kvo::base
