// kvo/base/parameters/numbers/integerparameterkind.cpp
#include "kvo/base/parameters/numbers/integerparameterkind.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/exception.h"
#include "kvo/messages.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"

#include <cmath>
#include <limits>

namespace kvo::base {

namespace {

// Turns numbers of six integer types into text and back, checks them against a minimum and
// maximum, and stores them in Arrays. KindTraits binds each type to its converters and accessors,
// so the template below it is written once. Text passes through readNumber, which parses it and
// converts it to the default unit, then through checkRange, and only then into an Array. Output
// takes the opposite path through formatNumber, which converts to the display unit before laying
// out the digits. The limits and the stored numbers are therefore in the default unit, while the
// texts are in the display unit.
const std::wstring KeyMinimum = L"minimum";
const std::wstring KeyMaximum = L"maximum";

// The text routines, value class and Array accessors of each kind.
template <IntegerKind K>
struct KindTraits;

template <>
struct KindTraits<IntegerKind::ULong>
{
    using Number = uint32_t;
    using Value = ULong;
    static const kvo::LogName& messageClass() { return CLS_IntParameter; }
    static std::wstring decimal(Number n) { return StringConverter::ulongToWString(n); }
    static std::wstring hex(Number n) { return StringConverter::uintToHexWString(n, true, 0); }
    static Number readDecimal(const std::wstring& t) { return StringConverter::wstringToULong(t); }
    static Number readHex(const std::wstring& t) { return StringConverter::hexWStringToUInt(t); }
    static Number fromValue(const ValueType& v) { return v.toULong(false); }
    // Reading by index serves the edit values and reading by key the stored limits, where the last
    // argument is the fallback.
    static Number get(Array& a, unsigned i) { return a.getULong(i); }
    static Number get(Array& a, const std::wstring& k, Number d) { return a.getULong(k, d); }
    static void add(Array& a, const std::wstring& k, Number n) { a.addULong(k, n, kvo::Iid::none()); }
    static void set(Array& a, unsigned i, Number n, const kvo::Iid& o) { a.setULong(i, n, o); }
    // The form with a unit stores the number together with the unit it is expressed in;
    // wstringToEditValue picks between the two forms.
    static void set(Array& a, unsigned i, Number n, const Unit& u, const kvo::Iid& o) { a.setULong(i, n, u, o); }
};

// Shares its number type and hexadecimal routines with ULong, but has its own value class and
// Array accessors. The two are not interchangeable when an Array is read or written.
template <>
struct KindTraits<IntegerKind::UInt>
{
    using Number = uint32_t;
    using Value = UInt;
    static const kvo::LogName& messageClass() { return CLS_UIntParameter; }
    static std::wstring decimal(Number n) { return StringConverter::uintToWString(n); }
    static std::wstring hex(Number n) { return StringConverter::uintToHexWString(n, true, 0); }
    static Number readDecimal(const std::wstring& t) { return StringConverter::wstringToUInt(t); }
    static Number readHex(const std::wstring& t) { return StringConverter::hexWStringToUInt(t); }
    static Number fromValue(const ValueType& v) { return v.toUInt(false); }
    static Number get(Array& a, unsigned i) { return a.getUInt(i); }
    static Number get(Array& a, const std::wstring& k, Number d) { return a.getUInt(k, d); }
    static void add(Array& a, const std::wstring& k, Number n) { a.addUInt(k, n, kvo::Iid::none()); }
    static void set(Array& a, unsigned i, Number n, const kvo::Iid& o) { a.setUInt(i, n, o); }
    static void set(Array& a, unsigned i, Number n, const Unit& u, const kvo::Iid& o) { a.setUInt(i, n, u, o); }
};

// The narrowest kind, 0 to 255, so unit conversion leaves its range soonest.
template <>
struct KindTraits<IntegerKind::UChar>
{
    using Number = uint8_t;
    using Value = UChar;
    static const kvo::LogName& messageClass() { return CLS_UCharParameter; }
    static std::wstring decimal(Number n) { return StringConverter::ucharToWString(n); }
    static std::wstring hex(Number n) { return StringConverter::ucharToHexWString(n, true, 0); }
    static Number readDecimal(const std::wstring& t) { return StringConverter::wstringToUChar(t); }
    static Number readHex(const std::wstring& t) { return StringConverter::hexWStringToUChar(t); }
    static Number fromValue(const ValueType& v) { return v.toUChar(false); }
    static Number get(Array& a, unsigned i) { return a.getUChar(i); }
    static Number get(Array& a, const std::wstring& k, Number d) { return a.getUChar(k, d); }
    static void add(Array& a, const std::wstring& k, Number n) { a.addUChar(k, n, kvo::Iid::none()); }
    static void set(Array& a, unsigned i, Number n, const kvo::Iid& o) { a.setUChar(i, n, o); }
    static void set(Array& a, unsigned i, Number n, const Unit& u, const kvo::Iid& o) { a.setUChar(i, n, u, o); }
};

template <>
struct KindTraits<IntegerKind::Short>
{
    using Number = int16_t;
    using Value = Short;
    static const kvo::LogName& messageClass() { return CLS_ShortParameter; }
    static std::wstring decimal(Number n) { return StringConverter::shortToWString(n); }
    static std::wstring hex(Number n) { return StringConverter::shortToHexWString(n, true, 0); }
    static Number readDecimal(const std::wstring& t) { return StringConverter::wstringToShort(t); }
    // The low 16 bits of the hexadecimal number, taken as a signed value.
    static Number readHex(const std::wstring& t)
    {
        // FFFF is read as 65535 and becomes -1 through the cast, while 7FFF stays 32767.
        return static_cast<Number>(StringConverter::hexWStringToUShort(t));
    }
    static Number fromValue(const ValueType& v) { return v.toShort(false); }
    static Number get(Array& a, unsigned i) { return a.getShort(i); }
    static Number get(Array& a, const std::wstring& k, Number d) { return a.getShort(k, d); }
    static void add(Array& a, const std::wstring& k, Number n) { a.addShort(k, n, kvo::Iid::none()); }
    static void set(Array& a, unsigned i, Number n, const kvo::Iid& o) { a.setShort(i, n, o); }
    static void set(Array& a, unsigned i, Number n, const Unit& u, const kvo::Iid& o) { a.setShort(i, n, u, o); }
};

// The number is 32 bits wide whatever the size of the platform's long, so the limits are the same
// everywhere.
template <>
struct KindTraits<IntegerKind::Long>
{
    using Number = int32_t;
    using Value = Long;
    static const kvo::LogName& messageClass() { return CLS_LongParameter; }
    static std::wstring decimal(Number n) { return StringConverter::longToWString(n); }
    static std::wstring hex(Number n) { return StringConverter::intToHexWString(n, true, 0); }
    static Number readDecimal(const std::wstring& t) { return StringConverter::wstringToLong(t); }
    // The unsigned reader accepts the upper half of the 32 bits, which a signed one would have to
    // reject as too big. FFFFFFFF is read as 4294967295 and the cast makes it -1.
    static Number readHex(const std::wstring& t) { return static_cast<Number>(StringConverter::hexWStringToUInt(t)); }
    static Number fromValue(const ValueType& v) { return v.toLong(false); }
    static Number get(Array& a, unsigned i) { return a.getLong(i); }
    static Number get(Array& a, const std::wstring& k, Number d) { return a.getLong(k, d); }
    static void add(Array& a, const std::wstring& k, Number n) { a.addLong(k, n, kvo::Iid::none()); }
    static void set(Array& a, unsigned i, Number n, const kvo::Iid& o) { a.setLong(i, n, o); }
    static void set(Array& a, unsigned i, Number n, const Unit& u, const kvo::Iid& o) { a.setLong(i, n, u, o); }
};

template <>
struct KindTraits<IntegerKind::Int>
{
    using Number = int32_t;
    using Value = Int;
    static const kvo::LogName& messageClass() { return CLS_IntParameter; }
    static std::wstring decimal(Number n) { return StringConverter::intToWString(n); }
    static std::wstring hex(Number n) { return StringConverter::intToHexWString(n, true, 0); }
    static Number readDecimal(const std::wstring& t) { return StringConverter::wstringToInt(t); }
    // As for Long, 80000000 to FFFFFFFF stand for the negative numbers.
    static Number readHex(const std::wstring& t) { return static_cast<Number>(StringConverter::hexWStringToUInt(t)); }
    static Number fromValue(const ValueType& v) { return v.toInt(false); }
    static Number get(Array& a, unsigned i) { return a.getInt(i); }
    static Number get(Array& a, const std::wstring& k, Number d) { return a.getInt(k, d); }
    static void add(Array& a, const std::wstring& k, Number n) { a.addInt(k, n, kvo::Iid::none()); }
    static void set(Array& a, unsigned i, Number n, const kvo::Iid& o) { a.setInt(i, n, o); }
    static void set(Array& a, unsigned i, Number n, const Unit& u, const kvo::Iid& o) { a.setInt(i, n, u, o); }
};

// The size test must come first: with a text shorter than the ending, the unsigned subtraction
// would wrap around to a huge position and compare would throw. An empty ending matches every
// text.
bool endsWith(const std::wstring& text, const std::wstring& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Both the number and the namespace must agree, so an equal number from another message namespace
// does not match. An exception that carries no message matches nothing.
bool isCoreMessage(const kvo::Exception& exception, const kvo::LogMessage& message)
{
    const kvo::LogMessage* thrown = exception.getMessage();
    return thrown && thrown->number == message.number && thrown->ns == message.ns;
}

// 0 and the number truncated toward zero, or the code of the side the number leaves the type on.
template <typename Number>
int truncateInto(double value, Number& number)
{
    // NaN compares false with both limits, so without this test it would reach the cast below,
    // whose result is undefined for it.
    if (std::isnan(value))
        return IntegerNumberParameter::InvalidFormat;
    // Truncating before the comparison lets fractions just outside a limit still fit: for an 8-bit
    // unsigned number 255.9 becomes 255 and -0.5 becomes 0, while 256.0 is too big. The limits of
    // all six kinds are exact as doubles, so the comparisons lose nothing.
    const double truncated = std::trunc(value);
    if (truncated < static_cast<double>(std::numeric_limits<Number>::lowest()))
        return NumberParameter::TooSmall;
    if (truncated > static_cast<double>(std::numeric_limits<Number>::max()))
        return NumberParameter::TooBig;
    // The output is written only on success; with any other code the caller's number stays as it
    // was.
    number = static_cast<Number>(truncated);
    return 0;
}

} // namespace

// Besides being the limit of the type, this value marks a minimum as not set:
// getEditValueValidationMessage leaves such a bound out of its text.
template <IntegerKind K>
typename IntegerParameterKind<K>::Number IntegerParameterKind<K>::lowestNumber()
{
    return std::numeric_limits<Number>::lowest();
}

template <IntegerKind K>
typename IntegerParameterKind<K>::Number IntegerParameterKind<K>::highestNumber()
{
    return std::numeric_limits<Number>::max();
}

template <IntegerKind K>
IntegerParameterKind<K>::IntegerParameterKind(const std::wstring& identifier, const std::wstring& name,
                                              bool editable, bool visible, const std::wstring& description,
                                              const std::wstring& help, const std::wstring& owner,
                                              const SmartItem<Unit>& unit, int format, Number defaultNumber,
                                              Number minimum, Number maximum, const SmartItem<Array>& valueList)
    : IntegerNumberParameter(identifier, name, editable, visible, description, help, owner, unit, format,
                             new typename KindTraits<K>::Value(defaultNumber), valueList)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
    // The value was built from a bare number and passed to the base, so the quantity can only be
    // added here, once the base holds both the unit and the value.
    getHeldDefaultValue()->setQuantityId(getUnitQuantityId());
}

// With the limits of the type as minimum and maximum, checkRange passes every number the kind can
// hold.
template <IntegerKind K>
IntegerParameterKind<K>::IntegerParameterKind()
    : IntegerParameterKind(std::wstring(), std::wstring(), true, true, std::wstring(), std::wstring(),
                           std::wstring(), SmartItem<Unit>(), DecimalFormat, 0, lowestNumber(), highestNumber())
{
}

template <IntegerKind K>
IntegerParameterKind<K>::IntegerParameterKind(const IntegerParameterKind& other) = default;

template <IntegerKind K>
IntegerParameterKind<K>::~IntegerParameterKind() = default;

template <IntegerKind K>
void IntegerParameterKind<K>::fillArray(Array& array)
{
    IntegerNumberParameter::fillArray(array);
    KindTraits<K>::add(array, KeyMinimum, m_minimum);
    KindTraits<K>::add(array, KeyMaximum, m_maximum);
}

// Calls the silent key reader and not the fromArray of the base class. That one would send its
// event before the two limits are read, and listeners would see new formats beside old limits.
template <IntegerKind K>
void IntegerParameterKind<K>::fromArray(const Array& source, bool notify)
{
    readIntegerNumberParameterKeys(source);
    Array& array = const_cast<Array&>(source);
    m_minimum = KindTraits<K>::get(array, KeyMinimum, lowestNumber());
    m_maximum = KindTraits<K>::get(array, KeyMaximum, highestNumber());
    // The kinds name themselves as the originator of this event.
    if (notify)
        sendParameterChange(std::wstring(), getIid());
}

// Reads a text in the given format and leaves the number in the default unit. Returns 0, TooSmall
// or TooBig when the number does not fit the type, or InvalidFormat; the parameter's own minimum
// and maximum are not looked at here.
template <IntegerKind K>
int IntegerParameterKind<K>::readNumber(const std::wstring& input, int format, bool stripUnit,
                                        Number& number) const
{
    std::wstring text = StringConverter::trim(input, true, true, L' ');
    if (stripUnit && hasUnit()) {
        // This is the same translated symbol that formatNumber appends, so a text shown with its
        // unit can be read again. Trimming has to come first, or trailing spaces would hide the
        // symbol at the end. A text without the symbol is accepted too and taken to be in the same
        // unit.
        const std::wstring unitName = kvo::translate(getUnit()->getSymbol(false));
        if (!unitName.empty() && endsWith(text, unitName))
            text.erase(text.size() - unitName.size());
    }
    try {
        if (format != DecimalFormat) {
            std::wstring digits = text;
            // The three hexadecimal formats are read alike: either decoration may be present,
            // whichever format is set. 0x1F and 1FH both leave 1F, which is 31. Only one of them
            // is removed, and the match is exact, with a small x and a capital H.
            if (digits.compare(0, 2, L"0x") == 0)
                digits.erase(0, 2);
            else if (!digits.empty() && digits.back() == L'H')
                digits.pop_back();
            number = KindTraits<K>::readHex(digits);
        } else {
            number = KindTraits<K>::readDecimal(text);
        }
    } catch (const kvo::Exception& exception) {
        // The converters report failure by exception. A number too large or too small for the type
        // becomes a range code, so the user is told about the limit and not about a wrong format;
        // every other failure counts as a wrong format.
        if (isCoreMessage(exception, kvo::msg::NumberIsTooBig))
            return TooBig;
        if (isCoreMessage(exception, kvo::msg::NumberIsTooSmall))
            return TooSmall;
        return InvalidFormat;
    }
    // The typed number is in the display unit, and the conversion can push it out of the type.
    // With a unit worth 1000 default units, 2 becomes 2000, which fits a Short but is TooBig for a
    // UChar.
    if (hasUnit())
        return truncateInto(UnitManager::convertToDefaultUnit(static_cast<double>(number), *getUnit()), number);
    return 0;
}

// Both bounds are inclusive: with 10 and 20, the numbers 10 and 20 pass, 9 is TooSmall and 21 is
// TooBig. The number must already be in the default unit, as readNumber delivers it.
template <IntegerKind K>
int IntegerParameterKind<K>::checkRange(Number number) const
{
    if (number < m_minimum)
        return TooSmall;
    if (number > m_maximum)
        return TooBig;
    return 0;
}

template <IntegerKind K>
int IntegerParameterKind<K>::validateFormattedWString(const std::wstring& text, int64_t& number, int format,
                                                      bool stripUnit) const
{
    Number read = 0;
    const int code = readNumber(text, format, stripUnit, read);
    if (code != 0)
        return code;
    // Set before the range check, so the caller also gets a number that was readable but out of
    // range. The 64-bit output holds the signed and the unsigned 32-bit kinds without loss.
    number = read;
    return checkRange(read);
}

// Only the code matters here, so the number is dropped. The text is read exactly as
// wstringToEditValue reads it.
template <IntegerKind K>
int IntegerParameterKind<K>::validateEditValue(const std::wstring& text) const
{
    int64_t number = 0;
    return validateFormattedWString(text, number, getFormat(), true);
}

template <IntegerKind K>
int IntegerParameterKind<K>::wstringToEditValue(const std::wstring& text, Array& values, unsigned index,
                                                bool check, const kvo::Iid& originator) const
{
    Number number = 0;
    int code = readNumber(text, getFormat(), true, number);
    if (code != 0)
        return code;
    // Without the check only the parameter's own bounds are skipped; a number that does not fit
    // the type has already been turned away above. Any code other than 0 leaves the Array
    // untouched.
    if (check && (code = checkRange(number)) != 0)
        return code;
    // readNumber has already converted the number, so it is stored with the default unit of the
    // quantity. Storing it with the display unit would give it the wrong size.
    if (hasUnit())
        KindTraits<K>::set(values, index, number, *UnitManager::getDefaultUnit(getUnitQuantityId()), originator);
    else
        KindTraits<K>::set(values, index, number, originator);
    return 0;
}

// The counterpart of readNumber: takes a number in the default unit and gives the text in the
// display unit.
template <IntegerKind K>
std::wstring IntegerParameterKind<K>::formatNumber(Number number, int format, bool appendUnit,
                                                   bool useNumericFormat) const
{
    Number shown = number;
    if (hasUnit()) {
        // The converted number is cut to a whole one as well: with a unit worth 1000 default
        // units, 1999 is shown as 1.
        const double converted = NumberParameter::convertFromDefaultUnit(static_cast<double>(number), *getUnit());
        // A number the kind cannot hold in the display unit is shown as the nearest it can.
        const int code = truncateInto(converted, shown);
        if (code == TooSmall)
            shown = lowestNumber();
        else if (code == TooBig)
            shown = highestNumber();
    }
    std::wstring text;
    switch (format) {
    // The hexadecimal styles share the same digits and differ only in the decoration, which
    // readNumber takes off again. The numeric pattern is not applied to them.
    case HexFormat:
        text = KindTraits<K>::hex(shown);
        break;
    case HexSuffixFormat:
        text = KindTraits<K>::hex(shown) + L"H";
        break;
    case HexPrefixFormat:
        text = L"0x" + KindTraits<K>::hex(shown);
        break;
    // A format outside the four known ones also ends here and gives plain decimal digits without
    // the pattern.
    default:
        // The pattern lays out the number as shown, in the display unit.
        if (format == DecimalFormat && useNumericFormat && !getNumericFormat().empty())
            text = StringConverter::integerNumberToNumericFormattedWString(KindTraits<K>::decimal(shown),
                                                                          getNumericFormat());
        else
            text = KindTraits<K>::decimal(shown);
        break;
    }
    // The symbol follows the digits directly, in hexadecimal styles too; no space is added here.
    if (appendUnit && hasUnit())
        text += kvo::translate(getUnit()->getSymbol(false));
    return text;
}

template <IntegerKind K>
std::wstring IntegerParameterKind<K>::valueToFormattedWString(const ValueType& value, int format, bool appendUnit,
                                                              bool useNumericFormat) const
{
    return formatNumber(KindTraits<K>::fromValue(value), format, appendUnit, useNumericFormat);
}

// Shows the stored number in the parameter's own format, with unit and pattern.
template <IntegerKind K>
std::wstring IntegerParameterKind<K>::editValueToWString(Array& values, unsigned index) const
{
    return formatNumber(KindTraits<K>::get(values, index), getFormat(), true, true);
}

template <IntegerKind K>
void IntegerParameterKind<K>::getEditValueValidationMessage(int code, std::wstring& message,
                                                            MessageKind& kind) const
{
    const kvo::LogName& className = KindTraits<K>::messageClass();
    // Has to be sorted out first, because the range message below is only for codes about limits.
    if (code == InvalidFormat) {
        getValidationFormatMessage(code, message, kind, className);
        return;
    }
    std::wstring minimumText;
    std::wstring maximumText;
    // A bound equal to the limit of the type counts as not set and its text stays empty. For a
    // UChar without a unit and with bounds 0 and 100, only the maximum, 100, is named.
    if (m_minimum != lowestNumber())
        minimumText = formatNumber(m_minimum, getFormat(), true, true);
    if (m_maximum != highestNumber())
        maximumText = formatNumber(m_maximum, getFormat(), true, true);
    // With neither bound set, the limit of the type that was passed is shown, never an empty bound.
    if (minimumText.empty() && maximumText.empty()) {
        // For a UChar from 0 to 255 and the code TooBig, the maximum text becomes that of 255,
        // converted to the display unit if there is one.
        if (code == TooSmall)
            minimumText = formatNumber(lowestNumber(), getFormat(), true, true);
        else if (code == TooBig)
            maximumText = formatNumber(highestNumber(), getFormat(), true, true);
    }
    getValidationRangeMessage(code, message, kind, minimumText, maximumText, className);
}

// The member definitions are in this source file, and the header declares these instantiations
// extern, so other files link against the ones made here. A further kind needs its number type and
// extern line in the header, its KindTraits above and a line here.
template class IntegerParameterKind<IntegerKind::ULong>;
template class IntegerParameterKind<IntegerKind::UInt>;
template class IntegerParameterKind<IntegerKind::UChar>;
template class IntegerParameterKind<IntegerKind::Short>;
template class IntegerParameterKind<IntegerKind::Long>;
template class IntegerParameterKind<IntegerKind::Int>;

} // namespace kvo::base
