// kvo/vrmbc.h
#pragma once

#include "kvo/versionnumber.h"

namespace kvo {

// A version whose build is final or not yet; a finalized value must carry a build.
class Vrmbc
{
public:
    Vrmbc() = default;
    // Throws when the value is finalized without a build.
    Vrmbc(const VersionNumber& version, bool finalized);
    Vrmbc(const Vrmbc& other) = default;
    // Validates first: a refused value leaves this one unchanged.
    Vrmbc& operator=(const Vrmbc& other);

    const VersionNumber& getVersionNumber() const { return m_version; }
    bool isFinalized() const { return m_finalized; }

    // Throws "Vrmbc is finalized but not completed" for a finalized value with build 0.
    void validate() const;

private:
    VersionNumber m_version;
    bool m_finalized = false;
};

// The version of the current language until one is loaded: 0.0.0.0, not finalized.
extern const Vrmbc defaultVrmbc;

} // namespace kvo
