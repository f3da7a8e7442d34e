// kvo/dev/calib/bars/granitebarmeasurementdata.cpp
#include "kvo/dev/calib/bars/granitebarmeasurementdata.h"

#include "kvo/base/array/array.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfoctm.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/probes/probeset.h"
#include "kvo/dev/calib/storedrecord.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/math/position3dctm.h"

#include <algorithm>

namespace kvo::dev::calib {

namespace {

// Turns a granite-bar run into a keyed array and back. fillArray and fromArray mirror each other:
// both go through the same keys, give lengths in the same unit, and nest the offset, the axis
// flags, the environment, the probe set and the measurement list as arrays of their own. An
// element added to one method therefore has to be added to the other. When reading, the trip
// counts come before the list, because plannedMeasurements uses them to decide how much room to
// reserve.
constexpr short QuantityLength = 1;
constexpr unsigned int NumberOfElements = 26;

// The texts of these keys are part of the stored format. If one is changed, data stored under the
// old text can no longer be found by fromArray.
const wchar_t* const KeyIsImported = L"IsImported";
const wchar_t* const KeyIsPositionCorrected = L"IsPositionCorrected";
const wchar_t* const KeyIsCalibrationBarCorrected = L"IsCalibrationBarCorrected";
const wchar_t* const KeyIsFiltered = L"IsFiltered";
const wchar_t* const KeyIsCalibrationCorrected = L"IsCalibrationCorrected";
const wchar_t* const KeySerialNumber = L"SerialNumber";
const wchar_t* const KeyGraniteBarSerialNumber = L"GraniteBarSerialNumber";
const wchar_t* const KeyProbeDistance = L"ProbeDistance";
const wchar_t* const KeyShankOffsetProbeMidpoint = L"ShankOffsetProbeMidpoint";
const wchar_t* const KeyDistanceShankTable = L"DistanceShankTable";
const wchar_t* const KeyShankPositionZ = L"ShankPositionZ";
const wchar_t* const KeyDistanceForkEdgeToProbeMidpoint = L"DistanceForkEdgeToProbeMidpoint";
const wchar_t* const KeyAxialOffsetForkEdgeToBarBegin = L"AxialOffsetForkEdgeToBarBegin";
const wchar_t* const KeyAxialOffsetPosition = L"AxialOffsetPosition";
const wchar_t* const KeyAxis = L"Axis";
const wchar_t* const KeyMachineMovementAffectsProbe = L"MachineMovementAffectsProbe";
// This key and the next belong to the small array nested under "MachineMovementAffectsProbe", not
// to the top level.
const wchar_t* const KeyFirstPerpendicularAxis = L"FirstPerpendicularAxis";
const wchar_t* const KeySecondPerpendicularAxis = L"SecondPerpendicularAxis";
const wchar_t* const KeyNumberOfRepetitions = L"NumberOfRepetitions";
const wchar_t* const KeyNumberOfRoundtrips = L"NumberOfRoundtrips";
const wchar_t* const KeyNumberOfPositionsPerTrip = L"NumberOfPositionsPerTrip";
const wchar_t* const KeyNumberOfMeasurementsPerPosition = L"NumberOfMeasurementsPerPosition";
const wchar_t* const KeyTripPositionIncrement = L"TripPositionIncrement";
const wchar_t* const KeyRoundtripPositionOffset = L"RoundtripPositionOffset";
const wchar_t* const KeyUsedProbeSet = L"UsedProbeSet";
const wchar_t* const KeyMeasurements = L"Measurements";

} // namespace

// The constructors and the destructor are defined here because the header only declares ProbeSet,
// while this file includes its full definition, which the smart pointer member may need.
GraniteBarMeasurementData::GraniteBarMeasurementData() = default;

GraniteBarMeasurementData::GraniteBarMeasurementData(const GraniteBarMeasurementData& source) = default;

GraniteBarMeasurementData::~GraniteBarMeasurementData() = default;

// Goes through the copy constructor, so a measurement changed through the clone changes in this
// object too, while adding or removing list entries affects one of them only.
base::SmartItem<base::Storable> GraniteBarMeasurementData::createClone() const
{
    return base::SmartItem<base::Storable>(new GraniteBarMeasurementData(*this));
}

uint32_t GraniteBarMeasurementData::getUid() const
{
    return Uid::GraniteBarMeasurementData;
}

// Accepts its own id and passes every other one to Storable, so that the ids the base answers to
// are accepted here as well.
bool GraniteBarMeasurementData::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::GraniteBarMeasurementData || Storable::isSubclassOf(uid);
}

std::wstring GraniteBarMeasurementData::getClassName() const
{
    return L"GraniteBarMeasurementData";
}

// An empty pointer is accepted and is also what fromArray may leave behind, but a probe set has to
// be there before fillArray is called.
void GraniteBarMeasurementData::setUsedProbeSet(const base::SmartItem<ProbeSet>& probeSet)
{
    m_usedProbeSet = probeSet;
}

