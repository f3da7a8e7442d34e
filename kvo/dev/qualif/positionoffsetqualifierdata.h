// kvo/dev/qualif/positionoffsetqualifierdata.h
#pragma once

#include "kvo/base/storage/arraysupport.h"

namespace kvo::dev::qualif {

// The geometry of a custom position-offset qualifier: its height, the qualification circle
// (qc), the touch reference point (trp), the video reference circle (vrc) and the
// field-of-view qualifier (fov). Lengths in the default unit of Length.
class PositionOffsetQualifierData : public base::ArraySupport
{
public:
    PositionOffsetQualifierData() = default;
    // Read from its Array form.
    explicit PositionOffsetQualifierData(const base::Array& array);
    PositionOffsetQualifierData(const PositionOffsetQualifierData&) = default;
    PositionOffsetQualifierData& operator=(const PositionOffsetQualifierData&) = default;

    void fillArray(base::Array& array) override;
    // Every element must be present; a missing one fails as the Array getter does.
    void fromArray(const base::Array& array, bool notify) override;

    double height = 0.0;
    double qcDiameter = 0.0;
    double qcRadiusOffset = 0.0;
    double qcOffsetX = 0.0;
    double qcOffsetY = 0.0;
    double trpOffsetX = 0.0;
    double trpOffsetY = 0.0;
    double vrcDiameter = 0.0;
    double vrcOffsetX = 0.0;
    double vrcOffsetY = 0.0;
    bool fovqmIsSeparate = false;
    double fovOffsetUpX = 0.0;
    double fovOffsetUpY = 0.0;
    double fovOffsetRightX = 0.0;
    double fovOffsetRightY = 0.0;
    double fovOffsetZ = 0.0;
};

} // namespace kvo::dev::qualif
