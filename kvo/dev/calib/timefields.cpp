// kvo/dev/calib/timefields.cpp
#include "kvo/dev/calib/timefields.h"

#include "kvo/ansitime.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/values/valueconverter.h"
#include "kvo/translate.h"

#include <string>

namespace kvo::dev::calib {

int32_t toFileSeconds(const AnsiTime& time)
{
    return base::ValueConverter::int64ToInt32(time.getTime(), false);
}

void writeTimeFields(base::Writer& writer, const AnsiTime& time)
{
    const int32_t seconds = toFileSeconds(time);
    // The ISO text comes marked as never to be translated; the file gets the plain text.
    std::wstring text = time.toIsoText();
    if (isNoTranslateText(text))
        text.erase(0, NoTranslateMarkerLength);
    writer << seconds << L"\t" << text;
}

} // namespace kvo::dev::calib
