/*
 * Checks the order, parsing and printing of version numbers, and the Vrmbc that pairs a version
 * number with a finalized flag. Build 0 stands for the final release: it sorts after the numbered
 * builds, is left out of the text and cannot be marked as finalized.
 */
#include "kvo/exception.h"
#include "kvo/versionnumber.h"
#include "kvo/vrmbc.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/core/failuretext.h"

using kvo::VersionNumber;

TEST(VersionNumber, FinalReleaseSortsAfterItsBuilds)
{
    // Each version is below every one after it.
    const VersionNumber ordered[] = {
        {1, 0, 0, 5}, {1, 0, 0, 0}, {1, 0, 1, 1}, {2, 1, 3, 17}, {2, 1, 3, 18}, {2, 1, 3, 0}, {2, 1, 4, 1}, {2, 2, 0, 1},
    };
    const std::size_t count = sizeof(ordered) / sizeof(ordered[0]);
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_FALSE(ordered[i] < ordered[i]) << ordered[i].toWString().c_str();
        // Compares the 28 pairs of the eight versions in both directions, so the order is also
        // shown to be transitive over them.
        for (std::size_t j = i + 1; j < count; ++j) {
            EXPECT_TRUE(ordered[i] < ordered[j]) << i << " < " << j;
            EXPECT_FALSE(ordered[j] < ordered[i]) << j << " < " << i;
        }
    }
}

TEST(VersionNumber, ReadsTextForms)
{
    const struct { const wchar_t* text; VersionNumber expected; } cases[] = {
        {L"3.2", {3, 2, 0, 0}},
        {L"3.2.1", {3, 2, 1, 0}},
        {L"3.2.1-9", {3, 2, 1, 9}},
        {L"255.0.255-255", {255, 0, 255, 255}},
    };
    for (const auto& c : cases) {
        // Starting from nines shows that parts absent from the text are set to 0: 3.2 gives
        // 3.2.0.0.
        VersionNumber version(9, 9, 9, 9);
        EXPECT_TRUE(version.fromWString(c.text)) << c.text;
        EXPECT_EQ(version, c.expected) << c.text;
    }
}

TEST(VersionNumber, RefusedTextKeepsTheOldValue)
{
    // Besides malformed text, this covers parts above 255, a fourth part after a dot and a build
    // without a modification.
    for (const wchar_t* text : {L"3", L"3.2.1.4", L"3.256", L"3.x", L".2", L"3.", L"3.2.1-", L"3.2-5", L"", L"3.2.1-256"}) {
        VersionNumber version(7, 6, 5, 4);
        EXPECT_FALSE(version.fromWString(text)) << text;
        EXPECT_EQ(version, VersionNumber(7, 6, 5, 4)) << text;
    }
}

TEST(VersionNumber, TextForms)
{
    EXPECT_EQ(VersionNumber(3, 2, 1, 0).toWString(), L"3.2.1");
    EXPECT_EQ(VersionNumber(3, 2, 1, 9).toWString(), L"3.2.1-9");

    const VersionNumber version(2, 1, 3, 17);
    // The first argument selects how many parts are shown: 0 stops at the release, 1 adds the
    // modification, 2 the build. At 0 a second argument such as x follows after a dot; the bare
    // marker adds nothing.
    EXPECT_EQ(version.toText(0, L"x"), L"\uE000" L"2.1.x");
    EXPECT_EQ(version.toText(0, L"\uE000"), L"\uE000" L"2.1");
    EXPECT_EQ(version.toText(1, L"\uE000"), L"\uE000" L"2.1.3");
    EXPECT_EQ(version.toText(2, L"\uE000"), L"\uE000" L"2.1.3-17");
    EXPECT_EQ(VersionNumber(2, 1, 3, 0).toText(2, L"\uE000"), L"\uE000" L"2.1.3");
}

TEST(Vrmbc, FinalizedValueNeedsABuild)
{
    // failureOf gives the message of the exception, or an empty string when none is thrown.
    EXPECT_EQ(kvo::test::failureOf([] { kvo::Vrmbc(VersionNumber(1, 0, 0, 0), true); }),
              "Vrmbc is finalized but not completed");
    EXPECT_EQ(kvo::test::failureOf([] { kvo::Vrmbc(VersionNumber(1, 0, 0, 0), false); }), "");
    const kvo::Vrmbc finalized(VersionNumber(1, 0, 0, 3), true);
    EXPECT_TRUE(finalized.isFinalized());
    EXPECT_EQ(finalized.getVersionNumber(), VersionNumber(1, 0, 0, 3));
    EXPECT_FALSE(kvo::defaultVrmbc.isFinalized());
    EXPECT_EQ(kvo::defaultVrmbc.getVersionNumber(), kvo::nullVersionNumber);
}

TEST(Vrmbc, ValidationNamesItsLocation)
{
    try {
        kvo::Vrmbc(VersionNumber(1, 0, 0, 0), true);
        FAIL() << "no exception";
    } catch (const kvo::Exception& e) {
        EXPECT_EQ(e.getMessage()->number, 29);
        EXPECT_STREQ(e.getFunction()->name, "FNC_validate");
        EXPECT_STREQ(e.getClass()->name, "CLS_Vrmbc");
        EXPECT_STREQ(e.getFile(), "kvo/vrmbc");
    }
}
