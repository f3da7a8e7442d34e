// kvo/os/win32/com/sysinfo/oslanguages.cpp
#include "kvo/os/win32/com/sysinfo/queries.h"

#include <algorithm>
#include <iterator>

namespace kvo::os::win32::com {

namespace {

// Holds a static table of Windows language codes with their display names and looks it up in both
// directions. The way from code to name is a binary search, so the rows must stay in ascending
// order of code. The way from name to code walks the rows one after another, because the names are
// in no order. Both directions read the same constant rows, so a name returned for a code leads
// back to that code.
struct Language
{
    // The code is the search key. A row put in out of order can make the binary search miss it and
    // its neighbours, with no error at compile time or at run time.
    uint32_t code;
    // Compared character by character when looking up a name, so a changed spelling here also
    // changes which names are found.
    const wchar_t* name;
};

// Sorted by code.
const Language languages[] = {
    {0x0001, L"Arabic"},
    {0x0004, L"Chinese (Simplified)- China"},
    {0x0009, L"English"},
    {0x0401, L"Arabic - Saudi Arabia"},
    {0x0402, L"Bulgarian"},
    {0x0403, L"Catalan"},
    {0x0404, L"Chinese (Traditional) - Taiwan"},
    {0x0405, L"Czech"},
    {0x0406, L"Danish"},
    {0x0407, L"German - Germany"},
    {0x0408, L"Greek"},
    {0x0409, L"English - United States"},
    {0x040a, L"Spanish - Traditional Sort"},
    {0x040b, L"Finnish"},
    {0x040c, L"French - France"},
    {0x040d, L"Hebrew"},
    {0x040e, L"Hungarian"},
    {0x040f, L"Icelandic"},
    {0x0410, L"Italian - Italy"},
    {0x0411, L"Japanese"},
    {0x0412, L"Korean"},
    {0x0413, L"Dutch - Netherlands"},
    {0x0414, L"Norwegian - Bokmal"},
    {0x0415, L"Polish"},
    {0x0416, L"Portuguese - Brazil"},
    {0x0417, L"Rhaeto-Romanic"},
    {0x0418, L"Romanian"},
    {0x0419, L"Russian"},
    {0x041a, L"Croatian"},
    {0x041b, L"Slovak"},
    {0x041c, L"Albanian"},
    {0x041d, L"Swedish"},
    {0x041e, L"Thai"},
    {0x041f, L"Turkish"},
    {0x0420, L"Urdu"},
    {0x0421, L"Indonesian"},
    {0x0422, L"Ukrainian"},
    {0x0423, L"Belarusian"},
    {0x0424, L"Slovenian"},
    {0x0425, L"Estonian"},
    {0x0426, L"Latvian"},
    {0x0427, L"Lithuanian"},
    {0x0429, L"Persian"},
    {0x042a, L"Vietnamese"},
    {0x042d, L"Basque (Basque)"},
    {0x042e, L"Serbian"},
    {0x042f, L"Macedonian (Macedonia (FYROM))"},
    {0x0430, L"Sutu"},
    {0x0431, L"Tsonga"},
    {0x0432, L"Tswana"},
    {0x0434, L"Xhosa"},
    {0x0435, L"Zulu"},
    {0x0436, L"Afrikaans"},
    {0x0438, L"Faeroese"},
    {0x0439, L"Hindi"},
    {0x043a, L"Maltese"},
    {0x043c, L"Scottish Gaelic (United Kingdom)"},
    {0x043d, L"Yiddish"},
    {0x043e, L"Malay - Malaysia"},
    {0x0801, L"Arabic - Iraq"},
    {0x0804, L"Chinese (Simplified) - PRC"},
    {0x0807, L"German - Switzerland"},
    {0x0809, L"English - United Kingdom"},
    {0x080a, L"Spanish - Mexico"},
    {0x080c, L"French - Belgium"},
    {0x0810, L"Italian - Switzerland"},
    {0x0813, L"Dutch - Belgium"},
    {0x0814, L"Norwegian - Nynorsk"},
    {0x0816, L"Portuguese - Portugal"},
    {0x0818, L"Romanian - Moldova"},
    {0x0819, L"Russian - Moldova"},
    {0x081a, L"Serbian - Latin"},
    {0x081d, L"Swedish - Finland"},
    {0x0c01, L"Arabic - Egypt"},
    {0x0c04, L"Chinese (Traditional) - Hong Kong SAR"},
    {0x0c07, L"German - Austria"},
    {0x0c09, L"English - Australia"},
    {0x0c0a, L"Spanish - International Sort"},
    {0x0c0c, L"French - Canada"},
    {0x0c1a, L"Serbian - Cyrillic"},
    {0x1001, L"Arabic - Libya"},
    {0x1004, L"Chinese (Simplified) - Singapore"},
    {0x1007, L"German - Luxembourg"},
    {0x1009, L"English - Canada"},
    {0x100a, L"Spanish - Guatemala"},
    {0x100c, L"French - Switzerland"},
    {0x1401, L"Arabic - Algeria"},
    {0x1407, L"German - Liechtenstein"},
    {0x1409, L"English - New Zealand"},
    {0x140a, L"Spanish - Costa Rica"},
    {0x140c, L"French - Luxembourg"},
    {0x1801, L"Arabic - Morocco"},
    {0x1809, L"English - Ireland"},
    {0x180a, L"Spanish - Panama"},
    {0x1c01, L"Arabic - Tunisia"},
    {0x1c09, L"English - South Africa"},
    {0x1c0a, L"Spanish - Dominican Republic"},
    {0x2001, L"Arabic - Oman"},
    {0x2009, L"English - Jamaica"},
    {0x200a, L"Spanish - Venezuela"},
    {0x2401, L"Arabic - Yemen"},
    {0x240a, L"Spanish - Colombia"},
    {0x2801, L"Arabic - Syria"},
    {0x2809, L"English - Belize"},
    {0x280a, L"Spanish - Peru"},
    {0x2c01, L"Arabic - Jordan"},
    {0x2c09, L"English - Trinidad"},
    {0x2c0a, L"Spanish - Argentina"},
    {0x3001, L"Arabic - Lebanon"},
    {0x300a, L"Spanish - Ecuador"},
    {0x3401, L"Arabic - Kuwait"},
    {0x340a, L"Spanish - Chile"},
    {0x3801, L"Arabic - U.A.E."},
    {0x380a, L"Spanish - Uruguay"},
    {0x3c01, L"Arabic - Bahrain"},
    {0x3c0a, L"Spanish - Paraguay"},
    {0x4001, L"Arabic - Qatar"},
    {0x400a, L"Spanish - Bolivia"},
    {0x440a, L"Spanish - El Salvador"},
    {0x480a, L"Spanish - Honduras"},
    {0x4c0a, L"Spanish - Nicaragua"},
    {0x500a, L"Spanish - Puerto Rico"},
};

} // namespace

// The returned pointer refers to a string literal in the table, so it stays valid for the whole
// run and must not be freed.
const wchar_t* findLanguageName(uint32_t code)
{
    // Finds the first row whose code is not less than the one asked for, which need not be an
    // exact match.
    const auto found = std::lower_bound(std::begin(languages), std::end(languages), code,
                                        [](const Language& language, uint32_t value) { return language.code < value; });
    // The end must be ruled out before the row is read. 0x0407 stops at its own row and gives
    // "German - Germany"; 0x0428 stops at the row of 0x0429, whose code differs, and gives null;
    // 0x500b runs past the last row, 0x500a, and gives null too.
    return found != std::end(languages) && found->code == code ? found->name : nullptr;
}

uint32_t findLanguageCode(const std::wstring& name)
{
    // The whole name must match, including case and blanks: "German - Germany" gives 0x0407, while
    // "German" alone gives nothing, as no row has just that name.
    for (const Language& language : languages)
        if (name == language.name)
            return language.code;
    // 0 cannot be mistaken for a hit, because the lowest code in the table is 0x0001.
    return 0;
}

} // namespace kvo::os::win32::com
