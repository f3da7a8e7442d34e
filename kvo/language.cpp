/*
 * Maps each user interface language to its code and to its name written in that language. The
 * single table behind this is built at the first lookup, and toInternalWString reads the code from
 * it, so ChineseSimplified gives "zh_CN". A new language needs both an enumerator and a row here.
 */
#include "kvo/language.h"

#include "kvo/enumtypeinfo.h"

namespace kvo {

namespace {

// Built once on first use (thread-safe static), destroyed at exit.
const EnumTypeInfo<Language::Enum>& table()
{
    static const EnumTypeInfo<Language::Enum> info = [] {
        // Put before each display name; PlaneSelection starts its display texts, which are never
        // to be translated, with the same character.
        const std::wstring m = L"\uE000";
        EnumTypeInfo<Language::Enum> t;
        t.addValue(Language::Czech, L"cs", m + L"\u010Desky");
        t.addValue(Language::Dutch, L"nl", m + L"Nederlands");
        t.addValue(Language::English, L"en", m + L"English");
        t.addValue(Language::French, L"fr", m + L"fran\u00E7ais");
        t.addValue(Language::German, L"de", m + L"Deutsch");
        t.addValue(Language::Hungarian, L"hu", m + L"Magyar");
        t.addValue(Language::Italian, L"it", m + L"Italiano");
        t.addValue(Language::Japanese, L"ja", m + L"\u65E5\u672C\u8A9E");
        t.addValue(Language::Korean, L"ko", m + L"\uD55C\uAD6D\uC5B4 (Hangul)");
        t.addValue(Language::Polish, L"pl", m + L"Polski");
        t.addValue(Language::Portuguese, L"pt", m + L"Portugu\u00EAs (Europeu)");
        t.addValue(Language::Russian, L"ru", m + L"\u0420\u0443\u0441\u0441\u043A\u0438\u0439");
        t.addValue(Language::ChineseSimplified, L"zh_CN", m + L"\u4E2D\u6587 (\u7B80)");
        t.addValue(Language::Spanish, L"es", m + L"Espa\u00F1ol (de Espa\u00F1a)");
        t.addValue(Language::ChineseTraditional, L"zh_TW", m + L"\u4E2D\u6587 (\u7E41)");
        return t;
    }();
    return info;
}

} // namespace

std::wstring Language::toInternalWString(Enum value)
{
    // Returned by value, so the caller's text does not depend on the table's lifetime.
    return table().toInternalWString(value);
}

} // namespace kvo
