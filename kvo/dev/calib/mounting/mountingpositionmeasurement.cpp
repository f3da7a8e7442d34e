// kvo/dev/calib/mounting/mountingpositionmeasurement.cpp
#include "kvo/dev/calib/mounting/mountingpositionmeasurement.h"

#include "kvo/base/array/array.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfoctm.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/storedrecord.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/math/position3dctm.h"

namespace kvo::dev::calib {

namespace {

// Saves a measurement as three keyed elements of an Array and restores it from them: a serial
// number, the environment and a three-dimensional position. fillArray wraps the last two in
// storable records and fromArray unwraps them, so both methods must agree on the keys and the
// record classes.
const wchar_t* const KeySerialNumber = L"SerialNumber";
const wchar_t* const KeyMeasuringDeviceMountingPosition = L"MeasuringDeviceMountingPosition";

} // namespace

MountingPositionMeasurement::~MountingPositionMeasurement() = default;

base::SmartItem<base::Storable> MountingPositionMeasurement::createClone() const
{
    return base::SmartItem<base::Storable>(new MountingPositionMeasurement(*this));
}

uint32_t MountingPositionMeasurement::getUid() const
{
    return Uid::MountingPositionMeasurement;
}

bool MountingPositionMeasurement::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::MountingPositionMeasurement || Storable::isSubclassOf(uid);
}

std::wstring MountingPositionMeasurement::getClassName() const
{
    return L"MountingPositionMeasurement";
}

void MountingPositionMeasurement::fillArray(base::Array& array)
{
    const kvo::Iid none = kvo::Iid::none();
    array.addWString(KeySerialNumber, m_serialNumber, none);
    // A new record each time, because setInfo accepts only an empty one; the array then receives
    // it as an item of its base class.
    base::SmartItem<CalibratingEnvironmentInfoCtm> environment(new CalibratingEnvironmentInfoCtm);
    environment->setInfo(m_environmentInfo);
    array.addArray(CalibratingEnvironmentInfoCtm::keyCalibratingEnvironmentInfo(),
                   base::SmartItem<base::Array>(environment.get()), none);
    base::SmartItem<math::Position3DCtm> position(new math::Position3DCtm);
    position->setVector(m_mountingPosition);
    array.addArray(KeyMeasuringDeviceMountingPosition, base::SmartItem<base::Array>(position.get()), none);
}

void MountingPositionMeasurement::fromArray(const base::Array& source, bool)
{
    auto& array = const_cast<base::Array&>(source);
    const LogLocation here = KVO_HERE(FNC_fromArray, CLS_MountingPositionMeasurement);
    // The members are replaced one by one. If the position is missing, the exception comes after
    // the serial number and the environment have already changed.
    m_serialNumber = array.getWString(KeySerialNumber);
    // Throws only if the record itself cannot be obtained; gaps inside it turn into starting
    // values.
    m_environmentInfo = getStoredRecord<CalibratingEnvironmentInfoCtm>(
                            array, CalibratingEnvironmentInfoCtm::keyCalibratingEnvironmentInfo(), here)
                            ->getInfo();
    // Writes straight into the member instead of returning a value.
    getStoredRecord<math::Position3DCtm>(array, KeyMeasuringDeviceMountingPosition, here)
        ->getVector(m_mountingPosition);
}

} // namespace kvo::dev::calib
