// tests/dev/registration/steptree.h: a hand-built stored tree held as the reader holds a read
// tree before conversion, for running upgrade steps on it.
#pragma once

#include "kvo/base/array/array.h"
#include "kvo/base/array/arrayelementnode.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/versioning/arraydependencylist.h"
#include "kvo/base/versioning/transitiondata.h"
#include "kvo/base/versioning/versiontransition.h"
#include "kvo/iid.h"

#include <cstdint>
#include <string>

namespace kvo::test {

// Every Array of the tree is an item of a dependency list; those with a class uid are records.
class StepTree
{
public:
    explicit StepTree(const base::SmartItem<base::Array>& root)
        : m_root(root)
        , m_list(new base::ArrayDependencyList())
        , m_log(new base::LogHistory(2000))
    {
        enter(m_root, 0, nullptr);
    }

    base::Array& root() { return *m_root; }

    // Runs one step on the root, as the controller does; answers whether the step marked the data
    // as not convertible.
    bool run(base::TransitionCallback step)
    {
        base::TransitionData data(*m_list, m_root, 1, m_root->getStorableUid(), VersionNumber(), *m_log,
                                  base::TransitionContext());
        step(data);
        return data.isConversionImpossible();
    }

    // Runs every registered step that data of the version needs, through the transition controller.
    void upgradeFrom(const VersionNumber& version)
    {
        m_list->performTransitions(version, *m_log, base::TransitionContext());
    }

private:
    void enter(const base::SmartItem<base::Array>& array, unsigned ownerId, base::ArrayElementNode* node)
    {
        const unsigned id = ++m_lastId;
        base::DynamicDependencyItem& item = m_list->getOrCreateDynamicItem(id);
        const uint32_t uid = array->getStorableUid();
        item.setType(uid != 0 ? base::ArrayDependencyItemType::Customizable : base::ArrayDependencyItemType::Array);
        item.setArray(array);
        item.setClassUid(uid);
        item.setContainerId(ownerId);
        if (ownerId != 0)
            item.addOwner(ownerId, node);
        for (unsigned index = 0; index < array->getSize(); ++index)
            if (array->getType(index) == base::ValueTypeCode::Array)
                enter(array->getArray(index), id, dynamic_cast<base::ArrayElementNode*>(array->getLink(index)));
    }

    // The tree outlives the list, whose items hang on its element nodes.
    base::SmartItem<base::Array> m_root;
    base::SmartItem<base::ArrayDependencyList> m_list;
    base::SmartItem<base::LogSequence> m_log;
    unsigned m_lastId = 0;
};

// A new stored record of the class, or a plain Array for uid 0.
inline base::SmartItem<base::Array> record(uint32_t uid = 0)
{
    base::SmartItem<base::Array> array(new base::Array());
    array->setStorableUid(uid);
    return array;
}

} // namespace kvo::test
