// kvo/dev/calib/compat/basetable.cpp
#include "kvo/dev/calib/compat/basetable.h"

#include "kvo/base/storage/binaryreader.h"
#include "kvo/base/storage/binarywriter.h"
#include "kvo/base/values/valueconverter.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/exception.h"
#include "kvo/math/interpolationtable.h"
#include "kvo/math/linearfunction.h"
#include "kvo/math/pwpolynomial.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kvo::dev::calib {

namespace {

// Relative deviation up to which given points count as equally spaced.
constexpr double SpacingTolerance = 1e-6;
// A stored sample is a static and a hysteresis float.
constexpr uint64_t BytesPerSample = 8;

// The increment rounded to one significant digit below 1 (0.25 -> 0.3) and to a whole number
// from 1 on. An increment that is not a positive finite number stays as it is.
double roundIncrement(double increment)
{
    // The negated comparison also catches NaN. Zero or a negative value must not get further,
    // because multiplying by 10 would never bring it up to 1 and the loop below would not end.
    if (!(increment > 0.0) || !std::isfinite(increment))
        return increment;
    if (increment >= 1.0)
        return std::floor(increment + 0.5);
    // Shifts the first significant digit in front of the decimal point, rounds there and shifts
    // back: 0.04 becomes 4 after two steps and gives 4 / 100. Rounding may carry, so 0.096 becomes
    // 10 / 100 = 0.1.
    int digits = 0;
    double scaled = increment;
    while (scaled < 1.0) {
        scaled *= 10.0;
        ++digits;
    }
    return std::floor(scaled + 0.5) / std::pow(10.0, digits);
}

bool isEquallySpaced(const std::vector<double>& positions, size_t count, double first, double increment)
{
    for (size_t i = 0; i < count; ++i) {
        // The deviation is relative to the position itself, not to the increment: at position 1000
        // a difference of 0.0005 passes, while at position 0 any difference divides to infinity
        // and fails.
        const double deviation = (positions[i] - first - static_cast<double>(i) * increment) / positions[i];
        // A comparison that cannot be made (0/0 at position 0) counts as passed.
        if (std::fabs(deviation) > SpacingTolerance)
            return false;
    }
    return true;
}

// The count must not exceed the size of the list; setFromPoints passes the smallest of its three
// sizes.
std::vector<double> head(const std::vector<double>& list, size_t count)
{
    return std::vector<double>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
}

// A count computed in double: refused ("Can not convert.") unless it is a 32-bit count.
uint32_t toCount(double value)
{
    return base::ValueConverter::doubleToUInt(std::floor(value), false);
}

void fitLine(double first, double increment, const std::vector<double>& samples, double& slope, double& intercept)
{
    // A fit that is not finite leaves the zero line: the values then stay in the samples.
    math::LinearFunction line(0.0, 0.0);
    // The line starts as zero and is copied out in any case, so both outputs are overwritten on
    // every call and callers may reuse their variables.
    math::fitLinearFunction(first, increment, samples, line);
    slope = line.getSlope();
    intercept = line.getIntercept();
}

[[noreturn]] void throwCorrupt()
{
    throw makeException(msg::CorruptCalibrationFile, KVO_HERE(FNC_restore, CLS_BaseTable));
}

} // namespace

// A value is held in two parts, a straight line and the samples' remainder from it. Neither is the
// full value alone, so code that changes one has to account for the other.
double BaseTable::getStaticValue(double x) const
{
    return m_staticSlope * x + m_staticIntercept + math::interpolate(m_static, m_firstPosition, m_increment, x);
}

double BaseTable::getHysteresisValue(double x) const
{
    return m_hysteresisSlope * x + m_hysteresisIntercept +
           math::interpolate(m_hysteresis, m_firstPosition, m_increment, x);
}

// The factor h selects the direction: with a static value of 5 and a hysteresis of 0.2, +1 gives
// 5.2, -1 gives 4.8 and 0 gives the static part alone.
double BaseTable::getValue(double x, double h) const
{
    return getStaticValue(x) + h * getHysteresisValue(x);
}

double BaseTable::getLastPosition() const
{
    // Without this check the unsigned size minus one would wrap to a huge number. With samples, a
    // first position of 10, an increment of 2 and 5 samples give 18.
    if (m_static.empty())
        return m_firstPosition;
    return m_firstPosition + static_cast<double>(m_static.size() - 1) * m_increment;
}

