// kvo/base/versioning/versiontransition.h
#pragma once

#include "kvo/versionnumber.h"

#include <string>

namespace kvo::base {

class TextWriter;
class TransitionData;

// The conversion code of a transition record.
using TransitionCallback = void (*)(TransitionData& data);

// One record of a library's table of stored-data transitions: what happened to a class at a
// version. Plain data owned by the library's table; only the link to the original is set later.
class VersionTransition
{
public:
    enum Kind : int {
        Birth = 0,
        Rebirth = 1,
        Transition = 2,
        Retransition = 3,
        Limited = 4,
        Relimited = 5,
        Read = 6,
        Write = 7,
        BirthRef = 8,
        TransitionRef = 9,
        LimitedRef = 10,
        ReadRef = 11,
        WriteRef = 12,
    };

    VersionTransition(int kind, int classUid, const VersionNumber& vrm, int sub,
                      TransitionCallback callback = nullptr, const VersionNumber& originalVrm = VersionNumber(),
                      int originalSub = 0);

    int getKind() const { return m_kind; }
    int getClassUid() const { return m_classUid; }
    const VersionNumber& getVrm() const { return m_vrm; }
    int getSub() const { return m_sub; }
    TransitionCallback getCallback() const { return m_callback; }
    const VersionNumber& getOriginalVrm() const { return m_originalVrm; }
    int getOriginalSub() const { return m_originalSub; }

    // "Birth", "Transition (ref)", ...; "Unknown" for any other value.
    static const std::wstring& getKindName(int kind);
    const std::wstring& getKindName() const { return getKindName(m_kind); }

    bool hasCallback() const { return m_callback != nullptr; }
    bool isReference() const { return m_kind >= BirthRef && m_kind <= WriteRef; }
    bool isReferenceOf(int originalKind) const;
    // A reference of a conversion step runs its original's code.
    bool needsConversion() const { return hasCallback() || m_kind == TransitionRef || m_kind == LimitedRef; }

    void setOriginal(VersionTransition* original) { m_original = original; }
    VersionTransition* getOriginal() const { return m_original; }

    // Precondition: a callback is set.
    void callCallback(TransitionData& data) const { m_callback(data); }

    void dump(TextWriter& writer) const;

private:
    int m_kind;
    int m_classUid;
    VersionNumber m_vrm;
    int m_sub;
    TransitionCallback m_callback;
    VersionNumber m_originalVrm;
    int m_originalSub;
    VersionTransition* m_original = nullptr;
};

// The versions from one record's VRM (included) up to another's (excluded), used to block the
// steps that a rebirth or retransition replaced. Holds the records, does not own them.
class VrmRange
{
public:
    VrmRange() = default;
    VrmRange(const VersionTransition* from, const VersionTransition* to) : m_from(from), m_to(to) {}

    const VersionTransition* getFrom() const { return m_from; }
    const VersionTransition* getTo() const { return m_to; }

    // Both ends set, of one class, not empty, in one GTL segment, and increasing.
    bool isValid() const;
    // Every version when the range is not valid.
    bool contains(const VersionNumber& vrm) const;
    // "1.6.0.67<=vrm<1.6.1.81", or "Invalid".
    std::wstring toWString() const;

private:
    const VersionTransition* m_from = nullptr;
    const VersionTransition* m_to = nullptr;
};

// The text "v.r.m.b" of a version, every byte in decimal.
std::wstring vrmToWString(const VersionNumber& vrm);

} // namespace kvo::base
