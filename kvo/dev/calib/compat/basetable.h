// kvo/dev/calib/compat/basetable.h
#pragma once

#include <vector>

namespace kvo::base {
class BinaryReader;
class BinaryWriter;
} // namespace kvo::base

namespace kvo::math {
class LinearFunction;
}

namespace kvo::dev::calib {

// One table of the first-generation error model: the error along one machine axis as a static
// part and a hysteresis part, each a straight line plus equally spaced samples. A movement's
// direction factor (+1, -1, 0) weighs the hysteresis part.
class BaseTable
{
public:
    BaseTable() = default;
    BaseTable(const BaseTable&) = default;
    BaseTable& operator=(const BaseTable&) = default;
    virtual ~BaseTable() = default;

    // Replaces samples and lines by a measurement: forward positions and deviations (p1, v1),
    // backward ones (p2, v2), each ascending and not empty. Without extend the measured values
    // are absolute and the table starts afresh; with it they correct the table. With linesOnly
    // only the fitted lines are added to the table's lines.
    virtual void update(bool extend, bool linesOnly, const std::vector<double>& p1, const std::vector<double>& v1,
                        const std::vector<double>& p2, const std::vector<double>& v2);
    // Binary form: count (32 bits), static intercept and slope, hysteresis intercept and slope,
    // first position, increment, then static and hysteresis sample pairs. The data are outside
    // input: a count the input cannot hold, a negative one, or a zero or non-finite increment or
    // first position with two samples or more fail with "Corrupt calibration file.".
    virtual void restore(base::BinaryReader& reader);
    virtual void store(base::BinaryWriter& writer) const;
    virtual bool isTranslation() const = 0;

    // Static line + samples at x, plus h times the hysteresis line + samples at x.
    double getValue(double x, double h) const;
    void setLines(double staticSlope, double staticIntercept, double hysteresisSlope, double hysteresisIntercept);
    void scaleHysteresis(double factor);
    // Equally spaced samples from points with ascending positions; the three lists have equal
    // length. Points that are not equally spaced are resampled linearly on a rounded increment.
    void setFromPoints(const std::vector<double>& positions, const std::vector<double>& staticValues,
                       const std::vector<double>& hysteresisValues);
    // Moves the lines into the samples, fits new lines through them and takes them out again.
    void normalize();

    bool hasSamples() const { return !m_static.empty(); }
    double getFirstPosition() const { return m_firstPosition; }
    double getIncrement() const { return m_increment; }
    // first + (count - 1) * increment; the first position without samples.
    double getLastPosition() const;
    const std::vector<double>& getStaticSamples() const { return m_static; }
    const std::vector<double>& getHysteresisSamples() const { return m_hysteresis; }
    double getStaticSlope() const { return m_staticSlope; }
    double getStaticIntercept() const { return m_staticIntercept; }
    double getHysteresisSlope() const { return m_hysteresisSlope; }
    double getHysteresisIntercept() const { return m_hysteresisIntercept; }
    math::LinearFunction getStaticLine() const;
    math::LinearFunction getHysteresisLine() const;

protected:
    // The static or hysteresis part alone at x.
    double getStaticValue(double x) const;
    double getHysteresisValue(double x) const;
    void clear();

    double m_firstPosition = 0.0;
    double m_increment = 0.0;
    std::vector<double> m_static;
    std::vector<double> m_hysteresis;
    double m_staticSlope = 0.0;
    double m_staticIntercept = 0.0;
    double m_hysteresisSlope = 0.0;
    double m_hysteresisIntercept = 0.0;
};

// A rotation table, with the two offsets that complete its lever arm.
class RotationTable : public BaseTable
{
public:
    RotationTable() = default;

    // The base data, then offset 0 and offset 1.
    void restore(base::BinaryReader& reader) override;
    void store(base::BinaryWriter& writer) const override;
    bool isTranslation() const override { return false; }

    // Index 0 or 1; any other index gives 0 or changes nothing.
    double getOffset(int index) const;
    void setOffset(double value, int index);

private:
    double m_offsets[2] = {0.0, 0.0};
};

// A translation table: the deviation in one coordinate direction.
class TranslationTable : public BaseTable
{
public:
    TranslationTable() = default;

    bool isTranslation() const override { return true; }
    // update, then setZeroAt(zeroPosition).
    virtual void updateAndSetZero(bool extend, bool linesOnly, double zeroPosition, const std::vector<double>& p1,
                                  const std::vector<double>& v1, const std::vector<double>& p2,
                                  const std::vector<double>& v2);
    // The static line passes through 0 at x.
    void setZeroAt(double x);
};

} // namespace kvo::dev::calib
