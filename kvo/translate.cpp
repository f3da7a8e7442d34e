/*
 * Translates texts through one shared table, kept beside a record of the current language. Callers
 * fill the table through getTranslationTable, and setLanguage empties it, so entries must be added
 * afterwards. A text without an entry comes back untranslated, minus its context.
 */
#include "kvo/translate.h"

#include "kvo/vrmbc.h"

namespace kvo {

const wchar_t* const TranslationContextSeparator = L"|^|";

bool isNoTranslateText(const std::wstring& text)
{
    return !text.empty() && text.front() == NoTranslateMarker;
}

std::wstring translate(const std::wstring& text)
{
    if (isNoTranslateText(text))
        return text.substr(NoTranslateMarkerLength);
    const auto& table = getTranslationTable();
    // The key includes the context, so equal words can have different translations.
    const auto found = table.find(text);
    if (found != table.end())
        return found->second;
    return cutTranslationContext(text);
}

std::wstring cutTranslationContext(const std::wstring& text)
{
    // "Open|^|menu" gives "Open"; without a separator, find returns npos and substr keeps the
    // whole text.
    return text.substr(0, text.find(TranslationContextSeparator));
}

std::map<std::wstring, std::wstring>& getTranslationTable()
{
    // Built on first use, so that lookups made by other start-up code find it.
    static std::map<std::wstring, std::wstring> table;
    return table;
}

namespace {

struct Language
{
    std::wstring name = L"English";
    std::wstring code = L"en";
    Vrmbc version;
};

Language& currentLanguage()
{
    static Language language;
    return language;
}

} // namespace

void setLanguage(const std::wstring& name, const std::wstring& code, const Vrmbc& version)
{
    Language& language = currentLanguage();
    language.name = name;
    language.code = code;
    language.version = version;
    getTranslationTable().clear();
}

void resetLanguage()
{
    setLanguage(L"English", L"en", Vrmbc());
}

const std::wstring& getLanguageName()
{
    // The reference stays valid, but its content changes with the next setLanguage or
    // resetLanguage.
    return currentLanguage().name;
}

const std::wstring& getLanguageCode()
{
    return currentLanguage().code;
}

const Vrmbc& getLanguageVersion()
{
    return currentLanguage().version;
}

} // namespace kvo