void GraniteBarMeasurementData::setMachineMovementAffectsProbe(bool firstPerpendicularAxis,
                                                               bool secondPerpendicularAxis)
{
    m_movementAffectsFirstAxis = firstPerpendicularAxis;
    m_movementAffectsSecondAxis = secondPerpendicularAxis;
}

void GraniteBarMeasurementData::fillArray(base::Array& array)
{
    const kvo::Iid none = kvo::Iid::none();
    // Each length is stored together with this unit, and fromArray asks for the same unit, so the
    // members hold millimetres on both sides.
    const base::SmartItem<base::Unit> millimetre = base::UnitManager::getDefaultUnit(QuantityLength);
    const auto addLength = [&](const wchar_t* key, double value) { array.addDouble(key, value, *millimetre, none); };

    array.reserve(NumberOfElements);
    array.addBool(KeyIsImported, m_imported, none);
    array.addBool(KeyIsPositionCorrected, m_positionCorrected, none);
    array.addBool(KeyIsCalibrationBarCorrected, m_calibrationBarCorrected, none);
    array.addBool(KeyIsFiltered, m_filtered, none);
    array.addBool(KeyIsCalibrationCorrected, m_calibrationCorrected, none);
    array.addWString(KeySerialNumber, m_serialNumber, none);
    array.addWString(KeyGraniteBarSerialNumber, m_graniteBarSerialNumber, none);
    addLength(KeyProbeDistance, m_probeDistance);
    // The plain vector is wrapped in a position record, since the array takes nested arrays.
    // fromArray asks for exactly this class again, so the two must change together.
    base::SmartItem<math::Position3DCtm> offset(new math::Position3DCtm);
    offset->setVector(m_shankOffsetProbeMidpoint);
    array.addArray(KeyShankOffsetProbeMidpoint, base::SmartItem<base::Array>(offset.get()), none);
    addLength(KeyDistanceShankTable, m_distanceShankTable);
    addLength(KeyShankPositionZ, m_shankPositionZ);
    addLength(KeyDistanceForkEdgeToProbeMidpoint, m_distanceForkEdgeToProbeMidpoint);
    addLength(KeyAxialOffsetForkEdgeToBarBegin, m_axialOffsetForkEdgeToBarBegin);
    addLength(KeyAxialOffsetPosition, m_axialOffsetPosition);
    array.addUInt(KeyAxis, m_axis, none);
    // The two flags go into a plain array of their own, and fromArray has to fetch that array
    // before it can read them.
    base::SmartItem<base::Array> affected(new base::Array);
    affected->addBool(KeyFirstPerpendicularAxis, m_movementAffectsFirstAxis, none);
    affected->addBool(KeySecondPerpendicularAxis, m_movementAffectsSecondAxis, none);
    array.addArray(KeyMachineMovementAffectsProbe, affected, none);
    base::SmartItem<CalibratingEnvironmentInfoCtm> environment(new CalibratingEnvironmentInfoCtm);
    environment->setInfo(m_environmentInfo);
    array.addArray(CalibratingEnvironmentInfoCtm::keyCalibratingEnvironmentInfo(),
                   base::SmartItem<base::Array>(environment.get()), none);
    array.addInt(KeyNumberOfRepetitions, m_numberOfRepetitions, none);
    array.addInt(KeyNumberOfRoundtrips, m_numberOfRoundtrips, none);
    array.addInt(KeyNumberOfPositionsPerTrip, m_numberOfPositionsPerTrip, none);
    array.addInt(KeyNumberOfMeasurementsPerPosition, m_numberOfMeasurementsPerPosition, none);
    addLength(KeyTripPositionIncrement, m_tripPositionIncrement);
    addLength(KeyRoundtripPositionOffset, m_roundtripPositionOffset);
    // A copy, so that storing never takes the set away from the collection that holds it.
    array.addArray(KeyUsedProbeSet, m_usedProbeSet->deepCopy(false, false), none);

    base::SmartItem<base::Array> measurements(new base::Array);
    // The entries are added without a key and are told apart by their index alone, so the check is
    // switched off before the first one is added.
    measurements->disableIdentifierCheck();
    measurements->reserve(static_cast<unsigned int>(m_measurements.size()));
    // The order of the list is the order of the run and is kept. Taking the address of the
    // dereferenced pointer, rather than calling get(), makes an empty entry raise here instead of
    // passing a null on.
    for (const base::SmartItem<GraniteBarMeasurement>& measurement : m_measurements)
        measurements->addStorable(base::SmartItem<base::Storable>(&*measurement), none);
    array.addArray(KeyMeasurements, measurements, none);
}

