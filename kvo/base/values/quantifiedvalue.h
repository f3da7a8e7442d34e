// kvo/base/values/quantifiedvalue.h
#pragma once

#include "kvo/base/values/valuetype.h"

namespace kvo::base {

// A value that carries the id of its physical quantity (0: none).
class QuantifiedValue : public ValueType
{
public:
    explicit QuantifiedValue(int flags = 4, int16_t quantityId = 0)
        : ValueType(flags), m_quantityId(quantityId)
    {
    }

    int16_t getQuantityId() const override { return m_quantityId; }
    int16_t setQuantityId(int16_t quantityId) override;
    bool isQuantifiable() const override { return true; }

    // Compares the quantity ids only: 0, -3 or 3.
    int compare(const ValueType& other) const override;

private:
    int16_t m_quantityId;
};

} // namespace kvo::base
