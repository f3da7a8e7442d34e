// kvo/dev/calib/compat/calibrationaxis.cpp
#include "kvo/dev/calib/compat/calibrationaxis.h"

#include "kvo/base/storage/binaryreader.h"
#include "kvo/base/storage/binarywriter.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/exception.h"
#include "kvo/math/vector3dbase.h"

namespace kvo::dev::calib {

namespace {

// Computes what one machine axis adds to the position error and loads and saves the six tables
// behind it. A deviation starts from a lever arm, the masked position plus the probe offset; the
// tables are read at the axis's own coordinate, and the results are combined into one vector whose
// sign the negative flag can turn. The table getters check their index before touching an array,
// while the deviation path relies on its caller for an index of 0 to 2.
int checked(int index)
{
    if (index < 0 || index > 2)
        throw makeException(msg::CorruptCalibrationFile, KVO_HERE(FNC_getTable, CLS_CalibrationTable));
    return index;
}

// An index other than 0 or 1 gives z, without an error.
double component(const math::Vector3DBase& v, int index)
{
    return index == 0 ? v.x : index == 1 ? v.y : v.z;
}

} // namespace

void CalibrationAxis::getDeviation(const math::Vector3DBase& p, const math::Vector3DBase& h,
                                   const math::Vector3DBase& o, int mask, math::Vector3DBase& deviation,
                                   int index) const
{
    // The mask removes only the position; the offset stays in the lever arm. With MaskZ, p = (100,
    // 200, 300) and o = (0, 0, -50) the arm is (0, 0, 250).
    const double lx = ((mask & MaskX) != 0 ? p.x : 0.0) + o.x;
    const double ly = ((mask & MaskY) != 0 ? p.y : 0.0) + o.y;
    const double lz = ((mask & MaskZ) != 0 ? p.z : 0.0) + o.z;

    // Read from the unmasked position, so an axis whose own coordinate is left out of the lever
    // arm still finds its place in the tables.
    const double e = component(p, index);
    const double f = component(h, index);
    const double rx = m_rotation[0].getValue(e, f);
    const double ry = m_rotation[1].getValue(e, f);
    const double rz = m_rotation[2].getValue(e, f);
    const double tx = m_translation[0].getValue(e, f);
    const double ty = m_translation[1].getValue(e, f);
    const double tz = m_translation[2].getValue(e, f);

    // Translation minus the cross product of the rotations and the lever arm, linear in the
    // angles. Each rotation has its own two arm offsets, one for each component it acts on. With
    // rz = 0.001, ly = 200 and offset 0 = 50, x gains 0.001 * 250 = 0.25.
    deviation.set(tx + rz * (m_rotation[2].getOffset(0) + ly) - ry * (m_rotation[1].getOffset(0) + lz),
                  ty + rx * (m_rotation[0].getOffset(0) + lz) - rz * (m_rotation[2].getOffset(1) + lx),
                  tz + ry * (m_rotation[1].getOffset(1) + lx) - rx * (m_rotation[0].getOffset(1) + ly));
    if (m_negative)
        deviation.negate();
}

void CalibrationAxis::scaleHysteresis(double factor)
{
    for (int i = 0; i < 3; ++i) {
        m_rotation[i].scaleHysteresis(factor);
        m_translation[i].scaleHysteresis(factor);
    }
}

BaseTable& CalibrationAxis::getTable(int index, bool rotation)
{
    if (rotation)
        return m_rotation[checked(index)];
    return m_translation[checked(index)];
}

const BaseTable& CalibrationAxis::getTable(int index, bool rotation) const
{
    if (rotation)
        return m_rotation[checked(index)];
    return m_translation[checked(index)];
}

RotationTable& CalibrationAxis::getRotationTable(int index)
{
    return m_rotation[checked(index)];
}

const RotationTable& CalibrationAxis::getRotationTable(int index) const
{
    return m_rotation[checked(index)];
}

TranslationTable& CalibrationAxis::getTranslationTable(int index)
{
    return m_translation[checked(index)];
}

const TranslationTable& CalibrationAxis::getTranslationTable(int index) const
{
    return m_translation[checked(index)];
}

void CalibrationAxis::restore(base::BinaryReader& reader)
{
    reader.read(m_negative);
    // Table records vary in length with their sample count, and rotation records carry two more
    // values, so this order must match store exactly or all later reads are shifted.
    for (int i = 0; i < 3; ++i) {
        m_rotation[i].restore(reader);
        m_translation[i].restore(reader);
    }
}

void CalibrationAxis::store(base::BinaryWriter& writer) const
{
    writer << m_negative;
    for (int i = 0; i < 3; ++i) {
        m_rotation[i].store(writer);
        m_translation[i].store(writer);
    }
}

} // namespace kvo::dev::calib
