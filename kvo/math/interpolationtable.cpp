/*
 * Keeps a function as samples on an evenly spaced grid and evaluates it by linear interpolation.
 * An empty sample list stands for the zero function: interpolate returns 0 for it, and resample,
 * set and the arithmetic that can bring samples down to zero finish in removeIfZero. Adding or
 * subtracting another table first goes through extendGrid, so that this grid covers both ranges,
 * and then samples the other table at each position of this grid. Grid sizes computed from a span
 * pass through toGridCount before a vector is allocated for them. The array and binary forms hand
 * the sample list to the free functions at the end, while the text form is read and written line
 * by line here.
 */
#include "kvo/math/interpolationtable.h"

#include "kvo/base/array/array.h"
#include "kvo/base/storage/allocationguard.h"
#include "kvo/base/storage/binaryreader.h"
#include "kvo/base/storage/binarywriter.h"
#include "kvo/base/storage/textreader.h"
#include "kvo/base/storage/tokenizer.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/values/valueconverter.h"
#include "kvo/exception.h"
#include "kvo/math/linearfunction.h"
#include "kvo/math/math.h"
#include "kvo/math/messages.h"
#include "kvo/math/pwpolynomial.h"
#include "kvo/math/tolerance.h"
#include "kvo/stringconverter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kvo::math {

namespace {

const wchar_t* const KeyFirstPosition = L"FirstPosition";
const wchar_t* const KeyPositionIncrement = L"PositionIncrement";
const wchar_t* const KeyLastPosition = L"LastPosition";
const wchar_t* const KeySamples = L"Samples";
const wchar_t* const KeySize = L"Size";
const wchar_t* const KeyPosition = L"Position";
const wchar_t* const KeyValue = L"Value";
const wchar_t* const KeyValues = L"Values";
const wchar_t* const Separator = L"\t";
const wchar_t* const LineEnd = L"\r\n";

// The source lines under which the format errors of read are known.
constexpr int LineOfSamplesToken = 236;
constexpr int LineOfSizeToken = 238;
constexpr int LineOfFirstPositionToken = 242;
constexpr int LineOfLastPositionToken = 245;
constexpr int LineOfPositionIncrementToken = 248;
constexpr int LineOfLastPosition = 251;
constexpr int LineOfPositionToken = 254;
constexpr int LineOfValueToken = 256;
constexpr int LineOfSamplePosition = 262;

// The line comes from the caller and not from the throw statement, so the constants above decide
// what the log shows and moving code about does not change it.
[[noreturn]] void throwInvalidFormat(const LogName& function, int line)
{
    throw makeException(msg::InvalidFormat, {},
                        LogLocation(&function, &CLS_InterpolationTable, KVO_SOURCE_FILE, line));
}

// Takes one token off the line whether or not it matches, so the calls have to follow the order of
// the fields in the text.
void expectToken(base::Tokenizer& tokens, const wchar_t* expected, int line)
{
    if (tokens.next() != expected)
        throwInvalidFormat(FNC_read, line);
}

double nextDouble(base::Tokenizer& tokens)
{
    return StringConverter::wstringToDouble(tokens.next(), false, L'.');
}

// A grid's sample count ceil(span / increment) + 1, refused beyond the grid limit and unless it
// is a 32-bit count (negative or not a number).
uint32_t toSampleCount(double span, double increment, const LogName& function)
{
    // Rounding up makes the last grid point reach or pass the end of the span: a span of 5.1 at
    // increment 0.5 gives ceil(10.2) + 1 = 12 points, which cover 5.5.
    return toGridCount(std::ceil(span / increment) + 1.0, KVO_HERE(function, CLS_InterpolationTable));
}

// Refuses zero, infinite and NaN increments before they are used as a divisor for a grid. A
// negative increment passes.
void checkIncrement(double increment, const LogName& function)
{
    if (increment == 0.0 || !isFinite(increment))
        throw makeException(msg::InvalidIncrement, {}, KVO_HERE(function, CLS_InterpolationTable));
}

} // namespace

