#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/arraysupport.h"
#include "kvo/loglocation.h"

#include <cstdint>
#include <vector>

namespace kvo::base {
class Array;
class BinaryReader;
class BinaryWriter;
class TextReader;
class TextWriter;
} // namespace kvo::base

namespace kvo::math {
class LinearFunction;
class Tolerance;

// Values sampled at equally spaced positions first + increment · i, read by linear
// interpolation and extended by the first and last segment outside the table.
class InterpolationTable : public base::ArraySupport
{
public:
    InterpolationTable() = default;
    ~InterpolationTable() override = default;

    // Array form: Doubles "FirstPosition" and "PositionIncrement", then "Samples" holding the
    // list "Values" of the samples.
    void fillArray(base::Array& array) override;
    void fromArray(const base::Array& array, bool notify) override;

    virtual double getValue(double x) const;
    virtual void resample(const std::vector<double>& positions, const std::vector<double>& values,
                          double increment, bool linear);
    virtual void set(double first, double increment, const std::vector<double>& samples);
    virtual void clear();
    virtual bool isEmpty() const;
    virtual void negate();
    virtual void add(const LinearFunction& function);
    virtual void subtract(const LinearFunction& function);
    virtual void multiply(double x);
    virtual void divide(double x);
    // Binary form: first, increment, count (32 bits), samples; 20 + 8n bytes.
    virtual void restore(base::BinaryReader& reader);
    virtual void store(base::BinaryWriter& writer) const;
    // Text form: a header line, a caption line and one line per sample, tab-separated.
    virtual void read(base::TextReader& reader);
    virtual void write(base::TextWriter& writer) const;

    double getFirstPosition() const { return m_firstPosition; }
    double getPositionIncrement() const { return m_positionIncrement; }
    double getLastPosition() const;
    const std::vector<double>& getSamples() const { return m_samples; }

    bool isEqual(const InterpolationTable& other) const;
    InterpolationTable& add(const InterpolationTable& other);
    InterpolationTable& subtract(const InterpolationTable& other);

protected:
    void readText(base::TextReader& reader);
    void extendGrid(const InterpolationTable& other);
    void removeIfZero();

    double m_firstPosition = 0.0;
    double m_positionIncrement = 1.0;
    std::vector<double> m_samples;
};

// The most points a table grid may hold. No machine table comes near (10 m at 0.01 mm), while a
// damaged increment over a long axis would ask for gigabytes.
inline constexpr uint32_t MaximumGridPoints = 1000000;
// A grid's point count computed in double: beyond MaximumGridPoints it fails with "A table grid
// holds at most 1000000 points.", a count that is no 32-bit number with "Can not convert.".
uint32_t toGridCount(double points, const LogLocation& location);

// Operations on lists of doubles.
double interpolate(const std::vector<double>& samples, double first, double increment, double x);
bool isAlmostEqual(double a, double b);
void negate(std::vector<double>& list);
void multiply(std::vector<double>& list, double x);
void divide(std::vector<double>& list, double x);
void add(std::vector<double>& list, const std::vector<double>& other);
void subtract(std::vector<double>& list, const std::vector<double>& other);
bool isConstant(const std::vector<double>& list, double value, const Tolerance& tolerance);
double getMaximumAbsoluteValue(const std::vector<double>& list);
// Array form of a list: an Array holding "Values", the list of Double elements without identifiers.
base::SmartItem<base::Array> toArray(const std::vector<double>& list);
void fromArray(const base::Array& array, std::vector<double>& list);
// Binary form of a list: its count (32 bits), then the doubles.
void store(const std::vector<double>& list, base::BinaryWriter& writer);
void restore(base::BinaryReader& reader, std::vector<double>& list);

} // namespace kvo::math
