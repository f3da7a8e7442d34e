// kvo/dev/calib/bars/granitebarmeasurementdata.h
#pragma once

#include <string>
#include <vector>

#include "kvo/base/storage/storable.h"
#include "kvo/dev/calib/bars/granitebarmeasurement.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"
#include "kvo/math/vector3dbase.h"

namespace kvo::dev::calib {

class ProbeSet;

// A granite-bar run: a fork with digital probes moved along a granite bar. Holds how the data
// were processed (five flags), the machine's and the bar's serial numbers, the probe set, the
// fork's geometry (millimetres), the axis, whether the machine's movement affects the probes on
// the two perpendicular axes, the environment, the trip plan and the measurements in order.
// A copy shares the probe set and the measurement objects, not the list.
class GraniteBarMeasurementData : public base::Storable
{
public:
    GraniteBarMeasurementData();
    GraniteBarMeasurementData(const GraniteBarMeasurementData& source);
    ~GraniteBarMeasurementData() override;

    using Measurements = std::vector<base::SmartItem<GraniteBarMeasurement>>;

    base::SmartItem<base::Storable> createClone() const override;
    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Without a probe set, or with an empty entry in the list, the fatal exception of an empty
    // pointer is raised once the elements before it were added.
    void fillArray(base::Array& array) override;
    // Stored data is outside input: a sub-record or measurement of another class, or an element
    // holding none, fails with "Corrupt calibration file." ("UsedProbeSet" may hold none: the
    // data then have no probe set). Fields read before a failure keep their new values.
    void fromArray(const base::Array& array, bool notify) override;

    bool isImported() const { return m_imported; }
    void setImported(bool imported) { m_imported = imported; }
    bool isPositionCorrected() const { return m_positionCorrected; }
    void setPositionCorrected(bool corrected) { m_positionCorrected = corrected; }
    bool isCalibrationBarCorrected() const { return m_calibrationBarCorrected; }
    void setCalibrationBarCorrected(bool corrected) { m_calibrationBarCorrected = corrected; }
    bool isFiltered() const { return m_filtered; }
    void setFiltered(bool filtered) { m_filtered = filtered; }
    bool isCalibrationCorrected() const { return m_calibrationCorrected; }
    void setCalibrationCorrected(bool corrected) { m_calibrationCorrected = corrected; }

    const std::wstring& getSerialNumber() const { return m_serialNumber; }
    void setSerialNumber(const std::wstring& serialNumber) { m_serialNumber = serialNumber; }
    const std::wstring& getGraniteBarSerialNumber() const { return m_graniteBarSerialNumber; }
    void setGraniteBarSerialNumber(const std::wstring& serialNumber) { m_graniteBarSerialNumber = serialNumber; }
    const base::SmartItem<ProbeSet>& getUsedProbeSet() const { return m_usedProbeSet; }
    void setUsedProbeSet(const base::SmartItem<ProbeSet>& probeSet);

    double getProbeDistance() const { return m_probeDistance; }
    void setProbeDistance(double distance) { m_probeDistance = distance; }
    const math::Vector3DBase& getShankOffsetProbeMidpoint() const { return m_shankOffsetProbeMidpoint; }
    void setShankOffsetProbeMidpoint(const math::Vector3DBase& offset) { m_shankOffsetProbeMidpoint = offset; }
    double getDistanceShankTable() const { return m_distanceShankTable; }
    void setDistanceShankTable(double distance) { m_distanceShankTable = distance; }
    double getShankPositionZ() const { return m_shankPositionZ; }
    void setShankPositionZ(double z) { m_shankPositionZ = z; }
    double getDistanceForkEdgeToProbeMidpoint() const { return m_distanceForkEdgeToProbeMidpoint; }
    void setDistanceForkEdgeToProbeMidpoint(double distance) { m_distanceForkEdgeToProbeMidpoint = distance; }
    double getAxialOffsetForkEdgeToBarBegin() const { return m_axialOffsetForkEdgeToBarBegin; }
    void setAxialOffsetForkEdgeToBarBegin(double offset) { m_axialOffsetForkEdgeToBarBegin = offset; }
    double getAxialOffsetPosition() const { return m_axialOffsetPosition; }
    void setAxialOffsetPosition(double offset) { m_axialOffsetPosition = offset; }
    unsigned int getAxis() const { return m_axis; }
    void setAxis(unsigned int axis) { m_axis = axis; }
    bool doesMachineMovementAffectFirstPerpendicularAxis() const { return m_movementAffectsFirstAxis; }
    bool doesMachineMovementAffectSecondPerpendicularAxis() const { return m_movementAffectsSecondAxis; }
    void setMachineMovementAffectsProbe(bool firstPerpendicularAxis, bool secondPerpendicularAxis);

    const CalibratingEnvironmentInfo& getEnvironmentInfo() const { return m_environmentInfo; }
    void setEnvironmentInfo(const CalibratingEnvironmentInfo& info) { m_environmentInfo = info; }

    int getNumberOfRepetitions() const { return m_numberOfRepetitions; }
    void setNumberOfRepetitions(int count) { m_numberOfRepetitions = count; }
    int getNumberOfRoundtrips() const { return m_numberOfRoundtrips; }
    void setNumberOfRoundtrips(int count) { m_numberOfRoundtrips = count; }
    int getNumberOfPositionsPerTrip() const { return m_numberOfPositionsPerTrip; }
    void setNumberOfPositionsPerTrip(int count) { m_numberOfPositionsPerTrip = count; }
    int getNumberOfMeasurementsPerPosition() const { return m_numberOfMeasurementsPerPosition; }
    void setNumberOfMeasurementsPerPosition(int count) { m_numberOfMeasurementsPerPosition = count; }
    double getTripPositionIncrement() const { return m_tripPositionIncrement; }
    void setTripPositionIncrement(double increment) { m_tripPositionIncrement = increment; }
    double getRoundtripPositionOffset() const { return m_roundtripPositionOffset; }
    void setRoundtripPositionOffset(double offset) { m_roundtripPositionOffset = offset; }

    Measurements& getMeasurements() { return m_measurements; }
    const Measurements& getMeasurements() const { return m_measurements; }

private:
    // The room to reserve for n stored measurements: the number the counts plan (there and back
    // at every position), but never more than n, and none for a negative count.
    size_t plannedMeasurements(unsigned int stored) const;

    bool m_imported = false;
    bool m_positionCorrected = false;
    bool m_calibrationBarCorrected = false;
    bool m_filtered = false;
    bool m_calibrationCorrected = false;
    std::wstring m_serialNumber;
    std::wstring m_graniteBarSerialNumber;
    base::SmartItem<ProbeSet> m_usedProbeSet;
    double m_probeDistance = 1.0;
    math::Vector3DBase m_shankOffsetProbeMidpoint;
    double m_distanceShankTable = 1.0;
    double m_shankPositionZ = 0.0;
    double m_distanceForkEdgeToProbeMidpoint = 1.0;
    double m_axialOffsetForkEdgeToBarBegin = 1.0;
    double m_axialOffsetPosition = 0.0;
    unsigned int m_axis = 0;
    bool m_movementAffectsFirstAxis = true;
    bool m_movementAffectsSecondAxis = true;
    CalibratingEnvironmentInfo m_environmentInfo;
    int m_numberOfRepetitions = 1;
    int m_numberOfRoundtrips = 3;
    int m_numberOfPositionsPerTrip = 1;
    int m_numberOfMeasurementsPerPosition = 1;
    double m_tripPositionIncrement = 1.0;
    double m_roundtripPositionOffset = 0.1;
    Measurements m_measurements;
};

} // namespace kvo::dev::calib
