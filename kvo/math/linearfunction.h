#pragma once

#include "kvo/base/storage/arraysupport.h"

#include <vector>

namespace kvo::base {
class Array;
class BinaryReader;
class BinaryWriter;
class TextReader;
class TextWriter;
} // namespace kvo::base

namespace kvo::math {

// The straight line y = slope · x + intercept.
class LinearFunction : public base::ArraySupport
{
public:
    LinearFunction() = default;
    LinearFunction(double slope, double intercept);
    ~LinearFunction() override = default;

    // Array form: Doubles "Slope" and "Intercept".
    void fillArray(base::Array& array) override;
    void fromArray(const base::Array& array, bool notify) override;

    double getSlope() const { return m_slope; }
    double getIntercept() const { return m_intercept; }
    void setSlope(double slope) { m_slope = slope; }
    void setIntercept(double intercept) { m_intercept = intercept; }
    double getValue(double x) const { return m_slope * x + m_intercept; }

    bool isZero() const;
    LinearFunction& divide(double x);

    // Text form: one line "Line", "Slope", slope, "Intercept", intercept, tab-separated.
    void read(base::TextReader& reader);
    void write(base::TextWriter& writer) const;
    // Binary form: slope and intercept, 16 bytes.
    void store(base::BinaryWriter& writer) const;
    void restore(base::BinaryReader& reader);

private:
    double m_slope = 0.0;
    double m_intercept = 0.0;
};

// Least-squares line through (first + increment · i, samples[i]); false, with out unchanged,
// when the solution is not finite.
bool fitLinearFunction(double first, double increment, const std::vector<double>& samples,
                       LinearFunction& out);

// Kahan summation in list order.
double getCompensatedSum(const std::vector<double>& samples);

} // namespace kvo::math