math::LinearFunction BaseTable::getStaticLine() const
{
    return math::LinearFunction(m_staticSlope, m_staticIntercept);
}

math::LinearFunction BaseTable::getHysteresisLine() const
{
    return math::LinearFunction(m_hysteresisSlope, m_hysteresisIntercept);
}

// Replaces the lines and leaves the samples alone, so the values of the table change at once.
// Where the values must stay, the old lines have to be added to the samples first, as normalize
// and update do.
void BaseTable::setLines(double staticSlope, double staticIntercept, double hysteresisSlope,
                         double hysteresisIntercept)
{
    m_staticSlope = staticSlope;
    m_staticIntercept = staticIntercept;
    m_hysteresisSlope = hysteresisSlope;
    m_hysteresisIntercept = hysteresisIntercept;
}

void BaseTable::scaleHysteresis(double factor)
{
    // Line and samples add up to the hysteresis, so both take the same factor; the static part is
    // not affected.
    m_hysteresisSlope *= factor;
    m_hysteresisIntercept *= factor;
    for (double& sample : m_hysteresis)
        sample *= factor;
}

// The first position and the increment keep their values; they mean little until samples are set
// again.
void BaseTable::clear()
{
    m_static.clear();
    m_hysteresis.clear();
    setLines(0.0, 0.0, 0.0, 0.0);
}

void BaseTable::setFromPoints(const std::vector<double>& positions, const std::vector<double>& staticValues,
                              const std::vector<double>& hysteresisValues)
{
    // Surplus entries of the longer lists are ignored. The lines are not touched, so the table
    // returns these values plus whatever the lines hold; for absolute values the lines must be
    // zero.
    const size_t n = std::min({positions.size(), staticValues.size(), hysteresisValues.size()});
    if (n == 0) {
        m_static.clear();
        m_hysteresis.clear();
        return;
    }
    m_firstPosition = positions[0];
    if (n == 1) {
        // One point holds everywhere; its increment is 1 instead of 0/0.
        m_increment = 1.0;
        m_static.assign(1, staticValues[0]);
        m_hysteresis.assign(1, hysteresisValues[0]);
        return;
    }

    // The mean spacing of the points, rounded for the new grid. For 0, 1.5 and 2.6 it is 1.3 and
    // becomes 1; the count is then floor(2.6 + 1.9999) = 4, so the grid 0, 1, 2, 3 reaches past
    // the last point.
    const double increment = (positions[n - 1] - positions[0]) / static_cast<double>(n - 1);
    const double rounded = roundIncrement(increment);
    // Points that cannot be resampled (all at one position, descending, not finite) are kept
    // as they are, like equally spaced ones, rather than sent into an endless rounding.
    if (isEquallySpaced(positions, n, m_firstPosition, increment) || !(rounded > 0.0) || !std::isfinite(rounded)) {
        m_increment = increment;
        m_static = head(staticValues, n);
        m_hysteresis = head(hysteresisValues, n);
        return;
    }

    // The rounded increment is at least 2/3 of the exact one, so the count stays below 1.5 n + 2.
    const uint32_t count = toCount((positions[n - 1] - m_firstPosition) / rounded + 1.9999);
    // Both parts are resampled onto one grid, because the table has a single first position and
    // increment, and store relies on the two sample lists being equally long.
    const std::vector<double> points = head(positions, n);
    std::vector<double> staticSamples(count);
    std::vector<double> hysteresisSamples(count);
    math::resampleInto(points, head(staticValues, n), m_firstPosition, rounded, staticSamples, true);
    math::resampleInto(points, head(hysteresisValues, n), m_firstPosition, rounded, hysteresisSamples, true);
    m_increment = rounded;
    m_static.swap(staticSamples);
    m_hysteresis.swap(hysteresisSamples);
}

