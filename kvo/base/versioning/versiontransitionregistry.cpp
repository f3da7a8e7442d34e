/*
 * Collects the transition records of the libraries, checks them as they arrive and condenses them
 * at closing into lookups per class. registerTransitions passes each record to registerRecord,
 * which checks it against the earlier records of its class, links references to originals, groups
 * limited conversions into lines by VRM and notes the branch. closeRegistration belongs after the
 * last registration: it checks the lines, then derives the blocking ranges and conversion maps
 * that the lookup methods serve. The shared tables are null until the first registration, and
 * cleanUp deletes them.
 */
#include "kvo/base/versioning/versiontransitionregistry.h"

#include "kvo/base/array/array.h"
#include "kvo/base/exitfunctions.h"
#include "kvo/base/logs/storablelogdata.h"
#include "kvo/base/messages.h"
#include "kvo/base/versioning/transitiondata.h"
#include "kvo/base/versioning/versiontransitionclassification.h"
#include "kvo/base/versioning/versiontransitionline.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/stringconverter.h"
#include "kvo/uid.h"
#include "kvo/versionlines.h"

#include <memory>

namespace kvo::base {

namespace {

using ClassMap = std::map<int, std::unique_ptr<ClassTransitions>>;
using LineTable = std::map<VersionNumber, std::unique_ptr<VersionTransitionLine>>;
// Branch key -> (newest VRM registered on the branch, number of records).
using BranchTable = std::map<int, std::pair<VersionNumber, int>>;

// Created by the first registration; no lock (start-up only, read-only afterwards).
ClassMap* g_classes = nullptr;
// One line per VRM, shared by the classes taking part. It can be null while the other tables live,
// because closing with release set frees it early.
LineTable* g_lines = nullptr;
BranchTable* g_branches = nullptr;
// While this is true, isKnownVersion and countRegisteredBranchesBetween answer false and 0, as the
// branch table may still grow.
bool g_registrationOpen = true;

bool isNewer(const VersionNumber& vrm, const VersionNumber& than)
{
    // Strict, so a version is not newer than itself and a negated call also accepts equal
    // versions.
    return than < vrm;
}

std::wstring vrmArgument(const VersionNumber& vrm)
{
    return toNoTranslateText(vrmToWString(vrm));
}

std::wstring kindArgument(const VersionTransition& record)
{
    return toNoTranslateText(record.getKindName());
}

std::wstring uidArgument(int uid)
{
    // The cast keeps the bit pattern of a negative uid: -1 is passed on as 0xFFFFFFFF.
    return toNoTranslateText(kvo::uidToHexWString(static_cast<uint32_t>(uid)));
}

// The registry's exceptions: message, arguments and the raising function.
LogLocation here(const LogName& function, int line)
{
    // The line comes from the caller, since __LINE__ used here would name this helper instead of
    // the failed check.
    return LogLocation(&function, &CLS_VersionTransitionRegistry, KVO_SOURCE_FILE, line);
}

// The four arguments (reference VRM, reference sub, original VRM, original sub).
Exception referenceException(const LogMessage& message, const VersionTransition& reference,
                             const VersionTransition& original, const LogName& function, int line)
{
    return makeException(message,
                         {vrmArgument(reference.getVrm()), reference.getSub(), vrmArgument(original.getVrm()),
                          original.getSub()},
                         here(function, line));
}

void releaseLines()
{
    // Resetting the pointer makes a second call harmless: closing may free the lines and cleanUp
    // calls this again.
    delete g_lines;
    g_lines = nullptr;
}

void checkTransition(const VersionTransition& record, ClassTransitions& entry)
{
    const VersionNumber& vrm = record.getVrm();
    // Only versions newer than the old data limit are held to this rule; an older record may share
    // its VRM with a global transition line.
    if (isNewer(vrm, oldDataVersionLimit()) && isGlobalTransitionLine(vrm))
        throw makeException(msg::VersionNumberIsUsedByATransitionAndAGtl, {vrmArgument(vrm), record.getSub()},
                            here(FNC_checkTransition, __LINE__));
    if (isDataBranchLine(vrm))
        throw makeException(msg::VersionNumberIsUsedByATransitionAndADbl, {vrmArgument(vrm), record.getSub()},
                            here(FNC_checkTransition, __LINE__));
    // This runs for reference records as well, so a reference that itself lies on a data branch
    // waits for a reference in turn.
    if (isOnDataBranch(vrm))
        entry.originalsAwaitingReference.insert(vrm);
}

void checkRebirth(const VersionTransition& record, ClassTransitions& entry)
{
    if (isOnDataBranch(record.getVrm()))
        throw makeException(msg::RebirthNotAllowedAfterADbl, {vrmArgument(record.getVrm()), record.getSub()},
                            here(FNC_checkRebirth, __LINE__));
    // A rebirth blocks the whole earlier history of the class. The new record is not in the list
    // yet, so it does not block itself.
    for (auto& pair : entry.transitions) {
        VersionTransitionClassification::classify(record, pair.second);
        pair.first = true;
    }
}

// Also for Relimited records.
void checkRetransition(const VersionTransition& record, ClassTransitions& entry)
{
    if (isOnDataBranch(record.getVrm()))
        throw makeException(msg::RetransitionNotAllowedAfterADbl, {vrmArgument(record.getVrm()), record.getSub()},
                            here(FNC_checkRetransition, __LINE__));
    // Without an earlier record this is reported as a transition without birth.
    VersionTransitionClassification::classify(record,
                                              entry.transitions.empty() ? nullptr : entry.transitions.back().second);
    // Only the record directly before is blocked, unlike in a rebirth. After A and B, a
    // retransition C blocks B, which at closing gives a range from B to C, while A stays usable.
    entry.transitions.back().first = true;
}

void addToLine(const VersionTransition& record)
{
    // The index operator creates an empty slot for a VRM seen for the first time, which is filled
    // just below. Records of other classes with the same VRM then join that line.
    std::unique_ptr<VersionTransitionLine>& line = (*g_lines)[record.getVrm()];
    if (!line)
        line = std::make_unique<VersionTransitionLine>();
    line->add(&record);
}

void checkOriginal(const VersionTransition& reference, const VersionTransition& original, ClassTransitions& entry)
{
    if (!reference.isReferenceOf(original.getKind()))
        throw makeException(msg::TheTypesOfOriginalAndReferenceDoNotMatch,
                            {vrmArgument(original.getVrm()), original.getSub(), kindArgument(original),
                             vrmArgument(reference.getVrm()), reference.getSub(), kindArgument(reference)},
                            here(FNC_checkOriginal, __LINE__));
    if (!isOnDataBranch(original.getVrm()))
        throw referenceException(msg::TheOriginalMustHaveBeenAddedAfterADbl, reference, original, FNC_checkOriginal,
                                 __LINE__);
    if (countDataBranchLinesBetween(original.getVrm(), true, reference.getVrm(), true) != 0)
        throw referenceException(msg::NoDataBranchLinesAllowedBetweenReferenceAndOriginal, reference, original,
                                 FNC_checkOriginal, __LINE__);
    if (countGlobalTransitionLinesBetween(original.getVrm(), true, reference.getVrm(), false) != 0)
        throw referenceException(msg::NoGlobalTransitionLinesAllowedBetweenReferenceAndOriginal, reference, original,
                                 FNC_checkOriginal, __LINE__);
    // linkReferenceToOriginal erases the VRM once a reference has passed these checks, so a second
    // reference to the same original finds it gone and ends here.
    if (entry.originalsAwaitingReference.count(original.getVrm()) == 0)
        throw referenceException(msg::MultipleReferenceTransitionsReferToTheSameOriginal, reference, original,
                                 FNC_checkOriginal, __LINE__);
}

void linkReferenceToOriginal(VersionTransition& reference, ClassTransitions& entry)
{
    VersionTransition* original = nullptr;
    // The search covers only earlier records of the same class, so an original must be registered
    // before its reference. It runs from the newest back, and VRM and sub number must both match.
    for (auto it = entry.transitions.rbegin(); it != entry.transitions.rend(); ++it) {
        if (it->second->getVrm() == reference.getOriginalVrm() && it->second->getSub() == reference.getOriginalSub()) {
            original = it->second;
            break;
        }
    }
    if (original == nullptr)
        throw makeException(msg::TheOriginalTransitionHasNotBeenFound,
                            {vrmArgument(reference.getVrm()), reference.getSub(),
                             vrmArgument(reference.getOriginalVrm()), reference.getOriginalSub()},
                            here(FNC_linkReferenceToOriginal, __LINE__));
    // Checked before anything changes: a mismatch throws with the reference still unlinked and the
    // original still waiting.
    checkOriginal(reference, *original, entry);
    reference.setOriginal(original);
    entry.originalsAwaitingReference.erase(original->getVrm());
}

void registerVersion(const VersionNumber& vrm)
{
    auto found = g_branches->find(vrm.getBranchKey());
    if (found == g_branches->end()) {
        g_branches->emplace(vrm.getBranchKey(), std::make_pair(vrm, 1));
        return;
    }
    // If records v1, v3 and v2 of one branch arrive in that order, the entry ends as (v3, 3): each
    // one counts, but only a newer one replaces the VRM.
    ++found->second.second;
    if (isNewer(vrm, found->second.first))
        found->second.first = vrm;
}

void closeLimitedLines()
{
    // The table is sorted by VRM, so lines are visited from the oldest to the newest.
    for (auto line = g_lines->begin(); line != g_lines->end(); ++line) {
        line->second->checkIntegrity();
        if (!line->second->isRelimited())
            continue;
        const VersionTransitionLine* replaced = nullptr;
        // A reverse iterator made from line refers to the element before it, so the search starts
        // at the next older line and stops at the nearest match. For the first line it ends at
        // once.
        for (auto earlier = std::make_reverse_iterator(line); earlier != g_lines->rend(); ++earlier) {
            if (line->second->isRelimitationOf(*earlier->second)) {
                replaced = earlier->second.get();
                break;
            }
        }
        if (replaced == nullptr)
            throw makeException(msg::TheOriginalLimitedLineWasNotFound, here(FNC_closeRegistration, __LINE__));
        // The objects written by the replaced line may not be touched by other steps in between.
        std::set<int> uids;
        replaced->collectWrittenUids(true, uids);
        const VersionNumber from = replaced->getVrm();
        const VersionNumber to = line->second->getVrm();
        for (int uid : uids) {
            auto entry = g_classes->find(uid);
            if (entry == g_classes->end())
                continue;
            for (const auto& pair : entry->second->transitions) {
                const VersionNumber& vrm = pair.second->getVrm();
                // Both ends are excluded, so the records of the replaced line and of the relimited
                // line do not count as being in between.
                if (isNewer(vrm, from) && vrm < to)
                    throw makeException(msg::InvalidRelimitedTransitionLineUsage,
                                        here(FNC_closeRegistration, __LINE__));
            }
        }
    }
}

// Tries out the callback of a blocked record by really calling it with fresh data. It must throw
// the exception of throwTransitionBlockedException; a normal return or a different exception
// counts as an error. A record without a callback passes.
void checkBlockedTransition(const VersionTransition& record)
{
    if (!record.hasCallback())
        return;
    bool blocked = false;
    try {
        TransitionData data;
        record.callCallback(data);
    } catch (const Exception& exception) {
        blocked = exception.matchesAll(&msg::TransitionBlocked, &FNC_throwTransitionBlockedException,
                                       &CLS_VersionTransitionRegistry, nullptr, 0, 0);
    } catch (...) {
    }
    if (!blocked)
        throw makeException(msg::BlockedTransactionFunctionShouldUseMacro, here(FNC_closeRegistration, __LINE__));
}

void checkBlockingRange(const VrmRange& range)
{
    // The range starts at the first blocked record and ends at the unblocked record that follows
    // the run.
    const VersionNumber& from = range.getFrom()->getVrm();
    const VersionNumber& to = range.getTo()->getVrm();
    if (countDataBranchLinesBetween(from, true, to, true) != 0)
        throw makeException(msg::TheBlockingRangeBlocksDataBranchLines, {toNoTranslateText(range.toWString())},
                            here(FNC_checkBlockingRange, __LINE__));
    if (countGlobalTransitionLinesBetween(from, true, to, false) != 0)
        throw makeException(msg::TheBlockingRangeBlocksGlobalTransitionLines, {toNoTranslateText(range.toWString())},
                            here(FNC_checkBlockingRange, __LINE__));
}

// Originals on the program's own branch may wait for a reference of a later program version.
void checkOriginalTransitionsWithoutReferences(const ClassTransitions& entry)
{
    SmartItem<Array> versions(new Array());
    unsigned count = 0;
    for (const VersionNumber& vrm : entry.originalsAwaitingReference) {
        if (vrm.isSameBranch(currentDataVersion()))
            continue;
        // The versions are gathered under the keys 1, 2, 3 and so on before anything is thrown, so
        // one exception lists all of them.
        versions->addWString(StringConverter::uintToWString(++count), vrmToWString(vrm), Iid::none());
    }
    if (count == 0)
        return;
    throw Exception(LogText(msg::TransitionsAfterADblWithoutReferenceTransitions),
                    here(FNC_checkOriginalTransitionsWithoutReferences, __LINE__), new LogDataArray(versions.get()),
                    LogImportance::Normal, std::wstring());
}

void registerRecord(VersionTransition& record)
{
    std::unique_ptr<ClassTransitions>& slot = (*g_classes)[record.getClassUid()];
    if (!slot)
        slot = std::make_unique<ClassTransitions>(record.getClassUid());
    ClassTransitions& entry = *slot;

    checkTransition(record, entry);
    // The last registered record of this class, or null for its first. The new record is appended
    // only at the end, so the checks below still see this one as the last.
    const VersionTransition* previous = entry.transitions.empty() ? nullptr : entry.transitions.back().second;
    switch (record.getKind()) {
    case VersionTransition::Birth:
    case VersionTransition::Transition:
        VersionTransitionClassification::classify(record, previous);
        break;
    case VersionTransition::Rebirth:
        checkRebirth(record, entry);
        break;
    case VersionTransition::Retransition:
        checkRetransition(record, entry);
        break;
    case VersionTransition::Limited:
    case VersionTransition::Read:
    case VersionTransition::Write:
        VersionTransitionClassification::classify(record, previous);
        addToLine(record);
        break;
    case VersionTransition::Relimited:
        checkRetransition(record, entry);
        addToLine(record);
        break;
    case VersionTransition::BirthRef:
    case VersionTransition::TransitionRef:
    case VersionTransition::LimitedRef:
    case VersionTransition::ReadRef:
    case VersionTransition::WriteRef:
        // A reference on a later branch than the record before it is not ordered against it.
        if (previous == nullptr || previous->getVrm().isSameBranch(record.getVrm()))
            VersionTransitionClassification::classify(record, previous);
        linkReferenceToOriginal(record, entry);
        // BirthRef and TransitionRef belong to no limited conversion; the other three reference
        // kinds join the line of their VRM.
        if (record.getKind() != VersionTransition::BirthRef && record.getKind() != VersionTransition::TransitionRef)
            addToLine(record);
        break;
    default:
        throw makeException(msg::UnknownTransitionType, here(FNC_registerTransitions, __LINE__));
    }

    // Read and ReadRef leave both maxima alone. The values are assigned without comparing, so they
    // belong to the last registered record and not to a computed maximum.
    if (record.isReference()) {
        if (record.getKind() != VersionTransition::ReadRef)
            entry.lastReferenceVrm = record.getVrm();
    } else if (record.getKind() != VersionTransition::Read) {
        entry.lastVrm = record.getVrm();
    }
    registerVersion(record.getVrm());
    // Starts unblocked; a later rebirth, retransition or relimited record of the class may set the
    // flag.
    entry.transitions.emplace_back(false, &record);
}

} // namespace

void VersionTransitionRegistry::registerTransitions(VersionTransition* table, unsigned count)
{
    // The version line tables are checked once, before the first record. The checks precede the
    // allocations, so after a failure g_classes is still null and the next call repeats them.
    if (g_classes == nullptr) {
        if (!checkDataBranchLineTable())
            throw makeException(msg::TheDataBranchLineTableIsIncorrect, here(FNC_registerTransitions, __LINE__));
        if (!checkGlobalTransitionLineOrder())
            throw makeException(msg::TheOrderOfTheGlobalTransitionLineTableIsIncorrect,
                                here(FNC_registerTransitions, __LINE__));
        if (!checkGlobalLinesBeforeDataBranches())
            throw makeException(msg::GlobalTransitionLineDeclaredAfterADataBranch,
                                here(FNC_registerTransitions, __LINE__));
        registerExitFunction(&VersionTransitionRegistry::cleanUp, 0);
        g_lines = new LineTable();
        g_classes = new ClassMap();
        g_branches = new BranchTable();
    }
    // The list keeps the addresses of the table's elements, so the table must neither move nor go
    // before cleanUp.
    for (unsigned i = 0; i < count; ++i)
        registerRecord(table[i]);
}

void VersionTransitionRegistry::closeRegistration(bool release)
{
    // Must come before the line checks: checkIntegrity asks countRegisteredBranchesBetween, which
    // returns 0 while registration is open, and a reference line needs 2.
    g_registrationOpen = false;
    if (g_classes == nullptr)
        return;
    // Needs the record lists of the classes, so it runs before the loop below may clear them.
    if (g_lines != nullptr)
        closeLimitedLines();
    if (release)
        releaseLines();

    // Starts at the default version and rises to the highest maximum of any class, reference or
    // not, for the comparison with the program's data version at the end.
    VersionNumber newest;
    for (auto& [uid, entry] : *g_classes) {
        checkOriginalTransitionsWithoutReferences(*entry);
        if (isNewer(entry->lastVrm, newest))
            newest = entry->lastVrm;
        if (isNewer(entry->lastReferenceVrm, newest))
            newest = entry->lastReferenceVrm;

        // Start of the current run of blocked records, null outside a run. With A and B blocked
        // and C not, the run starts at A and C closes it as the range A to C, stored under A's
        // VRM. The record that blocks others is itself appended unblocked after them, so a run
        // does not stay open at the end.
        const VersionTransition* runStart = nullptr;
        for (const auto& [blocked, record] : entry->transitions) {
            if (blocked) {
                checkBlockedTransition(*record);
                if (runStart == nullptr)
                    runStart = record;
                continue;
            }
            if (runStart != nullptr) {
                const VrmRange& range =
                    entry->blockingRanges.insert_or_assign(runStart->getVrm(), VrmRange(runStart, record)).first->second;
                checkBlockingRange(range);
                runStart = nullptr;
            }
            // The record that closes a run gets here too and may convert, whereas blocked ones
            // have already been skipped. If two records share a VRM, the later one takes the place
            // in the map.
            if (record->needsConversion())
                entry->conversions[record->getVrm()] = record;
        }
        // Drops only pointers. The conversion maps and ranges refer to the records in the
        // libraries' tables, not to this list.
        if (release)
            entry->transitions.clear();
    }
    // Data of a version newer than the program's own must not be described by a record; an equal
    // version is accepted.
    if (isNewer(newest, currentDataVersion()))
        throw makeException(msg::ANewerTransitionHasBeenFound, here(FNC_closeRegistration, __LINE__));
}

const VersionTransitionRegistry::ConversionMap* VersionTransitionRegistry::getConversionTransitions(int classUid)
{
    if (g_classes == nullptr)
        return nullptr;
    auto found = g_classes->find(classUid);
    // A class whose records need no conversion gives an empty map, not null; so does any
    // registered class before closing. The pointer is valid until cleanUp.
    return found == g_classes->end() ? nullptr : &found->second->conversions;
}

const VrmRange* VersionTransitionRegistry::findBlockingRange(int classUid, const VersionNumber& vrm)
{
    if (g_classes == nullptr)
        return nullptr;
    auto found = g_classes->find(classUid);
    if (found == g_classes->end())
        return nullptr;
    // The key gives only the start of a range, so each one is asked in turn, beginning with the
    // oldest start.
    for (const auto& [key, range] : found->second->blockingRanges)
        if (range.contains(vrm))
            return &range;
    return nullptr;
}

bool VersionTransitionRegistry::isKnownVersion(const VersionNumber& vrm)
{
    if (g_registrationOpen || g_branches == nullptr)
        return false;
    auto found = g_branches->find(vrm.getBranchKey());
    // The version needs no record of its own. If the newest record of the branch is v4, then v3
    // and v4 are known and v5 is not.
    return found != g_branches->end() && !isNewer(vrm, found->second.first);
}

int VersionTransitionRegistry::countRegisteredBranchesBetween(int branchKeyA, int branchKeyB)
{
    if (g_registrationOpen || g_branches == nullptr || branchKeyB < branchKeyA)
        return 0;
    int count = 0;
    // Neither key has to be present, as lower_bound starts at the first key not below A. With
    // branches 2, 5 and 9, the span 2 to 9 gives 3 and 3 to 9 gives 2. A reference line must get
    // exactly 2: the original's branch and its own, with none between.
    for (auto it = g_branches->lower_bound(branchKeyA); it != g_branches->end() && it->first <= branchKeyB; ++it)
        ++count;
    return count;
}

void VersionTransitionRegistry::getMaximumVrm(int classUid, bool onlyIfNewer, VersionNumber& referenceVrm,
                                              VersionNumber& vrm)
{
    const ClassTransitions* entry = nullptr;
    if (g_classes != nullptr) {
        auto found = g_classes->find(classUid);
        if (found != g_classes->end())
            entry = found->second.get();
    }
    // Unlike the other lookups by class, which return null, this one throws for a class without
    // records.
    if (entry == nullptr)
        throw makeException(msg::MaximumVrmForUidIsNotFound, {uidArgument(classUid)},
                            here(FNC_getMaximumVrm, __LINE__));
    // The two values are decided separately, so with onlyIfNewer a caller can pass the same
    // variables for several classes and collect the highest. Without it both are overwritten, even
    // by a default version when the class has no record of that sort.
    if (!onlyIfNewer || isNewer(entry->lastReferenceVrm, referenceVrm))
        referenceVrm = entry->lastReferenceVrm;
    if (!onlyIfNewer || isNewer(entry->lastVrm, vrm))
        vrm = entry->lastVrm;
}

void VersionTransitionRegistry::throwTransitionBlockedException()
{
    // checkBlockedTransition recognises the exception by this message, function and class, so a
    // blocked step has to raise it through here.
    throw makeException(msg::TransitionBlocked, here(FNC_throwTransitionBlockedException, __LINE__));
}

void VersionTransitionRegistry::cleanUp()
{
    // Deletes the tables but not the records, which belong to the libraries. Maps and ranges
    // handed out earlier become invalid.
    releaseLines();
    delete g_classes;
    g_classes = nullptr;
    delete g_branches;
    g_branches = nullptr;
    // Reopened so that a new registration starts with the checks and allocations of a first one.
    g_registrationOpen = true;
}

} // namespace kvo::base
