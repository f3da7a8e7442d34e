/*
 * Checks the lookup of registered product versions and the completion of old ones, whose years,
 * phase and release state are worked out from the version number. Lookups return references, and
 * an unknown id yields one shared empty object. completeLegacyProductVersion changes the object it
 * is given, or throws and leaves it as it was.
 */
#include "kvo/app/tob_installer/applicationtables.h"
#include "kvo/developmentphase.h"
#include "kvo/exception.h"
#include "kvo/productversion.h"
#include "kvo/productversionregistry.h"
#include "kvo/releasestate.h"

#include <gtest/gtest.h>

using kvo::DevelopmentPhase;
using kvo::ProductVersion;
using kvo::ReleaseState;
using kvo::VersionNumber;

namespace {

class ProductVersions : public ::testing::Test
{
protected:
    void SetUp() override { kvo::app::installer::registerApplicationTables(); }
};

// Builds a product version and completes it. Phase and state come before the years here, the
// reverse of the constructor's order, so that cases can leave out the years. An exception from the
// completion passes through to the caller.
ProductVersion completed(int16_t productId, const VersionNumber& version, int phase = 0, int state = 0,
                         uint16_t firstYear = 0, uint16_t lastYear = 0)
{
    ProductVersion pv(productId, version, firstYear, lastYear, phase, state);
    kvo::completeLegacyProductVersion(pv);
    return pv;
}

} // namespace

TEST_F(ProductVersions, TableLookup)
{
    const ProductVersion& main = kvo::findProductVersion(2);
    EXPECT_EQ(main.getVersion(), VersionNumber(1, 5, 0, 2));
    EXPECT_EQ(main.getFirstYear(), 2004);
    EXPECT_EQ(main.getLastYear(), 2016);
    EXPECT_EQ(main.getDevelopmentPhase(), DevelopmentPhase::Gamma);
    EXPECT_EQ(main.getReleaseState(), ReleaseState::Release);
    EXPECT_EQ(kvo::findProductVersion(49).getVersion(), VersionNumber(3, 0, 9, 2));
    // Addresses are compared because an unknown id must yield the shared empty object itself, not
    // merely an equal one.
    EXPECT_EQ(&kvo::findProductVersion(4), &kvo::getEmptyProductVersion());
    EXPECT_EQ(&kvo::findProductVersion(0), &kvo::getEmptyProductVersion());
}

TEST_F(ProductVersions, InstallerIsNotTheMainProduct)
{
    EXPECT_FALSE(kvo::isMainProductApplication());
    EXPECT_EQ(kvo::getApplicationProductVersion().getProductId(), 0);
    EXPECT_EQ(kvo::getApplicationProductVersion().getVersion(), VersionNumber());
    // The installer's own entry has id 0 and a default version, yet it is a separate object from
    // the one a failed lookup returns.
    EXPECT_NE(&kvo::getApplicationProductVersion(), &kvo::getEmptyProductVersion());
}

TEST_F(ProductVersions, CompletesOldMainProductVersions)
{
    const struct { VersionNumber version; int phase; int state; uint16_t lastYear; } cases[] = {
        {{1, 4, 0, 72}, DevelopmentPhase::Gamma, ReleaseState::RC1, 2010},
        {{1, 5, 2, 8}, DevelopmentPhase::Gamma, ReleaseState::Release, 2013},
        {{1, 5, 0, 74}, DevelopmentPhase::Gamma, ReleaseState::RC3, 2012},
        {{1, 3, 0, 130}, DevelopmentPhase::Gamma, ReleaseState::RC2, 2008},
        {{1, 2, 0, 0}, DevelopmentPhase::PreAlpha, ReleaseState::None, 2007},
        {{1, 1, 0, 5}, DevelopmentPhase::PreAlpha, ReleaseState::None, 2006},
    };
    for (const auto& c : cases) {
        const ProductVersion pv = completed(2, c.version);
        EXPECT_EQ(pv.getDevelopmentPhase(), c.phase) << c.version.toWString().c_str();
        EXPECT_EQ(pv.getReleaseState(), c.state) << c.version.toWString().c_str();
        EXPECT_EQ(pv.getFirstYear(), 2004) << c.version.toWString().c_str();
        EXPECT_EQ(pv.getLastYear(), c.lastYear) << c.version.toWString().c_str();
    }
}

TEST_F(ProductVersions, LeavesNewOrForeignVersionsAlone)
{
    const ProductVersion current = completed(2, {1, 5, 2, 9}, DevelopmentPhase::Beta, ReleaseState::None, 2004, 2014);
    EXPECT_EQ(current.getDevelopmentPhase(), DevelopmentPhase::Beta);
    EXPECT_EQ(current.getFirstYear(), 2004);
    EXPECT_EQ(current.getLastYear(), 2014);

    // An old version of another product only gets its years.
    const ProductVersion other = completed(0, {1, 3, 0, 60});
    // Id 0 has no table entry to supply a first year, so it stays 0. The last year depends on the
    // version alone.
    EXPECT_EQ(other.getFirstYear(), 0);
    EXPECT_EQ(other.getLastYear(), 2008);
    EXPECT_EQ(other.getDevelopmentPhase(), DevelopmentPhase::PreAlpha);
    EXPECT_EQ(other.getReleaseState(), ReleaseState::None);
}

TEST_F(ProductVersions, RefusedCompletionLeavesTheValue)
{
    // Product 54 starts in 2011, but a version below 1.2.0.1 ends in 2006.
    ProductVersion pv(54, {1, 1, 0, 1}, 0, 0, 0, 0);
    // The years would run backwards, from 2011 to 2006, so the completion is refused.
    EXPECT_THROW(kvo::completeLegacyProductVersion(pv), kvo::Exception);
    // Both years must still be 0: a first year stored before the check failed would show up here.
    EXPECT_EQ(pv.getFirstYear(), 0);
    EXPECT_EQ(pv.getLastYear(), 0);
}
