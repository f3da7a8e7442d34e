// kvo/base/versioning/arraydependencylist.cpp
#include "kvo/base/versioning/arraydependencylist.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/arrayelementnode.h"
#include "kvo/base/array/linkchild.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/array/referencevalue.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/messages.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/storage/allocationguard.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/versioning/versiontransitioncontroller.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/exceptionassert.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/identifiable.h"
#include "kvo/iid.h"
#include "kvo/notranslate.h"
#include "kvo/uid.h"

#include <algorithm>
#include <limits>

namespace kvo::base {

namespace {

// Turns the flat items and links registered by a reader into one connected tree of Arrays and
// objects. addItem and addLink fill the static items; a first pass then puts child Arrays into
// their owners, children first, and creates a dynamic item for each. Backward pointers, references
// and version conversion work on those dynamic items. Last, the storables and customizables are
// created and a second pass puts them in place of their Arrays. Open counts, one per unfinished
// link, decide the order in both passes, and each pass empties its map as it goes.
const VersionNumber oldFormatVersion(0, 54, 0, 0);

// Target classes whose old-format references lie directly below "elements".
bool isElementsTarget(int uid)
{
    static const int uids[] = {0x20051, 0x70002, 0x70009, 0x70033, 0x80007,
                               0x80009, 0x8000A, 0x8000C, 0xC0000, 0x110005};
    return std::find(std::begin(uids), std::end(uids), uid) != std::end(uids);
}

// Where an old-format reference's target lives in the current layout.
WStringPath containerPathOf(const ReferenceInfo& record, const WStringPath& path)
{
    // For a path a/b, a listed target uid gives elements/a/b whatever the usage. Otherwise usage 2
    // gives Output data/Data/a/b, and other usages give elements/a/Output data/Data/b. An empty
    // path stays empty.
    WStringPath result;
    if (path.getSize() == 0)
        return result;
    if (isElementsTarget(record.uid)) {
        result.append(L"elements");
        result.append(path);
    } else if (record.usage != 2) {
        result.append(L"elements");
        result.append(path.getComponent(0));
        result.append(L"Output data");
        result.append(L"Data");
        for (unsigned i = 1; i < path.getSize(); ++i)
            result.append(path.getComponent(static_cast<int>(i)));
    } else {
        result.append(L"Output data");
        result.append(L"Data");
        result.append(path);
    }
    return result;
}


} // namespace

ArrayDependencyList::ArrayDependencyList() = default;

ArrayDependencyList::~ArrayDependencyList()
{
    // Dynamic items first: their link children sit on nodes of the Arrays the static items hold.
    m_dynamicItems.clear();
    m_staticItems.clear();
}

void ArrayDependencyList::addItem(unsigned id, int type, const SmartItem<Array>& array, uint32_t classUid,
                                  unsigned containerId)
{
    // A second definition would take the place of an Array that links may already point at.
    if (const StaticDependencyItem* defined = getStaticItem(id); defined && defined->getArray().isValid())
        throw makeException(msg::ElementAlreadyExists, {toNoTranslateText(std::to_wstring(id))},
                            KVO_HERE(FNC_addItem, CLS_ArrayDependencyList));
    array->setStorableUid(classUid);
    // A link may have created the item already; then this fills in the definition and keeps the
    // owners and the open count gathered so far.
    StaticDependencyItem& item = getOrCreateStaticItem(id);
    item.setType(type);
    item.setArray(array);
    item.setClassUid(classUid);
    item.setContainerId(containerId);
    // Only reserves an empty slot under the id. The object is made after conversion, and
    // getCustomizable or getStorable must not be asked for it before then.
    if (type == ArrayDependencyItemType::Customizable)
        m_customizables[id] = SmartItem<Array>();
    else if (type == ArrayDependencyItemType::Storable)
        m_storables[id] = SmartItem<Storable>();
}

void ArrayDependencyList::setRoot(const SmartItem<Array>& root)
{
    m_root = root;
}

void ArrayDependencyList::addLink(unsigned ownerId, unsigned elementIndex, unsigned childId)
{
    // One element holds one object: a second would overwrite the first without detaching it.
    if (!m_linkedElements.emplace(ownerId, elementIndex).second)
        throw makeException(msg::ElementAlreadyExists,
                            {toNoTranslateText(std::to_wstring(ownerId) + L"[" + std::to_wstring(elementIndex) + L"]")},
                            KVO_HERE(FNC_addLink, CLS_ArrayDependencyList));
    // Neither end has to be defined yet, so links and definitions may arrive in either order. An
    // item that stays undefined shows up later, when addToContainers finds no Array.
    getOrCreateStaticItem(childId).addOwner(ownerId, elementIndex);
    getOrCreateStaticItem(ownerId).changeOpenCount(1);
}

StaticDependencyItem* ArrayDependencyList::getStaticItem(unsigned id) const
{
    const auto found = m_staticItems.find(id);
    return found == m_staticItems.end() ? nullptr : found->second.get();
}

StaticDependencyItem& ArrayDependencyList::getOrCreateStaticItem(unsigned id)
{
    std::unique_ptr<StaticDependencyItem>& slot = m_staticItems[id];
    if (!slot)
        slot = std::make_unique<StaticDependencyItem>(id);
    return *slot;
}

DynamicDependencyItem* ArrayDependencyList::getItem(unsigned id) const
{
    const auto found = m_dynamicItems.find(id);
    return found == m_dynamicItems.end() ? nullptr : found->second.get();
}

// Copies the fields of the static item but neither its owners nor its open count. An id without a
// static item gets a bare one with type 0 and no Array.
DynamicDependencyItem& ArrayDependencyList::getOrCreateDynamicItem(unsigned id)
{
    std::unique_ptr<DynamicDependencyItem>& slot = m_dynamicItems[id];
    if (!slot) {
        if (const StaticDependencyItem* source = getStaticItem(id))
            slot = std::make_unique<DynamicDependencyItem>(*source);
        else
            slot = std::make_unique<DynamicDependencyItem>(StaticDependencyItem(id));
    }
    return *slot;
}

// Tells two cases apart: an id that was never registered as storable gives a null item, while a
// registered one whose object is not made yet is treated as a fatal error.
SmartItem<Storable> ArrayDependencyList::getStorable(unsigned id) const
{
    const auto found = m_storables.find(id);
    if (found == m_storables.end())
        return SmartItem<Storable>();
    if (found->second.isNull())
        SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
    return found->second;
}

SmartItem<Array> ArrayDependencyList::getCustomizable(unsigned id) const
{
    const auto found = m_customizables.find(id);
    if (found == m_customizables.end())
        return SmartItem<Array>();
    if (found->second.isNull())
        SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
    return found->second;
}

bool ArrayDependencyList::performTransitions(const VersionNumber& std, LogSequence& log,
                                             const TransitionContext& context)
{
    // The controller exists only while the transitions run; it is cleared on the normal way out
    // and on an exception.
    m_controller = new VersionTransitionController();
    try {
        const bool converted = m_controller->performTransitions(*this, m_dynamicItems, std, log, context);
        m_controller = nullptr;
        return converted;
    } catch (...) {
        m_controller = nullptr;
        throw;
    }
}

unsigned ArrayDependencyList::nextFreeId()
{
    // Steps down before testing, so a call never returns the id handed out just before. From 100,
    // with 99 and 98 among the static items, the result is 97.
    do
        --m_nextDynamicId;
    while (m_staticItems.count(m_nextDynamicId) != 0);
    return m_nextDynamicId;
}

// Builds every item once all it waits for is built, in the order of repeated passes over the
// items by id; the items that become ready are tracked, so the time grows with the number of
// items and links and not with their square.
template <class Map, class Process>
void ArrayDependencyList::buildOpenItems(Map& items, Process process)
{
    std::set<unsigned> ready;
    std::map<unsigned, unsigned> depth;   // of the Arrays below an item, itself included
    const auto findReady = [&] {
        for (const auto& [id, item] : items)
            if (item->getOpenCount() == 0)
                ready.insert(id);
    };
    findReady();
    unsigned next = 0;   // the pass goes on at this id
    bool passOver = false;
    while (!items.empty()) {
        // Goes on at the next higher ready id and starts over at the lowest when none is left. If
        // 2 was just built and 1, 4 and 5 are ready, the order is 4, 5, 1.
        auto at = passOver ? ready.end() : ready.lower_bound(next);
        if (at == ready.end()) {
            if (ready.empty())
                findReady();   // items made while others were built
            // A cycle, or an owner waiting for an item that never comes: damaged data.
            if (ready.empty())
                throw makeException(msg::ItemNotFound, {toNoTranslateText(std::to_wstring(items.begin()->first))},
                                    KVO_HERE(FNC_buildOpenItems, CLS_ArrayDependencyList));
            at = ready.begin();
        }
        const unsigned id = *at;
        ready.erase(at);
        // After the largest unsigned id, id + 1 wraps to 0, so the pass is marked as finished.
        passOver = id == std::numeric_limits<unsigned>::max();
        next = id + 1;
        const auto found = items.find(id);
        // An entry in ready can be out of date: the item may be gone or waiting again. It is
        // dropped here and found anew once its count is 0.
        if (found == items.end() || found->second->getOpenCount() != 0)
            continue;
        auto& item = *found->second;
        process(item);
        // The entry holds the levels below the item until now; adding one includes the item. A
        // leaf gets 1, its owner 2. With a limit of 3, a chain of three items passes and a fourth
        // level throws.
        const unsigned levels = ++depth[id];
        for (const auto& owner : item.getOwners()) {
            unsigned& ownerLevels = depth[owner.first];
            ownerLevels = std::max(ownerLevels, levels);
            if (ownerLevels >= MaximumDepth)
                throw makeException(msg::DataNestedTooDeeply, {MaximumDepth},
                                    KVO_HERE(FNC_buildOpenItems, CLS_ArrayDependencyList));
            // process has lowered the owners' counts, so an owner whose last open link this was
            // becomes ready here. The item itself is left out because it is erased next.
            const auto waiting = items.find(owner.first);
            if (waiting != items.end() && waiting->first != id && waiting->second->getOpenCount() == 0)
                ready.insert(owner.first);
        }
        // Erased only now, since the loop above still reads the item's owners.
        items.erase(found);
    }
}

namespace {

constexpr LogName FNC_createCustomizables{"FNC_createCustomizables", &NS_kvo_base};

// The class uid comes from the stored data: an object of another kind than its item stands for
// is damaged data, not a broken invariant.
template <class Target>
Target* castMade(kvo::Identifiable* made, const LogName& function)
{
    try {
        return Cast::dynamicPointerCast<Target>(made);
    } catch (const FatalException& cause) {
        throw makeException(cause, msg::IncompatibleTypes, {}, KVO_HERE(function, CLS_ArrayDependencyList));
    }
}

} // namespace

// Runs after conversion and takes the class uid from the dynamic item, so a uid changed by a
// transition counts. If the item no longer exists, the slot stays empty.
void ArrayDependencyList::createStorables()
{
    for (auto& [id, object] : m_storables) {
        DynamicDependencyItem* item = getItem(id);
        if (!item)
            continue;
        std::unique_ptr<kvo::Identifiable> made(kvo::GlobalObjectFactory::make(item->getClassUid(), true));
        Storable* storable = castMade<Storable>(made.get(), FNC_createStorables);
        // Released only after the cast has succeeded; an object of the wrong kind is still owned
        // by made and freed when castMade throws.
        made.release();
        object = storable;
    }
}

void ArrayDependencyList::createCustomizables()
{
    for (auto& [id, object] : m_customizables) {
        DynamicDependencyItem* item = getItem(id);
        if (!item)
            continue;
        std::unique_ptr<kvo::Identifiable> made(kvo::GlobalObjectFactory::make(item->getClassUid(), true));
        Customizable* customizable = castMade<Customizable>(made.get(), FNC_createCustomizables);
        made.release();
        object = customizable;
    }
}

// The order matters. References need the child Arrays in place, conversion works on the linked
// tree, and the objects must exist before build asks for them, because getStorable and
// getCustomizable fail on an empty slot.
void ArrayDependencyList::assemble(ConversionHandler* handler, LogSequence& log, const TransitionContext& context)
{
    buildOpenItems(m_staticItems, [&](StaticDependencyItem& item) { item.addToContainers(*this, &log); });
    // An exact comparison: only this one version gets the old-format treatment, not earlier or
    // later ones.
    const bool oldFormat = m_versions.std == oldFormatVersion;
    setBackwardPointers(oldFormat, log);
    makeReferences(oldFormat, log);
    convert(m_versions.std, m_versions.scd, handler, log, context);
    createStorables();
    createCustomizables();
    // With plain Arrays alone the first pass has already completed the tree, so the second one is
    // skipped.
    if (!m_storables.empty() || !m_customizables.empty())
        buildOpenItems(m_dynamicItems, [&](DynamicDependencyItem& item) { item.build(*this, &log); });
}

void ArrayDependencyList::constructData(ConversionHandler* handler, LogSequence* log,
                                        const TransitionContext& context)
{
    // Without a log from the caller a private LogHistory takes the entries; ownLog keeps it alive
    // until the call ends, and its entries go with it.
    SmartItem<LogSequence> ownLog;
    if (!log) {
        ownLog = new LogHistory(2000);
        log = ownLog.get();
    }
    try {
        guardAllocation(KVO_HERE(FNC_constructData, CLS_ArrayDependencyList),
                        [&] { assemble(handler, *log, context); });
    } catch (const kvo::Exception& failure) {
        // An aborted conversion reaches the caller unchanged, so it can be told from a failure.
        // Other kvo exceptions become the cause of UnableToConstructData. Messages are compared by
        // address.
        if (failure.getMessage() == &msg::ConversionAborted)
            throw;
        throw makeException(failure, msg::UnableToConstructData, {},
                            KVO_HERE(FNC_constructData, CLS_ArrayDependencyList));
    }
}

SmartItem<Array> ArrayDependencyList::getData(ConversionHandler* handler, LogSequence* log,
                                              const TransitionContext& context)
{
    constructData(handler, log, context);
    // If the root is a customizable, build has moved the elements out of its Array into the new
    // object, so the object is returned. Otherwise the Array given to setRoot is the result.
    const auto found = m_customizables.find(m_versions.rootAddress);
    if (found != m_customizables.end() && found->second.isValid())
        return found->second;
    return m_root;
}

// An Array held by several owners can point back at only one of them, and the item's container id
// says which. This corrects the pointer after the first pass, where the order of the owners
// decided it.
void ArrayDependencyList::setBackwardPointers(bool oldFormat, LogSequence& log)
{
    for (auto& [id, item] : m_dynamicItems) {
        const SmartItem<Array> array = item->getArray();
        if (array.isNull())
            continue;
        // Container id 0 means no container in current data, so the backward pointer is cleared.
        if (item->getContainerId() == 0 && !oldFormat) {
            array->set(nullptr);
            continue;
        }
        DynamicDependencyItem* container = getItem(item->getContainerId());
        // A missing container is only noted in the log; the Array keeps the pointer it has.
        if (!container) {
            kvo::LogItem note(LogText(msg::ItemHasNoOwner,
                                      {toNoTranslateText(kvo::uidToHexWString(item->getClassUid()))}),
                              KVO_HERE(FNC_setBackwardPointers, CLS_ArrayDependencyList), LogType::Development,
                              nullptr, LogImportance::Normal, std::wstring());
            log.addItem(note, kvo::Iid::null());
            continue;
        }
        // Setting the Array into its owners left it pointing at the last of them.
        const SmartItem<Array> holder = array->getOwner();
        // Set only when the pointer leads to another Array than the container. Old-format data
        // keeps what the first pass left.
        if (!oldFormat && holder != container->getArray())
            item->setBackwardPointerToOwner(item->getContainerId());
    }
}

// Must follow the first pass, because link resolves a path through Arrays that are already
// connected. A failed link is retried in ways that depend on the format, each time with a new
// ArrayElementReference, so the first one stays until a retry succeeds.
void ArrayDependencyList::makeReferences(bool oldFormat, LogSequence& log)
{
    for (const ReferenceInfo& record : m_references) {
        DynamicDependencyItem* containerItem = getItem(static_cast<unsigned>(record.holderId));
        DynamicDependencyItem* baseItem = getItem(record.base);
        // A reference needs both its holder and its base among the dynamic items, each with an
        // Array.
        KVO_ASSERT(nullptr != containerItem);
        KVO_ASSERT(nullptr != baseItem);
        const SmartItem<Array> base = baseItem->getArray();
        const SmartItem<Array> container = containerItem->getArray();
        KVO_ASSERT(base.isValid() && container.isValid());
        const WStringPath path(record.item, record.separator);
        const TypeInfo typeInfo = record.getTypeInfo();

        auto reference = std::make_unique<ArrayElementReference>(typeInfo, path, base.get(), record.usage);
        try {
            reference->link(false);
        } catch (const kvo::Exception& failure) {
            // Old data may use paths of an earlier layout, so rebuilt paths are tried in turn and
            // the first that links wins.
            if (oldFormat) {
                std::vector<kvo::Exception> failures{failure};
                bool linked = false;
                std::vector<WStringPath> retries{containerPathOf(record, path)};
                // Puts Data in after the fifth component: a/b/c/d/e/f becomes a/b/c/d/e/Data/f.
                // Shorter paths get only the first retry.
                if (path.getSize() > 5) {
                    WStringPath withData;
                    for (unsigned i = 0; i < path.getSize(); ++i) {
                        if (i == 5)
                            withData.append(L"Data");
                        withData.append(path.getComponent(static_cast<int>(i)));
                    }
                    retries.push_back(withData);
                }
                for (const WStringPath& retryPath : retries) {
                    auto retry = std::make_unique<ArrayElementReference>(typeInfo, retryPath, base.get(),
                                                                         record.usage);
                    try {
                        retry->link(false);
                        reference = std::move(retry);
                        linked = true;
                        break;
                    } catch (const kvo::Exception& again) {
                        failures.push_back(again);
                    }
                }
                // The original failure and those of the retries are logged together, but nothing
                // is thrown: the unlinked reference still goes into its element and loading goes
                // on.
                if (!linked)
                    for (const kvo::Exception& entry : failures)
                        log.addItem(entry, kvo::Iid::null());
            } else {
                // In current data only incompatible types get a second attempt, through relink.
                // Another failure is logged and ends the construction.
                if (failure.getMessage() != &msg::TypesAreIncompatible) {
                    log.addItem(failure, kvo::Iid::null());
                    throw makeException(failure, msg::UnableToLinkReference, {},
                                        KVO_HERE(FNC_makeReferences, CLS_ArrayDependencyList));
                }
                auto retry = std::make_unique<ArrayElementReference>(typeInfo, path, base.get(), record.usage);
                try {
                    retry->relink();
                    reference = std::move(retry);
                } catch (const kvo::Exception& again) {
                    // Both failures are logged, yet the exception carries the first one as its
                    // cause.
                    log.addItem(failure, kvo::Iid::null());
                    log.addItem(again, kvo::Iid::null());
                    throw makeException(failure, msg::UnableToLinkReference, {},
                                        KVO_HERE(FNC_makeReferences, CLS_ArrayDependencyList));
                }
            }
        }
        const unsigned index = static_cast<unsigned>(record.elementIndex);
        container->checkIndex(index, FNC_makeReferences);
        // Read before setValue and put back after it, so that replacing the value does not change
        // the element's flags.
        const int flags = container->getFlags(index);
        container->setValue(index, new ReferenceValue(*reference), nullptr, kvo::Iid::none());
        container->setFlags(index, flags, kvo::Iid::none());
    }
}

// The quick way is a dynamic link child on the node, which knows its item. With search set, a node
// without one is looked up by the Array it holds, at the cost of a walk over the dynamic items.
DynamicDependencyItem* ArrayDependencyList::findItemOfNode(ArrayElementNode* node, bool search) const
{
    KVO_ASSERT(nullptr != node);
    const int count = node->getNumberOfChildren();
    for (int i = 0; i < count; ++i) {
        LinkChildBase* child = node->getChild(static_cast<unsigned>(i));
        // The uid test makes the static_cast below valid, since other kinds of link children can
        // sit on the same node.
        if (child && child->isSubclassOf(Uid::DynamicDependencyLinkChild))
            return static_cast<DynamicDependencyLinkChild*>(child)->getOwner();
    }
    if (!search)
        return nullptr;
    ValueType* value = node->getValue();
    if (!value || value->getType() != ValueTypeCode::Array)
        return nullptr;
    return findItemOfArray(value->toArray(false).get());
}

DynamicDependencyItem* ArrayDependencyList::findItemOfArray(const Array* array) const
{
    // Compares addresses, not contents: an equal copy of the Array is not found.
    for (const auto& [id, item] : m_dynamicItems)
        if (item->getArray().get() == array)
            return item.get();
    return nullptr;
}

SmartItem<Array> ArrayProducer::produce(ConversionHandler* handler, LogSequence* log, const TransitionContext& context)
{
    // Runs the whole assembly of m_list within this call, so the exceptions of constructData reach
    // the caller here.
    return m_list->getData(handler, log, context);
}

} // namespace kvo::base
