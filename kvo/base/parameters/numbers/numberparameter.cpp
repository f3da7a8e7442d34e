// kvo/base/parameters/numbers/numberparameter.cpp
#include "kvo/base/parameters/numbers/numberparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"

#include <memory>

namespace kvo::base {

namespace {
constexpr uint32_t NumberParameterUid = 0x20024;
// Names the nested array in the stored form and is also the key of the event that setUnit() sends,
// so renaming it affects stored data and listeners alike.
const std::wstring KeyUnit = L"unit";
const std::wstring KeyUnitId = L"unitId";
const std::wstring KeyQuantityId = L"quantityId";
const std::wstring KeyPrecision = L"precision";
const std::wstring KeyRounding = L"rounding";
} // namespace

// Takes the default value as given and does not adjust its quantity to the unit; setUnit() and
// setDefaultValue() are the calls that do so.
NumberParameter::NumberParameter(const std::wstring& identifier, const std::wstring& name, bool editable,
                                 bool visible, const std::wstring& description, const std::wstring& help,
                                 const std::wstring& owner, const SmartItem<Unit>& unit, ValueType* defaultValue,
                                 const SmartItem<Array>& valueList)
    : Parameter(identifier, name, editable, visible, description, help, owner, defaultValue, valueList)
    , m_unit(unit)
{
}

NumberParameter::NumberParameter(const NumberParameter& other) = default;

NumberParameter::~NumberParameter() = default;

uint32_t NumberParameter::getUid() const
{
    return NumberParameterUid;
}

// Tests its own uid, then passes the question up. For 0x20021 the first comparison with 0x20024
// fails and Parameter answers true, so a numeric parameter also counts as a plain one.
bool NumberParameter::isSubclassOf(uint32_t uid) const
{
    return uid == NumberParameterUid || Parameter::isSubclassOf(uid);
}

std::wstring NumberParameter::getClassName() const
{
    return L"NumberParameter";
}

int16_t NumberParameter::getUnitQuantityId() const
{
    return m_unit ? m_unit->getQuantityId() : 0;
}

void NumberParameter::setUnit(const SmartItem<Unit>& unit, const kvo::Iid& originator)
{
    if (unit != m_unit)
        m_unit = unit;
    // Goes out before the default value is adjusted, so a listener may still see the old quantity
    // here. If the default does change, a separate "default" event follows.
    sendParameterChange(KeyUnit, originator);
    adjustDefaultQuantity();
}

void NumberParameter::adjustDefaultQuantity()
{
    // Only a default the parameter holds: a choice of the value list is never made the default.
    ValueType* value = getHeldDefaultValue();
    if (!value || !value->isQuantifiable())
        return;
    // Without a unit the target is 0, so removing the unit also resets the quantity of the held
    // default.
    const int16_t target = getUnitQuantityId();
    if (value->getQuantityId() == target)
        return;
    // A changed clone is handed over instead of the held object, because
    // Parameter::setDefaultValue() returns without an event when it gets the pointer it already
    // holds.
    std::unique_ptr<ValueType> copy(value->clone(true, false, nullptr));
    copy->setQuantityId(target);
    setDefaultValue(copy.release(), kvo::Iid::null());
}

void NumberParameter::setDefaultValue(ValueType* value, const kvo::Iid& originator)
{
    // Without a unit the value keeps the quantity it came with. The stamp is written into the
    // caller's object itself, before ownership passes to the base.
    if (value && m_unit && value->isQuantifiable())
        value->setQuantityId(m_unit->getQuantityId());
    Parameter::setDefaultValue(value, originator);
}

void NumberParameter::fillArray(Array& array)
{
    Parameter::fillArray(array);
    // A missing "unit" key is how the stored form says that there is no unit;
    // readNumberParameterKeys() turns it back into a null unit.
    if (!m_unit)
        return;
    const kvo::Iid none = kvo::Iid::none();
    SmartItem<Array> unit(new Array);
    unit->addShort(KeyUnitId, m_unit->getId(), none);
    unit->addShort(KeyQuantityId, m_unit->getQuantityId(), none);
    unit->addUChar(KeyPrecision, m_unit->getPrecision(), none);
    unit->addUChar(KeyRounding, m_unit->getRounding(), none);
    array.addArray(KeyUnit, unit, none);
}

void NumberParameter::readNumberParameterKeys(const Array& source)
{
    readParameterKeys(source);
    Array& array = const_cast<Array&>(source);
    if (!array.contains(KeyUnit)) {
        m_unit = nullptr;
        return;
    }
    const SmartItem<Array> unit = array.getArray(KeyUnit);
    const unsigned char rounding = unit->getUChar(KeyRounding);
    const unsigned char precision = unit->getUChar(KeyPrecision);
    const short quantityId = unit->getShort(KeyQuantityId);
    const short unitId = unit->getShort(KeyUnitId);
    // The unit is not rebuilt from its own stored object but looked up by the four numbers that
    // fillArray() wrote, so these must stay the same set in both methods.
    m_unit = UnitDefinition::getCached(unitId, quantityId, precision, rounding);
}

void NumberParameter::fromArray(const Array& array, bool notify)
{
    // Calls the reading helper and not Parameter::fromArray(), which would notify before the unit
    // is read. This way a single event goes out once all fields are in place.
    readNumberParameterKeys(array);
    if (notify)
        sendParameterChange(std::wstring(), kvo::Iid::null());
}

void NumberParameter::getValidationRangeMessage(int code, std::wstring& message, MessageKind& kind,
                                                const std::wstring& minimumText, const std::wstring& maximumText,
                                                const kvo::LogName& className)
{
    kind.set(2, 6, 0);
    std::wstring first;
    if (code == TooSmall)
        first = L"The specified value is too small.";
    else if (code == TooBig)
        first = L"The specified value is too big.";
    else
        throw makeException(msg::InvalidArgument, {}, KVO_HERE(FNC_getValidationRangeMessage, className));

    std::wstring second;
    // An empty minimum is tested first and selects the upper-bound text. With "1" and "10" the
    // second line reads "The valid range is: 1 to 10"; with "1" and an empty maximum it names only
    // the lower bound.
    if (minimumText.empty())
        second = StringConverter::format(kvo::translate(L"The value must be less than or equal to %1"), maximumText);
    else if (!maximumText.empty())
        second = StringConverter::format(kvo::translate(L"The valid range is: %1 to %2"), minimumText, maximumText);
    else
        second = StringConverter::format(kvo::translate(L"The value must be greater than or equal to %1"),
                                         minimumText);
    second = kvo::toNoTranslateText(second);
    message = kvo::toNoTranslateText(
        StringConverter::format(L"%1\n%2", kvo::translate(first), kvo::translate(second)));
}

double NumberParameter::convertFromDefaultUnit(double value, const Unit& unit)
{
    // Quantity 0, which getUnitQuantityId() also reports when there is no unit, has no conversion:
    // the number is returned unchanged and no default unit is looked up.
    if (unit.getQuantityId() == 0)
        return value;
    const SmartItem<Unit> defaultUnit = UnitManager::getDefaultUnit(unit.getQuantityId());
    return UnitManager::convert(value, *defaultUnit, unit);
}

} // namespace kvo::base
