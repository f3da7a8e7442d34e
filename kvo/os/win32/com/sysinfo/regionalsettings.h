// kvo/os/win32/com/sysinfo/regionalsettings.h
//
// The user's regional settings, from the system locale. The formatted texts carry the
// never-translate marker in front.
#pragma once

#include <cstdint>
#include <string>

namespace kvo {
class AnsiTime;
}

namespace kvo::os::win32::com {

std::wstring getNegativeSign();
std::wstring getDecimalSeparator();
std::wstring getThousandSeparator();
// The locale's pattern of a short or long date, marked.
std::wstring getDateFormatPattern(bool shortForm);
// The number in the locale's default number format (grouped, two decimals), marked.
std::wstring formatNumber(double value);
// The date of the time in the locale's short or long form, marked.
std::wstring formatDate(const kvo::AnsiTime& time, bool shortForm);
// The time of day in the locale's form, marked.
std::wstring formatTime(const kvo::AnsiTime& time);
// The Windows code (LCID) of the locale's language and country, 0 when Windows has none for it.
uint32_t getLocaleCode();

} // namespace kvo::os::win32::com
