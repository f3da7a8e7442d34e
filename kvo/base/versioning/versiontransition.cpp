/*
 * Gives transition records their names, reference rules and text dump, and tests versions against
 * the range between two records. A record's kind number drives its part: it selects the display
 * name, decides which original kind may be referred to, and makes dump() add the original's fields
 * for references. A range only borrows its two records, so contains() and toWString() go through
 * isValid() before they read them. vrmToWString() supplies the version text for both.
 */
#include "kvo/base/versioning/versiontransition.h"

#include "kvo/base/storage/writer.h"
#include "kvo/stringconverter.h"
#include "kvo/uid.h"
#include "kvo/versionlines.h"

namespace kvo::base {

namespace {

// Indexed directly by the kind value, so the order must follow the Kind enum: 9 (TransitionRef)
// gives "Transition (ref)".
const std::wstring kindNames[] = {
    L"Birth", L"Rebirth", L"Transition", L"Retransition", L"Limited", L"Relimited", L"Read", L"Write",
    L"Birth (ref)", L"Transition (ref)", L"Limited (ref)", L"Read (ref)", L"Write (ref)",
};
const std::wstring unknownKindName = L"Unknown";

const wchar_t* const lineEnd = L"\r\n";

} // namespace

VersionTransition::VersionTransition(int kind, int classUid, const VersionNumber& vrm, int sub,
                                     TransitionCallback callback, const VersionNumber& originalVrm, int originalSub)
    : m_kind(kind), m_classUid(classUid), m_vrm(vrm), m_sub(sub), m_callback(callback), m_originalVrm(originalVrm),
      m_originalSub(originalSub)
{
}

const std::wstring& VersionTransition::getKindName(int kind)
{
    if (kind < Birth || kind > WriteRef)
        return unknownKindName;
    return kindNames[kind];
}

bool VersionTransition::isReferenceOf(int originalKind) const
{
    // Rebirth, Retransition and Relimited have no reference form. A TransitionRef therefore
    // matches a Transition but not a Retransition.
    switch (m_kind) {
    case BirthRef:
        return originalKind == Birth;
    case TransitionRef:
        return originalKind == Transition;
    case LimitedRef:
        return originalKind == Limited;
    case ReadRef:
        return originalKind == Read;
    case WriteRef:
        return originalKind == Write;
    default:
        return false;
    }
}

void VersionTransition::dump(TextWriter& writer) const
{
    std::wstring text = L"  _type     = " + getKindName() + lineEnd;
    text += L"  _uid      = " + kvo::uidToHexWString(static_cast<uint32_t>(m_classUid)) + lineEnd;
    text += L"  _vrm      = " + vrmToWString(m_vrm) + lineEnd;
    text += L"  _sub      = " + StringConverter::intToWString(m_sub) + lineEnd;
    if (isReference()) {
        text += L"  _vrmOfOriginal = " + vrmToWString(m_originalVrm) + lineEnd;
        text += L"  _subOfOriginal = " + StringConverter::intToWString(m_originalSub) + lineEnd;
        text += L"  _original      = " + StringConverter::pointerToHexWString(m_original) + lineEnd;
    }
    writer << text;
}

bool VrmRange::isValid() const
{
    // The pointers are tested first because everything after this reads through them.
    if (m_from == nullptr || m_to == nullptr || m_from->getClassUid() != m_to->getClassUid())
        return false;
    const VersionNumber& from = m_from->getVrm();
    const VersionNumber& to = m_to->getVrm();
    if (from == nullVersionNumber || to == nullVersionNumber)
        return false;
    // The comparison is strict, so two records of the same version form no valid range.
    return getGlobalTransitionLineSegment(from) == getGlobalTransitionLineSegment(to) && from < to;
}

bool VrmRange::contains(const VersionNumber& vrm) const
{
    if (!isValid())
        return true;
    return !(vrm < m_from->getVrm()) && vrm < m_to->getVrm();
}

std::wstring VrmRange::toWString() const
{
    if (!isValid())
        return L"Invalid";
    return vrmToWString(m_from->getVrm()) + L"<=vrm<" + vrmToWString(m_to->getVrm());
}

std::wstring vrmToWString(const VersionNumber& vrm)
{
    return StringConverter::ucharToWString(vrm.getVersion()) + L'.' + StringConverter::ucharToWString(vrm.getRelease())
         + L'.' + StringConverter::ucharToWString(vrm.getModification()) + L'.'
         + StringConverter::ucharToWString(vrm.getBuild());
}

} // namespace kvo::base
