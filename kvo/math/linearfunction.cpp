/*
 * Holds a straight line, stores it in array, text and binary form, and fits one to evenly spaced
 * samples by least squares. The fit takes the sums over the positions from closed formulas and
 * forms the sums over the samples with Kahan summation, then solves the two normal equations for
 * slope and intercept.
 */
#include "kvo/math/linearfunction.h"

#include "kvo/base/array/array.h"
#include "kvo/base/storage/binaryreader.h"
#include "kvo/base/storage/binarywriter.h"
#include "kvo/base/storage/textreader.h"
#include "kvo/base/storage/tokenizer.h"
#include "kvo/base/storage/writer.h"
#include "kvo/exception.h"
#include "kvo/math/math.h"
#include "kvo/math/messages.h"
#include "kvo/stringconverter.h"

#include <cstddef>

namespace kvo::math {

LinearFunction::LinearFunction(double slope, double intercept)
    : m_slope(slope)
    , m_intercept(intercept)
{
}

// An exact comparison without tolerance: a slope of 1e-300 is not zero.
bool LinearFunction::isZero() const
{
    return m_slope == 0.0 && m_intercept == 0.0;
}

LinearFunction& LinearFunction::divide(double x)
{
    m_slope /= x;
    m_intercept /= x;
    return *this;
}

namespace {

const wchar_t* const KeyLine = L"Line";
const wchar_t* const KeySlope = L"Slope";
const wchar_t* const KeyIntercept = L"Intercept";
const wchar_t* const Separator = L"\t";
const wchar_t* const LineEnd = L"\r\n";

// The source lines under which the format errors of read are known.
constexpr int LineOfLineToken = 77;
constexpr int LineOfSlopeToken = 79;
constexpr int LineOfInterceptToken = 82;

[[noreturn]] void throwInvalidFormat(int line)
{
    throw makeException(msg::InvalidFormat, {},
                        LogLocation(&FNC_read, &CLS_LinearFunction, KVO_SOURCE_FILE, line));
}

// One step of Kahan summation.
void addCompensated(double value, double& sum, double& correction)
{
    // The correction carries what rounding cut off into the next step. Adding 1 twice to 1e16: the
    // first sum stays 1e16 with correction -1, the second adds 2 and is exact. Compiler options
    // that let floating-point terms be regrouped would cancel the correction to zero.
    const double y = value - correction;
    const double t = sum + y;
    correction = (t - sum) - y;
    sum = t;
}

} // namespace

void LinearFunction::fillArray(base::Array& array)
{
    array.addDouble(KeySlope, m_slope, Iid::none());
    array.addDouble(KeyIntercept, m_intercept, Iid::none());
}

void LinearFunction::fromArray(const base::Array& constArray, bool)
{
    auto& array = const_cast<base::Array&>(constArray);   // the getters take the Array's lock
    m_slope = array.getDouble(KeySlope);
    m_intercept = array.getDouble(KeyIntercept);
}

void LinearFunction::read(base::TextReader& reader)
{
    base::Tokenizer tokens(reader.readLine(), L'\t', 0);
    if (tokens.next() != KeyLine)
        throwInvalidFormat(LineOfLineToken);
    if (tokens.next() != KeySlope)
        throwInvalidFormat(LineOfSlopeToken);
    m_slope = StringConverter::wstringToDouble(tokens.next(), false, L'.');
    if (tokens.next() != KeyIntercept)
        throwInvalidFormat(LineOfInterceptToken);
    m_intercept = StringConverter::wstringToDouble(tokens.next(), false, L'.');
}

void LinearFunction::write(base::TextWriter& writer) const
{
    writer << KeyLine << Separator << KeySlope << Separator << m_slope << Separator << KeyIntercept
           << Separator << m_intercept << LineEnd;
}

void LinearFunction::store(base::BinaryWriter& writer) const
{
    writer << m_slope << m_intercept;
}

// The order must match store, since the two doubles carry no names.
void LinearFunction::restore(base::BinaryReader& reader)
{
    reader.read(m_slope);
    reader.read(m_intercept);
}

double getCompensatedSum(const std::vector<double>& samples)
{
    double sum = 0.0;
    double correction = 0.0;
    for (double value : samples)
        addCompensated(value, sum, correction);
    return sum;
}

bool fitLinearFunction(double first, double increment, const std::vector<double>& samples,
                       LinearFunction& out)
{
    const size_t count = samples.size();
    if (count == 0) {
        out = LinearFunction(0.0, 0.0);
        return true;
    }
    // One point does not determine a slope, so the line is taken as constant through it.
    if (count == 1) {
        out = LinearFunction(0.0, samples[0]);
        return true;
    }

    const double n = static_cast<double>(count);
    const double a = first;
    const double h = increment;
    // With x = a + h · i the sums of x and x² need no loop. For a = 1, h = 2, n = 3 the positions
    // are 1, 3, 5, and the formulas give sumX = 9 and sumXX = 35.
    const double range = (n - 1.0) * h;
    const double sumX = n * (range * 0.5 + a);
    const double sumXX = n * (range * (a + h * (2.0 * n - 1.0) / 6.0) + a * a);
    const double sumY = getCompensatedSum(samples);
    double weighted = 0.0;
    double correction = 0.0;
    // Starts at 1 because the term for i = 0 is zero. Samples 2, 4, 6 on that grid give weighted =
    // 16, sumY = 12 and sumXY = 2 · 16 + 1 · 12 = 44.
    for (size_t i = 1; i < count; ++i)
        addCompensated(static_cast<double>(i) * samples[i], weighted, correction);
    const double sumXY = h * weighted + a * sumY;

    double slope = 0.0;
    double intercept = 0.0;
    // Solves 35 · slope + 9 · intercept = 44 and 9 · slope + 3 · intercept = 12 in the example,
    // giving slope 1 and intercept 1. The results go to locals first, so out stays unchanged on
    // failure.
    if (!solve2x2(sumXX, sumX, sumX, n, sumXY, sumY, slope, intercept))
        return false;
    out = LinearFunction(slope, intercept);
    return true;
}

} // namespace kvo::math
