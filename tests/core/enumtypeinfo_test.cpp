/*
 * Checks the two-way mapping between enum values and their internal and display names, first on a
 * small local enum and then on the library's own enums. EnumTypeInfo throws when a name or value
 * is missing, and thrownMessage reduces that exception to a number the tests can compare.
 * DevelopmentPhase and ReleaseState differ in one direction: an unknown internal name gives a
 * default value instead of an exception.
 */
#include "kvo/developmentphase.h"
#include "kvo/enumtypeinfo.h"
#include "kvo/exception.h"
#include "kvo/language.h"
#include "kvo/releasestate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The values leave a gap between 2 and 7, so the mapping cannot rely on them as consecutive
// positions.
enum class Colour { Red = 1, Green = 2, Blue = 7 };

// The core-catalogue message number of the exception that call throws, -1 for none.
template <typename Call>
int thrownMessage(Call call)
{
    try {
        call();
    } catch (const kvo::Exception& e) {
        // An exception without a message, or from a catalogue other than number 1, gives 0. It is
        // thereby distinct from both a core message and the -1 for no exception.
        if (!e.getMessage() || !e.getMessage()->ns || e.getMessage()->ns->id != 1)
            return 0;
        return e.getMessage()->number;
    }
    return -1;
}

} // namespace

TEST(EnumTypeInfo, NamesBothWays)
{
    kvo::EnumTypeInfo<Colour> info;
    info.addValue(Colour::Red, L"red", L"Red colour");
    info.addValue(Colour::Green, L"green", L"");
    // An empty name means that the value has none. Blue can be shown but has no internal name, and
    // the empty string is not accepted as one below.
    info.addValue(Colour::Blue, L"", L"Blue colour");
    EXPECT_EQ(info.toInternalWString(Colour::Red), L"red");
    EXPECT_EQ(info.toDisplayWString(Colour::Blue), L"Blue colour");
    EXPECT_EQ(info.fromInternalWString(L"green"), Colour::Green);
    EXPECT_TRUE(info.isInternalWString(L"red"));
    EXPECT_FALSE(info.isInternalWString(L"Red"));
    EXPECT_FALSE(info.isInternalWString(L""));
}

TEST(EnumTypeInfo, MissingNamesThrowTheirMessages)
{
    kvo::EnumTypeInfo<Colour> info;
    info.addValue(Colour::Green, L"green", L"");
    info.addValue(Colour::Blue, L"", L"Blue colour");
    EXPECT_EQ(thrownMessage([&] { info.toInternalWString(Colour::Blue); }), 37);
    // Red was not added at all, yet it gives the same message as Blue, whose internal name is
    // empty. 37 stands for a missing internal name, 38 for a missing display name and 35 for an
    // unknown internal string.
    EXPECT_EQ(thrownMessage([&] { info.toInternalWString(Colour::Red); }), 37);
    EXPECT_EQ(thrownMessage([&] { info.toDisplayWString(Colour::Green); }), 38);
    EXPECT_EQ(thrownMessage([&] { info.fromInternalWString(L"Delta"); }), 35);
    // Lookup is case-sensitive: "Green" does not find "green".
    EXPECT_EQ(thrownMessage([&] { info.fromInternalWString(L"Green"); }), 35);
}

TEST(EnumTypeInfo, FailureNamesItsLocation)
{
    kvo::EnumTypeInfo<Colour> info;
    try {
        info.fromInternalWString(L"Delta");
        FAIL() << "no exception";
    } catch (const kvo::Exception& e) {
        // The catalogue text is compared raw, with the leading marker character that translate has
        // not yet processed.
        EXPECT_EQ(std::wstring(e.getMessage()->text),
                  L"\uE000The specified internal string has no corresponding enum value.");
        EXPECT_STREQ(e.getFunction()->name, "FNC_fromInternalWString");
        EXPECT_STREQ(e.getClass()->name, "CLS_EnumTypeInfo");
        EXPECT_STREQ(e.getFile(), "kvo/enumtypeinfo");
    }
}

