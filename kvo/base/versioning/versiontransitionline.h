// kvo/base/versioning/versiontransitionline.h
#pragma once

#include "kvo/versionnumber.h"

#include <set>
#include <vector>

namespace kvo::base {

class TextWriter;
class VersionTransition;

// The records of one VRM that take part in a limited conversion, across libraries: the base
// (Limited, Relimited or LimitedRef) and the Read and Write records of the other classes.
class VersionTransitionLine
{
public:
    VersionTransitionLine() = default;
    virtual ~VersionTransitionLine();
    VersionTransitionLine(const VersionTransitionLine&) = delete;
    VersionTransitionLine& operator=(const VersionTransitionLine&) = delete;

    // A Limited, Relimited or LimitedRef record becomes the base; every record is a member.
    void add(const VersionTransition* record);

    const VersionTransition* getBase() const { return m_base; }
    const std::vector<const VersionTransition*>& getMembers() const { return m_members; }
    // The base's VRM, 0.0.0.0 without a base.
    VersionNumber getVrm() const;
    bool isRelimited() const;
    // The base's class (when asked) and the classes of the Write members.
    void collectWrittenUids(bool includeBase, std::set<int>& uids) const;
    // This relimited line replaces the other: same base class, older, same written classes.
    bool isRelimitationOf(const VersionTransitionLine& other) const;
    // Throws at the first broken rule, with this line's dump as the comment.
    void checkIntegrity() const;

    // Every member's dump followed by an empty line.
    void dump(TextWriter& writer) const;

private:
    const VersionTransition* m_base = nullptr;
    std::vector<const VersionTransition*> m_members;
};

} // namespace kvo::base
