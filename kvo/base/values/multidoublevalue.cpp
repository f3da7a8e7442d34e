// kvo/base/values/multidoublevalue.cpp
#include "kvo/base/values/multidoublevalue.h"

#include "kvo/base/messages.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/base/values/valueconverter.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/stringconverter.h"

namespace kvo::base {

namespace {

// Runs a conversion or a parse; its failure becomes "Can not convert." with it as cause.
template <typename Function>
auto wrapped(const LogName& operation, Function&& function) -> decltype(function())
{
    // Only Exception is caught here; a failure of another type passes through unchanged.
    try {
        return function();
    } catch (const Exception& cause) {
        // The location is built from the operation handed in, so a failed toShort is reported as
        // toShort and not as this helper.
        throw makeException(cause, msg::CanNotConvert, {}, KVO_HERE(operation, CLS_MultiDoubleValue));
    }
}

} // namespace

// The zeros count as numbers in the default unit already, so only the quantity id is needed and no
// unit conversion takes place.
MultiDoubleValue::MultiDoubleValue(const std::vector<uint32_t>& dimensions, int16_t quantityId, int flags)
    : QuantifiedValue(flags, quantityId)
{
    m_table.initMultiDouble(dimensions, 0.0);
}

// The table is copied first and then converted in place. The unit itself is not kept: only its
// quantity id remains, so the original unit can't be recovered from the value later.
MultiDoubleValue::MultiDoubleValue(const MultiDouble& table, const Unit& unit, int flags)
    : QuantifiedValue(flags, unit.getQuantityId()), m_table(table)
{
    // What 0.0 turns into is the offset of the unit. It is 0 for a proportional unit, but 273.15
    // for degrees Celsius if the default unit is kelvin.
    const double offset = UnitManager::convertToDefaultUnit(0.0, unit);
    if (offset == 0.0) {
        // Without an offset, the conversion of 1.0 is the factor for the whole table. With metres
        // as default unit, kilometres give 1000, and a stored 2.5 becomes 2500.
        m_table.scale(UnitManager::convertToDefaultUnit(1.0, unit));
        return;
    }
    // A unit with an offset (degrees Celsius) is no pure factor: every number is converted.
    const std::vector<uint32_t>& dimensions = table.getDimensions();
    // One index per dimension, starting at the first number.
    std::vector<uint32_t> index(dimensions.size(), 0);
    // The loop counts numbers instead of testing the index, because the index wraps back to all
    // zeros after the last number. A table without numbers is left as it is.
    for (size_t count = table.getValues().size(); count > 0; --count) {
        // Reads from the argument and writes to the member, so no number is converted twice.
        m_table.setValue(index, UnitManager::convertToDefaultUnit(table.getValue(index), unit));
        // Steps the index like an odometer, last dimension fastest. With dimensions 2 and 3, (0,2)
        // first becomes (0,3), which is out of range, so that index returns to 0 and the next one
        // to the left grows: (1,0). The test j-- > 0 lets the unsigned counter reach 0 and stop
        // there.
        for (size_t j = dimensions.size(); j-- > 0;) {
            if (++index[j] < dimensions[j])
                break;
            index[j] = 0;
        }
    }
}

// Takes the numbers as already being in the default unit. Copies must come through here, since the
// constructor with a unit would convert them again.
MultiDoubleValue::MultiDoubleValue(const MultiDouble& table, int16_t quantityId, int flags)
    : QuantifiedValue(flags, quantityId), m_table(table)
{
}

const MultiDouble& MultiDoubleValue::getDefaultTable()
{
    // Built at the first call and shared from then on; callers assign or pass it on as a const
    // reference.
    static const MultiDouble defaultTable(0.0);
    return defaultTable;
}

// The text is parsed before the table is touched, so a failed parse leaves the old table in place.
// A success replaces the whole table, whatever its dimensions were, and keeps the quantity id.
void MultiDoubleValue::fromString(const char* text, bool force)
{
    const double value = wrapped(FNC_fromString, [&] { return StringConverter::stringToDouble(text, force, '.'); });
    m_table = MultiDouble(value);
}

void MultiDoubleValue::fromWString(const wchar_t* text, bool force)
{
    // The point is passed as the decimal separator, as in the narrow form.
    const double value = wrapped(FNC_fromWString, [&] { return StringConverter::wstringToDouble(text, force, L'.'); });
    m_table = MultiDouble(value);
}

std::string MultiDoubleValue::toString() const
{
    // The text is plain ASCII, so its UTF-8 form is the narrowed wide text.
    return StringConverter::toString(m_table.toDumpWString());
}

std::wstring MultiDoubleValue::toWString() const
{
    return m_table.toDumpWString();
}

double MultiDoubleValue::singleValue(bool force, const LogName& operation) const
{
    const std::vector<uint32_t>& dimensions = m_table.getDimensions();
    // Unforced, the dimensions must be exactly {1}. A table of {1,1} is refused although it holds
    // a single number, and so is {3}.
    if (!force && (dimensions.size() != 1 || dimensions[0] != 1))
        throw makeException(msg::CanOnlyConvertMultiValuesWith1DimensionAndSize1, {},
                            KVO_HERE(operation, CLS_MultiDoubleValue));
    // The index needs one zero per dimension: a forced read of a 2 by 3 table takes the number at
    // (0,0).
    return m_table.getValue(std::vector<uint32_t>(dimensions.size(), 0));
}

// The pattern of the scalar conversions: singleValue runs outside wrapped, so its complaint about
// the dimensions reaches the caller as it is, and only a failure of the value converter becomes
// "Can not convert.".
bool MultiDoubleValue::toBool(bool force) const
{
    const double value = singleValue(force, FNC_toBool);
    return wrapped(FNC_toBool, [&] { return ValueConverter::doubleToBool(value, force); });
}

char MultiDoubleValue::toChar(bool force) const
{
    const double value = singleValue(force, FNC_toChar);
    return wrapped(FNC_toChar, [&] { return ValueConverter::doubleToChar(value, force); });
}

unsigned char MultiDoubleValue::toUChar(bool force) const
{
    const double value = singleValue(force, FNC_toUChar);
    return wrapped(FNC_toUChar, [&] { return ValueConverter::doubleToUChar(value, force); });
}

wchar_t MultiDoubleValue::toWChar(bool force) const
{
    const double value = singleValue(force, FNC_toWChar);
    return wrapped(FNC_toWChar, [&] { return ValueConverter::doubleToWChar(value, force); });
}

short MultiDoubleValue::toShort(bool force) const
{
    const double value = singleValue(force, FNC_toShort);
    return wrapped(FNC_toShort, [&] { return ValueConverter::doubleToShort(value, force); });
}

uint32_t MultiDoubleValue::toULong(bool force) const
{
    const double value = singleValue(force, FNC_toULong);
    return wrapped(FNC_toULong, [&] { return ValueConverter::doubleToULong(value, force); });
}

int32_t MultiDoubleValue::toInt(bool force) const
{
    const double value = singleValue(force, FNC_toInt);
    return wrapped(FNC_toInt, [&] { return ValueConverter::doubleToInt(value, force); });
}

uint32_t MultiDoubleValue::toUInt(bool force) const
{
    const double value = singleValue(force, FNC_toUInt);
    return wrapped(FNC_toUInt, [&] { return ValueConverter::doubleToUInt(value, force); });
}

int32_t MultiDoubleValue::toLong(bool force) const
{
    const double value = singleValue(force, FNC_toLong);
    return wrapped(FNC_toLong, [&] { return ValueConverter::doubleToLong(value, force); });
}

double MultiDoubleValue::toDouble(bool force) const
{
    // The number is a double already, so there is no converter call and nothing to wrap.
    return singleValue(force, FNC_toDouble);
}

float MultiDoubleValue::toFloat(bool force) const
{
    const double value = singleValue(force, FNC_toFloat);
    return wrapped(FNC_toFloat, [&] { return ValueConverter::doubleToFloat(value, force); });
}

// Every scalar goes to double exactly; the quantity id stays.
void MultiDoubleValue::fromBool(bool value, bool force) { m_table = MultiDouble(ValueConverter::boolToDouble(value, force)); }
void MultiDoubleValue::fromChar(char value, bool force) { m_table = MultiDouble(ValueConverter::charToDouble(value, force)); }
void MultiDoubleValue::fromShort(short value, bool force) { m_table = MultiDouble(ValueConverter::shortToDouble(value, force)); }
void MultiDoubleValue::fromULong(uint32_t value, bool force) { m_table = MultiDouble(ValueConverter::ulongToDouble(value, force)); }
void MultiDoubleValue::fromInt(int32_t value, bool force) { m_table = MultiDouble(ValueConverter::intToDouble(value, force)); }
void MultiDoubleValue::fromLong(int32_t value, bool force) { m_table = MultiDouble(ValueConverter::longToDouble(value, force)); }
// No conversion is needed, so force has no effect.
void MultiDoubleValue::fromDouble(double value, bool) { m_table = MultiDouble(value); }
void MultiDoubleValue::fromFloat(float value, bool force) { m_table = MultiDouble(ValueConverter::floatToDouble(value, force)); }
void MultiDoubleValue::fromUChar(unsigned char value, bool force) { m_table = MultiDouble(ValueConverter::ucharToDouble(value, force)); }
void MultiDoubleValue::fromUInt(uint32_t value, bool force) { m_table = MultiDouble(ValueConverter::uintToDouble(value, force)); }
void MultiDoubleValue::fromWChar(wchar_t value, bool force) { m_table = MultiDouble(ValueConverter::wcharToDouble(value, force)); }

void MultiDoubleValue::fromArray(const Array&, bool force)
{
    // Unforced, an Array is refused whatever it holds, and the value stays as it was.
    if (!force)
        throw makeException(msg::CanNotConvert, {}, KVO_HERE(FNC_fromArray, CLS_MultiDoubleValue));
    m_table = getDefaultTable();
    // The quantity goes along with the numbers; otherwise the reset value would be a zero of the
    // old quantity.
    setQuantityId(0);
}

// Returns a new object with the same numbers, quantity id and flags; nothing here keeps the
// pointer.
ValueType* MultiDoubleValue::newValueType() const
{
    return new MultiDoubleValue(m_table, getQuantityId(), getFlags());
}

// Not a copy: the result holds the default table, the quantity of the default unit for id 0 and
// flags 4, whatever this object holds. That unit is dereferenced, so it must exist.
ValueType* MultiDoubleValue::newDerivedValueType() const
{
    return new MultiDoubleValue(getDefaultTable(), *UnitManager::getDefaultUnit(0), 4);
}

int MultiDoubleValue::compare(const ValueType& other) const
{
    // The quantity decides first with -3 or 3, and the tables are looked at only when the ids are
    // equal.
    const int byQuantity = QuantifiedValue::compare(other);
    if (byQuantity != 0)
        return byQuantity;
    const MultiDouble& otherTable = Cast::dynamicReferenceCast<const MultiDoubleValue&>(other).m_table;
    if (m_table == otherTable)
        return 0;
    // The tables differ at this point, so whatever is not smaller counts as greater.
    return m_table < otherTable ? -2 : 2;
}

} // namespace kvo::base
