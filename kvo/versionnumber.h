// kvo/versionnumber.h
#pragma once

#include <cstdint>
#include <string>

namespace kvo {

// Four version bytes: version, release, modification and build. A build of 0 marks the final
// release and sorts after every non-zero build of the same version, release and modification.
class VersionNumber
{
public:
    // Constant expressions, so that version tables are complete before any start-up code runs.
    constexpr VersionNumber() = default;
    constexpr VersionNumber(uint8_t version, uint8_t release, uint8_t modification, uint8_t build)
        : m_version(version), m_release(release), m_modification(modification), m_build(build) {}

    constexpr uint8_t getVersion() const { return m_version; }
    constexpr uint8_t getRelease() const { return m_release; }
    constexpr uint8_t getModification() const { return m_modification; }
    constexpr uint8_t getBuild() const { return m_build; }

    // The branch is the pair (version, release); its key, version × 256 + release, orders branches.
    constexpr int getBranchKey() const { return m_version * 256 + m_release; }
    constexpr bool isSameBranch(const VersionNumber& other) const { return getBranchKey() == other.getBranchKey(); }

    bool operator==(const VersionNumber& other) const
    {
        return m_version == other.m_version && m_release == other.m_release
            && m_modification == other.m_modification && m_build == other.m_build;
    }
    bool operator!=(const VersionNumber& other) const { return !(*this == other); }
    bool operator<(const VersionNumber& other) const;

    // Reads "V.R", "V.R.M" or "V.R.M-B"; false (and the old value kept) when the text is not one.
    bool fromWString(const std::wstring& text);
    // "2.1.3", or "2.1.3-17" when a build is set.
    std::wstring toWString() const;
    // The display text, marked never to be translated: "V.R", then with a non-empty
    // (translated) suffix or a layout above 0 ".suffix", M for layout 1 and above, "-B" for a
    // set build in layout 2 and above.
    std::wstring toText(int layout, const std::wstring& suffix) const;

private:
    uint8_t m_version = 0;
    uint8_t m_release = 0;
    uint8_t m_modification = 0;
    uint8_t m_build = 0;
};

// The null version 0.0.0.0, passed wherever a default version is needed.
extern const VersionNumber nullVersionNumber;

} // namespace kvo
