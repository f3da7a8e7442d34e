// kvo/xml/arrayhandlermultidoubleinfo.h
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kvo/identifiable.h"

namespace kvo::base {
class MultiDoubleValue;
}

namespace kvo::xml {

// Collects the bounds and values of one MultiDouble of an Array XML document and builds the
// value once the counts agree. Values are gathered first and the value is made only when all
// of them are there, so a document can make the reader hold no more than it contains.
class ArrayHandlerMultiDoubleInfo : public NonCopyable, public NonAssignable
{
public:
    ArrayHandlerMultiDoubleInfo();
    virtual ~ArrayHandlerMultiDoubleInfo();

    void reset();
    void startBounds(uint32_t count);
    void addBoundsDimension(uint32_t size);
    void endBounds();
    void startDoubleVector();
    void addValue(double value);
    void endDoubleVector();
    // The finished value, handed over; the assembly is idle again.
    std::unique_ptr<base::MultiDoubleValue> takeValue();

private:
    uint32_t m_expectedBounds = 0;
    std::vector<uint32_t> m_bounds;
    uint64_t m_positions = 0;
    bool m_collecting = false;
    std::vector<double> m_values;
    std::unique_ptr<base::MultiDoubleValue> m_value;
};

} // namespace kvo::xml
