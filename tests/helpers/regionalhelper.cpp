// Writes the regional-settings rows of the system information as "caption=value" lines, and the
// locale and language rows of the operating system, each followed by "<caption> check=met" or
// "=not met", for tests that run it under another locale.
#include "kvo/os/platform/nativetext.h"
#include "kvo/os/win32/com/sysinfo/comsysteminformation.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using kvo::os::win32::com::SystemInformation;

void print(const SystemInformation::Row& row)
{
    std::printf("%s=%s\n", kvo::os::platform::toNativeText(row.first).c_str(),
                kvo::os::platform::toNativeText(row.second).c_str());
}

} // namespace

int main()
{
    using kvo::os::win32::com::ComSystemInformation;
    const SystemInformation regional = ComSystemInformation::getRegionalSettings();
    for (int row = 0; row < regional.getRowCount(0); ++row)
        print(regional.getRow(row, 0));
    const SystemInformation os = ComSystemInformation::queryInformation(11);
    for (int row = 0; row < os.getRowCount(0); ++row) {
        const SystemInformation::Row entry = os.getRow(row, 0);
        if (entry.first == L"Locale" || entry.first == L"Language Version of OS") {
            print(entry);
            const std::vector<std::wstring>& failed = os.getFailedChecks();
            const bool met = std::find(failed.begin(), failed.end(), entry.first) == failed.end();
            print({entry.first + L" check", met ? L"met" : L"not met"});
        }
    }
    return 0;
}