void BaseTable::normalize()
{
    // Without samples the lines are all there is; a fit through nothing would drop them.
    if (m_static.empty())
        return;
    const size_t count = m_static.size();
    // Puts the full values back into the samples. This loop has to finish before the fits, which
    // overwrite the slopes and intercepts it uses.
    for (size_t i = 0; i < count; ++i) {
        const double x = m_firstPosition + static_cast<double>(i) * m_increment;
        m_static[i] += m_staticSlope * x + m_staticIntercept;
        m_hysteresis[i] += m_hysteresisSlope * x + m_hysteresisIntercept;
    }
    fitLine(m_firstPosition, m_increment, m_static, m_staticSlope, m_staticIntercept);
    fitLine(m_firstPosition, m_increment, m_hysteresis, m_hysteresisSlope, m_hysteresisIntercept);
    // Takes the new lines out again, so the values at the grid points stay the same. Full values
    // 1, 3, 5 at 0, 1, 2 give slope 2 and intercept 1 and leave samples of zero.
    for (size_t i = 0; i < count; ++i) {
        const double x = m_firstPosition + static_cast<double>(i) * m_increment;
        m_static[i] -= m_staticSlope * x + m_staticIntercept;
        m_hysteresis[i] -= m_hysteresisSlope * x + m_hysteresisIntercept;
    }
}

void BaseTable::update(bool extend, bool linesOnly, const std::vector<double>& p1, const std::vector<double>& v1,
                       const std::vector<double>& p2, const std::vector<double>& v2)
{
    // Checked before the table is changed. Both position lists must also ascend, since front and
    // back are taken as their lowest and highest positions below.
    if (p1.empty() || p2.empty() || p1.size() != v1.size() || p2.size() != v2.size())
        throw makeException(msg::InvalidMeasurement, KVO_HERE(FNC_update, CLS_BaseTable));

    // Copies, because the measured values may have the table's own values added. The first run
    // counts as direction +1, the second as -1.
    std::vector<double> forward(v1);
    std::vector<double> backward(v2);
    if (!extend) {
        // The measured deviations were taken with this table applied: make them absolute.
        for (size_t i = 0; i < forward.size(); ++i)
            forward[i] += getValue(p1[i], 1.0);
        for (size_t i = 0; i < backward.size(); ++i)
            backward[i] += getValue(p2[i], -1.0);
        clear();
    }

    double low = std::min(p1.front(), p2.front());
    double high = std::max(p1.back(), p2.back());
    double increment = 1.0;
    // Samples that are still there widen the range and dictate the increment; otherwise the grid
    // covers the measured range in steps of 1.
    if (hasSamples()) {
        low = std::min(low, m_firstPosition);
        high = std::max(high, getLastPosition());
        increment = m_increment;
    }
    // The ends move outwards to whole numbers: a range from 0.4 to 9.2 becomes 0 to 10, which at
    // increment 1 makes 10 steps and 11 points.
    low = std::floor(low);
    high = std::ceil(high);
    const uint32_t count =
        math::toGridCount(std::floor((high - low) / increment + 0.5) + 1.0, KVO_HERE(FNC_update, CLS_BaseTable));

    auto onGrid = [&](const std::vector<double>& positions) {
        // The size is compared first, so the loop cannot index past the end of the list.
        if (positions.size() != count)
            return false;
        for (uint32_t i = 0; i < count; ++i)
            if (!math::isAlmostEqual(positions[i], low + static_cast<double>(i) * increment))
                return false;
        return true;
    };
    std::vector<double> f(count);
    std::vector<double> b(count);
    // Values already measured on the grid are taken over unchanged. If either run is off the grid,
    // both are resampled.
    if (onGrid(p1) && onGrid(p2)) {
        f = forward;
        b = backward;
    } else {
        math::resampleInto(p1, forward, low, increment, f, true);
        math::resampleInto(p2, backward, low, increment, b, true);
    }

    std::vector<double> staticPart(count);
    std::vector<double> hysteresisPart(count);
    for (uint32_t i = 0; i < count; ++i) {
        // The mean of both directions is the static part and half their difference the hysteresis:
        // 5.2 and 4.8 give 5 and 0.2, from which getValue with +1 and -1 returns both again.
        staticPart[i] = (f[i] + b[i]) / 2.0;
        hysteresisPart[i] = f[i] - staticPart[i];
    }

    // Only the fitted lines are added here; samples, first position and increment stay, and what
    // deviates from the lines is dropped.
    if (linesOnly) {
        double slope = 0.0;
        double intercept = 0.0;
        fitLine(low, increment, staticPart, slope, intercept);
        m_staticSlope += slope;
        m_staticIntercept += intercept;
        fitLine(low, increment, hysteresisPart, slope, intercept);
        m_hysteresisSlope += slope;
        m_hysteresisIntercept += intercept;
        return;
    }

    // Adds what the table still holds at each new grid point. It reads the old samples through the
    // old first position and increment, so it must run before these are replaced below.
    for (uint32_t i = 0; i < count; ++i) {
        const double x = low + static_cast<double>(i) * increment;
        staticPart[i] += getStaticValue(x);
        hysteresisPart[i] += getHysteresisValue(x);
    }
    m_firstPosition = low;
    m_increment = increment;
    m_static.swap(staticPart);
    m_hysteresis.swap(hysteresisPart);
    // The samples now contain the lines' share as well. Lines left in place would be added a
    // second time by normalize, which then fits new ones.
    setLines(0.0, 0.0, 0.0, 0.0);
    normalize();
}

