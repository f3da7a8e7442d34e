// kvo/base/versioning/versiontransitioncontroller.h
#pragma once

#include "kvo/base/smartbody.h"
#include "kvo/base/versioning/arraydependencylist.h"
#include "kvo/versionnumber.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace kvo::base {

class LogSequence;
class VersionTransition;

// Runs the registered conversion steps over the items of one read tree, in the order of
// (version, sub number), starting after the tree's stored target data version.
class VersionTransitionController : public SmartBody
{
public:
    // (version, sub number) of a step.
    using Key = std::pair<VersionNumber, int>;
    struct KeyLess
    {
        bool operator()(const Key& a, const Key& b) const
        {
            if (a.first < b.first)
                return true;
            if (b.first < a.first)
                return false;
            return a.second < b.second;
        }
    };

    VersionTransitionController() = default;
    VersionTransitionController(const VersionTransitionController&) = delete;
    VersionTransitionController& operator=(const VersionTransitionController&) = delete;

    // True when at least one step ran.
    bool performTransitions(ArrayDependencyList& list, ArrayDependencyList::DynamicItems& items,
                            const VersionNumber& std, LogSequence& log, const TransitionContext& context);
    void checkBlockers(const VersionNumber& std, LogSequence& log);
    // The log may be null.
    void addObject(uint32_t classUid, unsigned itemId, LogSequence* log);
    void perform(ArrayDependencyList& list, LogSequence& log, const TransitionContext& context);
    void removeObject(uint32_t classUid, unsigned itemId);

    const Key& getPosition() const { return m_position; }
    bool isAfterPosition(const Key& key) const;

private:
    ArrayDependencyList::DynamicItems* m_items = nullptr;
    std::map<Key, const VersionTransition*, KeyLess> m_schedule;
    std::map<uint32_t, std::set<unsigned>> m_pendingObjects;
    std::set<uint32_t> m_settledUids;
    Key m_position{VersionNumber(), -1};
};

} // namespace kvo::base
