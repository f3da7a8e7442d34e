// kvo/dev/calib/tables/squarenesscorrection2.cpp
#include "kvo/dev/calib/tables/squarenesscorrection2.h"

#include "kvo/base/array/array.h"
#include "kvo/dev/calib/tables/definitionstatecounter.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/geom/planeselection.h"

#include <cmath>

namespace kvo::dev::calib {

namespace {

// Turns the squareness angles of three planes into matrix coefficients for the static and the
// dynamic kind. Angles enter through the setters, fromArray or reset, and these all end in
// updateCoefficients, which reads them back through getAngle and refills m_forward and m_inverse.
// New code that changes an angle must end the same way, or the coefficients still belong to the
// old angles. Definition states travel beside the values and have no effect on the matrices.
constexpr int PlaneCount = 3;

// fillArray and fromArray both build their keys here, so a changed format makes arrays filled
// earlier unreadable.
std::wstring key(const wchar_t* name, int plane)
{
    return name + geom::PlaneSelection::toInternalWString(plane);
}

bool isPlane(int plane)
{
    return plane >= 0 && plane < PlaneCount;
}

} // namespace

SquarenessCorrection2::SquarenessCorrection2()
{
    // The coefficient arrays have no initial values of their own. With all angles 0 this call
    // fills in the identity: sines 0, cXY 1, d 0 and h 1.
    updateCoefficients();
}

uint32_t SquarenessCorrection2::getUid() const
{
    return Uid::SquarenessCorrection2;
}

bool SquarenessCorrection2::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::SquarenessCorrection2 || Storable::isSubclassOf(uid);
}

std::wstring SquarenessCorrection2::getClassName() const
{
    return L"SquarenessCorrection2";
}

base::SmartItem<base::Storable> SquarenessCorrection2::createClone() const
{
    // The copy takes over the coefficients with the angles, so nothing needs recomputing.
    return base::SmartItem<base::Storable>(new SquarenessCorrection2(*this));
}

void SquarenessCorrection2::fillArray(base::Array& array)
{
    array.reserve(4 * PlaneCount);
    for (int plane = 0; plane < PlaneCount; ++plane) {
        array.addDouble(key(L"Static", plane), m_staticAngle[plane], Iid::none());
        array.addDouble(key(L"DynamicOffset", plane), m_dynamicOffset[plane], Iid::none());
        array.addInt(key(L"InitializationStatic", plane), m_initialization[0][plane], Iid::none());
        array.addInt(key(L"InitializationDynamic", plane), m_initialization[1][plane], Iid::none());
    }
}

void SquarenessCorrection2::fromArray(const base::Array& constArray, bool)
{
    auto& array = const_cast<base::Array&>(constArray);   // the getters take the Array's lock
    // Read whole before anything changes, so a failed read leaves angles and coefficients agreeing.
    double angles[PlaneCount];
    double offsets[PlaneCount];
    int states[2][PlaneCount];
    for (int plane = 0; plane < PlaneCount; ++plane) {
        angles[plane] = array.getDouble(key(L"Static", plane));
        offsets[plane] = array.getDouble(key(L"DynamicOffset", plane));
        states[0][plane] = array.getInt(key(L"InitializationStatic", plane));
        states[1][plane] = array.getInt(key(L"InitializationDynamic", plane));
    }
    for (int plane = 0; plane < PlaneCount; ++plane) {
        m_staticAngle[plane] = angles[plane];
        m_dynamicOffset[plane] = offsets[plane];
        m_initialization[0][plane] = states[0][plane];
        m_initialization[1][plane] = states[1][plane];
    }
    updateCoefficients();
}

int SquarenessCorrection2::getAngle(int selector, int plane, double& value) const
{
    if (!isPlane(plane))
        return DefinitionState::Undefined;
    DefinitionStateCounter counter;
    switch (selector) {
    case 0:
        value = m_staticAngle[plane];
        counter.addState(m_initialization[0][plane]);
        break;
    case 1:
        value = m_dynamicOffset[plane];
        // An offset is relative to the static angle, so both states go into the result.
        counter.addState(m_initialization[0][plane]);
        counter.addState(m_initialization[1][plane]);
        break;
    case 3:
        value = m_staticAngle[plane] + m_dynamicOffset[plane];
        counter.addState(m_initialization[1][plane]);
        break;
    default:
        return DefinitionState::Undefined;
    }
    return counter.getState();
}

void SquarenessCorrection2::setStaticAngle(int plane, double angle, int state)
{
    if (!isPlane(plane))
        return;
    m_staticAngle[plane] = angle;
    m_initialization[0][plane] = state;
    updateCoefficients();
}

void SquarenessCorrection2::setDynamicOffset(int plane, double offset, int state)
{
    if (!isPlane(plane))
        return;
    m_dynamicOffset[plane] = offset;
    m_initialization[1][plane] = state;
    updateCoefficients();
}

void SquarenessCorrection2::updateCoefficients()
{
    for (int kind = 0; kind < 2; ++kind) {
        const int selector = getAngleSelector(kind);
        // These zeros remain when getAngle rejects the selector and writes nothing. Its returned
        // state is ignored, so an angle with state 0 still counts with its stored value.
        double a = 0.0;
        double b = 0.0;
        double c = 0.0;
        getAngle(selector, geom::PlaneSelection::XY, a);
        getAngle(selector, geom::PlaneSelection::XZ, b);
        getAngle(selector, geom::PlaneSelection::YZ, c);
        const double sXY = std::sin(a);
        const double cXY = std::cos(a);
        const double sXZ = std::sin(b);
        const double sYZ = std::sin(c);
        // The axes are X = (1, 0, 0), Y = (sXY, cXY, 0) and Z = (sXZ, d, h). The product of Y and
        // Z, sXY * sXZ + cXY * d, must equal sYZ, which gives d; h then makes Z a unit vector.
        // With XY and XZ at 0 and sYZ = 0.6, d is 0.6 and h is 0.8.
        const double d = (sYZ - sXY * sXZ) / cXY;
        const double h = std::sqrt(1.0 - sXZ * sXZ - d * d);
        m_forward[kind] = {sXY, sXZ, cXY, d, h};
        // Element (0,0) is 1 in both matrices and is not kept. In the example above the inverse is
        // {0, 0, 1, -0.75, 1.25}.
        m_inverse[kind] = {-sXY / cXY, (sXY * d - sXZ * cXY) / (h * cXY), 1.0 / cXY, -d / (h * cXY), 1.0 / h};
    }
}

void SquarenessCorrection2::reset()
{
    for (int plane = 0; plane < PlaneCount; ++plane) {
        m_staticAngle[plane] = 0.0;
        m_dynamicOffset[plane] = 0.0;
        m_initialization[0][plane] = 0;
        m_initialization[1][plane] = 0;
    }
    updateCoefficients();
}

} // namespace kvo::dev::calib
