// kvo/base/versioning/versiontransitionregistry.h
#pragma once

#include "kvo/base/versioning/versiontransition.h"
#include "kvo/versionnumber.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace kvo::base {

// The transition records of one class as registered, and what closing makes of them.
struct ClassTransitions
{
    explicit ClassTransitions(int uid) : classUid(uid) {}

    int classUid;
    // Of the newest reference record other than a ReadRef.
    VersionNumber lastReferenceVrm;
    // Of the newest non-reference record other than a Read.
    VersionNumber lastVrm;
    // (blocked, record) in registration order.
    std::vector<std::pair<bool, VersionTransition*>> transitions;
    // The unblocked records that convert, by VRM.
    std::map<VersionNumber, const VersionTransition*> conversions;
    // Keyed by the VRM of the first blocked record.
    std::map<VersionNumber, VrmRange> blockingRanges;
    // VRMs of records on a data branch that no reference record has named yet.
    std::set<VersionNumber> originalsAwaitingReference;
};

// The process-wide store of every library's transition records. Filled and closed once at
// start-up on one thread, only read afterwards; it has no lock and no objects.
class VersionTransitionRegistry
{
public:
    using ConversionMap = std::map<VersionNumber, const VersionTransition*>;

    VersionTransitionRegistry() = delete;

    // Registers a library's table in order. The records must outlive the registry.
    static void registerTransitions(VersionTransition* table, unsigned count);
    // Checks the lines and the records, makes the blocking ranges and conversion maps; with
    // release set, frees what only registration needs.
    static void closeRegistration(bool release);

    // Null when the class has no records.
    static const ConversionMap* getConversionTransitions(int classUid);
    // The first blocking range of the class that contains the version, or null.
    static const VrmRange* findBlockingRange(int classUid, const VersionNumber& vrm);
    // After closing: the version's branch has records and the version is not newer than them.
    static bool isKnownVersion(const VersionNumber& vrm);
    // After closing: the number of branches with records from key a to key b, both included.
    static int countRegisteredBranchesBetween(int branchKeyA, int branchKeyB);
    // The class's newest reference VRM and VRM; with onlyIfNewer, only where they are newer.
    static void getMaximumVrm(int classUid, bool onlyIfNewer, VersionNumber& referenceVrm, VersionNumber& vrm);

    // What the step of a blocked record must throw (through TRANSITION_BLOCKED).
    [[noreturn]] static void throwTransitionBlockedException();

    // Frees every table and returns to the state before the first registration.
    static void cleanUp();
};

} // namespace kvo::base

// The body of the conversion step of a record that a rebirth or retransition blocked:
//   void convertOld(kvo::base::TransitionData&) { TRANSITION_BLOCKED; }
#define TRANSITION_BLOCKED ::kvo::base::VersionTransitionRegistry::throwTransitionBlockedException()
