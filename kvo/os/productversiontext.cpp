// kvo/os/productversiontext.cpp
#include "kvo/os/productversiontext.h"

#include "kvo/developmentphase.h"
#include "kvo/os/regularexpression.h"
#include "kvo/productversion.h"
#include "kvo/releasestate.h"
#include "kvo/versionnumber.h"

namespace kvo {

namespace {

// Capture 1: the version numbers; capture 2: the stage word, compared exactly.
const wchar_t* const ProductVersionPattern =
    L"(\\d+\\.\\d+\\.\\d+(?:-\\d+)?)(?:\\s(Pre-alpha|Alpha|Beta|Gamma|RC1|RC2|RC3|RC4|RC5))?";

struct Stage
{
    int developmentPhase;
    int releaseState;
};

// An empty word means a finished release: "5.1.0" gives Gamma with Release, whereas "5.1.0 Gamma"
// gives Gamma with None. The release candidates also count as Gamma and differ only in their
// release state.
Stage stageOf(const std::wstring& word)
{
    if (word.empty())
        return {DevelopmentPhase::Gamma, ReleaseState::Release};
    if (word == L"Pre-alpha")
        return {DevelopmentPhase::PreAlpha, ReleaseState::None};
    if (word == L"Alpha")
        return {DevelopmentPhase::Alpha, ReleaseState::None};
    if (word == L"Beta")
        return {DevelopmentPhase::Beta, ReleaseState::None};
    if (word == L"Gamma")
        return {DevelopmentPhase::Gamma, ReleaseState::None};
    if (ReleaseState::isInternalWString(word))
        return {DevelopmentPhase::Gamma, ReleaseState::fromInternalWString(word)};
    return {DevelopmentPhase::Gamma, ReleaseState::Release};
}

} // namespace

// Returns an empty pointer when the text holds no version number. For "5.1.0-3 Beta" the captures
// are "5.1.0-3" and "Beta", giving the Beta phase with no release state. The stage is optional in
// the pattern, so an unlisted word does not reject the text: "5.1.0 Delta" matches as "5.1.0"
// alone and counts as a release. The product id and the years are passed through unchecked.
AutoPointer<ProductVersion> parseProductVersion(const std::wstring& text, int16_t productId, uint16_t firstYear,
                                                uint16_t lastYear)
{
    kvo::os::RegularExpression expression(ProductVersionPattern, true);
    if (expression.indexIn(text, 0) < 0)
        return AutoPointer<ProductVersion>();

    VersionNumber version;
    version.fromWString(expression.cap(1));   // on failure the version stays all zero
    const Stage stage = stageOf(expression.cap(2));
    return AutoPointer<ProductVersion>(
        new ProductVersion(productId, version, firstYear, lastYear, stage.developmentPhase, stage.releaseState));
}

} // namespace kvo
