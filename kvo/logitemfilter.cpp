// kvo/logitemfilter.cpp
#include "kvo/logitemfilter.h"

#include "kvo/logitem.h"

namespace kvo {

// Keeps clones of pattern items and tests an item against them with matchesAllOf, stopping at the
// first pattern that settles the result.
LogItemFilter::LogItemFilter(int mode) : m_mode(mode) {}

LogItemFilter::~LogItemFilter() { clear(); }

void LogItemFilter::addPattern(const LogItemBase& item)
{
    LogItemBase* pattern = LogItemBase::cloneLogItem(item);
    // If growing the vector throws, the clone has no owner yet and is deleted here.
    try {
        m_patterns.push_back(pattern);
    } catch (...) {
        delete pattern;
        throw;
    }
}

void LogItemFilter::clear()
{
    for (LogItemBase* pattern : m_patterns)
        delete pattern;
    m_patterns.clear();
}

bool LogItemFilter::matches(const LogItemBase& item) const
{
    for (const LogItemBase* pattern : m_patterns) {
        const bool match = item.matchesAllOf(*pattern);
        if (m_mode == Any && match)
            return true;
        if (m_mode == All && !match)
            return false;
    }
    return m_mode == All;
}

} // namespace kvo