void InterpolationTable::fillArray(base::Array& array)
{
    array.addDouble(KeyFirstPosition, m_firstPosition, Iid::none());
    array.addDouble(KeyPositionIncrement, m_positionIncrement, Iid::none());
    array.addArray(KeySamples, math::toArray(m_samples), Iid::none());
}

void InterpolationTable::fromArray(const base::Array& constArray, bool)
{
    auto& array = const_cast<base::Array&>(constArray);   // the getters take the Array's lock
    m_firstPosition = array.getDouble(KeyFirstPosition);
    m_positionIncrement = array.getDouble(KeyPositionIncrement);
    math::fromArray(*array.getArray(KeySamples), m_samples);
}

double InterpolationTable::getValue(double x) const
{
    return interpolate(m_samples, m_firstPosition, m_positionIncrement, x);
}

// Builds the table from points at arbitrary positions. The first and last positions are taken as
// the ends of the range, so the points are expected in order.
void InterpolationTable::resample(const std::vector<double>& positions,
                                  const std::vector<double>& values, double increment, bool linear)
{
    checkIncrement(increment, FNC_resample);
    if (positions.size() != values.size())
        throw makeException(msg::ListsDiffer, {}, KVO_HERE(FNC_resample, CLS_InterpolationTable));
    // front() and back() below are undefined on an empty vector.
    if (positions.empty())
        throw makeException(msg::TooFewPoints, {}, KVO_HERE(FNC_resample, CLS_InterpolationTable));
    for (size_t i = 0; i < positions.size(); ++i) {
        if (!isFinite(positions[i]) || !isFinite(values[i]))
            throw makeException(msg::InvalidValue, {}, KVO_HERE(FNC_resample, CLS_InterpolationTable));
    }

    // The grid starts on a multiple of the increment at or before the first point. Points from 2.3
    // to 7.1 at increment 0.5 give first = 0.5 · floor(4.6) = 2.0 and 12 samples, the last one at
    // 7.5.
    const double first = increment * std::floor(positions.front() / increment);
    const uint32_t count = toSampleCount(positions.back() - first, increment, FNC_resample);
    std::vector<double> samples(count);
    resampleInto(positions, values, first, increment, samples, linear);

    // The members change only after resampleInto has returned, so an exception up to there leaves
    // the table as it was.
    m_positionIncrement = increment;
    m_firstPosition = first;
    m_samples.swap(samples);
    removeIfZero();
}

// A list that is zero within tolerance leaves the table empty, but the first position and
// increment given here are kept.
void InterpolationTable::set(double first, double increment, const std::vector<double>& samples)
{
    m_firstPosition = first;
    m_positionIncrement = increment;
    m_samples = samples;
    removeIfZero();
}

// Only the samples go. The first position and increment keep their values, and store still writes
// them.
void InterpolationTable::clear()
{
    m_samples.clear();
}

bool InterpolationTable::isEmpty() const
{
    return m_samples.empty();
}

void InterpolationTable::negate()
{
    // The math:: prefix is needed: inside the class the plain name finds the member function and
    // hides the one for lists. A change of sign leaves the magnitudes alone, so no removeIfZero
    // follows.
    math::negate(m_samples);
}

// A line added to a piecewise linear function leaves it linear between the same points, so the
// grid needs no refinement. With first 10, increment 5, slope 2 and intercept 1, sample 1 lies at
// position 15 and grows by 31.
void InterpolationTable::add(const LinearFunction& function)
{
    for (size_t i = 0; i < m_samples.size(); ++i) {
        const double position = m_firstPosition + m_positionIncrement * static_cast<double>(i);
        m_samples[i] += function.getIntercept() + function.getSlope() * position;
    }
    removeIfZero();
}

