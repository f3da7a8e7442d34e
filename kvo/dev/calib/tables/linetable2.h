// kvo/dev/calib/tables/linetable2.h
#pragma once

#include "kvo/math/interpolationtable.h"
#include "kvo/math/linearfunction.h"

namespace kvo::dev::calib {

// One part of a second-generation calibration table: equally spaced samples added to a straight
// base line. The operations that replace the samples move any linear trend of theirs into the
// base line, so the samples keep only what a line cannot describe.
class LineTable2 : public math::InterpolationTable
{
public:
    LineTable2() = default;
    ~LineTable2() override = default;

    // Array form: the interpolation table's keys plus "BaseLine" holding "Slope" and
    // "Intercept". Stored data are checked as read (see restore).
    void fillArray(base::Array& array) override;
    void fromArray(const base::Array& array, bool notify) override;

    // The interpolated samples plus the base line.
    double getValue(double x) const override;
    // The interpolation table's operation, then base line 0/0 and normalisation.
    void resample(const std::vector<double>& positions, const std::vector<double>& values, double increment,
                  bool linear) override;
    void set(double first, double increment, const std::vector<double>& samples) override;
    // No samples, base line 0/0.
    void clear() override;
    // No samples and a base line of exactly 0/0.
    bool isEmpty() const override;
    void negate() override;
    // These two change the base line only.
    void add(const math::LinearFunction& function) override;
    void subtract(const math::LinearFunction& function) override;
    void multiply(double x) override;
    void divide(double x) override;
    // Binary form: first position, increment, 32-bit count, samples, slope, intercept. The data
    // are outside input: a count the rest cannot hold fails with "Unexpected end of stream."
    // before anything is allocated; a non-finite number, or an increment of 0 in a table of two
    // samples or more, fails with "Corrupt calibration file.". A failed read changes nothing.
    void restore(base::BinaryReader& reader) override;
    // Text form: the base line's line, then the interpolation table's block; checked like restore.
    void read(base::TextReader& reader) override;
    void store(base::BinaryWriter& writer) const override;
    void write(base::TextWriter& writer) const override;

    // Samples combined on a grid that covers both tables, base lines added or subtracted, then
    // normalised.
    LineTable2& add(const LineTable2& other);
    LineTable2& subtract(const LineTable2& other);

    // Equal samples (the interpolation table's test) and equal base lines.
    bool isEqual(const LineTable2& other) const;
    bool hasSamples() const { return !m_samples.empty(); }
    const math::LinearFunction& getBaseLine() const { return m_baseLine; }
    // 2 when the table holds samples or a base line, 0 when it is empty.
    int getLineTableState() const;

private:
    void restoreBinary(base::BinaryReader& reader);
    void readTextForm(base::TextReader& reader);
    void normalize();

    math::LinearFunction m_baseLine;
};

} // namespace kvo::dev::calib
