// kvo/base/values/multiindex.h
#pragma once

#include <cstdint>
#include <vector>

namespace kvo::base {

// One index per dimension into a MultiDouble, advanced in row-major order (the last dimension
// fastest).
class MultiIndex
{
public:
    MultiIndex() = default;
    virtual ~MultiIndex() = default;

    // Copies the sizes and starts at the first position.
    void setDimensions(const std::vector<uint32_t>& sizes);
    // True without dimensions, or once every position was passed.
    bool isDone() const;
    void advance(uint32_t count);

    const std::vector<uint32_t>& getIndices() const { return m_indices; }
    const std::vector<uint32_t>& getSizes() const { return m_sizes; }

private:
    int32_t m_currentDimension = 0;
    int32_t m_lastDimension = 0;
    std::vector<uint32_t> m_sizes;
    std::vector<uint32_t> m_indices;
};

} // namespace kvo::base