TEST(EnumTypeInfo, LaterEntriesReplaceEarlierOnes)
{
    kvo::EnumTypeInfo<Colour> info;
    info.addValue(Colour::Red, L"red", L"Red");
    // The second entry replaces both names of the value, but the lookup by name gains "crimson"
    // without losing "red".
    info.addValue(Colour::Red, L"crimson", L"Crimson");
    EXPECT_EQ(info.toInternalWString(Colour::Red), L"crimson");
    EXPECT_EQ(info.toDisplayWString(Colour::Red), L"Crimson");
    EXPECT_EQ(info.fromInternalWString(L"red"), Colour::Red); // the old name still leads back
}

TEST(Language, InternalNamesAreLanguageCodes)
{
    const struct { int value; const wchar_t* code; } cases[] = {
        {0, L"cs"}, {2, L"en"}, {4, L"de"}, {7, L"ja"}, {12, L"zh_CN"}, {13, L"es"}, {14, L"zh_TW"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kvo::Language::toInternalWString(static_cast<kvo::Language::Enum>(c.value)), c.code);
    // 15 follows the highest value in the table above and has no entry.
    EXPECT_EQ(thrownMessage([] { kvo::Language::toInternalWString(static_cast<kvo::Language::Enum>(15)); }), 37);
}

TEST(DevelopmentPhase, NamesAndUnknownNames)
{
    EXPECT_EQ(kvo::DevelopmentPhase::toInternalWString(kvo::DevelopmentPhase::PreAlpha), L"PreAlpha");
    EXPECT_EQ(kvo::DevelopmentPhase::toDisplayWString(kvo::DevelopmentPhase::PreAlpha), L"\uE000Pre-alpha");
    EXPECT_EQ(kvo::DevelopmentPhase::fromInternalWString(L"Beta"), kvo::DevelopmentPhase::Beta);
    // "beta" differs from "Beta" in case and falls back to PreAlpha. Since "PreAlpha" itself gives
    // the same value, isInternalWString is the way to tell a real name from the fallback.
    EXPECT_EQ(kvo::DevelopmentPhase::fromInternalWString(L"beta"), kvo::DevelopmentPhase::PreAlpha);
    EXPECT_EQ(kvo::DevelopmentPhase::fromInternalWString(L"Delta"), kvo::DevelopmentPhase::PreAlpha);
    EXPECT_TRUE(kvo::DevelopmentPhase::isInternalWString(L"Gamma"));
    EXPECT_FALSE(kvo::DevelopmentPhase::isInternalWString(L"gamma"));
}

TEST(ReleaseState, NamesAndUnknownNames)
{
    EXPECT_EQ(kvo::ReleaseState::toInternalWString(kvo::ReleaseState::Release), L"Release");
    EXPECT_EQ(kvo::ReleaseState::toDisplayWString(kvo::ReleaseState::None), L"\uE000Gamma");
    EXPECT_EQ(kvo::ReleaseState::toDisplayWString(kvo::ReleaseState::RC3), L"\uE000Release Candidate 3");
    // The display text of Release is the bare marker. That is not an empty string, so it counts as
    // a name and message 38 is not thrown.
    EXPECT_EQ(kvo::ReleaseState::toDisplayWString(kvo::ReleaseState::Release), L"\uE000");
    EXPECT_EQ(kvo::ReleaseState::fromInternalWString(L"RC5"), kvo::ReleaseState::RC5);
    // RC5 is known but RC6 is not, so the result is the default None.
    EXPECT_EQ(kvo::ReleaseState::fromInternalWString(L"RC6"), kvo::ReleaseState::None);
    EXPECT_TRUE(kvo::ReleaseState::isInternalWString(L"None"));
    EXPECT_EQ(thrownMessage([] { kvo::ReleaseState::toInternalWString(static_cast<kvo::ReleaseState::Enum>(6)); }), 37);
}
