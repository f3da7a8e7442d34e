// kvo/base/values/quantifiedvalue.cpp
#include "kvo/base/values/quantifiedvalue.h"

#include "kvo/cast.h"

namespace kvo::base {

// Returns the old id, so a caller can put it back. The content is not converted.
int16_t QuantifiedValue::setQuantityId(int16_t quantityId)
{
    const int16_t previous = m_quantityId;
    m_quantityId = quantityId;
    return previous;
}

int QuantifiedValue::compare(const ValueType& other) const
{
    const auto& quantified = Cast::dynamicReferenceCast<const QuantifiedValue&>(other);
    if (m_quantityId == quantified.m_quantityId)
        return 0;
    // The 3 sets a different quantity apart from different contents, which derived classes report
    // as 2.
    return m_quantityId < quantified.m_quantityId ? -3 : 3;
}

} // namespace kvo::base
