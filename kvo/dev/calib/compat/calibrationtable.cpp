// kvo/dev/calib/compat/calibrationtable.cpp
#include "kvo/dev/calib/compat/calibrationtable.h"

#include "kvo/base/storage/allocationguard.h"
#include "kvo/base/storage/binaryreader.h"
#include "kvo/base/storage/binarywriter.h"
#include "kvo/dev/calib/compat/calibrationtextreader.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/timefields.h"
#include "kvo/exception.h"
#include "kvo/math/math.h"
#include "kvo/math/vector3dbase.h"

#include <algorithm>

namespace kvo::dev::calib {

namespace {

// Sums the errors of the three axes into one deviation, gives access to single tables for editing,
// and loads and saves the whole model. Access through a selector or an offset number stamps the
// time with now, so a loader that wants to keep the file's time has to set it after its last edit.
// Binary reading branches on the format version, while writing has one layout, that of this
// constant.
constexpr double WrittenVersion = 4.2;

int checkedAxis(int index)
{
    if (index < 0 || index > 2)
        throw makeException(msg::CorruptCalibrationFile, KVO_HERE(FNC_getTable, CLS_CalibrationTable));
    return index;
}

} // namespace

CalibrationTable::CalibrationTable()
{
    // A binary file replaces this flag with its own; the text reader does not touch it, so there
    // it stays in force.
    m_axes[1].setNegative(true);
}

CalibrationAxis& CalibrationTable::getAxis(int index)
{
    return m_axes[checkedAxis(index)];
}

const CalibrationAxis& CalibrationTable::getAxis(int index) const
{
    return m_axes[checkedAxis(index)];
}

void CalibrationTable::getDeviation(const math::Vector3DBase& position, const math::Vector3DBase& direction,
                                    const math::Vector3DBase& offset, math::Vector3DBase& deviation) const
{
    using Mask = CalibrationAxis::Mask;
    math::Vector3DBase part;
    // Cleared first because the axis parts are added up. The result must therefore not be the same
    // object as one of the inputs, which are still read afterwards.
    deviation.set(0.0, 0.0, 0.0);
    m_axes[0].getDeviation(position, direction, offset, Mask::MaskZ, part, 0);
    deviation += part;
    // The lever arm differs for each axis. At position (100, 200, 300) without offset it is (0, 0,
    // 300) for X, (100, 0, 300) for Y, or (100, 200, 300) with the Y coordinate in use, and zero
    // for Z.
    const int maskY = m_useYCoordinate ? Mask::MaskX | Mask::MaskY | Mask::MaskZ : Mask::MaskX | Mask::MaskZ;
    m_axes[1].getDeviation(position, direction, offset, maskY, part, 1);
    deviation += part;
    m_axes[2].getDeviation(position, direction, offset, 0, part, 2);
    deviation += part;
}

BaseTable& CalibrationTable::getTable(const TableSelector& selector)
{
    if (!selector.isValid())
        throw makeException(msg::CorruptCalibrationFile, KVO_HERE(FNC_getTable, CLS_CalibrationTable));
    // Stamped when the reference is handed out, even if the caller only reads, and not again when
    // the caller changes the table later. A refused selector leaves the time as it was.
    m_time = AnsiTime();
    return m_axes[selector.axis].getTable(selector.tableIndex, selector.kind == TableSelector::Rotation);
}

RotationTable& CalibrationTable::getRotationTable(const TableSelector& selector)
{
    if (!selector.isValid())
        throw makeException(msg::CorruptCalibrationFile, KVO_HERE(FNC_getTable, CLS_CalibrationTable));
    m_time = AnsiTime();
    return m_axes[selector.axis].getRotationTable(selector.tableIndex);
}

void CalibrationTable::setOffset(int number, double value)
{
    OffsetSelector selector;
    // Returns before the stamp, so an unknown number leaves the time unchanged too.
    if (!OffsetSelector::fromNumber(number, selector))
        return;
    m_time = AnsiTime();
    m_axes[selector.axis].getRotationTable(selector.rotationAxis).setOffset(value, selector.getOffsetIndex());
}

void CalibrationTable::setTableFromPoints(const TableSelector& selector, std::vector<double> positions,
                                          std::vector<double> staticValues, std::vector<double> hysteresisValues)
{
    // Only the two ends are compared to find the direction. All three lists turn together so that
    // each position keeps its values: 300, 200, 100 with 3, 2, 1 becomes 100, 200, 300 with 1, 2,
    // 3.
    if (!positions.empty() && positions.back() < positions.front()) {
        std::reverse(positions.begin(), positions.end());
        std::reverse(staticValues.begin(), staticValues.end());
        std::reverse(hysteresisValues.begin(), hysteresisValues.end());
    }
    getTable(selector).setFromPoints(positions, staticValues, hysteresisValues);
}

void CalibrationTable::scaleHysteresis(const double factors[3])
{
    // Goes to the axes directly and so leaves the time alone, which lets readBinary scale after it
    // has set the time from the file.
    for (int i = 0; i < 3; ++i)
        m_axes[i].scaleHysteresis(factors[i]);
}

void CalibrationTable::read(base::BinaryReader& reader)
{
    base::guardAllocation(KVO_HERE(FNC_read, CLS_CalibrationTable), [&] { readBinary(reader); });
}

void CalibrationTable::readBinary(base::BinaryReader& reader)
{
    double version = 0.0;
    reader.read(version);
    // Rounded to one decimal so that a tiny error in the stored number does not select the wrong
    // layout in the comparisons below.
    version = math::Math::round(version, 1);
    // Older files hold no time; m_time then keeps its former value.
    if (version >= 4.2) {
        unsigned int seconds = 0;
        reader.read(seconds);
        m_time = AnsiTime(static_cast<int32_t>(seconds));
    }
    const bool early = version < 4.1;
    if (early) {
        double ignored = 0.0;
        // These two values have no use here but must be consumed, or the squareness would be read
        // from the wrong place.
        reader.read(ignored);
        reader.read(ignored);
    }
    m_squareness.restore(reader);
    reader.read(m_useYCoordinate);
    double strength[3] = {1.0, 1.0, 1.0};
    if (early) {
        for (double& value : strength)
            reader.read(value);
        double compensation[3] = {};
        for (double& value : compensation)
            reader.read(value);
        // The model has no field for a compensation, so a file that needs one is refused rather
        // than loaded without it.
        if (compensation[0] != 0.0 || compensation[1] != 0.0 || compensation[2] != 0.0)
            throw makeException(msg::UnexpectedValueInCalibrationFile, KVO_HERE(FNC_read, CLS_CalibrationTable));
    }
    for (CalibrationAxis& axis : m_axes)
        axis.restore(reader);
    // The strength scales the tables just read; applied before, the axis records would replace it.
    if (strength[0] != 1.0 || strength[1] != 1.0 || strength[2] != 1.0)
        scaleHysteresis(strength);
}

void CalibrationTable::read(base::TextReader& reader)
{
    base::guardAllocation(KVO_HERE(FNC_read, CLS_CalibrationTable),
                          [&] { CalibrationTextReader(*this).read(reader); });
}

void CalibrationTable::write(base::BinaryWriter& writer) const
{
    // Checked before the first byte: a time the file cannot hold is refused, not wrapped.
    const int32_t seconds = toFileSeconds(m_time);
    // The same sequence as readBinary expects for 4.2. No strength is written, since an early
    // file's strength is already worked into the tables and would otherwise count twice.
    writer << WrittenVersion << seconds;
    m_squareness.store(writer);
    writer << m_useYCoordinate;
    for (const CalibrationAxis& axis : m_axes)
        axis.store(writer);
}

} // namespace kvo::dev::calib
