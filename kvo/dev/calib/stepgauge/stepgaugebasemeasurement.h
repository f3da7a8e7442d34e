// kvo/dev/calib/stepgauge/stepgaugebasemeasurement.h
#pragma once

#include "kvo/base/storage/storable.h"

namespace kvo::base {
class TextReader;
class TextWriter;
} // namespace kvo::base

namespace kvo::dev::calib {

// One measured distance of a step-gauge run, from the start plane to the end plane, with its
// nominal length and deviation in millimetres. Stored as "StartPlane", "EndPlane",
// "NominalLength" and "Deviation"; a line of the run's text file.
class StepGaugeBaseMeasurement : public base::Storable
{
public:
    StepGaugeBaseMeasurement(int startPlane, int endPlane, double nominalLength, double deviation);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void fillArray(base::Array& array) override;
    void fromArray(const base::Array& array, bool notify) override;

    // False at the end of the input or at an empty line; a line with too few fields fails with
    // "End of file reached.".
    virtual bool readColumns(base::TextReader& reader) = 0;
    virtual void writeColumns(base::TextWriter& writer) = 0;
    virtual void writeColumnHeaders(base::TextWriter& writer) = 0;

    int getStartPlane() const { return m_startPlane; }
    void setStartPlane(int plane) { m_startPlane = plane; }
    int getEndPlane() const { return m_endPlane; }
    void setEndPlane(int plane) { m_endPlane = plane; }
    double getNominalLength() const { return m_nominalLength; }
    void setNominalLength(double length) { m_nominalLength = length; }
    double getDeviation() const { return m_deviation; }
    void setDeviation(double deviation) { m_deviation = deviation; }

protected:
    StepGaugeBaseMeasurement(const StepGaugeBaseMeasurement& source) = default;

    // The next line of the measurement list, or false where the list ends.
    static bool readListLine(base::TextReader& reader, std::wstring& line);

private:
    int m_startPlane;
    int m_endPlane;
    double m_nominalLength;
    double m_deviation;
};

} // namespace kvo::dev::calib
