// kvo/dev/calib/tables/linetable2.cpp
#include "kvo/dev/calib/tables/linetable2.h"

#include "kvo/base/array/array.h"
#include "kvo/base/storage/allocationguard.h"
#include "kvo/base/storage/binaryreader.h"
#include "kvo/base/storage/binarywriter.h"
#include "kvo/base/storage/textreader.h"
#include "kvo/dev/calib/tables/tablesupport.h"

#include <cmath>
#include <utility>

namespace kvo::dev::calib {

namespace {

// Keeps a curve as equally spaced samples plus a straight line and evaluates it as their sum.
// Setting, resampling and combining whole tables end in normalize, which shifts a fitted trend
// from the samples into the line, while negating and scaling treat both halves alike. The array,
// binary and text readers collect the new content aside, pass it through check and only then take
// it over.
const wchar_t* const KeyBaseLine = L"BaseLine";

// Refuses what damaged data would leave behind: numbers that are not finite, and a grid without
// an increment.
void check(double first, double increment, const std::vector<double>& samples, const math::LinearFunction& line,
           const LogLocation& location)
{
    bool valid = std::isfinite(line.getSlope()) && std::isfinite(line.getIntercept());
    // Without samples the first position is not used, so it may hold anything; the line above is
    // checked in either case.
    if (!samples.empty())
        valid = valid && std::isfinite(first);
    // A single sample needs no increment. From two on, an increment of 0 would put them all at the
    // same position.
    if (samples.size() >= 2)
        valid = valid && std::isfinite(increment) && increment != 0.0;
    for (double sample : samples)
        valid = valid && std::isfinite(sample);
    if (!valid)
        detail::throwCorrupt(location);
}

} // namespace

void LineTable2::fillArray(base::Array& array)
{
    InterpolationTable::fillArray(array);
    array.addArray(KeyBaseLine, m_baseLine.toArray(), Iid::none());
}

void LineTable2::fromArray(const base::Array& constArray, bool notify)
{
    auto& array = const_cast<base::Array&>(constArray);   // the getters take the Array's lock
    LineTable2 read;
    try {
        // Qualified so that only the inherited part is read; a plain call would enter this method
        // again.
        read.InterpolationTable::fromArray(array, notify);
    } catch (const FatalException& cause) {
        // An element holding no Array where the samples belong.
        detail::throwCorrupt(cause, KVO_HERE(FNC_fromArray, CLS_LineTable2));
    }
    read.m_baseLine.fromArray(*detail::getSubArray(array, KeyBaseLine, KVO_HERE(FNC_fromArray, CLS_LineTable2)),
                              notify);
    check(read.m_firstPosition, read.m_positionIncrement, read.m_samples, read.m_baseLine,
          KVO_HERE(FNC_fromArray, CLS_LineTable2));
    *this = std::move(read);
}

double LineTable2::getValue(double x) const
{
    return InterpolationTable::getValue(x) + m_baseLine.getValue(x);
}

void LineTable2::resample(const std::vector<double>& positions, const std::vector<double>& values,
                          double increment, bool linear)
{
    InterpolationTable::resample(positions, values, increment, linear);
    // The new samples describe the whole curve. The former line has to go before normalize adds to
    // it, or the old trend would stay in every value.
    m_baseLine = math::LinearFunction(0.0, 0.0);
    normalize();
}

void LineTable2::set(double first, double increment, const std::vector<double>& samples)
{
    InterpolationTable::set(first, increment, samples);
    m_baseLine = math::LinearFunction(0.0, 0.0);
    normalize();
}

void LineTable2::clear()
{
    InterpolationTable::clear();
    m_baseLine = math::LinearFunction(0.0, 0.0);
}

bool LineTable2::isEmpty() const
{
    // The comparison is exact and looks at the presence of samples, not their size: a grid of
    // samples that are all 0 still counts as content.
    return m_samples.empty() && m_baseLine.getSlope() == 0.0 && m_baseLine.getIntercept() == 0.0;
}

void LineTable2::negate()
{
    InterpolationTable::negate();
    m_baseLine = math::LinearFunction(-m_baseLine.getSlope(), -m_baseLine.getIntercept());
}

void LineTable2::add(const math::LinearFunction& function)
{
    // The value is samples plus line, so adding a line to the curve needs no change to the samples
    // and works for a table without any.
    m_baseLine = math::LinearFunction(m_baseLine.getSlope() + function.getSlope(),
                                      m_baseLine.getIntercept() + function.getIntercept());
}

void LineTable2::subtract(const math::LinearFunction& function)
{
    m_baseLine = math::LinearFunction(m_baseLine.getSlope() - function.getSlope(),
                                      m_baseLine.getIntercept() - function.getIntercept());
}

void LineTable2::multiply(double x)
{
    // Both halves of the sum must be scaled; scaling one alone would change the shape of the
    // curve.
    InterpolationTable::multiply(x);
    m_baseLine = math::LinearFunction(m_baseLine.getSlope() * x, m_baseLine.getIntercept() * x);
}

void LineTable2::divide(double x)
{
    InterpolationTable::divide(x);
    m_baseLine.divide(x);
}

// Read here rather than by the interpolation table: nothing is kept unless the whole record,
// base line included, is sound.
void LineTable2::restore(base::BinaryReader& reader)
{
    base::guardAllocation(KVO_HERE(FNC_restore, CLS_LineTable2), [&] { restoreBinary(reader); });
}

void LineTable2::restoreBinary(base::BinaryReader& reader)
{
    double first = 0.0;
    double increment = 0.0;
    // The order of the reads must match store: the inherited fields first, the line last.
    reader.read(first);
    reader.read(increment);
    std::vector<double> samples;
    math::restore(reader, samples);
    math::LinearFunction line;
    line.restore(reader);
    // The last step that can refuse the data, so it stands before the first change to a member.
    check(first, increment, samples, line, KVO_HERE(FNC_restore, CLS_LineTable2));
    m_firstPosition = first;
    m_positionIncrement = increment;
    m_samples.swap(samples);
    m_baseLine = line;
}

void LineTable2::read(base::TextReader& reader)
{
    base::guardAllocation(KVO_HERE(FNC_read, CLS_LineTable2), [&] { readTextForm(reader); });
}

void LineTable2::readTextForm(base::TextReader& reader)
{
    LineTable2 read(*this);
    // The text has the line before the samples, the reverse of the binary form; write uses the
    // same order.
    read.m_baseLine.read(reader);
    read.InterpolationTable::read(reader);
    check(read.m_firstPosition, read.m_positionIncrement, read.m_samples, read.m_baseLine,
          KVO_HERE(FNC_read, CLS_LineTable2));
    *this = std::move(read);
}

void LineTable2::store(base::BinaryWriter& writer) const
{
    InterpolationTable::store(writer);
    m_baseLine.store(writer);
}

void LineTable2::write(base::TextWriter& writer) const
{
    m_baseLine.write(writer);
    InterpolationTable::write(writer);
}

LineTable2& LineTable2::add(const LineTable2& other)
{
    InterpolationTable::add(static_cast<const InterpolationTable&>(other));
    LineTable2::add(other.m_baseLine);
    // Two sample sets without a trend can have one again once they are combined on a common grid.
    normalize();
    return *this;
}

LineTable2& LineTable2::subtract(const LineTable2& other)
{
    InterpolationTable::subtract(static_cast<const InterpolationTable&>(other));
    LineTable2::subtract(other.m_baseLine);
    normalize();
    return *this;
}

bool LineTable2::isEqual(const LineTable2& other) const
{
    return InterpolationTable::isEqual(other) && math::isAlmostEqual(m_baseLine.getSlope(), other.m_baseLine.getSlope())
           && math::isAlmostEqual(m_baseLine.getIntercept(), other.m_baseLine.getIntercept());
}

int LineTable2::getLineTableState() const
{
    // The numbers are those of DefinitionState, so the result can go straight into a
    // DefinitionStateCounter; a single table is never partly defined.
    return isEmpty() ? 0 : 2;
}

void LineTable2::normalize()
{
    if (m_samples.empty())
        return;
    if (m_samples.size() == 1) {
        // One sample holds everywhere: it joins the intercept, so no value changes.
        LineTable2::add(math::LinearFunction(0.0, m_samples[0]));
        // Only the samples are emptied. The overridden clear would also reset the line that has
        // just taken up the value.
        m_samples.clear();
        return;
    }
    math::LinearFunction fitted(0.0, 0.0);
    // Samples 1, 3, 5 at positions 0, 1, 2 give slope 2 and intercept 1; the samples become 0, 0,
    // 0 and the line gains 2/1.
    math::fitLinearFunction(m_firstPosition, m_positionIncrement, m_samples, fitted);
    if (fitted.isZero())
        return;
    // Qualified because the override changes the base line only: it would cancel out with the add
    // below and leave the trend in the samples.
    InterpolationTable::subtract(fitted);
    LineTable2::add(fitted);
}

} // namespace kvo::dev::calib
