// kvo/dev/qualif/positionoffsetqualificationspheredata.h
#pragma once

#include "kvo/base/storage/arraysupport.h"
#include "kvo/math/vector3dbase.h"

namespace kvo::dev::qualif {

// The geometry of a custom qualification sphere: the offset of its centre, the angle of its stem
// about Z and the stem's cylinder and frustum.
class PositionOffsetQualificationSphereData : public base::ArraySupport
{
public:
    PositionOffsetQualificationSphereData() = default;
    // Read from its Array form.
    explicit PositionOffsetQualificationSphereData(const base::Array& array);
    PositionOffsetQualificationSphereData(const PositionOffsetQualificationSphereData&) = default;
    PositionOffsetQualificationSphereData& operator=(const PositionOffsetQualificationSphereData&) = default;

    // "Offset" as a displacement record, "ZAngle" without quantity, the stem lengths in
    // millimetres.
    void fillArray(base::Array& array) override;
    // A missing element fails as the Array getter does; an "Offset" that is no displacement
    // record raises message 1 of the catalogue.
    void fromArray(const base::Array& array, bool notify) override;

    math::Vector3DBase offset;
    double zAngle = 0.0;
    double stemCylinderDiameter = 0.0;
    double stemFrustumLength = 0.0;
    double stemFrustumTopDiameter = 0.0;
};

} // namespace kvo::dev::qualif
