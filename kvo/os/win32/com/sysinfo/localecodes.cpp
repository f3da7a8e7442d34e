// kvo/os/win32/com/sysinfo/localecodes.cpp
//
// The Windows codes (LCID) of the operating-system query's language table, by ISO language,
// script and country as QLocale tells them.
#include "kvo/os/win32/com/sysinfo/regionalsettings.h"

#include <QLocale>

namespace kvo::os::win32::com {

namespace {

// Turns a Qt locale into a Windows language code by looking it up in a constant table. Both forms
// of getLocaleCode go through codeOf, one with the system's locale and one with a locale built
// from a name. C and Serbian are settled before the table is searched; other languages take the
// row of their country, else the language's own row, else 0. A result of 0 therefore means that
// the table has no code for the locale, and callers must expect it. The table is only read, and no
// result is kept between calls.
struct LocaleCode
{
    // Compared before the country; a language may have many rows, and their order does not matter
    // to the search.
    QLocale::Language language;
    QLocale::Country country;   // AnyCountry: the language's own row, whatever the country
    // The low ten bits hold the primary language and the bits above them the variant: 0x0c07 is
    // variant 3 of language 0x07, German in Austria.
    uint32_t code;
};

// Only codes of the language table; the language-only rows are those whose name has no country.
const LocaleCode localeCodes[] = {
    {QLocale::Arabic, QLocale::AnyCountry, 0x0001},
    {QLocale::Arabic, QLocale::SaudiArabia, 0x0401},
    {QLocale::Arabic, QLocale::Iraq, 0x0801},
    {QLocale::Arabic, QLocale::Egypt, 0x0c01},
    {QLocale::Arabic, QLocale::Libya, 0x1001},
    {QLocale::Arabic, QLocale::Algeria, 0x1401},
    {QLocale::Arabic, QLocale::Morocco, 0x1801},
    {QLocale::Arabic, QLocale::Tunisia, 0x1c01},
    {QLocale::Arabic, QLocale::Oman, 0x2001},
    {QLocale::Arabic, QLocale::Yemen, 0x2401},
    {QLocale::Arabic, QLocale::Syria, 0x2801},
    {QLocale::Arabic, QLocale::Jordan, 0x2c01},
    {QLocale::Arabic, QLocale::Lebanon, 0x3001},
    {QLocale::Arabic, QLocale::Kuwait, 0x3401},
    {QLocale::Arabic, QLocale::UnitedArabEmirates, 0x3801},
    {QLocale::Arabic, QLocale::Bahrain, 0x3c01},
    {QLocale::Arabic, QLocale::Qatar, 0x4001},
    {QLocale::Bulgarian, QLocale::AnyCountry, 0x0402},
    {QLocale::Catalan, QLocale::AnyCountry, 0x0403},
    // The language-only Chinese row is the simplified script's; traditional Chinese has rows
    // by country only.
    {QLocale::Chinese, QLocale::AnyCountry, 0x0004},
    {QLocale::Chinese, QLocale::Taiwan, 0x0404},
    {QLocale::Chinese, QLocale::China, 0x0804},
    {QLocale::Chinese, QLocale::HongKong, 0x0c04},
    {QLocale::Chinese, QLocale::Singapore, 0x1004},
    {QLocale::Czech, QLocale::AnyCountry, 0x0405},
    {QLocale::Danish, QLocale::AnyCountry, 0x0406},
    {QLocale::German, QLocale::Germany, 0x0407},
    {QLocale::German, QLocale::Switzerland, 0x0807},
    {QLocale::German, QLocale::Austria, 0x0c07},
    {QLocale::German, QLocale::Luxembourg, 0x1007},
    {QLocale::German, QLocale::Liechtenstein, 0x1407},
    {QLocale::Greek, QLocale::AnyCountry, 0x0408},
    {QLocale::English, QLocale::AnyCountry, 0x0009},
    {QLocale::English, QLocale::UnitedStates, 0x0409},
    {QLocale::English, QLocale::UnitedKingdom, 0x0809},
    {QLocale::English, QLocale::Australia, 0x0c09},
    {QLocale::English, QLocale::Canada, 0x1009},
    {QLocale::English, QLocale::NewZealand, 0x1409},
    {QLocale::English, QLocale::Ireland, 0x1809},
    {QLocale::English, QLocale::SouthAfrica, 0x1c09},
    {QLocale::English, QLocale::Jamaica, 0x2009},
    {QLocale::English, QLocale::Belize, 0x2809},
    {QLocale::English, QLocale::TrinidadAndTobago, 0x2c09},
    // Spain's code today is the international sort; 0x040a, the traditional sort, is an
    // alternative that a locale cannot name.
    {QLocale::Spanish, QLocale::Spain, 0x0c0a},
    {QLocale::Spanish, QLocale::Mexico, 0x080a},
    {QLocale::Spanish, QLocale::Guatemala, 0x100a},
    {QLocale::Spanish, QLocale::CostaRica, 0x140a},
    {QLocale::Spanish, QLocale::Panama, 0x180a},
    {QLocale::Spanish, QLocale::DominicanRepublic, 0x1c0a},
    {QLocale::Spanish, QLocale::Venezuela, 0x200a},
    {QLocale::Spanish, QLocale::Colombia, 0x240a},
    {QLocale::Spanish, QLocale::Peru, 0x280a},
    {QLocale::Spanish, QLocale::Argentina, 0x2c0a},
    {QLocale::Spanish, QLocale::Ecuador, 0x300a},
    {QLocale::Spanish, QLocale::Chile, 0x340a},
    {QLocale::Spanish, QLocale::Uruguay, 0x380a},
    {QLocale::Spanish, QLocale::Paraguay, 0x3c0a},
    {QLocale::Spanish, QLocale::Bolivia, 0x400a},
    {QLocale::Spanish, QLocale::ElSalvador, 0x440a},
    {QLocale::Spanish, QLocale::Honduras, 0x480a},
    {QLocale::Spanish, QLocale::Nicaragua, 0x4c0a},
    {QLocale::Spanish, QLocale::PuertoRico, 0x500a},
    {QLocale::Finnish, QLocale::AnyCountry, 0x040b},
    {QLocale::French, QLocale::France, 0x040c},
    {QLocale::French, QLocale::Belgium, 0x080c},
    {QLocale::French, QLocale::Canada, 0x0c0c},
    {QLocale::French, QLocale::Switzerland, 0x100c},
    {QLocale::French, QLocale::Luxembourg, 0x140c},
    {QLocale::Hebrew, QLocale::AnyCountry, 0x040d},
    {QLocale::Hungarian, QLocale::AnyCountry, 0x040e},
    {QLocale::Icelandic, QLocale::AnyCountry, 0x040f},
    {QLocale::Italian, QLocale::Italy, 0x0410},
    {QLocale::Italian, QLocale::Switzerland, 0x0810},
    {QLocale::Japanese, QLocale::AnyCountry, 0x0411},
    {QLocale::Korean, QLocale::AnyCountry, 0x0412},
    {QLocale::Dutch, QLocale::Netherlands, 0x0413},
    {QLocale::Dutch, QLocale::Belgium, 0x0813},
    {QLocale::NorwegianBokmal, QLocale::AnyCountry, 0x0414},
    {QLocale::NorwegianNynorsk, QLocale::AnyCountry, 0x0814},
    {QLocale::Polish, QLocale::AnyCountry, 0x0415},
    {QLocale::Portuguese, QLocale::Brazil, 0x0416},
    {QLocale::Portuguese, QLocale::Portugal, 0x0816},
    {QLocale::Romansh, QLocale::AnyCountry, 0x0417},
    {QLocale::Romanian, QLocale::AnyCountry, 0x0418},
    {QLocale::Romanian, QLocale::Moldova, 0x0818},
    {QLocale::Russian, QLocale::AnyCountry, 0x0419},
    {QLocale::Russian, QLocale::Moldova, 0x0819},
    {QLocale::Croatian, QLocale::AnyCountry, 0x041a},
    {QLocale::Slovak, QLocale::AnyCountry, 0x041b},
    {QLocale::Albanian, QLocale::AnyCountry, 0x041c},
    {QLocale::Swedish, QLocale::AnyCountry, 0x041d},
    {QLocale::Swedish, QLocale::Finland, 0x081d},
    {QLocale::Thai, QLocale::AnyCountry, 0x041e},
    {QLocale::Turkish, QLocale::AnyCountry, 0x041f},
    {QLocale::Urdu, QLocale::AnyCountry, 0x0420},
    {QLocale::Indonesian, QLocale::AnyCountry, 0x0421},
    {QLocale::Ukrainian, QLocale::AnyCountry, 0x0422},
    {QLocale::Belarusian, QLocale::AnyCountry, 0x0423},
    {QLocale::Slovenian, QLocale::AnyCountry, 0x0424},
    {QLocale::Estonian, QLocale::AnyCountry, 0x0425},
    {QLocale::Latvian, QLocale::AnyCountry, 0x0426},
    {QLocale::Lithuanian, QLocale::AnyCountry, 0x0427},
    {QLocale::Persian, QLocale::AnyCountry, 0x0429},
    {QLocale::Vietnamese, QLocale::AnyCountry, 0x042a},
    {QLocale::Basque, QLocale::AnyCountry, 0x042d},
    {QLocale::Macedonian, QLocale::AnyCountry, 0x042f},
    {QLocale::SouthernSotho, QLocale::AnyCountry, 0x0430},
    {QLocale::Tsonga, QLocale::AnyCountry, 0x0431},
    {QLocale::Tswana, QLocale::AnyCountry, 0x0432},
    {QLocale::Xhosa, QLocale::AnyCountry, 0x0434},
    {QLocale::Zulu, QLocale::AnyCountry, 0x0435},
    {QLocale::Afrikaans, QLocale::AnyCountry, 0x0436},
    {QLocale::Faroese, QLocale::AnyCountry, 0x0438},
    {QLocale::Hindi, QLocale::AnyCountry, 0x0439},
    {QLocale::Maltese, QLocale::AnyCountry, 0x043a},
    {QLocale::Gaelic, QLocale::AnyCountry, 0x043c},
    {QLocale::Yiddish, QLocale::AnyCountry, 0x043d},
    {QLocale::Malay, QLocale::Malaysia, 0x043e},
};

// Gives the code for the locale's language, script and country, or 0 when no row fits. An English
// locale for India has no row of its own and gets 0x0009, while a German one for Belgium gets 0,
// because German has rows by country only.
uint32_t codeOf(const QLocale& locale)
{
    // The C locale writes numbers and dates as American English does.
    if (locale.language() == QLocale::C)
        return 0x0409;
    // Serbian has its rows by script, not by country.
    if (locale.language() == QLocale::Serbian)
        return locale.script() == QLocale::LatinScript ? 0x081a : 0x0c1a;
    // Stays 0 unless the language has an AnyCountry row, so 0 doubles as the "not found" result.
    uint32_t languageOnly = 0;
    // The whole table may have to be read: an AnyCountry row usually stands before the country
    // rows of its language, so finding it must not end the search.
    for (const LocaleCode& entry : localeCodes) {
        if (entry.language != locale.language())
            continue;
        // An exact country wins at once, wherever it stands. Swedish for Finland gives 0x081d here
        // although the AnyCountry row with 0x041d was met first. A second row for the same
        // language and country would never be reached.
        if (entry.country == locale.country())
            return entry.code;
        // Only remembered, since a later row may still match the country.
        if (entry.country == QLocale::AnyCountry)
            languageOnly = entry.code;
    }
    // Reached only when no country row matched. Traditional Chinese for Hong Kong has already
    // returned 0x0c04 from the loop, but for Macau it would fall back to 0x0004, the code of the
    // simplified script, so it gets 0 instead.
    if (locale.language() == QLocale::Chinese && locale.script() == QLocale::TraditionalChineseScript)
        return 0;
    // Danish for Denmark ends here with 0x0406, as Danish has no country rows.
    return languageOnly;
}

} // namespace

// The code of the locale the system is set to, or 0 when the table has none for it.
uint32_t getLocaleCode()
{
    // The system locale is asked for on each call, so the result is not tied to an earlier one.
    return codeOf(QLocale::system());
}

// The same lookup for a locale given by name, such as "de_AT", which yields 0x0c07.
uint32_t getLocaleCode(const std::wstring& localeName)
{
    // QLocale fills in a missing country, so "de" becomes German for Germany and yields 0x0407. A
    // name it cannot interpret becomes the C locale, which codeOf answers with 0x0409 and not with
    // 0.
    return codeOf(QLocale(QString::fromStdWString(localeName)));
}

// The system locale's name as language and country, such as "de_DE".
std::wstring getLocaleName()
{
    // The name carries no script. For Serbian, whose code depends on the script, take the code
    // from getLocaleCode without argument rather than by passing this name back in.
    return QLocale::system().name().toStdWString();
}

} // namespace kvo::os::win32::com
