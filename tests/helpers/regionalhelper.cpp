// Writes the regional-settings rows of the system information as "caption=value" lines, for
// tests that run it under another locale.
#include "kvo/os/platform/nativetext.h"
#include "kvo/os/win32/com/sysinfo/comsysteminformation.h"

#include <cstdio>

int main()
{
    using kvo::os::win32::com::ComSystemInformation;
    using kvo::os::win32::com::SystemInformation;
    const SystemInformation information = ComSystemInformation::getRegionalSettings();
    for (int row = 0; row < information.getRowCount(0); ++row) {
        const SystemInformation::Row entry = information.getRow(row, 0);
        std::printf("%s=%s\n", kvo::os::platform::toNativeText(entry.first).c_str(),
                    kvo::os::platform::toNativeText(entry.second).c_str());
    }
    return 0;
}
