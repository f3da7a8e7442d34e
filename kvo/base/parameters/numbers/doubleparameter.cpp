// kvo/base/parameters/numbers/doubleparameter.cpp
#include "kvo/base/parameters/numbers/doubleparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"

#include <cmath>
#include <limits>

namespace kvo::base {

namespace {
// Implements a floating-point parameter with a unit, a permitted range and a decimal separator.
// Typed text is parsed and converted to the default unit by readNumber, tested by checkRange and
// written by wstringToEditValue; doubleToWString goes the other way and formats with the precision
// of the shown unit. Stored numbers and both bounds are therefore in the default unit, whichever
// unit is shown. Without a unit of its own, the parameter falls back on a plain one with two
// decimals.
constexpr uint32_t DoubleParameterUid = 0x20005;
const std::wstring KeyMinimum = L"minimum";
const std::wstring KeyMaximum = L"maximum";
const std::wstring KeyDecimalSeparator = L"decimalSeparator";
constexpr unsigned char DefaultPrecision = 2;

SmartItem<Unit> plainUnit()
{
    return UnitDefinition::getCached(0, 0, DefaultPrecision, Unit::None);
}

// Stores the number unconverted, so the default has to be given in the default unit. Without a
// unit the quantity id is 0.
Double* makeDefault(double number, const SmartItem<Unit>& unit)
{
    Double* value = new Double(number);
    value->setQuantityId(unit ? unit->getQuantityId() : 0);
    return value;
}
} // namespace

// Uses the negated max() because min() of a double is the smallest positive normal number, not the
// lowest value.
const double DoubleParameter::NoMinimum = -std::numeric_limits<double>::max();
const double DoubleParameter::NoMaximum = std::numeric_limits<double>::max();
// An absolute margin of twice the machine epsilon, which absorbs rounding from unit conversion:
// with a maximum of 1, a result of 1.0000000000000002 still passes.
const double DoubleParameter::Tolerance = 4.440892098500626e-16;

DoubleParameter::DoubleParameter(const std::wstring& identifier, const std::wstring& name, bool editable,
                                 bool visible, const std::wstring& description, const std::wstring& help,
                                 const std::wstring& owner, const SmartItem<Unit>& unit, double defaultNumber,
                                 double minimum, double maximum, const SmartItem<Array>& valueList,
                                 wchar_t decimalSeparator)
    : NumberParameter(identifier, name, editable, visible, description, help, owner, unit ? unit : plainUnit(),
                      makeDefault(defaultNumber, unit), valueList)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_decimalSeparator(decimalSeparator)
{
}

DoubleParameter::DoubleParameter()
    : DoubleParameter(std::wstring(), std::wstring(), true, true, std::wstring(), std::wstring(), std::wstring(),
                      SmartItem<Unit>(), 0.0, NoMinimum, NoMaximum)
{
}

DoubleParameter::DoubleParameter(const DoubleParameter& other) = default;

DoubleParameter::~DoubleParameter() = default;

uint32_t DoubleParameter::getUid() const
{
    return DoubleParameterUid;
}

bool DoubleParameter::isSubclassOf(uint32_t uid) const
{
    return uid == DoubleParameterUid || NumberParameter::isSubclassOf(uid);
}

std::wstring DoubleParameter::getClassName() const
{
    return L"DoubleParameter";
}

SmartItem<Parameter> DoubleParameter::clone() const
{
    return SmartItem<Parameter>(new DoubleParameter(*this));
}

void DoubleParameter::fillArray(Array& array)
{
    // The base class writes its keys first; the three added below are the ones fromArray reads
    // back.
    NumberParameter::fillArray(array);
    const kvo::Iid none = kvo::Iid::none();
    array.addDouble(KeyMinimum, m_minimum, none);
    array.addDouble(KeyMaximum, m_maximum, none);
    array.addWChar(KeyDecimalSeparator, m_decimalSeparator, none);
}

void DoubleParameter::fromArray(const Array& source, bool notify)
{
    readNumberParameterKeys(source);
    Array& array = const_cast<Array&>(source);
    // Missing keys fall back to an unbounded range and a point as separator, the values a
    // default-made parameter has for its range.
    m_minimum = array.getDouble(KeyMinimum, NoMinimum);
    m_maximum = array.getDouble(KeyMaximum, NoMaximum);
    m_decimalSeparator = array.getWChar(KeyDecimalSeparator, L'.');
    // Sent last, so that a listener reading the parameter finds the new bounds and separator
    // already in place.
    if (notify)
        sendParameterChange(std::wstring(), kvo::Iid::null());
}

// Gives callers a unit to take precision and symbol from without testing for a missing one.
SmartItem<Unit> DoubleParameter::shownUnit() const
{
    return hasUnit() ? getUnit() : plainUnit();
}

unsigned char DoubleParameter::getPrecision() const
{
    return shownUnit()->getPrecision();
}

void DoubleParameter::setPrecision(unsigned char precision, const kvo::Iid& originator)
{
    const SmartItem<Unit> unit = shownUnit();
    // An unchanged precision ends here, so setUnit is not called and the originator is not passed
    // on.
    if (unit->getPrecision() == precision)
        return;
    // Cached units are shared, so the precision is not altered in place; a unit with the same ids
    // and rounding is fetched instead. A parameter without a unit that is set to three decimals
    // thereby receives a unit with ids 0.
    setUnit(UnitDefinition::getCached(unit->getId(), unit->getQuantityId(), precision, unit->getRounding()),
            originator);
}

double DoubleParameter::readNumber(const std::wstring& text) const
{
    double number = StringConverter::wstringToDouble(text, true, m_decimalSeparator);
    // An infinite result counts as 0 from here on and is range-checked as such. NaN passes through
    // and is caught in checkRange.
    if (std::isinf(number))
        number = 0.0;
    // Must come before the range check, because the bounds are in the default unit and not in the
    // one the user types in.
    if (hasUnit())
        number = UnitManager::convertToDefaultUnit(number, *getUnit());
    return number;
}

int DoubleParameter::checkRange(double number) const
{
    // NaN compares false with both bounds, so without this test it would be accepted as in range.
    if (std::isnan(number))
        return TooBig;
    // With a minimum of 0, -1e-16 passes and -1e-15 is too small. With NoMinimum no finite number
    // is rejected here.
    if (number < m_minimum - Tolerance)
        return TooSmall;
    if (number > m_maximum + Tolerance)
        return TooBig;
    return 0;
}

int DoubleParameter::validateEditValue(const std::wstring& text) const
{
    return checkRange(readNumber(text));
}

// Returns 0 once the value is written. With check set, a number out of range returns its code and
// leaves the array untouched; without it, the number is written whatever the range.
int DoubleParameter::wstringToEditValue(const std::wstring& text, Array& values, unsigned index, bool check,
                                        const kvo::Iid& originator) const
{
    const double number = readNumber(text);
    if (check) {
        const int code = checkRange(number);
        if (code != 0)
            return code;
    }
    // The number has already been converted, so the default unit is named with it and not the
    // shown one.
    if (hasUnit())
        values.setDouble(index, number, *UnitManager::getDefaultUnit(getUnitQuantityId()), originator);
    else
        values.setDouble(index, number, originator);
    return 0;
}

std::wstring DoubleParameter::doubleToWString(const ValueType& value, bool appendUnit) const
{
    const SmartItem<Unit> unit = shownUnit();
    const double number = NumberParameter::convertFromDefaultUnit(value.toDouble(false), *unit);
    // Rounds the text only, not the stored value: a converted 3.14159 with two decimals and a
    // comma as separator becomes 3,14.
    std::wstring text = StringConverter::doubleToFixedWString(number, unit->getPrecision(), m_decimalSeparator);
    if (appendUnit)
        text += kvo::translate(unit->getSymbol(false));
    return text;
}

std::wstring DoubleParameter::editValueToWString(Array& values, unsigned index) const
{
    // The index must name an existing element, as its value is dereferenced directly.
    return doubleToWString(*values.getContainerElementValue(index), true);
}

// Formats the bounds the way values are shown, so the user reads them in the unit being typed.
// With a minimum of 0 and no maximum, only the minimum text is filled.
void DoubleParameter::getEditValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const
{
    const int16_t quantityId = getUnitQuantityId();
    std::wstring minimumText;
    std::wstring maximumText;
    // A bound equal to its No constant counts as not set and leaves its text empty.
    if (m_minimum > NoMinimum) {
        Double bound(m_minimum);
        bound.setQuantityId(quantityId);
        minimumText = doubleToWString(bound, true);
    }
    if (m_maximum < NoMaximum) {
        Double bound(m_maximum);
        bound.setQuantityId(quantityId);
        maximumText = doubleToWString(bound, true);
    }
    // With neither bound set, the limit that was passed is shown, never an empty bound.
    if (minimumText.empty() && maximumText.empty()) {
        // NaN typed into an unbounded parameter leads here: checkRange reports TooBig, so the
        // largest double is shown as the maximum.
        if (code == TooSmall)
            minimumText = doubleToWString(Double(NoMinimum), true);
        else if (code == TooBig)
            maximumText = doubleToWString(Double(NoMaximum), true);
    }
    getValidationRangeMessage(code, message, kind, minimumText, maximumText, CLS_DoubleParameter);
}

} // namespace kvo::base
