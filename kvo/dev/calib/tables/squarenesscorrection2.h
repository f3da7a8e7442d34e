// kvo/dev/calib/tables/squarenesscorrection2.h
#pragma once

#include "kvo/base/storage/storable.h"

#include <array>

namespace kvo::dev::calib {

// The squareness of the machine axes: per plane (XY, XZ, YZ, see kvo::geom::PlaneSelection) a
// static angle in radians, whose sine is the scalar product of the two axis directions, and a
// dynamic offset added to it for the dynamic calibration, each with its definition state. It
// keeps the coefficients of the upper triangular matrix M whose columns are the directions of
// the machine axes, and of M's inverse, for kind 0 (static angles) and kind 1 (static angles plus
// dynamic offsets). Angles are not range checked: a cosine of 0 gives infinite or NaN
// coefficients.
class SquarenessCorrection2 : public base::Storable
{
public:
    // Elements (0,1), (0,2), (1,1), (1,2), (2,2) of the matrix.
    using Coefficients = std::array<double, 5>;

    SquarenessCorrection2();
    SquarenessCorrection2(const SquarenessCorrection2& other) = default;
    SquarenessCorrection2& operator=(const SquarenessCorrection2&) = delete;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    base::SmartItem<base::Storable> createClone() const override;

    // Array form, per plane P: "Static"P and "DynamicOffset"P (doubles), "InitializationStatic"P
    // and "InitializationDynamic"P (the states). Reading recomputes the coefficients.
    void fillArray(base::Array& array) override;
    void fromArray(const base::Array& array, bool notify) override;

    // Selector 0: the static angle, with the state of the static angle. 1: the dynamic offset,
    // with the states of both. 3: static angle plus dynamic offset, with the dynamic state. Any
    // other selector or plane returns 0 and leaves the value.
    int getAngle(int selector, int plane, double& value) const;
    // Set an angle or offset with its state and recompute the coefficients.
    void setStaticAngle(int plane, double angle, int state);
    void setDynamicOffset(int plane, double offset, int state);
    void updateCoefficients();
    // All angles, offsets and states 0; identity coefficients.
    void reset();

    // Kind 0 or 1.
    const Coefficients& getForwardCoefficients(int kind) const { return m_forward[kind]; }
    const Coefficients& getInverseCoefficients(int kind) const { return m_inverse[kind]; }

private:
    // [device type][plane]: 0 static, 1 dynamic.
    int m_initialization[2][3] = {{0, 0, 0}, {0, 0, 0}};
    double m_staticAngle[3] = {0.0, 0.0, 0.0};
    double m_dynamicOffset[3] = {0.0, 0.0, 0.0};
    Coefficients m_forward[2];
    Coefficients m_inverse[2];
};

} // namespace kvo::dev::calib
