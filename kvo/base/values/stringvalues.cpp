// kvo/base/values/stringvalues.cpp
#include "kvo/base/values/stringvalues.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/utf16.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/stringconverter.h"

namespace kvo::base {

namespace {

// A failure of the called function becomes "Can not convert." with it as cause.
template <typename Function>
auto wrapped(const LogName& operation, const LogName& cls, Function&& function) -> decltype(function())
{
    // Only kvo::Exception is translated; others, such as std::bad_alloc, pass through unchanged.
    // The setters assign the result after this returns, so a failed conversion leaves their old
    // text in place.
    try {
        return function();
    } catch (const kvo::Exception& cause) {
        throw makeException(cause, msg::CanNotConvert, {}, KVO_HERE(operation, cls));
    }
}

// Each byte as the code 0..255.
std::wstring widen(const std::string& text)
{
    std::wstring wide;
    wide.reserve(text.size());
    // The step through unsigned char stops sign extension: byte 0xE9 becomes 0x00E9, where a
    // signed char would spread its sign into the upper bits.
    for (const char c : text)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

// Orders two texts unit by unit and gives -2, 0 or 2, the same results that WString::compare uses.
// Units compare as unsigned, so byte 0xE9 (233) sorts after 'z' (122) and not before it as -23
// would.
template <typename Text>
int compareTexts(const Text& a, const Text& b)
{
    using Unit = std::make_unsigned_t<typename Text::value_type>;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<Unit>(a[i]);
        const auto y = static_cast<Unit>(b[i]);
        if (x != y)
            return x < y ? -2 : 2;
    }
    // With an equal common part the shorter text comes first: "ab" against "abc" gives -2, and two
    // empty texts give 0.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -2 : 2;
}

// The text of element 0 under the Array's rules; refused shapes without force.
template <typename Text, typename Read>
Text textOfArray(const Array& array, bool force, int ownType, const LogName& cls, Read read)
{
    // Needed because read takes a non-const Array&; what is passed as read must leave the array
    // unchanged, since callers hand it over as const.
    auto& source = const_cast<Array&>(array);
    // Without force the array must hold exactly one element of the value's own type, so a WString
    // element is refused for a String. With force only the empty array is special and gives an
    // empty text; in a longer one the elements after the first are ignored.
    if (!force) {
        if (source.getSize() != 1 || source.getType(0u) != ownType)
            throw makeException(msg::CanNotConvert, {}, KVO_HERE(FNC_fromArray, cls));
    } else if (source.getSize() == 0) {
        return Text();
    }
    return read(source);
}

} // namespace

// ---- String

void String::fromString(const char* text, bool)
{
    // Copies up to the terminating zero, so text must not be null.
    m_text = text;
}

void String::fromWString(const wchar_t* text, bool)
{
    m_text = wrapped(FNC_fromWString, CLS_String, [&] { return StringConverter::wstringToSingleByteString(text); });
}

// Defines the reader for both classes at once: Bool with stringToBool gives String::toBool through
// stringToBool and WString::toBool through wstringToBool, so both converter functions must exist.
// The text goes in as c_str(), so characters after an embedded zero are not read.
#define KVO_STRING_READER(Name, CType, reader, ...)                                                        \
    CType String::to##Name(bool force) const                                                           \
    {                                                                                                  \
        return wrapped(FNC_to##Name, CLS_String, [&] { return StringConverter::reader(m_text.c_str(), force __VA_ARGS__); }); \
    }                                                                                                  \
    CType WString::to##Name(bool force) const                                                          \
    {                                                                                                  \
        return wrapped(FNC_to##Name, CLS_WString, [&] { return StringConverter::w##reader(m_text.c_str(), force __VA_ARGS__); }); \
    }

// Long and ULong name 32-bit types here, whatever the size of the platform's long.
KVO_STRING_READER(Bool, bool, stringToBool)
KVO_STRING_READER(Char, char, stringToChar)
KVO_STRING_READER(UChar, unsigned char, stringToUChar)
KVO_STRING_READER(WChar, wchar_t, stringToWChar)
KVO_STRING_READER(Short, short, stringToShort)
KVO_STRING_READER(ULong, uint32_t, stringToULong)
KVO_STRING_READER(Int, int32_t, stringToInt)
KVO_STRING_READER(UInt, uint32_t, stringToUInt)
KVO_STRING_READER(Long, int32_t, stringToLong)

#undef KVO_STRING_READER

double String::toDouble(bool force) const
{
    // The double and float readers stand outside the macro because they pass '.' as a further
    // argument, which has to be narrow here and wide in WString.
    return wrapped(FNC_toDouble, CLS_String, [&] { return StringConverter::stringToDouble(m_text.c_str(), force, '.'); });
}

float String::toFloat(bool force) const
{
    return wrapped(FNC_toFloat, CLS_String, [&] { return StringConverter::stringToFloat(m_text.c_str(), force, '.'); });
}

double WString::toDouble(bool force) const
{
    return wrapped(FNC_toDouble, CLS_WString, [&] { return StringConverter::wstringToDouble(m_text.c_str(), force, L'.'); });
}

float WString::toFloat(bool force) const
{
    return wrapped(FNC_toFloat, CLS_WString, [&] { return StringConverter::wstringToFloat(m_text.c_str(), force, L'.'); });
}

std::wstring String::toWString() const
{
    return widen(m_text);
}

SmartItem<Array> String::toArray(bool) const
{
    // Builds the one-element form that fromArray asks for without force.
    SmartItem<Array> array(new Array);
    array->reserve(1);
    array->addString(m_text, kvo::Iid::none());
    return array;
}

// The setters from here to fromWChar ignore force and replace the whole text.
void String::fromBool(bool value, bool) { m_text = StringConverter::boolToString(value); }
void String::fromChar(char value, bool) { m_text = StringConverter::charToString(value); }
void String::fromShort(short value, bool) { m_text = StringConverter::shortToString(value); }
void String::fromULong(uint32_t value, bool) { m_text = StringConverter::ulongToString(value); }
void String::fromInt(int32_t value, bool) { m_text = StringConverter::intToString(value); }
void String::fromLong(int32_t value, bool) { m_text = StringConverter::longToString(value); }
void String::fromDouble(double value, bool) { m_text = StringConverter::doubleToString(value, 40); }
void String::fromFloat(float value, bool) { m_text = StringConverter::floatToString(value); }
void String::fromUChar(unsigned char value, bool) { m_text = StringConverter::ucharToString(value); }
void String::fromUInt(uint32_t value, bool) { m_text = StringConverter::uintToString(value); }
void String::fromWChar(wchar_t value, bool) { m_text = StringConverter::wcharToString(value); }

void String::fromArray(const Array& array, bool force)
{
    m_text = textOfArray<std::string>(array, force, ValueTypeCode::String, CLS_String,
                                      [](Array& source) { return source.getString(0u); });
}

int String::compare(const ValueType& other) const
{
    // The other value must be a String too; narrow and wide texts are not converted to each other
    // for a comparison.
    return compareTexts(m_text, Cast::dynamicReferenceCast<const String>(other).m_text);
}

// ---- WString

void WString::fromString(const char* text, bool)
{
    // Widening gives each byte its own code with no character set decoding, so a character that
    // takes two bytes in UTF-8 becomes two wide characters.
    m_text = wrapped(FNC_fromString, CLS_WString, [&] { return widen(text); });
}

void WString::fromWString(const wchar_t* text, bool)
{
    m_text = text;
}

std::string WString::toString() const
{
    // Not wrapped, unlike String::fromWString, so a failure of the converter reaches the caller
    // under its own message.
    return StringConverter::wstringToSingleByteString(m_text);
}

SmartItem<Array> WString::toArray(bool) const
{
    SmartItem<Array> array(new Array);
    array->reserve(1);
    array->addWString(m_text, kvo::Iid::none());
    return array;
}

void WString::fromBool(bool value, bool) { m_text = StringConverter::boolToWString(value); }
void WString::fromChar(char value, bool) { m_text = StringConverter::charToWString(value); }
void WString::fromShort(short value, bool) { m_text = StringConverter::shortToWString(value); }
void WString::fromULong(uint32_t value, bool) { m_text = StringConverter::ulongToWString(value); }
void WString::fromInt(int32_t value, bool) { m_text = StringConverter::intToWString(value); }
void WString::fromLong(int32_t value, bool) { m_text = StringConverter::longToWString(value); }
void WString::fromDouble(double value, bool) { m_text = StringConverter::doubleToWString(value); }
void WString::fromFloat(float value, bool) { m_text = StringConverter::floatToWString(value); }
void WString::fromUChar(unsigned char value, bool) { m_text = StringConverter::ucharToWString(value); }
void WString::fromUInt(uint32_t value, bool) { m_text = StringConverter::uintToWString(value); }
void WString::fromWChar(wchar_t value, bool) { m_text = StringConverter::wcharToWString(value); }

void WString::fromArray(const Array& array, bool force)
{
    m_text = textOfArray<std::wstring>(array, force, ValueTypeCode::WString, CLS_WString,
                                       [](Array& source) { return source.getWString(0u); });
}

// By UTF-16 code units, as the text is stored.
int WString::compare(const ValueType& other) const
{
    const int order = compareUtf16(m_text, Cast::dynamicReferenceCast<const WString>(other).m_text);
    // Reduces whatever sign compareUtf16 gives to -2, 0 or 2, so both text classes report order in
    // the same form.
    return order == 0 ? 0 : (order < 0 ? -2 : 2);
}

} // namespace kvo::base
