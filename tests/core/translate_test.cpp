/*
 * Checks how translate treats the U+E000 marker, the context note after |^| and the translation
 * table, and how changing the language resets that table. The table is one shared object, reached
 * by reference, so tests that write to it keep a copy and assign it back at the end.
 */
#include "kvo/translate.h"

#include <gtest/gtest.h>

#include "kvo/versionnumber.h"
#include "kvo/vrmbc.h"

using kvo::translate;

TEST(Translate, MarkerAndContextNote)
{
    const struct
    {
        std::wstring text;
        std::wstring shown;
    } cases[] = {
        {L"\uE000", L""},
        {L"\uE000\uE000x", L"\uE000x"},  // only one marker is removed
        {L"\uE000Open|^|menu entry", L"Open|^|menu entry"},
        {L"Open|^|menu entry", L"Open"},
        {L"|^|x", L""},
        {L"a|^|b|^|c", L"a"},
        {L"Number is too big.", L"Number is too big."},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(translate(c.text), c.shown);
    // The marker counts only as the first character; later in the text it means nothing.
    EXPECT_TRUE(kvo::isNoTranslateText(L"\uE000a"));
    EXPECT_FALSE(kvo::isNoTranslateText(L"a\uE000"));
    EXPECT_FALSE(kvo::isNoTranslateText(L""));
    EXPECT_EQ(kvo::cutTranslationContext(L"no note"), L"no note");
}

TEST(Translate, TableEntryIsTakenAsItIs)
{
    auto& table = kvo::getTranslationTable();
    const auto saved = table;
    // The note is part of the key, so this entry serves the text with the note and plain Open
    // stays untranslated.
    table[L"Open|^|menu entry"] = L"\uE000\u00d6ffnen";
    table[L"\uE000x"] = L"never used";
    EXPECT_EQ(translate(L"Open|^|menu entry"), L"\uE000\u00d6ffnen");  // not looked up again
    EXPECT_EQ(translate(L"Open"), L"Open");
    EXPECT_EQ(translate(L"\uE000x"), L"x");  // the marker wins over the table
    table = saved;
}

TEST(Translate, SettingTheLanguageEmptiesTheTable)
{
    auto& table = kvo::getTranslationTable();
    const auto saved = table;
    table[L"Open"] = L"\u00d6ffnen";
    kvo::setLanguage(L"Deutsch", L"de", kvo::Vrmbc(kvo::VersionNumber(1, 2, 3, 4), true));
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(kvo::getLanguageName(), L"Deutsch");
    EXPECT_EQ(kvo::getLanguageCode(), L"de");
    EXPECT_TRUE(kvo::getLanguageVersion().isFinalized());
    EXPECT_EQ(translate(L"Open"), L"Open");

    // Filled again, since setLanguage has just emptied the table and resetLanguage must be seen to
    // do so itself.
    table[L"Open"] = L"\u00d6ffnen";
    kvo::resetLanguage();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(kvo::getLanguageName(), L"English");
    EXPECT_EQ(kvo::getLanguageCode(), L"en");
    EXPECT_FALSE(kvo::getLanguageVersion().isFinalized());
    EXPECT_TRUE(kvo::getLanguageVersion().getVersionNumber() == kvo::VersionNumber(0, 0, 0, 0));
    table = saved;
}
