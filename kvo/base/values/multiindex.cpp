// kvo/base/values/multiindex.cpp
#include "kvo/base/values/multiindex.h"

namespace kvo::base {

void MultiIndex::setDimensions(const std::vector<uint32_t>& sizes)
{
    m_sizes = sizes;
    m_indices.assign(sizes.size(), 0);
    m_lastDimension = sizes.empty() ? 0 : static_cast<int32_t>(sizes.size()) - 1;
    m_currentDimension = m_lastDimension;
}

bool MultiIndex::isDone() const
{
    // The first index doesn't wrap, so it alone marks the end: sizes 2 and 3 finish at (2,0). The
    // empty test must come first, as there is no index 0 then.
    return m_sizes.empty() || m_indices[0] >= m_sizes[0];
}

void MultiIndex::advance(uint32_t count)
{
    // Steps beyond the end are dropped.
    for (uint32_t step = 0; step < count && !isDone(); ++step) {
        m_currentDimension = m_lastDimension;
        ++m_indices[m_currentDimension];
        // Carries to the left: (0,3) becomes (1,0).
        while (m_indices[m_currentDimension] >= m_sizes[m_currentDimension]) {
            if (m_currentDimension == 0)
                break;   // done: the first index has reached its size
            m_indices[m_currentDimension] = 0;
            --m_currentDimension;
            ++m_indices[m_currentDimension];
        }
        m_currentDimension = m_lastDimension;
    }
}

} // namespace kvo::base
