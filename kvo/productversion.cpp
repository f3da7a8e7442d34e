/*
 * Checks, orders and formats a product's version. The constructor rejects contradictory
 * combinations of build, phase, release state and years, and the queries and texts build on that.
 * toWString puts the number, the build and a stage text together, and takes the stage from the
 * long or the short form according to the layout.
 */
#include "kvo/productversion.h"

#include "kvo/developmentphase.h"
#include "kvo/exception.h"
#include "kvo/messages.h"
#include "kvo/notranslate.h"
#include "kvo/releasestate.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"

namespace kvo {

namespace {

bool isReleaseCandidate(int releaseState)
{
    // Relies on RC1 to RC5 being numbered without other states between them.
    return releaseState >= ReleaseState::RC1 && releaseState <= ReleaseState::RC5;
}

} // namespace

ProductVersion::ProductVersion(int16_t productId, const VersionNumber& version, uint16_t firstYear,
                               uint16_t lastYear, int developmentPhase, int releaseState)
    : m_productId(productId), m_version(version), m_firstYear(firstYear), m_lastYear(lastYear),
      m_developmentPhase(developmentPhase), m_releaseState(releaseState)
{
    if (releaseState != ReleaseState::None && developmentPhase != DevelopmentPhase::Gamma)
        throw makeException(msg::InternalError30, KVO_HERE(FNC_ProductVersion, CLS_ProductVersion), LogType::InternalError);
    // An odd build may only carry the state None, so a version with a release state has an even
    // build. Equal first and last years are accepted below.
    if (releaseState != ReleaseState::None && version.getBuild() % 2 != 0)
        throw makeException(msg::InternalError31, KVO_HERE(FNC_ProductVersion, CLS_ProductVersion), LogType::InternalError);
    if (lastYear < firstYear)
        throw makeException(msg::InternalError28, KVO_HERE(FNC_ProductVersion, CLS_ProductVersion), LogType::InternalError);
}

bool ProductVersion::operator==(const ProductVersion& other) const
{
    return m_version == other.m_version && m_developmentPhase == other.m_developmentPhase
        && m_releaseState == other.m_releaseState;
}

bool ProductVersion::operator<(const ProductVersion& other) const
{
    // The first differing part decides. Phase and release state are compared as numbers, so
    // renumbering their enumerations would change the order of versions.
    if (m_version != other.m_version)
        return m_version < other.m_version;
    if (m_developmentPhase != other.m_developmentPhase)
        return m_developmentPhase < other.m_developmentPhase;
    return m_releaseState < other.m_releaseState;
}

bool ProductVersion::isRelease() const
{
    return m_developmentPhase == DevelopmentPhase::Gamma && m_releaseState == ReleaseState::Release;
}

bool ProductVersion::isReleaseCandidateOrRelease() const
{
    // The constructor already refuses a release state on an odd build, so the parity test agrees
    // with it.
    return m_version.getBuild() % 2 == 0 && m_developmentPhase == DevelopmentPhase::Gamma
        && (isReleaseCandidate(m_releaseState) || m_releaseState == ReleaseState::Release);
}

std::wstring ProductVersion::getStageText() const
{
    if (m_developmentPhase == DevelopmentPhase::Gamma && m_releaseState != ReleaseState::None)
        return ReleaseState::toDisplayWString(static_cast<ReleaseState::Enum>(m_releaseState));
    return DevelopmentPhase::toDisplayWString(static_cast<DevelopmentPhase::Enum>(m_developmentPhase));
}

std::wstring ProductVersion::getStageShortText() const
{
    std::wstring text;
    switch (m_developmentPhase) {
    case DevelopmentPhase::Alpha:
        text = L"\u03B1";
        break;
    case DevelopmentPhase::Beta:
        text = L"\u03B2";
        break;
    case DevelopmentPhase::Gamma:
        // Release matches neither branch, so a finished release has an empty short text, as has an
        // unknown phase. The digit after RC is the enumeration value itself, so RC1 to RC5 must
        // keep the values 1 to 5.
        if (m_releaseState == ReleaseState::None)
            text = L"\u03B3";
        else if (isReleaseCandidate(m_releaseState))
            text = L"RC" + StringConverter::intToWString(m_releaseState);
        break;
    default:
        break;
    }
    return toNoTranslateText(text);
}

std::wstring ProductVersion::toWString(int layout) const
{
    // The parts are developer texts: the lookup leaves them as they are.
    const std::wstring versionText = StringConverter::format(L"%1.%2.%3", byteToWString(m_version.getVersion()),
                                                             byteToWString(m_version.getRelease()),
                                                             byteToWString(m_version.getModification()));
    std::wstring buildText = byteToWString(m_version.getBuild());
    // Layout 1 pads the build to two digits: 7 becomes "07", while 12 stays as it is.
    if (layout == 1 && buildText.size() == 1)
        buildText = L'0' + buildText;
    std::wstring buildFormat = layout == 0 ? L", Build %1" : L"-%1";
    // A version with a release state shows no build: 4.2.0 build 8 in state RC2 reads "4.2.0 RC2"
    // in layout 2.
    if (m_releaseState != ReleaseState::None && m_version.getBuild() % 2 == 0)
        buildFormat.clear();

    std::wstring stage;
    if (layout == 0)
        stage = getStageText();
    else if (layout == 1 && m_releaseState == ReleaseState::None)
        stage = DevelopmentPhase::toDisplayWString(static_cast<DevelopmentPhase::Enum>(m_developmentPhase));
    else
        stage = getStageShortText();
    stage = translate(stage);
    // The blank belongs to the stage, so an empty stage leaves no gap in the result.
    if (!stage.empty())
        stage = L' ' + stage;

    // The placeholders are numbered, so the pattern alone moves the stage: before the build in
    // layout 0, as in "4.2.1 Beta, Build 7", and after it otherwise, as in "4.2.1-7 β".
    const std::wstring pattern = layout == 0 ? L"%1%3%2" : L"%1%2%3";
    return toNoTranslateText(
        StringConverter::format(pattern, versionText, StringConverter::format(buildFormat, buildText), stage));
}

std::wstring ProductVersion::byteToWString(uint8_t value)
{
    return StringConverter::intToWString(value);
}

std::wstring ProductVersion::yearToWString(uint16_t year)
{
    return StringConverter::intToWString(year);
}

} // namespace kvo
