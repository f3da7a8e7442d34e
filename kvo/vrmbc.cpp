/*
 * Pairs a version with its finalized flag and refuses a finalized one without a build, both when
 * constructed from values and when assigned.
 */
#include "kvo/vrmbc.h"

#include "kvo/exception.h"
#include "kvo/messages.h"

namespace kvo {

const Vrmbc defaultVrmbc;

Vrmbc::Vrmbc(const VersionNumber& version, bool finalized)
    : m_version(version), m_finalized(finalized)
{
    // Runs once the members are set, because validate reads them.
    validate();
}

Vrmbc& Vrmbc::operator=(const Vrmbc& other)
{
    other.validate();
    m_version = other.m_version;
    m_finalized = other.m_finalized;
    return *this;
}

void Vrmbc::validate() const
{
    if (m_finalized && m_version.getBuild() == 0)
        throw makeException(msg::VrmbcIsFinalizedButNotCompleted, KVO_HERE(FNC_validate, CLS_Vrmbc));
}

} // namespace kvo
