/*
 * Builds the product-version table from constant rows and registers it together with the
 * installer's own version and a callback that completes legacy versions. The rows become
 * ProductVersion objects once, on first use, and stay in static storage, so the registered
 * pointers remain valid. The callback works the other way round: it is given a version, looks up
 * the product's first year through findProductVersion and replaces the value with a completed one.
 */
#include "kvo/app/tob_installer/applicationtables.h"
#include "kvo/developmentphase.h"
#include "kvo/productversion.h"
#include "kvo/productversionregistry.h"
#include "kvo/releasestate.h"

#include <iterator>
#include <vector>

namespace kvo::app::installer {

namespace {

constexpr int PreAlpha = DevelopmentPhase::PreAlpha;
constexpr int Alpha = DevelopmentPhase::Alpha;
constexpr int Gamma = DevelopmentPhase::Gamma;
constexpr int None = ReleaseState::None;
constexpr int Release = ReleaseState::Release;

// Plain values only, so that productRows can be constexpr; the ProductVersion objects are made
// from it later.
struct ProductRow
{
    int16_t productId;
    VersionNumber version;
    uint16_t firstYear;
    uint16_t lastYear;
    int phase;
    int state;
};

constexpr ProductRow productRows[] = {
    {2, {1, 5, 0, 2}, 2004, 2016, Gamma, Release},      {54, {1, 2, 12, 2}, 2011, 2016, Gamma, Release},
    {55, {1, 2, 14, 2}, 2011, 2016, Gamma, Release},    {57, {0, 1, 0, 1}, 2012, 2016, PreAlpha, None},
    {3, {1, 6, 0, 49}, 2004, 2016, PreAlpha, None},     {1, {1, 3, 5, 2}, 2005, 2016, Gamma, Release},
    {9, {1, 1, 0, 1}, 2003, 2016, PreAlpha, None},      {51, {1, 0, 0, 1}, 2013, 2016, PreAlpha, None},
    {62, {0, 1, 0, 1}, 2013, 2016, PreAlpha, None},     {43, {1, 1, 0, 1}, 2008, 2016, PreAlpha, None},
    {11, {0, 0, 0, 1}, 2014, 2016, PreAlpha, None},     {66, {0, 1, 0, 1}, 2013, 2016, PreAlpha, None},
    {23, {1, 1, 0, 1}, 2006, 2016, PreAlpha, None},     {42, {1, 2, 4, 6}, 2008, 2016, Gamma, Release},
    {21, {2, 1, 1, 2}, 2006, 2016, Gamma, Release},     {5, {1, 3, 0, 1}, 2004, 2016, PreAlpha, None},
    {59, {3, 0, 35, 2}, 2008, 2016, Gamma, Release},    {67, {3, 0, 8, 2}, 2014, 2016, Gamma, Release},
    {61, {3, 0, 0, 1}, 2013, 2016, Alpha, None},        {68, {3, 0, 0, 1}, 2016, 2016, Alpha, None},
    {26, {3, 0, 11, 2}, 2008, 2016, Gamma, Release},    {37, {3, 0, 12, 2}, 2008, 2016, Gamma, Release},
    {44, {3, 0, 32, 2}, 2008, 2016, Gamma, Release},    {46, {3, 0, 31, 2}, 2008, 2016, Gamma, Release},
    {53, {3, 0, 18, 2}, 2011, 2016, Gamma, Release},    {63, {3, 0, 19, 2}, 2013, 2016, Gamma, Release},
    {52, {3, 0, 36, 2}, 2011, 2016, Gamma, Release},    {50, {3, 0, 48, 2}, 2011, 2016, Gamma, Release},
    {64, {3, 0, 19, 2}, 2013, 2016, Gamma, Release},    {47, {3, 0, 31, 2}, 2008, 2016, Gamma, Release},
    {65, {3, 0, 23, 2}, 2013, 2016, Gamma, Release},    {56, {3, 0, 0, 1}, 2012, 2016, Alpha, None},
    {69, {3, 0, 0, 1}, 2016, 2016, Alpha, None},        {10, {3, 0, 29, 2}, 2008, 2016, Gamma, Release},
    {48, {3, 0, 13, 2}, 2010, 2016, Gamma, Release},    {49, {3, 0, 9, 2}, 2008, 2016, Gamma, Release},
};

// Sizes the object table and is also the registered count, so the two cannot drift apart when a
// row is added.
constexpr std::size_t ProductCount = std::size(productRows);

const AutoPointer<ProductVersion>* productVersionTable()
{
    // The initializer runs once, on the first call; later calls return the same filled table. The
    // array inside the lambda is static too, since a pointer to it is returned.
    static const AutoPointer<ProductVersion>* entries = [] {
        static AutoPointer<ProductVersion> table[ProductCount];
        for (std::size_t i = 0; i < ProductCount; ++i) {
            const ProductRow& row = productRows[i];
            table[i].reset(new ProductVersion(row.productId, row.version, row.firstYear, row.lastYear, row.phase,
                                              row.state));
        }
        return table;
    }();
    return entries;
}

// The installer is none of the listed products.
const ProductVersion& installerProductVersion()
{
    // Static because registerProductVersions passes on its address. No row of productRows has the
    // id 0.
    static const ProductVersion version(0, VersionNumber(), 0, 0, PreAlpha, None);
    return version;
}

struct LegacyStage
{
    VersionNumber version;
    int state;
};

// The old versions of the main product that were released or release candidates; they were
// stored without phase, state and years.
const std::vector<LegacyStage>& legacyStages()
{
    // Matched by exact version, and for product 2 only. A version that is not listed keeps the
    // phase and state it came with.
    static const std::vector<LegacyStage> stages = {
        {{1, 3, 0, 138}, Release}, {{1, 3, 1, 2}, Release},  {{1, 3, 2, 28}, Release}, {{1, 3, 3, 6}, Release},
        {{1, 3, 4, 22}, Release},  {{1, 3, 5, 26}, Release}, {{1, 4, 0, 100}, Release}, {{1, 4, 2, 2}, Release},
        {{1, 5, 0, 92}, Release},  {{1, 5, 2, 8}, Release},
        {{1, 3, 0, 102}, ReleaseState::RC1}, {{1, 4, 0, 72}, ReleaseState::RC1}, {{1, 5, 0, 34}, ReleaseState::RC1},
        {{1, 3, 0, 130}, ReleaseState::RC2}, {{1, 4, 0, 92}, ReleaseState::RC2}, {{1, 5, 0, 70}, ReleaseState::RC2},
        {{1, 5, 0, 74}, ReleaseState::RC3},  {{1, 5, 0, 84}, ReleaseState::RC4},
    };
    return stages;
}

uint16_t legacyLastYear(const VersionNumber& version)
{
    const struct { VersionNumber below; uint16_t year; } limits[] = {
        {{1, 2, 0, 1}, 2006}, {{1, 2, 4, 1}, 2007}, {{1, 3, 5, 1}, 2008}, {{1, 4, 0, 1}, 2009},
        {{1, 4, 1, 1}, 2010}, {{1, 4, 3, 1}, 2011}, {{1, 5, 1, 1}, 2012},
    };
    for (const auto& limit : limits)
        if (version < limit.below)
            return limit.year;
    return 2013;
}

void completeLegacy(ProductVersion& productVersion)
{
    // Starting from the stored values means that whatever is not overridden below goes back
    // unchanged.
    const VersionNumber version = productVersion.getVersion();
    int phase = productVersion.getDevelopmentPhase();
    int state = productVersion.getReleaseState();
    uint16_t firstYear = productVersion.getFirstYear();
    uint16_t lastYear = productVersion.getLastYear();

    // The same version as the last limit in legacyLastYear, so an old version always finds a limit
    // there.
    const bool old = version < VersionNumber(1, 5, 1, 1);
    bool matched = false;
    if (productVersion.getProductId() == 2) {
        for (const LegacyStage& stage : legacyStages()) {
            if (stage.version == version) {
                phase = Gamma;
                state = stage.state;
                matched = true;
                break;
            }
        }
    }
    if (matched || old) {
        firstYear = findProductVersion(productVersion.getProductId()).getFirstYear();
        lastYear = legacyLastYear(version);
    }
    // Checked before anything changes: a refused combination leaves the value as it was.
    productVersion = ProductVersion(productVersion.getProductId(), version, firstYear, lastYear, phase, state);
}

} // namespace

void registerProductVersions()
{
    ProductVersionTable table;
    table.entries = productVersionTable();
    table.count = ProductCount;
    table.applicationProductVersion = &installerProductVersion();
    // The callback itself calls findProductVersion, so it depends on the table being registered by
    // the time it runs.
    table.completeLegacyProductVersion = &completeLegacy;
    registerProductVersionTable(table);
}

} // namespace kvo::app::installer
