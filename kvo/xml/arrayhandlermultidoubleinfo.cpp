// kvo/xml/arrayhandlermultidoubleinfo.cpp
#include "kvo/xml/arrayhandlermultidoubleinfo.h"

#include <algorithm>

#include "kvo/base/values/multidouble.h"
#include "kvo/base/values/multidoublevalue.h"
#include "kvo/base/values/multiindex.h"
#include "kvo/exception.h"
#include "kvo/xml/messages.h"

namespace kvo::xml {

namespace {

// An announced count of 1000 reserves 4 places, a count of 2 reserves 2.
constexpr uint32_t BoundsReservedAhead = 4;

} // namespace

ArrayHandlerMultiDoubleInfo::ArrayHandlerMultiDoubleInfo()
{
    reset();
}

ArrayHandlerMultiDoubleInfo::~ArrayHandlerMultiDoubleInfo() = default;

// Afterwards each step is refused until its predecessor has run: a dimension needs announced
// bounds, a value needs a started vector, and takeValue needs a finished one.
void ArrayHandlerMultiDoubleInfo::reset()
{
    m_expectedBounds = 0;
    m_bounds.clear();
    m_positions = 0;
    m_collecting = false;
    m_values.clear();
    m_value.reset();
}

// The count is the document's word only: room for a few bounds, and more as they arrive.
void ArrayHandlerMultiDoubleInfo::startBounds(uint32_t count)
{
    m_expectedBounds = count;
    m_bounds.clear();
    m_bounds.reserve(std::min(count, BoundsReservedAhead));
}

void ArrayHandlerMultiDoubleInfo::addBoundsDimension(uint32_t size)
{
    // Checked before adding, so the list never exceeds the announced count; endBounds catches the
    // opposite case of too few.
    if (m_bounds.size() >= m_expectedBounds)
        throw makeException(msg::InvalidMultiDoubleBounds,
                            KVO_HERE(FNC_addBoundsDimension, CLS_ArrayHandlerMultiDoubleInfo));
    m_bounds.push_back(size);
}

void ArrayHandlerMultiDoubleInfo::endBounds()
{
    if (m_bounds.size() != m_expectedBounds)
        throw makeException(msg::InvalidMultiDoubleBounds, KVO_HERE(FNC_endBounds, CLS_ArrayHandlerMultiDoubleInfo));
}

void ArrayHandlerMultiDoubleInfo::startDoubleVector()
{
    // The number of positions; beyond 2^32 no MultiDouble can hold them, and no value is read
    // past them, so the product stops growing there.
    uint64_t positions = m_bounds.empty() ? 0 : 1;
    // Bounds of 2 and 3 give 1 * 2 * 3 = 6 positions. No bounds, or a bound of 0, give 0, and then
    // the vector has to be empty.
    for (uint32_t size : m_bounds)
        positions = std::min<uint64_t>(positions * size, uint64_t(1) << 33);
    m_positions = positions;
    m_values.clear();
    m_value.reset();
    m_collecting = true;
}

void ArrayHandlerMultiDoubleInfo::addValue(double value)
{
    // With 6 positions the seventh value is refused, as is a value outside a vector.
    if (!m_collecting || m_values.size() >= m_positions)
        throw makeException(msg::TooManyDoubleValues, KVO_HERE(FNC_addValue, CLS_ArrayHandlerMultiDoubleInfo));
    m_values.push_back(value);
}

void ArrayHandlerMultiDoubleInfo::endDoubleVector()
{
    // Together with the limit in addValue this makes the values match the positions exactly.
    if (m_values.size() < m_positions)
        throw makeException(msg::MissingDoubleValues,
                            KVO_HERE(FNC_endDoubleVector, CLS_ArrayHandlerMultiDoubleInfo));
    m_collecting = false;
    auto value = std::make_unique<base::MultiDoubleValue>(m_bounds, static_cast<int16_t>(0), 4);
    base::MultiDouble& target = value->getMultiDouble();
    base::MultiIndex index;
    index.setDimensions(m_bounds);
    // Values are placed in document order, one index step each, so the document has to list them
    // in the order in which MultiIndex advances. The step after the last value is not used.
    for (double x : m_values) {
        target.setValue(index.getIndices(), x);
        index.advance(1);
    }
    m_values.clear();
    // Stored only once it is filled, so a failure above leaves nothing for takeValue to hand out.
    m_value = std::move(value);
}

std::unique_ptr<base::MultiDoubleValue> ArrayHandlerMultiDoubleInfo::takeValue()
{
    if (!m_value)
        throw makeException(msg::MissingDoubleValues,
                            KVO_HERE(FNC_endDoubleVector, CLS_ArrayHandlerMultiDoubleInfo));
    // Moved out before reset, which would otherwise destroy it; the reset keeps these bounds from
    // serving the next multidouble.
    std::unique_ptr<base::MultiDoubleValue> value = std::move(m_value);
    reset();
    return value;
}

} // namespace kvo::xml