// Reads in the order store writes: the count, each intercept before its slope, the grid, then the
// samples in pairs. A table whose restore threw may mix new and old state and should not be used.
void BaseTable::restore(base::BinaryReader& reader)
{
    unsigned int stored = 0;
    reader.read(stored);
    // The count is written as a signed 32-bit number, so anything from 2^31 on turns negative here
    // and is refused.
    const auto count = static_cast<int32_t>(stored);
    // Checked before anything is allocated for it.
    if (count < 0 || static_cast<uint64_t>(count) * BytesPerSample > reader.getRemaining())
        throwCorrupt();
    double values[6] = {};
    for (double& value : values)
        reader.read(value);
    m_staticIntercept = values[0];
    m_staticSlope = values[1];
    m_hysteresisIntercept = values[2];
    m_hysteresisSlope = values[3];
    const double first = values[4];
    const double increment = values[5];
    // The increment matters once there are two samples to keep apart; shorter tables are accepted
    // with any value. A negative increment passes.
    if (count >= 2 && (increment == 0.0 || !std::isfinite(increment) || !std::isfinite(first)))
        throwCorrupt();
    m_firstPosition = first;
    m_increment = increment;
    // Grown as read: the check above can only bound what the stream may still deliver. A read
    // that fails leaves the samples read before it.
    const size_t reserved = std::min<size_t>(static_cast<size_t>(count), 4096);
    m_static.clear();
    m_hysteresis.clear();
    m_static.reserve(reserved);
    m_hysteresis.reserve(reserved);
    for (int32_t i = 0; i < count; ++i) {
        double value = 0.0;
        reader.read(value);
        m_static.push_back(value);
        value = 0.0;
        reader.read(value);
        m_hysteresis.push_back(value);
    }
}

void BaseTable::store(base::BinaryWriter& writer) const
{
    writer << static_cast<int32_t>(m_static.size()) << m_staticIntercept << m_staticSlope << m_hysteresisIntercept
           << m_hysteresisSlope << m_firstPosition << m_increment;
    // One loop over the static samples writes both lists, interleaved, so the hysteresis list must
    // have the same length.
    for (size_t i = 0; i < m_static.size(); ++i)
        writer << m_static[i] << m_hysteresis[i];
}

void RotationTable::restore(base::BinaryReader& reader)
{
    // The offsets follow directly after the samples in the stream, so the base part has to be read
    // completely first.
    BaseTable::restore(reader);
    reader.read(m_offsets[0]);
    reader.read(m_offsets[1]);
}

void RotationTable::store(base::BinaryWriter& writer) const
{
    BaseTable::store(writer);
    writer << m_offsets[0] << m_offsets[1];
}

double RotationTable::getOffset(int index) const
{
    // An index other than 0 and 1 yields 0 here and is ignored by setOffset, without an error.
    return index == 0 || index == 1 ? m_offsets[index] : 0.0;
}

void RotationTable::setOffset(double value, int index)
{
    if (index == 0 || index == 1)
        m_offsets[index] = value;
}

void TranslationTable::updateAndSetZero(bool extend, bool linesOnly, double zeroPosition,
                                        const std::vector<double>& p1, const std::vector<double>& v1,
                                        const std::vector<double>& p2, const std::vector<double>& v2)
{
    // The update comes first because it changes the slope from which setZeroAt derives the
    // intercept.
    update(extend, linesOnly, p1, v1, p2, v2);
    setZeroAt(zeroPosition);
}

void TranslationTable::setZeroAt(double x)
{
    // Makes the static line cross zero at x: a slope of 0.002 and x = 500 give -1. The former
    // intercept is lost and the samples stay, so their share at x remains in the value.
    m_staticIntercept = -m_staticSlope * x;
}

} // namespace kvo::dev::calib
