/*
 * Creates transition data by default or around a given array, which clears the
 * conversion-impossible flag, and hands that array back.
 */
#include "kvo/base/transitiondata.h"

#include "kvo/base/array.h"

namespace kvo::base {

TransitionData::TransitionData() = default;

TransitionData::TransitionData(const SmartItem<Array>& array) : m_array(array), m_conversionImpossible(false)
{
}

TransitionData::~TransitionData() = default;

SmartItem<Array> TransitionData::getArray() const
{
    return m_array;
}

} // namespace kvo::base
