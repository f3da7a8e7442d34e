// kvo/dev/calib/stepgauge/stepgaugebasedata.h
#pragma once

#include <string>
#include <vector>

#include "kvo/ansitime.h"
#include "kvo/base/storage/storable.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"
#include "kvo/dev/calib/stepgauge/stepgaugeinfo.h"
#include "kvo/math/vector3dbase.h"

namespace kvo {
struct LogName;
}

namespace kvo::base {
class TextReader;
class TextWriter;
} // namespace kvo::base

namespace kvo::dev::calib {

class StepGaugeMeasurementType;

// The context of a step-gauge run: the machine's serial number, the gauge, the probe head, what
// was measured, the environment, the times of the calibration tables in use, the gauge's
// alignment and the number of measurements. Stored in an Array and exchanged as the header of
// a tab-separated text file. A copy shares the measurement-type record.
class StepGaugeBaseData : public base::Storable
{
public:
    StepGaugeBaseData();
    ~StepGaugeBaseData() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Without a measurement type the fatal exception of an empty pointer is raised after
    // "SerialNumber" and "StepGauge Info"; a gauge brand without internal name fails.
    void fillArray(base::Array& array) override;
    // Stored data is outside input: a sub-record of another class, or none, fails with "Corrupt
    // calibration file."; fields read before a failure keep their new values.
    void fromArray(const base::Array& array, bool notify) override;

    // The header lines 1 to 14; a line with another key fails with "Corrupt measurement file.".
    // The gauge's brand is always Koba after reading.
    virtual void readHeader(base::TextReader& reader);
    virtual void writeHeader(base::TextWriter& writer);
    virtual void readMeasurements(base::TextReader& reader) = 0;
    virtual void writeMeasurements(base::TextWriter& writer) = 0;

    const std::wstring& getSerialNumber() const { return m_serialNumber; }
    void setSerialNumber(const std::wstring& serialNumber) { m_serialNumber = serialNumber; }
    const std::wstring& getCalibrationProbeHead() const { return m_calibrationProbeHead; }
    void setCalibrationProbeHead(const std::wstring& probeHead) { m_calibrationProbeHead = probeHead; }
    const StepGaugeInfo& getStepGaugeInfo() const { return m_stepGaugeInfo; }
    void setStepGaugeInfo(const StepGaugeInfo& info) { m_stepGaugeInfo = info; }
    const base::SmartItem<StepGaugeMeasurementType>& getMeasurementType() const { return m_measurementType; }
    void setMeasurementType(const base::SmartItem<StepGaugeMeasurementType>& type);
    const CalibratingEnvironmentInfo& getEnvironmentInfo() const { return m_environmentInfo; }
    void setEnvironmentInfo(const CalibratingEnvironmentInfo& info) { m_environmentInfo = info; }
    const AnsiTime& getStaticCalibrationTableTime() const { return m_staticCalibrationTableTime; }
    void setStaticCalibrationTableTime(const AnsiTime& time) { m_staticCalibrationTableTime = time; }
    const AnsiTime& getDynamicCalibrationTableTime() const { return m_dynamicCalibrationTableTime; }
    void setDynamicCalibrationTableTime(const AnsiTime& time) { m_dynamicCalibrationTableTime = time; }
    const math::Direction3D& getAlignmentXDirInKcs() const { return m_alignmentXDirInKcs; }
    void setAlignmentXDirInKcs(const math::Direction3D& direction) { m_alignmentXDirInKcs = direction; }
    int getNrOfMeasurements() const { return m_nrOfMeasurements; }
    void setNrOfMeasurements(int count) { m_nrOfMeasurements = count; }

protected:
    StepGaugeBaseData(const StepGaugeBaseData& source);

    // The first count value fields of the next header line. A line with another key fails with
    // "Corrupt measurement file." raised for the class; too few fields with "End of file reached.".
    static std::vector<std::wstring> readHeaderLine(base::TextReader& reader, const wchar_t* key, unsigned count,
                                                    const LogName& className);

private:
    std::wstring m_serialNumber;
    std::wstring m_calibrationProbeHead;
    StepGaugeInfo m_stepGaugeInfo;
    base::SmartItem<StepGaugeMeasurementType> m_measurementType;
    CalibratingEnvironmentInfo m_environmentInfo;
    AnsiTime m_staticCalibrationTableTime;
    AnsiTime m_dynamicCalibrationTableTime;
    math::Direction3D m_alignmentXDirInKcs;
    int m_nrOfMeasurements = 0;
};

} // namespace kvo::dev::calib
