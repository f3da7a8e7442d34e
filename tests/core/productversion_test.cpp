#include "kvo/developmentphase.h"
#include "kvo/exception.h"
#include "kvo/productversion.h"
#include "kvo/releasestate.h"

#include <gtest/gtest.h>

#include <string>

using kvo::DevelopmentPhase;
using kvo::ProductVersion;
using kvo::ReleaseState;
using kvo::VersionNumber;

namespace {

// Fixes product 2 and the years 2004 to 2016, so that tests vary only the version, phase and
// state.
ProductVersion make(const VersionNumber& version, int phase, int state)
{
    return ProductVersion(2, version, 2004, 2016, phase, state);
}

// Message number of the thrown exception, -1 when nothing is thrown.
template <typename Call>
int thrownMessage(Call call)
{
    // Checks the fields the refusals have in common and returns the message number, the part that
    // differs. The text is the same "Internal error." for each, so only the number tells the
    // reasons apart. Exceptions of unrelated types are not caught and fail the test.
    try {
        call();
    } catch (const kvo::Exception& e) {
        EXPECT_EQ(e.getType(), kvo::LogType::InternalError);
        EXPECT_EQ(std::wstring(e.getMessage()->text), L"Internal error.");
        EXPECT_STREQ(e.getFunction()->name, "FNC_ProductVersion");
        EXPECT_STREQ(e.getClass()->name, "CLS_ProductVersion");
        EXPECT_STREQ(e.getFile(), "kvo/productversion");
        return e.getMessage()->number;
    }
    return -1;
}

} // namespace

TEST(ProductVersion, ConstructorRefusesInconsistentValues)
{
    // Beta combined with a release candidate state is refused with 30.
    EXPECT_EQ(thrownMessage([] { make({4, 2, 1, 8}, DevelopmentPhase::Beta, ReleaseState::RC1); }), 30);
    EXPECT_EQ(thrownMessage([] { make({4, 2, 1, 3}, DevelopmentPhase::Gamma, ReleaseState::RC1); }), 31);
    // The first year is later than the last one, which gives 28.
    EXPECT_EQ(thrownMessage([] { ProductVersion(2, {4, 2, 1, 8}, 2012, 2010, 0, 0); }), 28);
    // The version refused with 31 above is accepted here in Beta without a release state, so that
    // refusal does not depend on the version alone.
    EXPECT_EQ(thrownMessage([] { make({4, 2, 1, 3}, DevelopmentPhase::Beta, ReleaseState::None); }), -1);
}

TEST(ProductVersion, ReleaseQueries)
{
    const ProductVersion rc3 = make({4, 2, 1, 8}, DevelopmentPhase::Gamma, ReleaseState::RC3);
    const ProductVersion release = make({4, 2, 1, 8}, DevelopmentPhase::Gamma, ReleaseState::Release);
    // Gamma alone is not enough: without a release state the version is neither a candidate nor a
    // release.
    const ProductVersion gamma = make({4, 2, 1, 8}, DevelopmentPhase::Gamma, ReleaseState::None);
    EXPECT_TRUE(rc3.isReleaseCandidateOrRelease());
    EXPECT_FALSE(rc3.isRelease());
    EXPECT_TRUE(release.isReleaseCandidateOrRelease());
    EXPECT_TRUE(release.isRelease());
    EXPECT_FALSE(gamma.isReleaseCandidateOrRelease());
}

TEST(ProductVersion, OrderAndEqualityIgnoreProductAndYears)
{
    const ProductVersion a(2, {4, 2, 1, 8}, 2004, 2016, DevelopmentPhase::Gamma, ReleaseState::RC1);
    // Differs from a in product and years only, so the two compare equal and, below, neither is
    // less than the other.
    const ProductVersion b(5, {4, 2, 1, 8}, 2010, 2011, DevelopmentPhase::Gamma, ReleaseState::RC1);
    EXPECT_TRUE(a == b);
    const ProductVersion rc2 = make({4, 2, 1, 8}, DevelopmentPhase::Gamma, ReleaseState::RC2);
    const ProductVersion beta = make({4, 2, 1, 8}, DevelopmentPhase::Beta, ReleaseState::None);
    // Build 0 ranks after build 8 of the same version, although 0 is the smaller number and
    // PreAlpha the earlier phase. A plain numeric comparison would reverse this result.
    const ProductVersion finalBuild = make({4, 2, 1, 0}, DevelopmentPhase::PreAlpha, ReleaseState::None);
    EXPECT_TRUE(beta < a);
    EXPECT_TRUE(a < rc2);
    EXPECT_FALSE(rc2 < a);
    EXPECT_TRUE(rc2 < finalBuild); // the version decides before the phase
    EXPECT_FALSE(a < b);
}

