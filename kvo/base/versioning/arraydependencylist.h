// kvo/base/versioning/arraydependencylist.h
#pragma once

#include "kvo/base/array/referenceinfo.h"
#include "kvo/base/smartbody.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/versioning/arraydependencyitem.h"
#include "kvo/versionnumber.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace kvo::base {

class Array;
class ArrayElementNode;
class ConversionHandler;
class LogSequence;
class Storable;
class VersionTransitionController;
class WStringPath;

// The caller's object that a read hands unchanged to every conversion step; may be null.
using TransitionContext = SmartItem<SmartBodyBase>;

// The data versions of a read tree and the id of its root item.
struct ArrayVersions
{
    uint32_t rootAddress = 0;
    VersionNumber std;   // stored target data version: what the data was last converted to
    VersionNumber scd;   // stored current data version: the data version of the writing program
};

// The items of one read tree before its objects exist: what the reader registered, the
// assembled tree, the objects to make and the references to re-create.
class ArrayDependencyList : public SmartBody
{
public:
    using StaticItems = std::map<unsigned, std::unique_ptr<StaticDependencyItem>>;
    using DynamicItems = std::map<unsigned, std::unique_ptr<DynamicDependencyItem>>;

    // The deepest nesting of Arrays a read tree may have; deeper trees are damaged data, as no
    // real data comes near and the operations on trees recurse into them.
    static constexpr unsigned MaximumDepth = 1000;

    ArrayDependencyList();
    ~ArrayDependencyList() override;
    ArrayDependencyList(const ArrayDependencyList&) = delete;
    ArrayDependencyList& operator=(const ArrayDependencyList&) = delete;

    // Registration by the reader, in the order of reading.
    void setReadOption(uint8_t option) { m_readOption = option; }
    uint8_t getReadOption() const { return m_readOption; }
    // Stamps the class uid into the Array as its storable uid. An address defined twice is
    // refused, as is a second link into one element: both are damaged data.
    void addItem(unsigned id, int type, const SmartItem<Array>& array, uint32_t classUid, unsigned containerId);
    // Element elementIndex of the owner holds the child's Array.
    void addLink(unsigned ownerId, unsigned elementIndex, unsigned childId);
    std::vector<ReferenceInfo>& getReferences() { return m_references; }
    const std::vector<ReferenceInfo>& getReferences() const { return m_references; }
    void setRoot(const SmartItem<Array>& root);
    const SmartItem<Array>& getRoot() const { return m_root; }
    void setVersions(const ArrayVersions& versions) { m_versions = versions; }
    const ArrayVersions& getVersions() const { return m_versions; }

    // Assembles, converts and builds the tree; every kvo::Exception but "Conversion aborted."
    // becomes "Unable to construct data." with the failure as cause.
    void constructData(ConversionHandler* handler, LogSequence* log, const TransitionContext& context);
    // constructData, then the root's customizable or the root Array.
    SmartItem<Array> getData(ConversionHandler* handler, LogSequence* log, const TransitionContext& context);

    // Items and objects.
    StaticDependencyItem* getStaticItem(unsigned id) const;
    StaticDependencyItem& getOrCreateStaticItem(unsigned id);
    DynamicDependencyItem* getItem(unsigned id) const;
    DynamicDependencyItem& getOrCreateDynamicItem(unsigned id);
    const StaticItems& getStaticItems() const { return m_staticItems; }
    const DynamicItems& getDynamicItems() const { return m_dynamicItems; }
    SmartItem<Storable> getStorable(unsigned id) const;
    SmartItem<Array> getCustomizable(unsigned id) const;
    bool hasStorableEntry(unsigned id) const { return m_storables.count(id) != 0; }
    bool hasCustomizableEntry(unsigned id) const { return m_customizables.count(id) != 0; }
    VersionTransitionController* getController() const { return m_controller.get(); }
    bool performTransitions(const VersionNumber& std, LogSequence& log, const TransitionContext& context);
    // Ids for items made during conversion: 0xFFFFFFFE downwards, skipping the reader's ids.
    unsigned nextFreeId();

    // Assembly steps (also used by the items).
    void setBackwardPointers(bool oldFormat, LogSequence& log);
    void makeReferences(bool oldFormat, LogSequence& log);
    DynamicDependencyItem* findItemOfNode(ArrayElementNode* node, bool search) const;
    DynamicDependencyItem* findItemOfArray(const Array* array) const;

    // Conversion and the operations of conversion steps; paths are relative to root.
    void convert(const VersionNumber& std, const VersionNumber& scd, ConversionHandler* handler, LogSequence& log,
                 const TransitionContext& context);
    SmartItem<Array> getItemArray(Array& root, const WStringPath& path, int type);
    void share(Array& root, const WStringPath& from, const WStringPath& to, int type);
    void insertShared(Array& root, const WStringPath& from, const WStringPath& to, int type, const unsigned* index);
    void move(Array& root, const WStringPath& from, const WStringPath& to, int type);
    void set(Array& root, const WStringPath& path, const SmartItem<Array>& array, int type, LogSequence* log);
    void insertItem(Array& root, const WStringPath& path, const SmartItem<Array>& array, int type, LogSequence* log,
                    const unsigned* index);
    void remove(Array& root, const WStringPath& path, int type);
    void changeClassUid(Array& root, const WStringPath& path, int oldType, int newType, uint32_t classUid,
                        LogSequence* log);

private:
    struct Owner
    {
        DynamicDependencyItem* item;
        SmartItem<Array> parent;
    };
    Owner ownerOfParent(Array& root, const WStringPath& path) const;
    void dropItem(DynamicDependencyItem* item, const SmartItem<Array>& array);
    void eraseObjectEntry(DynamicDependencyItem& item, int type);
    void addObjectEntry(DynamicDependencyItem& item, int type, LogSequence* log);
    template <class Map, class Process>
    void buildOpenItems(Map& items, Process process);
    void createStorables();
    void createCustomizables();
    void assemble(ConversionHandler* handler, LogSequence& log, const TransitionContext& context);

    SmartItem<Array> m_root;
    ArrayVersions m_versions;
    StaticItems m_staticItems;
    DynamicItems m_dynamicItems;
    std::map<unsigned, SmartItem<Array>> m_customizables;
    std::map<unsigned, SmartItem<Storable>> m_storables;
    std::vector<ReferenceInfo> m_references;
    std::set<std::pair<unsigned, unsigned>> m_linkedElements;
    unsigned m_nextDynamicId = 0xFFFFFFFFu;
    SmartItem<VersionTransitionController> m_controller;
    uint8_t m_readOption = 0;
};

// The element node of root at the path; for the empty path the node that holds root (null
// when none). "Path not found." when the path leads nowhere.
ArrayElementNode* getArrayElementNode(const WStringPath& path, Array& root);

// Produces the root object of a parsed tree on request.
class ArrayProducer : public SmartBody
{
public:
    explicit ArrayProducer(const SmartItem<ArrayDependencyList>& list) : m_list(list) {}

    SmartItem<Array> produce(ConversionHandler* handler = nullptr, LogSequence* log = nullptr,
                             const TransitionContext& context = TransitionContext());
    const SmartItem<ArrayDependencyList>& getList() const { return m_list; }

private:
    SmartItem<ArrayDependencyList> m_list;
};

} // namespace kvo::base
