// kvo/dev/qualif/positionoffsetqualifierdata.cpp
#include "kvo/dev/qualif/positionoffsetqualifierdata.h"

#include "kvo/base/array/array.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"

namespace kvo::dev::qualif {

namespace {

constexpr short QuantityLength = 1;
// Room the stored form reserves.
constexpr unsigned ReservedElements = 21;

using Data = PositionOffsetQualifierData;

// The stored form in element order; the one Bool has no Double member.
struct Field
{
    // Identifier of the element in the stored form, used for writing and for reading; changing one
    // makes records stored under the old name unreadable.
    const wchar_t* key;
    // Null marks the Bool row. Both loops then go straight to fovqmIsSeparate, so a second row
    // with null would read and write that same member.
    double Data::*number;
};

// One table drives fillArray and fromArray, so a further Double member needs only a row here to be
// both written and read. The row order fixes the order of writing; reading looks elements up by
// key.
const Field fields[] = {
    {L"height", &Data::height},
    {L"qcOffsetX", &Data::qcOffsetX},
    {L"qcOffsetY", &Data::qcOffsetY},
    {L"qcDiameter", &Data::qcDiameter},
    {L"qcRadiusOffset", &Data::qcRadiusOffset},
    {L"trpOffsetX", &Data::trpOffsetX},
    {L"trpOffsetY", &Data::trpOffsetY},
    {L"vrcOffsetX", &Data::vrcOffsetX},
    {L"vrcOffsetY", &Data::vrcOffsetY},
    {L"vrcDiameter", &Data::vrcDiameter},
    {L"fovqmIsSeparate", nullptr},
    {L"fovOffsetUpX", &Data::fovOffsetUpX},
    {L"fovOffsetUpY", &Data::fovOffsetUpY},
    {L"fovOffsetRightX", &Data::fovOffsetRightX},
    {L"fovOffsetRightY", &Data::fovOffsetRightY},
    {L"fovOffsetZ", &Data::fovOffsetZ},
};

} // namespace

PositionOffsetQualifierData::PositionOffsetQualifierData(const base::Array& array)
{
    // The member defaults are already set here, and fromArray works on a copy of them. If an
    // element is missing, the failure leaves the constructor and no object comes into being.
    fromArray(array, false);
}

void PositionOffsetQualifierData::fillArray(base::Array& array)
{
    const base::SmartItem<base::Unit> unit = base::UnitManager::getDefaultUnit(QuantityLength);
    // The table adds 16 elements, 15 Doubles and one Bool, so the 21 reserved places cover them.
    array.reserve(ReservedElements);
    for (const Field& field : fields) {
        if (field.number)
            array.addDouble(field.key, this->*field.number, *unit, kvo::Iid::none());
        else
            array.addBool(field.key, fovqmIsSeparate, kvo::Iid::none());
    }
}

void PositionOffsetQualifierData::fromArray(const base::Array& source, bool)
{
    // The getters are called through a non-const reference; this method itself changes nothing in
    // the source.
    auto& array = const_cast<base::Array&>(source);
    // Must be the same quantity as in fillArray, or the lengths would come back in a different
    // unit from the one they were written with.
    const base::SmartItem<base::Unit> unit = base::UnitManager::getDefaultUnit(QuantityLength);
    // Read into a copy: a failure leaves this record as it was.
    Data read(*this);
    for (const Field& field : fields) {
        if (field.number)
            read.*field.number = array.getDouble(field.key, *unit);
        else
            read.fovqmIsSeparate = array.getBool(field.key);
    }
    *this = read;
}

} // namespace kvo::dev::qualif
