// kvo/os/win32/com/sysinfo/monitorquery.h
#pragma once

#include "kvo/os/win32/com/sysinfo/query.h"

#include <memory>
#include <vector>

namespace kvo::os::win32::com {

class Edid;

// Category 13: the connected monitors, with the rows that their EDID blocks give (native
// resolution, size, refresh ranges, serial number, manufacture date, input, power management,
// gamma). The "EDID" row comes before the computed ones, so each monitor's rows come from its
// own block.
class MonitorQuery final : public TableQuery
{
public:
    MonitorQuery();
    ~MonitorQuery() override;

    // Always passes: it only fills in the computed values.
    bool checkValue(const std::wstring& name, std::wstring& value) override;

private:
    std::vector<std::unique_ptr<Edid>> m_edids;   // one per monitor read
};

} // namespace kvo::os::win32::com