void GraniteBarMeasurementData::fromArray(const base::Array& source, bool)
{
    // The getters and record helpers below are handed a non-const array; this method itself adds
    // no element to it.
    auto& array = const_cast<base::Array&>(source);
    const LogLocation here = KVO_HERE(FNC_fromArray, CLS_GraniteBarMeasurementData);
    const base::SmartItem<base::Unit> millimetre = base::UnitManager::getDefaultUnit(QuantityLength);
    const auto length = [&](const wchar_t* key) { return array.getDouble(key, *millimetre); };

    // Values go straight into the members, without a temporary object. A caller that needs all or
    // nothing should read into a fresh object and use it only when this returns.
    m_imported = array.getBool(KeyIsImported);
    m_positionCorrected = array.getBool(KeyIsPositionCorrected);
    m_calibrationBarCorrected = array.getBool(KeyIsCalibrationBarCorrected);
    m_filtered = array.getBool(KeyIsFiltered);
    m_calibrationCorrected = array.getBool(KeyIsCalibrationCorrected);
    m_serialNumber = array.getWString(KeySerialNumber);
    m_graniteBarSerialNumber = array.getWString(KeyGraniteBarSerialNumber);
    m_probeDistance = length(KeyProbeDistance);
    getStoredRecord<math::Position3DCtm>(array, KeyShankOffsetProbeMidpoint, here)
        ->getVector(m_shankOffsetProbeMidpoint);
    m_distanceShankTable = length(KeyDistanceShankTable);
    m_shankPositionZ = length(KeyShankPositionZ);
    m_distanceForkEdgeToProbeMidpoint = length(KeyDistanceForkEdgeToProbeMidpoint);
    m_axialOffsetForkEdgeToBarBegin = length(KeyAxialOffsetForkEdgeToBarBegin);
    m_axialOffsetPosition = length(KeyAxialOffsetPosition);
    m_axis = array.getUInt(KeyAxis);
    // Held in a local because both flags are read from this one nested array.
    const base::SmartItem<base::Array> affected =
        getStoredRecord<base::Array>(array, KeyMachineMovementAffectsProbe, here);
    m_movementAffectsFirstAxis = affected->getBool(KeyFirstPerpendicularAxis);
    m_movementAffectsSecondAxis = affected->getBool(KeySecondPerpendicularAxis);
    m_environmentInfo = getStoredRecord<CalibratingEnvironmentInfoCtm>(
                            array, CalibratingEnvironmentInfoCtm::keyCalibratingEnvironmentInfo(), here)
                            ->getInfo();
    // These four counts must be set before the list is read: plannedMeasurements takes them from
    // the members, and old values would give a wrong reservation.
    m_numberOfRepetitions = array.getInt(KeyNumberOfRepetitions);
    m_numberOfRoundtrips = array.getInt(KeyNumberOfRoundtrips);
    m_numberOfPositionsPerTrip = array.getInt(KeyNumberOfPositionsPerTrip);
    m_numberOfMeasurementsPerPosition = array.getInt(KeyNumberOfMeasurementsPerPosition);
    m_tripPositionIncrement = length(KeyTripPositionIncrement);
    m_roundtripPositionOffset = length(KeyRoundtripPositionOffset);
    // Uses the find variant, not the get variant of the other records, because this element may
    // hold none.
    m_usedProbeSet = findStoredRecord<ProbeSet>(array, KeyUsedProbeSet, here);

    // Without clearing, reading into an object already in use would append to its old list. A
    // failure further up leaves the old measurements in place.
    m_measurements.clear();
    const base::SmartItem<base::Array> measurements = getStoredRecord<base::Array>(array, KeyMeasurements, here);
    // The stored size alone decides how many entries are read. The planned number affects only the
    // reservation, so a run that was cut short or extended is still read in full.
    const unsigned int count = measurements->getSize();
    m_measurements.reserve(plannedMeasurements(count));
    for (unsigned int i = 0; i < count; ++i)
        m_measurements.push_back(getStoredObject<GraniteBarMeasurement>(*measurements, i, here));
}

// Multiplies 2 by the four counts and caps the product at the stored number after each step. With
// the default counts 1, 1, 3 and 1 and 10 stored entries it goes 2, 2, 6, 6 and reserves 6; with 4
// stored entries it ends at 4. A count of zero gives 0.
size_t GraniteBarMeasurementData::plannedMeasurements(unsigned int stored) const
{
    // The counts are stored data: their product can overflow or ask for far more than is there.
    uint64_t planned = 2;
    for (int count : {m_numberOfMeasurementsPerPosition, m_numberOfPositionsPerTrip, m_numberOfRoundtrips,
                      m_numberOfRepetitions}) {
        // Cast to unsigned, a negative count would become a huge factor, so it ends the
        // calculation with no reservation.
        if (count < 0)
            return 0;
        // Capping inside the loop is what prevents the overflow: the running value stays below
        // 2^32 and a count below 2^31, so each product fits into 64 bits. Capping only at the end
        // would be too late.
        planned = std::min<uint64_t>(planned * static_cast<uint64_t>(count), stored);
    }
    return static_cast<size_t>(planned);
}

} // namespace kvo::dev::calib
