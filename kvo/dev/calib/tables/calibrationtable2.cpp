// kvo/dev/calib/tables/calibrationtable2.cpp
#include "kvo/dev/calib/tables/calibrationtable2.h"

#include "kvo/base/settings/ansitimecustomizable.h"
#include "kvo/dev/calib/storedrecord.h"
#include "kvo/dev/calib/tables/tablesupport.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/math/position3dctm.h"

namespace kvo::dev::calib {

namespace {

// Gathers a machine's correction data in one storable object: three axes, the squareness
// correction, calibration times with their invalid marks, the mounting position and a serial
// number. The array form is written and read under the keys below, so fillArray and fromArray must
// change together. Indexes are shared between key arrays and members: 0 is static and 1 dynamic
// for times and marks, 0 to 2 are X, Y and Z for axes. Cloning descends through the axes to their
// tables.
const wchar_t* const KeyOrigin = L"Origin";
const wchar_t* const KeyTime[2] = {L"StaticTime", L"DynamicTime"};
const wchar_t* const KeyInvalidMark[2] = {L"StaticInvalidMark", L"DynamicInvalidMark"};
const wchar_t* const KeySquareness = L"SquarenessCorrection";
const wchar_t* const KeyMountingPositionSet = L"MeasuringDeviceMountingPositionSet";
const wchar_t* const KeyMountingPosition = L"MeasuringDeviceMountingPosition";
const wchar_t* const KeyAxis[3] = {L"CalibrationAxisX", L"CalibrationAxisY", L"CalibrationAxisZ"};
const wchar_t* const KeySerialNumber = L"SerialNumber";

} // namespace

CalibrationTable2::CalibrationTable2()
    : m_squareness(new SquarenessCorrection2())
{
    // Each axis is given its slot index as axis number, which decides which of its translation
    // tables is the mixed one.
    for (int i = 0; i < 3; ++i)
        m_axes[i] = new CalibrationAxis2(i);
}

// Plain values are copied directly, but the squareness correction and the axes are cloned, so that
// later changes to the copy do not reach the source.
CalibrationTable2::CalibrationTable2(const CalibrationTable2& other)
    : Storable(other)
    , m_origin(other.m_origin)
    , m_time{other.m_time[0], other.m_time[1]}
    , m_invalidMark{other.m_invalidMark[0], other.m_invalidMark[1]}
    , m_squareness(detail::deepCopy(other.m_squareness))
    , m_mountingPositionSet(other.m_mountingPositionSet)
    , m_mountingPosition(other.m_mountingPosition)
    , m_serialNumber(other.m_serialNumber)
{
    for (int i = 0; i < 3; ++i)
        m_axes[i] = detail::deepCopy(other.m_axes[i]);
}

uint32_t CalibrationTable2::getUid() const
{
    return Uid::CalibrationTable2;
}

bool CalibrationTable2::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::CalibrationTable2 || Storable::isSubclassOf(uid);
}

std::wstring CalibrationTable2::getClassName() const
{
    return L"CalibrationTable2";
}

base::SmartItem<base::Storable> CalibrationTable2::createClone() const
{
    return base::SmartItem<base::Storable>(new CalibrationTable2(*this));
}

// Keeps the object passed in, not a copy. It must not be empty, because fillArray dereferences it.
void CalibrationTable2::setSquarenessCorrection(const base::SmartItem<SquarenessCorrection2>& squareness)
{
    m_squareness = squareness;
}

// The slot is neither range-checked nor compared with the axis object's own number, so the caller
// has to pass 0 to 2 and an axis built for that same number.
void CalibrationTable2::setAxis(int axis, const base::SmartItem<CalibrationAxis2>& calibrationAxis)
{
    m_axes[axis] = calibrationAxis;
}

void CalibrationTable2::fillArray(base::Array& array)
{
    array.reserve(14);
    array.addInt(KeyOrigin, m_origin, Iid::none());
    // The elements alternate: StaticTime, StaticInvalidMark, DynamicTime, DynamicInvalidMark.
    for (int i = 0; i < 2; ++i) {
        array.addArray(KeyTime[i], makeTimeRecord(m_time[i]), Iid::none());
        array.addBool(KeyInvalidMark[i], m_invalidMark[i], Iid::none());
    }
    array.addStorable(KeySquareness, base::SmartItem<base::Storable>(&*m_squareness), Iid::none());
    array.addInt(KeyMountingPositionSet, m_mountingPositionSet, Iid::none());
    // The vector is wrapped in a record because addArray takes an Array; fromArray unwraps it with
    // getVector.
    base::SmartItem<math::Position3DCtm> position(new math::Position3DCtm());
    position->setVector(m_mountingPosition);
    array.addArray(KeyMountingPosition, base::SmartItem<base::Array>(position.get()), Iid::none());
    for (int i = 0; i < 3; ++i)
        array.addStorable(KeyAxis[i], base::SmartItem<base::Storable>(&*m_axes[i]), Iid::none());
    array.addWString(KeySerialNumber, m_serialNumber, Iid::none());
}

void CalibrationTable2::fromArray(const base::Array& constArray, bool)
{
    auto& array = const_cast<base::Array&>(constArray);   // the getters take the Array's lock
    // Everything is read into locals before a member changes, because the getters can throw: if
    // the Z axis turns out corrupt, the table keeps its earlier times, squareness correction and
    // axes.
    const int origin = array.getInt(KeyOrigin);
    AnsiTime time[2];
    bool invalidMark[2];
    for (int i = 0; i < 2; ++i) {
        // The temporary smart pointer holds the record until the end of the statement, by which
        // time the time has been assigned to the local.
        time[i] = detail::getStoredRecord<base::AnsiTimeCustomizable>(array, KeyTime[i],
                                                                      KVO_HERE(FNC_fromArray, CLS_CalibrationTable2))
                      ->getTime();
        invalidMark[i] = array.getBool(KeyInvalidMark[i]);
    }
    const base::SmartItem<SquarenessCorrection2> squareness = detail::getStoredObject<SquarenessCorrection2>(
        array, KeySquareness, KVO_HERE(FNC_fromArray, CLS_CalibrationTable2));
    const int mountingPositionSet = array.getInt(KeyMountingPositionSet);
    math::Vector3DBase mountingPosition;
    detail::getStoredRecord<math::Position3DCtm>(array, KeyMountingPosition,
                                                 KVO_HERE(FNC_fromArray, CLS_CalibrationTable2))
        ->getVector(mountingPosition);
    base::SmartItem<CalibrationAxis2> axes[3];
    // Slot and key share the index; the axis number inside the stored object is not compared with
    // it.
    for (int i = 0; i < 3; ++i)
        axes[i] = detail::getStoredObject<CalibrationAxis2>(array, KeyAxis[i],
                                                            KVO_HERE(FNC_fromArray, CLS_CalibrationTable2));
    // Read last but still ahead of the first assignment, so a failure here also leaves the old
    // content in place.
    const std::wstring serialNumber = array.getWString(KeySerialNumber);

    m_origin = origin;
    for (int i = 0; i < 2; ++i) {
        m_time[i] = time[i];
        m_invalidMark[i] = invalidMark[i];
    }
    // Assigning switches to the newly read object; another holder of the previous one keeps that
    // object and no longer shares it with this table.
    m_squareness = squareness;
    m_mountingPositionSet = mountingPositionSet;
    m_mountingPosition = mountingPosition;
    for (int i = 0; i < 3; ++i)
        m_axes[i] = axes[i];
    m_serialNumber = serialNumber;
}

} // namespace kvo::dev::calib
