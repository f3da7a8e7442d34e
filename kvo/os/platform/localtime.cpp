#include "kvo/os/platform/localtime.h"

#include <locale.h>
#include <time.h>
#include <wchar.h>

#include <vector>

namespace kvo::os::platform {

bool toLocalTime(int64_t seconds, std::tm& fields)
{
    if (seconds < 0)
        return false;
    ::tzset();  // follow a changed TZ, as the C library's localtime does
    const time_t time = static_cast<time_t>(seconds);
    return ::localtime_r(&time, &fields) != nullptr;
}

int64_t fromLocalTime(std::tm& fields)
{
    return static_cast<int64_t>(::mktime(&fields));
}

std::wstring formatTime(const std::wstring& format, const std::tm& fields, size_t bufferSize)
{
    // The application may install the user's locale at run time; these texts use "C".
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (bufferSize == 0 || format.empty())
        return {};
    std::vector<wchar_t> buffer(bufferSize);
    const size_t length = ::wcsftime_l(buffer.data(), buffer.size(), format.c_str(), &fields, cLocale);
    return std::wstring(buffer.data(), length);
}

} // namespace kvo::os::platform
