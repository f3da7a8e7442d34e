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
// The Windows code (LCID) of the user's locale: the row of the operating-system query's language
// table for its language and country, else its language's own row; 0 when the table has
// neither. The C locale counts as English - United States.
uint32_t getLocaleCode();
// The same for a locale named as QLocale names them ("sv_FI", "sr_RS@latin").
uint32_t getLocaleCode(const std::wstring& localeName);
// The user's locale as QLocale names it ("de_BE"), for a locale without a code.
std::wstring getLocaleName();

} // namespace kvo::os::win32::com
