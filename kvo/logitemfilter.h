// kvo/logitemfilter.h
#pragma once

#include <vector>

namespace kvo {

class LogItemBase;

// Selects log items by pattern items: in mode All every pattern must match, in mode Any one suffices.
class LogItemFilter
{
public:
    enum Mode : int { All = 1, Any = 2 };

    explicit LogItemFilter(int mode);
    ~LogItemFilter();
    LogItemFilter(const LogItemFilter&) = delete;
    LogItemFilter& operator=(const LogItemFilter&) = delete;

    // Keeps a copy of the item as a pattern.
    void addPattern(const LogItemBase& item);
    void clear();
    // An empty filter accepts everything in mode All and nothing in mode Any; other modes accept nothing.
    bool matches(const LogItemBase& item) const;
    bool hasPatterns() const { return !m_patterns.empty(); }

private:
    std::vector<LogItemBase*> m_patterns;
    int m_mode;
};

} // namespace kvo