// Subtracting the line on which the samples lie brings them to zero within rounding, and
// removeIfZero then empties the table.
void InterpolationTable::subtract(const LinearFunction& function)
{
    for (size_t i = 0; i < m_samples.size(); ++i) {
        const double position = m_firstPosition + m_positionIncrement * static_cast<double>(i);
        m_samples[i] -= function.getIntercept() + function.getSlope() * position;
    }
    removeIfZero();
}

// A factor of 0 turns finite samples into zeros, so the table ends up empty and not as a grid of
// zeros.
void InterpolationTable::multiply(double x)
{
    math::multiply(m_samples, x);
    removeIfZero();
}

void InterpolationTable::divide(double x)
{
    math::divide(m_samples, x);
    removeIfZero();
}

// Reads the fields in the order in which store writes them; the two must change together. The
// samples are taken as they come, without removeIfZero, so a stored grid of zeros keeps its
// points.
void InterpolationTable::restore(base::BinaryReader& reader)
{
    base::guardAllocation(KVO_HERE(FNC_restore, CLS_InterpolationTable), [&] {
        reader.read(m_firstPosition);
        reader.read(m_positionIncrement);
        math::restore(reader, m_samples);
    });
}

void InterpolationTable::store(base::BinaryWriter& writer) const
{
    writer << m_firstPosition << m_positionIncrement;
    math::store(m_samples, writer);
}

// The samples grow line by line instead of being allocated for the count up front, so a
// count that the input does not hold costs no more memory than the lines that are there.
void InterpolationTable::read(base::TextReader& reader)
{
    base::guardAllocation(KVO_HERE(FNC_read, CLS_InterpolationTable), [&] { readText(reader); });
}

void InterpolationTable::readText(base::TextReader& reader)
{
    base::Tokenizer header(reader.readLine(), L'\t', 0);
    expectToken(header, KeySamples, LineOfSamplesToken);
    expectToken(header, KeySize, LineOfSizeToken);
    const uint32_t count = StringConverter::wstringToUInt(header.next(), false);
    // The header of an empty table ends after the count, just as write leaves it. The first
    // position and increment keep their earlier values.
    if (count == 0) {
        m_samples.clear();
        return;
    }

    expectToken(header, KeyFirstPosition, LineOfFirstPositionToken);
    m_firstPosition = nextDouble(header);
    expectToken(header, KeyLastPosition, LineOfLastPositionToken);
    const double last = nextDouble(header);
    expectToken(header, KeyPositionIncrement, LineOfPositionIncrementToken);
    m_positionIncrement = nextDouble(header);
    // This is the formula of getLastPosition, whose result write puts in the header. The
    // comparison is exact, so both places must compute it in the same way. First 1, increment 0.5
    // and count 5 give 3.
    const double expectedLast = m_firstPosition + static_cast<double>(count - 1) * m_positionIncrement;
    if (last != expectedLast)
        throwInvalidFormat(FNC_read, LineOfLastPosition);

    base::Tokenizer caption(reader.readLine(), L'\t', 0);
    expectToken(caption, KeyPosition, LineOfPositionToken);
    expectToken(caption, KeyValue, LineOfValueToken);

    std::vector<double> samples;
    // The cap limits the space reserved on the word of the header to 4096 doubles, 32 KB; larger
    // tables grow as their lines arrive.
    samples.reserve(std::min<uint32_t>(count, 4096));
    for (uint32_t i = 0; i < count; ++i) {
        base::Tokenizer line(reader.readLine(), L'\t', 0);
        // The position of a line serves only as a check against the grid. It is compared with a
        // tolerance and then dropped, since the grid is fully given by the header.
        const double position = nextDouble(line);
        if (!isAlmostEqual(position, m_firstPosition + m_positionIncrement * static_cast<double>(i)))
            throwInvalidFormat(FNC_read, LineOfSamplePosition);
        samples.push_back(nextDouble(line));
    }
    // The old samples are replaced only once the last line has been read and checked.
    m_samples.swap(samples);
}

