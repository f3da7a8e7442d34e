// kvo/productversion.h
#pragma once

#include <cstdint>
#include <string>

#include "kvo/versionnumber.h"

namespace kvo {

// A product's version with the years it spans, its development phase (kvo::DevelopmentPhase)
// and release state (kvo::ReleaseState).
class ProductVersion
{
public:
    // Throws "Internal error." (type Internal Error) when a release state is set without phase
    // Gamma or with an odd build, or when lastYear lies before firstYear.
    ProductVersion(int16_t productId, const VersionNumber& version, uint16_t firstYear, uint16_t lastYear,
                   int developmentPhase, int releaseState);

    int16_t getProductId() const { return m_productId; }
    const VersionNumber& getVersion() const { return m_version; }
    uint16_t getFirstYear() const { return m_firstYear; }
    uint16_t getLastYear() const { return m_lastYear; }
    int getDevelopmentPhase() const { return m_developmentPhase; }
    int getReleaseState() const { return m_releaseState; }

    // Same version bytes, phase and release state; product id and years are not compared.
    bool operator==(const ProductVersion& other) const;
    bool operator!=(const ProductVersion& other) const { return !(*this == other); }
    // By version, then phase, then release state.
    bool operator<(const ProductVersion& other) const;

    bool isRelease() const;
    bool isReleaseCandidateOrRelease() const;

    // The display name of the release state once one is set in phase Gamma, else of the phase.
    std::wstring getStageText() const;
    // "α", "β", "γ", "RC1".."RC5" or empty; marked.
    std::wstring getStageShortText() const;
    // Layout 0 "4.2.1 Beta, Build 7", layout 1 "4.2.1-07 Beta", layout 2 and above "4.2.1-7 β".
    std::wstring toWString(int layout) const;

    static std::wstring byteToWString(uint8_t value);
    static std::wstring yearToWString(uint16_t year);

private:
    int16_t m_productId;
    VersionNumber m_version;
    uint16_t m_firstYear;
    uint16_t m_lastYear;
    int m_developmentPhase;
    int m_releaseState;
};

} // namespace kvo
