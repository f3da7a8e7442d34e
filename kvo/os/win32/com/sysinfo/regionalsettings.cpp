// kvo/os/win32/com/sysinfo/regionalsettings.cpp
#include "kvo/os/win32/com/sysinfo/regionalsettings.h"

#include "kvo/ansitime.h"
#include "kvo/notranslate.h"

#include <QDateTime>
#include <QLocale>

namespace kvo::os::win32::com {

namespace {

// Reads number, date and time conventions from the system locale through Qt and returns them as
// wide strings. Dates and times are first converted to QDateTime, and formatted texts get the
// never-translate marker, while the bare signs and separators stay unmarked.
std::wstring marked(const QString& text)
{
    return toNoTranslateText(text.toStdWString());
}

QDateTime toDateTime(const kvo::AnsiTime& time)
{
    // The null QDateTime carries the invalid state on to the callers, which test isValid.
    if (!time.isValid())
        return QDateTime();
    return QDateTime(QDate(time.getYear(), time.getMonth(), time.getDay()),
                     QTime(time.getHour(), time.getMinute(), time.getSecond()));
}

} // namespace

std::wstring getNegativeSign()
{
    // The QString wrapper accepts both a QChar and a QString, whichever the Qt version returns.
    return QString(QLocale::system().negativeSign()).toStdWString();
}

std::wstring getDecimalSeparator()
{
    return QString(QLocale::system().decimalPoint()).toStdWString();
}

std::wstring getThousandSeparator()
{
    return QString(QLocale::system().groupSeparator()).toStdWString();
}

std::wstring getDateFormatPattern(bool shortForm)
{
    return marked(QLocale::system().dateFormat(shortForm ? QLocale::ShortFormat : QLocale::LongFormat));
}

std::wstring formatNumber(double value)
{
    // In an English (US) locale 1234.5 becomes "1,234.50".
    return marked(QLocale::system().toString(value, 'f', 2));
}

std::wstring formatDate(const kvo::AnsiTime& time, bool shortForm)
{
    const QDateTime dateTime = toDateTime(time);
    // An invalid time gives the marker without any text.
    if (!dateTime.isValid())
        return marked(QString());
    return marked(QLocale::system().toString(dateTime.date(), shortForm ? QLocale::ShortFormat : QLocale::LongFormat));
}

std::wstring formatTime(const kvo::AnsiTime& time)
{
    const QDateTime dateTime = toDateTime(time);
    if (!dateTime.isValid())
        return marked(QString());
    const QLocale locale = QLocale::system();
    return marked(locale.toString(dateTime, locale.timeFormat(QLocale::LongFormat)));
}

} // namespace kvo::os::win32::com