// The order of tokens and lines is the one readText expects. First 1, increment 0.5 and samples 4
// and 6 give a header with size 2 and last position 1.5, the caption, and the lines for 1 and 1.5.
void InterpolationTable::write(base::TextWriter& writer) const
{
    const uint32_t count = static_cast<uint32_t>(m_samples.size());
    writer << KeySamples << Separator << KeySize << Separator << count;
    if (count == 0) {
        writer << LineEnd;
        return;
    }
    writer << Separator << KeyFirstPosition << Separator << m_firstPosition << Separator
           << KeyLastPosition << Separator << getLastPosition() << Separator << KeyPositionIncrement
           << Separator << m_positionIncrement << LineEnd;
    writer << KeyPosition << Separator << KeyValue << LineEnd;
    for (uint32_t i = 0; i < count; ++i) {
        writer << m_firstPosition + m_positionIncrement * static_cast<double>(i) << Separator
               << m_samples[i] << LineEnd;
    }
}

// For an empty table the last position is taken to be the first.
double InterpolationTable::getLastPosition() const
{
    // Without this case size() - 1 would wrap round to the largest size_t.
    if (m_samples.empty())
        return m_firstPosition;
    return m_firstPosition + static_cast<double>(m_samples.size() - 1) * m_positionIncrement;
}

// Compares the sample counts, then both ends of the grids, then the values. With equal counts and
// equal ends the increments need no check of their own; for a single sample the increment has no
// effect on the value.
bool InterpolationTable::isEqual(const InterpolationTable& other) const
{
    if (isEmpty())
        return other.isEmpty();
    const size_t n = m_samples.size();
    if (n != other.m_samples.size())
        return false;

    const double last = getLastPosition();
    const double otherLast = other.getLastPosition();
    // The largest end position of either table sets the scale, so the result does not depend on
    // which table is asked.
    const double scale = std::max({std::fabs(m_firstPosition), std::fabs(other.m_firstPosition),
                                   std::fabs(last), std::fabs(otherLast)});
    const Tolerance positionTolerance(scale, 1.0);
    if (!positionTolerance.isEqual(m_firstPosition, other.m_firstPosition)
        || !positionTolerance.isEqual(last, otherLast))
        return false;

    const Tolerance valueTolerance(
        std::max(getMaximumAbsoluteValue(m_samples), getMaximumAbsoluteValue(other.m_samples)), 1.0);
    for (size_t i = 0; i < n; ++i) {
        const double index = static_cast<double>(i);
        // The two grids may differ by the position tolerance, so both tables are evaluated at the
        // midpoint of their i-th positions. Points at 0 and 0.002, if accepted as equal, are
        // compared at 0.001.
        const double x = ((other.m_firstPosition + other.m_positionIncrement * index)
                          + (m_firstPosition + m_positionIncrement * index)) * 0.5;
        if (!valueTolerance.isEqual(getValue(x), other.getValue(x)))
            return false;
    }
    return true;
}

// extendGrid must run first, because the loop visits only the positions of this grid. Beyond its
// own range the other table contributes its extrapolated end segments, not zero. If this table was
// empty it becomes a copy of the other; if the other is empty it contributes 0.
InterpolationTable& InterpolationTable::add(const InterpolationTable& other)
{
    extendGrid(other);
    for (size_t i = 0; i < m_samples.size(); ++i) {
        const double position = m_firstPosition + m_positionIncrement * static_cast<double>(i);
        m_samples[i] += interpolate(other.m_samples, other.m_firstPosition,
                                    other.m_positionIncrement, position);
    }
    removeIfZero();
    return *this;
}

