// kvo/dev/calib/tables/tablesupport.cpp
#include "kvo/dev/calib/tables/tablesupport.h"

#include "kvo/dev/calib/tables/linetable2.h"

#include <limits>

namespace kvo::dev::calib::detail {

// Gives the table classes one way to report damaged data and to ask line tables for their range.
// Both throwCorrupt forms raise the same message, the second with the underlying failure attached,
// and getSubArray uses the first for an empty element.
void throwCorrupt(const LogLocation& location)
{
    throw makeException(msg::CorruptCalibrationFile, location);
}

void throwCorrupt(const LogItemBase& cause, const LogLocation& location)
{
    throw makeException(cause, msg::CorruptCalibrationFile, {}, location);
}

base::SmartItem<base::Array> getSubArray(base::Array& array, const std::wstring& key, const LogLocation& location)
{
    base::SmartItem<base::Array> sub = array.getArray(key);
    if (!sub)
        throwCorrupt(location);
    return sub;
}

double firstPositionOf(const LineTable2& table)
{
    // The table is asked only when it has samples; otherwise infinity loses every minimum against
    // a finite position.
    return table.hasSamples() ? table.getFirstPosition() : std::numeric_limits<double>::infinity();
}

double lastPositionOf(const LineTable2& table)
{
    return table.hasSamples() ? table.getLastPosition() : -std::numeric_limits<double>::infinity();
}

double positionIncrementOf(const LineTable2& table)
{
    return table.hasSamples() ? table.getPositionIncrement() : std::numeric_limits<double>::infinity();
}

std::wstring columnTitle(const std::wstring& prefix, bool baseLine, const std::wstring& name)
{
    // Prefix "A", a base-line column and name "B" give "A:Line:B"; without prefix and base line
    // the title is just "B".
    std::wstring title;
    if (!prefix.empty())
        title = prefix + L":";
    if (baseLine)
        title += L"Line:";
    return title + name;
}

} // namespace kvo::dev::calib::detail
