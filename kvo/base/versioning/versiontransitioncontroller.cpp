// kvo/base/versioning/versiontransitioncontroller.cpp
#include "kvo/base/versioning/versiontransitioncontroller.h"

#include "kvo/base/array/array.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/messages.h"
#include "kvo/base/versioning/transitiondata.h"
#include "kvo/base/versioning/versiontransition.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/debugoptions.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/uid.h"

namespace kvo::base {

bool VersionTransitionController::isAfterPosition(const Key& key) const
{
    if (m_position.first < key.first)
        return true;
    return key.first == m_position.first && m_position.second >= 0 && key.second > m_position.second;
}

bool VersionTransitionController::performTransitions(ArrayDependencyList& list,
                                                     ArrayDependencyList::DynamicItems& items,
                                                     const VersionNumber& std, LogSequence& log,
                                                     const TransitionContext& context)
{
    // The items are borrowed for this run only. Each way out, the catch block included, resets the
    // pointer so that none is left to a container the caller may destroy.
    m_items = &items;
    try {
        // The position and the cleared containers must be in place before addObject() runs,
        // because it compares steps with the position and relies on the pending and settled
        // classes.
        m_position = Key(std, -1);
        m_pendingObjects.clear();
        m_schedule.clear();
        m_settledUids.clear();
        // Comes before any scheduling, so a blocked tree is refused before a step has changed it.
        checkBlockers(std, log);
        for (const auto& [id, item] : items)
            if (item->getClassUid() != 0)
                addObject(item->getClassUid(), id, &log);
        if (!m_schedule.empty()) {
            perform(list, log, context);
            m_items = nullptr;
            return true;
        }
        if (kvo::debug::storageLogTransition) {
            kvo::LogItem note(LogText(msg::DevNoConversionWasNeeded),
                              KVO_HERE(FNC_performTransitions, CLS_VersionTransitionController),
                              LogType::Development, nullptr, LogImportance::Normal, std::wstring());
            log.addItem(note, kvo::Iid::null());
        }
        m_items = nullptr;
        return false;
    } catch (...) {
        m_items = nullptr;
        throw;
    }
}

// Reads m_items, so it depends on performTransitions() having set it. Each blocked item gets its
// own log entry before the single exception is thrown, so the log covers the whole tree; two items
// of one class give two entries.
void VersionTransitionController::checkBlockers(const VersionNumber& std, LogSequence& log)
{
    bool blocked = false;
    for (const auto& [id, item] : *m_items) {
        if (item->getClassUid() == 0)
            continue;
        const VrmRange* range =
            VersionTransitionRegistry::findBlockingRange(static_cast<int>(item->getClassUid()), std);
        if (!range)
            continue;
        blocked = true;
        kvo::LogItem entry(LogText(msg::ConversionRangeIsBlocked, {toNoTranslateText(kvo::uidToHexWString(item->getClassUid())),
                                                                   toNoTranslateText(range->toWString())}),
                           KVO_HERE(FNC_checkBlockers, CLS_VersionTransitionController), LogType::Error, nullptr,
                           LogImportance::Normal, std::wstring());
        log.addItem(entry, kvo::Iid::null());
    }
    if (blocked)
        throw makeException(msg::ConversionIsBlocked, KVO_HERE(FNC_checkBlockers, CLS_VersionTransitionController));
}

// The first object of a class schedules the steps the class still needs; later ones only join its
// pending set. When called during the walk, the position is that of the current step, so only
// later steps are added.
void VersionTransitionController::addObject(uint32_t classUid, unsigned itemId, LogSequence* log)
{
    const auto pending = m_pendingObjects.find(classUid);
    if (pending != m_pendingObjects.end()) {
        pending->second.insert(itemId);
        return;
    }
    // A class found to have no steps left is remembered, which spares its further objects the
    // registry lookup.
    if (m_settledUids.count(classUid) != 0)
        return;
    bool scheduled = false;
    if (const auto* conversions = VersionTransitionRegistry::getConversionTransitions(static_cast<int>(classUid))) {
        for (const auto& [vrm, found] : *conversions) {
            const VersionTransition* record = found;
            const Key key(record->getVrm(), record->getSub());
            if (!isAfterPosition(key))
                continue;
            if (record->isReference()) {
                const VersionTransition* original = record->getOriginal();
                if (!original)
                    continue;
                // A reference is used only when its original is neither ahead of the position nor
                // on the position's branch. An original still ahead has its own later key, so
                // running it through the reference too could repeat it.
                if (isAfterPosition(Key(original->getVrm(), original->getSub())) ||
                    original->getVrm().isSameBranch(m_position.first))
                    continue;
                record = original;
            }
            // The key stays that of the reference even when the record is now the original. The
            // original's code then runs at the reference's place in the order and is given the
            // reference's version.
            m_schedule[key] = record;
            scheduled = true;
            if (log && kvo::debug::storageLogTransition) {
                kvo::LogItem note(LogText(msg::DevTransition, {toNoTranslateText(kvo::uidToHexWString(classUid)),
                                                               toNoTranslateText(vrmToWString(key.first)), key.second}),
                                  KVO_HERE(FNC_addObject, CLS_VersionTransitionController), LogType::Development,
                                  nullptr, LogImportance::Normal, std::wstring());
                log->addItem(note, kvo::Iid::null());
            }
        }
    }
    if (scheduled) {
        m_pendingObjects[classUid] = std::set<unsigned>{itemId};
        return;
    }
    m_settledUids.insert(classUid);
}

void VersionTransitionController::perform(ArrayDependencyList& list, LogSequence& log,
                                          const TransitionContext& context)
{
    // Steps scheduled while the walk runs lie after the current key and are met in turn.
    for (auto step = m_schedule.begin(); step != m_schedule.end(); ++step) {
        const Key key = step->first;
        const VersionTransition* record = step->second;
        const uint32_t classUid = static_cast<uint32_t>(record->getClassUid());
        const auto pending = m_pendingObjects.find(classUid);
        if (pending == m_pendingObjects.end())
            continue;
        // A copy, because adding or removing objects during a callback changes the pending set and
        // would disturb the loop. An object that joins meanwhile is not visited by this step.
        const std::set<unsigned> ids = pending->second;
        for (unsigned id : ids) {
            // Looked up again for each id, since an earlier callback may have taken the item out
            // of the tree.
            const auto found = m_items->find(id);
            if (found == m_items->end())
                continue;
            // Set before the callback, so that objects added by it are scheduled only for steps
            // after this one.
            m_position = key;
            const DynamicDependencyItem& item = *found->second;
            const SmartItem<Array> array = item.getArray();
            if (array.isNull())
                SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
            TransitionData data(list, array, id, item.getClassUid(), key.first, log, context);
            if (record->hasCallback())
                record->callCallback(data);
            // This constructor starts the flag as false, so only the callback can have raised it.
            // The exception ends the walk, and nothing here undoes the steps already run.
            if (data.isConversionImpossible())
                throw makeException(msg::ImpossibleConversion, KVO_HERE(FNC_perform, CLS_VersionTransitionController));
        }
    }
}

void VersionTransitionController::removeObject(uint32_t classUid, unsigned itemId)
{
    // The set stays in the map even when it becomes empty. The class still counts as scheduled, so
    // a later addObject() just inserts the id, and perform() finds nothing to do for it until
    // then.
    const auto pending = m_pendingObjects.find(classUid);
    if (pending != m_pendingObjects.end())
        pending->second.erase(itemId);
}

} // namespace kvo::base