// Works like add. An empty table becomes the negative of the other, and subtracting an equal table
// leaves this one empty.
InterpolationTable& InterpolationTable::subtract(const InterpolationTable& other)
{
    extendGrid(other);
    for (size_t i = 0; i < m_samples.size(); ++i) {
        const double position = m_firstPosition + m_positionIncrement * static_cast<double>(i);
        m_samples[i] -= interpolate(other.m_samples, other.m_firstPosition,
                                    other.m_positionIncrement, position);
    }
    removeIfZero();
    return *this;
}

// Widens this grid to cover the other table's range at the finer of the two increments.
void InterpolationTable::extendGrid(const InterpolationTable& other)
{
    if (other.isEmpty())
        return;
    // An empty table is zero everywhere, so it can take over the other grid with zeros and lose
    // nothing.
    if (isEmpty()) {
        m_firstPosition = other.m_firstPosition;
        m_positionIncrement = other.m_positionIncrement;
        m_samples.assign(other.m_samples.size(), 0.0);
        return;
    }
    const double last = getLastPosition();
    const double otherLast = other.getLastPosition();
    // The present grid is kept, without resampling, if it spans the other range and is at least as
    // fine.
    if (m_firstPosition <= other.m_firstPosition && last >= otherLast
        && other.m_positionIncrement >= m_positionIncrement)
        return;

    const double increment = std::min(m_positionIncrement, other.m_positionIncrement);
    checkIncrement(increment, FNC_extendGrid);
    // The new grid is aligned to multiples of the increment and not to either table: a start of
    // 1.3 at increment 0.5 becomes 1.0. Old sample positions therefore need not fall on new ones.
    const double first = increment * std::floor(std::min(m_firstPosition, other.m_firstPosition) / increment);
    const uint32_t count = toSampleCount(std::max(last, otherLast) - first, increment, FNC_extendGrid);
    std::vector<double> samples(count);
    // The loop reads the old grid through the members, so they may be overwritten only after it.
    // New points outside the old range get extrapolated values.
    for (uint32_t i = 0; i < count; ++i)
        samples[i] = interpolate(m_samples, m_firstPosition, m_positionIncrement,
                                 first + increment * static_cast<double>(i));
    m_firstPosition = first;
    m_positionIncrement = increment;
    m_samples.swap(samples);
}

// Brings a table of zeros to the one form that isEmpty recognises. The position and increment
// remain.
void InterpolationTable::removeIfZero()
{
    if (isConstant(m_samples, 0.0, Tolerance(1.0, 1.0)))
        m_samples.clear();
}

uint32_t toGridCount(double points, const LogLocation& location)
{
    // An infinite count is refused here too. NaN compares false, passes this test and is left to
    // the conversion below to refuse.
    if (points > static_cast<double>(MaximumGridPoints))
        throw makeException(msg::GridTooLarge, {MaximumGridPoints}, location);
    return base::ValueConverter::doubleToUInt(std::floor(points), false);
}

// Finds the segment that holds x and follows its line. Outside the table the nearest segment is
// extended: with first 0, increment 2 and samples 1, 5, 7, x = 5 gives segment 2, clamped to 1,
// and 5 + (5 - 2) · 2 / 2 = 8.
double interpolate(const std::vector<double>& samples, double first, double increment, double x)
{
    const size_t n = samples.size();
    if (n == 0)
        return 0.0;
    // A single sample has no segment, so it counts as a constant; n - 2 below needs at least two.
    if (n == 1)
        return samples[0];

    const double d = x - first;
    // Clamp while still a double: far positions, a zero increment or a NaN must not
    // reach the integer conversion.
    double segment = std::floor(d / increment);
    const double lastSegment = static_cast<double>(n - 2);
    // Written as a negation so that NaN also lands on segment 0; segment < 0.0 would let it
    // through.
    if (!(segment >= 0.0))
        segment = 0.0;
    else if (segment > lastSegment)
        segment = lastSegment;
    const size_t k = static_cast<size_t>(segment);
    return samples[k] + (d - increment * segment) * (samples[k + 1] - samples[k]) / increment;
}

