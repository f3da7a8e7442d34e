// kvo/base/transitiondata.h
#pragma once

#include "kvo/base/smartitem.h"

namespace kvo::base {

class Array;

// What a conversion step receives: the stored object it converts. The empty record (default
// constructor) is what the registry passes to the steps of blocked records.
class TransitionData
{
public:
    TransitionData();
    // The record of one stored object, held by its Array.
    explicit TransitionData(const SmartItem<Array>& array);
    ~TransitionData();
    TransitionData(const TransitionData&) = delete;
    TransitionData& operator=(const TransitionData&) = delete;

    void setConversionImpossible(bool impossible) { m_conversionImpossible = impossible; }
    bool isConversionImpossible() const { return m_conversionImpossible; }

    // Null for the empty record.
    SmartItem<Array> getArray() const;

private:
    SmartItem<Array> m_array;
    bool m_conversionImpossible = true;
};

} // namespace kvo::base