TEST(ProductVersion, StageTexts)
{
    // Pre-alpha has no short form and a release has no stage text at all; both give the marker
    // alone, not an empty string.
    const struct { int phase; int state; const wchar_t* stage; const wchar_t* shortStage; } cases[] = {
        {DevelopmentPhase::PreAlpha, ReleaseState::None, L"\uE000Pre-alpha", L"\uE000"},
        {DevelopmentPhase::Alpha, ReleaseState::None, L"\uE000Alpha", L"\uE000\u03B1"},
        {DevelopmentPhase::Beta, ReleaseState::None, L"\uE000Beta", L"\uE000\u03B2"},
        {DevelopmentPhase::Gamma, ReleaseState::None, L"\uE000Gamma", L"\uE000\u03B3"},
        {DevelopmentPhase::Gamma, ReleaseState::RC5, L"\uE000Release Candidate 5", L"\uE000RC5"},
        {DevelopmentPhase::Gamma, ReleaseState::Release, L"\uE000", L"\uE000"},
    };
    for (const auto& c : cases) {
        const ProductVersion version = make({4, 2, 1, 8}, c.phase, c.state);
        EXPECT_EQ(version.getStageText(), c.stage) << c.phase << "/" << c.state;
        EXPECT_EQ(version.getStageShortText(), c.shortStage) << c.phase << "/" << c.state;
    }
}

TEST(ProductVersion, ThreeLayouts)
{
    // Layout 0 spells out the build, layout 1 pads it to two digits (7 becomes 07), and layout 2
    // uses the short stage text. Candidates and releases show no build number. Pre-alpha in layout
    // 2 ends as "1.0.0-1" without a trailing space, because its short stage is empty.
    const struct { VersionNumber version; int phase; int state; const wchar_t* texts[3]; } cases[] = {
        {{4, 2, 1, 7}, DevelopmentPhase::Beta, ReleaseState::None,
         {L"4.2.1 Beta, Build 7", L"4.2.1-07 Beta", L"4.2.1-7 \u03B2"}},
        {{4, 2, 1, 17}, DevelopmentPhase::Alpha, ReleaseState::None,
         {L"4.2.1 Alpha, Build 17", L"4.2.1-17 Alpha", L"4.2.1-17 \u03B1"}},
        {{4, 2, 1, 8}, DevelopmentPhase::Gamma, ReleaseState::RC2,
         {L"4.2.1 Release Candidate 2", L"4.2.1 RC2", L"4.2.1 RC2"}},
        {{4, 2, 1, 8}, DevelopmentPhase::Gamma, ReleaseState::Release, {L"4.2.1", L"4.2.1", L"4.2.1"}},
        {{4, 2, 1, 8}, DevelopmentPhase::Gamma, ReleaseState::None,
         {L"4.2.1 Gamma, Build 8", L"4.2.1-08 Gamma", L"4.2.1-8 \u03B3"}},
        {{1, 0, 0, 1}, DevelopmentPhase::PreAlpha, ReleaseState::None,
         {L"1.0.0 Pre-alpha, Build 1", L"1.0.0-01 Pre-alpha", L"1.0.0-1"}},
    };
    for (const auto& c : cases) {
        const ProductVersion version = make(c.version, c.phase, c.state);
        // The layout number is also the index into texts, so the order of the three strings in
        // each row matters.
        for (int layout = 0; layout < 3; ++layout)
            EXPECT_EQ(version.toWString(layout), std::wstring(L"\uE000") + c.texts[layout]) << layout;
    }
}