// The tolerance is scaled by the larger magnitude of the two, so the order of the arguments does
// not matter.
bool isAlmostEqual(double a, double b)
{
    return Tolerance(std::max(std::fabs(a), std::fabs(b)), 1.0).isEqual(a, b);
}

void negate(std::vector<double>& list)
{
    for (double& value : list)
        value = -value;
}

void multiply(std::vector<double>& list, double x)
{
    for (double& value : list)
        value *= x;
}

void divide(std::vector<double>& list, double x)
{
    for (double& value : list)
        value /= x;
}

// The other list may be longer, and its surplus is ignored. A shorter one is refused before any
// element changes.
void add(std::vector<double>& list, const std::vector<double>& other)
{
    if (other.size() < list.size())
        throw makeException(msg::ListsDiffer, {}, KVO_HERE(FNC_add, CLS_InterpolationTable));
    for (size_t i = 0; i < list.size(); ++i)
        list[i] += other[i];
}

// Same rule on lengths as add for lists.
void subtract(std::vector<double>& list, const std::vector<double>& other)
{
    if (other.size() < list.size())
        throw makeException(msg::ListsDiffer, {}, KVO_HERE(FNC_subtract, CLS_InterpolationTable));
    for (size_t i = 0; i < list.size(); ++i)
        list[i] -= other[i];
}

base::SmartItem<base::Array> toArray(const std::vector<double>& list)
{
    base::SmartItem<base::Array> values(new base::Array());
    // The elements are added without identifiers, so the check is switched off before the first
    // one goes in.
    values->disableIdentifierCheck();
    values->reserve(static_cast<unsigned>(list.size()));
    for (double value : list)
        values->addDouble(value, Iid::none());
    base::SmartItem<base::Array> holder(new base::Array());
    holder->addArray(KeyValues, values, Iid::none());
    return holder;
}

void fromArray(const base::Array& constArray, std::vector<double>& list)
{
    auto& array = const_cast<base::Array&>(constArray);   // the getters take the Array's lock
    base::SmartItem<base::Array> values = array.getArray(KeyValues);
    std::vector<double> numbers(values->getSize());
    for (unsigned i = 0; i < numbers.size(); ++i)
        numbers[i] = values->getDouble(i);
    // Swapped in at the end, so a failing element leaves the list as it was.
    list.swap(numbers);
}

// The count comes first because restore needs it to know how many doubles follow.
void store(const std::vector<double>& list, base::BinaryWriter& writer)
{
    writer << static_cast<unsigned int>(list.size());
    for (double value : list)
        writer << value;
}

void restore(base::BinaryReader& reader, std::vector<double>& list)
{
    unsigned int count = 0;
    reader.read(count);
    // A count the rest of the input cannot hold is refused before anything is allocated. Four
    // bytes per number: some decoders read doubles stored as floats.
    reader.checkRemaining(count, sizeof(float));
    // Grown as read: the check can only bound what the stream may deliver.
    std::vector<double> values;
    values.reserve(std::min<unsigned int>(count, 4096));
    for (unsigned int i = 0; i < count; ++i) {
        double value = 0.0;
        reader.read(value);
        values.push_back(value);
    }
    // Until this point the caller's list is untouched, so a stream that fails halfway does not
    // leave it partly filled.
    list.swap(values);
}

// An empty list counts as constant for any value, so removeIfZero merely clears an empty table
// again.
bool isConstant(const std::vector<double>& list, double value, const Tolerance& tolerance)
{
    return std::all_of(list.begin(), list.end(),
                       [&](double element) { return tolerance.isEqual(element, value); });
}

// Returns 0 for an empty list. NaN elements are skipped, because std::max keeps its first argument
// when the comparison with NaN is false.
double getMaximumAbsoluteValue(const std::vector<double>& list)
{
    double maximum = 0.0;
    for (double value : list)
        maximum = std::max(maximum, std::fabs(value));
    return maximum;
}

} // namespace kvo::math
