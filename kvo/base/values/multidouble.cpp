// kvo/base/values/multidouble.cpp
#include "kvo/base/values/multidouble.h"

#include "kvo/base/messages.h"
#include "kvo/base/storage/writer.h"
#include "kvo/exception.h"
#include "kvo/stringconverter.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

namespace kvo::base {

MultiDouble::MultiDouble(double value)
{
    // A single number is a table of rank 1 and size 1, so it is read with the index {0}.
    initMultiDouble({1}, value);
}

void MultiDouble::initMultiDouble(const std::vector<uint32_t>& dimensions, double initialValue)
{
    // An empty dimension list is refused below, so after a successful call m_dimensions is never
    // empty. checkRank and toDumpWString rely on this to recognise a table that is not
    // initialised.
    if (!m_dimensions.empty() || !m_values.empty())
        throw makeException(msg::MultiDoubleAlreadyInitialized, {}, KVO_HERE(FNC_initMultiDouble, CLS_MultiDouble));
    if (dimensions.empty())
        throw makeException(msg::InvalidDimensions, {}, KVO_HERE(FNC_initMultiDouble, CLS_MultiDouble));
    uint32_t count = 1;
    for (uint32_t size : dimensions) {
        if (size == 0)
            throw makeException(msg::InvalidBounds, {}, KVO_HERE(FNC_initMultiDouble, CLS_MultiDouble));
        // Tested by division before multiplying, as the product itself would wrap. With count
        // 65536 and size 65536 the limit is 65535, so the table is refused. Sizes of 0 are already
        // gone, so count is at least 1 and the division is defined.
        if (size > std::numeric_limits<uint32_t>::max() / count)
            throw makeException(msg::TooManyElements, {}, KVO_HERE(FNC_initMultiDouble, CLS_MultiDouble));
        count *= size;
    }
    // The values are built in a local vector first, so a refused allocation leaves the members
    // empty and the object can still be initialised.
    std::vector<double> values;
    try {
        values.assign(count, initialValue);
    } catch (const std::bad_alloc&) {
        throw makeException(msg::TooManyElements, {}, KVO_HERE(FNC_initMultiDouble, CLS_MultiDouble));
    } catch (const std::length_error&) {
        throw makeException(msg::TooManyElements, {}, KVO_HERE(FNC_initMultiDouble, CLS_MultiDouble));
    }
    m_dimensions = dimensions;
    m_values.swap(values);
}

void MultiDouble::checkRank(uint32_t rank) const
{
    if (m_dimensions.empty())
        throw makeException(msg::MultiDoubleNotInitialized, {}, KVO_HERE(FNC_checkRank, CLS_MultiDouble));
    if (rank != m_dimensions.size())
        throw makeException(msg::IncorrectRank, {rank, static_cast<uint32_t>(m_dimensions.size())},
                            KVO_HERE(FNC_checkRank, CLS_MultiDouble));
}

// Folds the index from the first dimension to the last: for sizes {2, 3, 4} the index {1, 2, 3}
// gives 1, then 1 * 3 + 2 = 5, then 5 * 4 + 3 = 23, the last of 24 values.
uint32_t MultiDouble::getLinearIndex(const std::vector<uint32_t>& index) const
{
    checkRank(static_cast<uint32_t>(index.size()));
    uint32_t linear = 0;
    for (size_t j = 0; j < index.size(); ++j) {
        if (index[j] >= m_dimensions[j])
            throw makeException(msg::IndexOutOfRange, {index[j], 0u, m_dimensions[j]},
                                KVO_HERE(FNC_getLinearIndex, CLS_MultiDouble));
        // The product of all sizes fits in 32 bits, so no partial sum overflows.
        linear = linear * m_dimensions[j] + index[j];
    }
    return linear;
}

double MultiDouble::getValue(const std::vector<uint32_t>& index) const
{
    return m_values[getLinearIndex(index)];
}

uint32_t MultiDouble::setValue(const std::vector<uint32_t>& index, double value)
{
    const uint32_t linear = getLinearIndex(index);
    m_values[linear] = value;
    // The position returned is the one in the list from getValues.
    return linear;
}

void MultiDouble::scale(double factor)
{
    // A factor of 1 would change nothing, so the pass over all values is saved.
    if (factor == 1.0)
        return;
    for (double& value : m_values)
        value *= factor;
}

bool MultiDouble::operator==(const MultiDouble& other) const
{
    // Values are compared exactly, without a tolerance, and a NaN makes a table unequal even to
    // itself.
    return m_dimensions == other.m_dimensions && m_values == other.m_values;
}

bool MultiDouble::operator<(const MultiDouble& other) const
{
    if (std::lexicographical_compare(m_dimensions.begin(), m_dimensions.end(), other.m_dimensions.begin(),
                                     other.m_dimensions.end()))
        return true;
    // Reached with larger dimensions as well; without this test the values would decide, and two
    // tables could each count as less than the other.
    if (m_dimensions != other.m_dimensions)
        return false;
    return std::lexicographical_compare(m_values.begin(), m_values.end(), other.m_values.begin(), other.m_values.end());
}

std::wstring MultiDouble::toDumpWString() const
{
    static const wchar_t lineEnd[] = L"\r\n";
    std::wstring text = L"{";
    if (m_dimensions.empty())
        return text + L"}";
    const size_t last = m_dimensions.size() - 1;
    if (last > 0)
        text += lineEnd;
    // Each counter holds how many parts of its level are finished, and depth is the level of the
    // innermost open brace.
    std::vector<uint32_t> counters(m_dimensions.size(), 0);
    size_t depth = 0;
    size_t next = 0;
    // One round writes one innermost row. Sizes {2, 2} give an opening brace line, the lines " {a,
    // b}" and " {c, d}", and the closing brace.
    while (next < m_values.size()) {
        // Reopens the levels closed after the previous row. With one dimension last is 0, so no
        // inner braces appear.
        while (depth < last) {
            ++depth;
            text.append(depth, L' ');
            text += L'{';
            if (depth < last)
                text += lineEnd;
        }
        for (uint32_t column = 0; column < m_dimensions[last]; ++column) {
            if (column > 0)
                text += L", ";
            text += StringConverter::doubleToFixedWString(m_values[next++], 6, L'.');
        }
        counters[last] = m_dimensions[last];
        // A full level is closed and counted as one finished part of the level above, which may
        // fill that one too. Level 0 is left to the brace after the loop.
        while (counters[depth] >= m_dimensions[depth] && depth > 0) {
            // The innermost brace closes on the line of its values; outer ones stand on their own
            // line and need the indent.
            if (depth < last)
                text.append(depth, L' ');
            text += L'}';
            text += lineEnd;
            counters[depth] = 0;
            ++counters[depth - 1];
            --depth;
        }
    }
    text += L'}';
    return text;
}

void MultiDouble::dump(Writer& writer) const
{
    writer << toDumpWString();
}

} // namespace kvo::base
