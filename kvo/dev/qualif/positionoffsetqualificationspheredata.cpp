// kvo/dev/qualif/positionoffsetqualificationspheredata.cpp
#include "kvo/dev/qualif/positionoffsetqualificationspheredata.h"

#include "kvo/base/array/array.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/dev/qualif/messages.h"
#include "kvo/dev/subrecord.h"
#include "kvo/exception.h"
#include "kvo/math/direction3dctm.h"
#include "kvo/math/displacement3dctm.h"

namespace kvo::dev::qualif {

namespace {

// Converts the sphere data to and from a settings array: the offset as a displacement sub-record,
// the angle and three lengths as numbers. fillArray and fromArray share the five keys, so what one
// writes the other can read. fromArray checks the sub-records first and changes the object only
// after every value has been read.
constexpr short Millimetre = 13;
constexpr short QuantityPositiveLength = 8;

// These texts identify the elements in stored data; after a change to one, fromArray no longer
// finds that element in arrays filled earlier.
const wchar_t* const KeyOffset = L"Offset";
const wchar_t* const KeyZAngle = L"ZAngle";
const wchar_t* const KeyStemCylinderDiameter = L"StemCylinderDiameter";
const wchar_t* const KeyStemFrustumLength = L"StemFrustumLength";
const wchar_t* const KeyStemFrustumTopDiameter = L"StemFrustumTopDiameter";

// Adds the message and the code location for a sub-record of the wrong class. className has to
// name the same class as Record, since the two are passed separately, and the location given is
// that of fromArray.
template <typename Record>
base::SmartItem<Record> getRecord(base::Array& owner, const wchar_t* identifier, const wchar_t* className)
{
    return getSubRecord<Record>(owner, identifier, className, msg::UnexpectedRecordClass,
                                KVO_HERE(FNC_fromArray, CLS_PositionOffsetQualificationSphereData));
}

} // namespace

// An exception from fromArray leaves the constructor too, so no half-read object comes into being.
PositionOffsetQualificationSphereData::PositionOffsetQualificationSphereData(const base::Array& array)
{
    fromArray(array, false);
}

void PositionOffsetQualificationSphereData::fillArray(base::Array& array)
{
    const kvo::Iid none = kvo::Iid::none();
    base::SmartItem<math::Displacement3DCtm> displacement(new math::Displacement3DCtm);
    displacement->setDisplacement(offset);
    // The displacement goes in as its Array base, the type that addArray takes.
    array.addArray(KeyOffset, base::SmartItem<base::Array>(displacement.get()), none);
    // The angle is stored without a unit, unlike the three lengths below, which share one
    // millimetre unit.
    array.addDouble(KeyZAngle, zAngle, none);
    const base::SmartItem<base::Unit> millimetre =
        base::UnitDefinition::getCached(Millimetre, QuantityPositiveLength, base::Unit::None, base::Unit::None);
    array.addDouble(KeyStemCylinderDiameter, stemCylinderDiameter, *millimetre, none);
    array.addDouble(KeyStemFrustumLength, stemFrustumLength, *millimetre, none);
    array.addDouble(KeyStemFrustumTopDiameter, stemFrustumTopDiameter, *millimetre, none);
}

void PositionOffsetQualificationSphereData::fromArray(const base::Array& source, bool)
{
    // The cast is there for the getters; nothing is written to the source.
    auto& array = const_cast<base::Array&>(source);
    // Both records are checked here: the displacement itself takes a direction of another
    // class for a broken invariant.
    const base::SmartItem<math::Displacement3DCtm> displacement =
        getRecord<math::Displacement3DCtm>(array, KeyOffset, L"Displacement3DCtm");
    // The result is dropped because the call is made for its class check alone. It has to come
    // before getDisplacement, which relies on the direction being of the right class.
    getRecord<math::Direction3DCtm>(*displacement, L"Direction", L"Direction3DCtm");
    // Values are read into a copy, so an exception on the way leaves this object as it was: if
    // reading StemFrustumLength throws, the offset, angle and cylinder diameter already read are
    // discarded with the copy.
    PositionOffsetQualificationSphereData read(*this);
    displacement->getDisplacement(read.offset);
    read.zAngle = array.getDouble(KeyZAngle);
    read.stemCylinderDiameter = array.getDouble(KeyStemCylinderDiameter);
    read.stemFrustumLength = array.getDouble(KeyStemFrustumLength);
    read.stemFrustumTopDiameter = array.getDouble(KeyStemFrustumTopDiameter);
    *this = read;
}

} // namespace kvo::dev::qualif
