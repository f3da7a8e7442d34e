// kvo/dev/registration/stepsupport.cpp
#include "kvo/dev/registration/stepsupport.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/iid.h"
#include "kvo/stringconverter.h"

namespace kvo::dev::steps {

namespace {

base::SmartItem<base::UnitDefinition> unitOf(short unitId, short quantityId, unsigned char precision)
{
    return base::UnitDefinition::getCached(unitId, quantityId, precision, base::Unit::None);
}

} // namespace

// Each identifier is appended on its own and becomes one component, so {"Koba", "XX"} leads to XX
// inside Koba. An empty list gives a path with nothing appended.
base::WStringPath pathOf(std::initializer_list<std::wstring> identifiers)
{
    base::WStringPath path;
    for (const std::wstring& identifier : identifiers)
        path.append(identifier);
    return path;
}

// The index form names a position, so it holds only until elements before it are moved or removed;
// use it before the array changes.
std::wstring pathComponentOf(base::Array& array, unsigned index)
{
    return array.hasId(index) ? array.getId(index) : StringConverter::indexToWString(index);
}

base::SmartItem<base::Array> newRecord(uint32_t classUid)
{
    base::SmartItem<base::Array> record(new base::Array());
    // The record is a plain Array; the stored uid is what marks it as belonging to the class.
    record->setStorableUid(classUid);
    return record;
}

void addDoubleIn(base::Array& array, const std::wstring& identifier, double value, short unitId, short quantityId,
                 unsigned char precision)
{
    // The temporary smart item from unitOf lives until the end of this full expression, so the
    // unit reference stays valid throughout the call.
    array.addDouble(identifier, value, *unitOf(unitId, quantityId, precision), kvo::Iid::none());
}

void addMillimetres(base::Array& array, const std::wstring& identifier, double value)
{
    // Passes unit 13 and quantity 8, and leaves the precision at its default of 255.
    addDoubleIn(array, identifier, value, Millimetre, PositiveLength);
}

void addDoubleOf(base::Array& array, const std::wstring& identifier, double value, short quantityId)
{
    // No unit is passed, so the value goes in as given. The element must be added before its
    // quantity can be set by identifier.
    array.addDouble(identifier, value, kvo::Iid::none());
    array.setQuantityId(identifier, quantityId, kvo::Iid::none());
}

void setDoubleKeepingQuantity(base::Array& array, const std::wstring& identifier, double value)
{
    const unsigned index = array.getIndex(identifier);
    // Read before the value is replaced, so that it can be put back afterwards. An element with
    // quantity 8 gets its new value and then 8 again.
    const int16_t quantity = array.getQuantityId(index);
    array.setDouble(identifier, value, kvo::Iid::none());
    // 0 stands for no quantity here, so nothing is put back for such an element.
    if (quantity != 0)
        array.setQuantityId(index, quantity, kvo::Iid::none());
}

void renameElement(base::Array& array, const std::wstring& identifier, const std::wstring& newIdentifier)
{
    array.setId(identifier, newIdentifier, kvo::Iid::none());
}

void removeElement(base::Array& array, const std::wstring& identifier)
{
    array.remove(identifier, kvo::Iid::none());
}

} // namespace kvo::dev::steps
