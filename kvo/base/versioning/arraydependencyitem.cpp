// kvo/base/versioning/arraydependencyitem.cpp
#include "kvo/base/versioning/arraydependencyitem.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/arrayelementnode.h"
#include "kvo/base/array/linkchild.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/logs/storablelogdata.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/storablevalue.h"
#include "kvo/base/versioning/arraydependencylist.h"
#include "kvo/debugoptions.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/notranslate.h"
#include "kvo/uid.h"

#include <string>

namespace kvo::base {

namespace {

// The path of the node from the top of its tree, empty when it cannot be determined.
std::wstring pathTextOf(ArrayElementNode* node)
{
    // The path is used only for the text of a development note, so a kvo::Exception here gives an
    // empty text and does not stop the assembly.
    try {
        WStringPath path;
        node->determineInternalPath(path, nullptr);
        return path.toWString();
    } catch (const kvo::Exception&) {
        return std::wstring();
    }
}

// Damaged data names an item it never defines.
[[noreturn]] void throwMissingItem(unsigned id, const LogName& function)
{
    throw makeException(msg::ItemNotFound, {toNoTranslateText(std::to_wstring(id))},
                        KVO_HERE(function, CLS_ArrayDependencyList));
}

// The Array that holds the node and the node's index there.
ArrayElementNode* nodeOf(const DynamicDependencyLinkChild& child)
{
    // The cast gives null when the parent is no ArrayElementNode; build skips such links.
    return dynamic_cast<ArrayElementNode*>(child.getParent());
}

// Puts the value into the element of the node, keeping the element's flags.
void replaceValueOf(ArrayElementNode& node, ValueType* value)
{
    // Taken over before anything else, so the value is freed if finding the Array or reading the
    // flags throws; release then hands it to setValue.
    std::unique_ptr<ValueType> owned(value);
    SmartItem<Array> holder = node.getArray();
    const unsigned index = static_cast<unsigned>(node.getIndex());
    const int flags = holder->getFlags(index);
    holder->setValue(index, owned.release(), nullptr, kvo::Iid::none());
    holder->setFlags(index, flags, kvo::Iid::none());
}

} // namespace

ArrayDependencyItem::ArrayDependencyItem(unsigned id)
    : m_id(id)
{
}

ArrayDependencyItem::ArrayDependencyItem(const ArrayDependencyItem& other) = default;

ArrayDependencyItem::~ArrayDependencyItem() = default;

void ArrayDependencyItem::setArray(const SmartItem<Array>& array)
{
    m_array = array;
}

SmartItem<Array> ArrayDependencyItem::getArray() const
{
    return m_array;
}

// Runs when the item's own open count is 0, so its Array already holds its children. Each owner
// link puts the Array into one element, attaches a link child to that element's node and moves one
// open count from the owner's static item to its dynamic one. An exception part way leaves the
// earlier links in place.
void StaticDependencyItem::addToContainers(ArrayDependencyList& list, LogSequence* log)
{
    const SmartItem<Array> array = getArray();
    if (array.isNull() && !m_owners.empty())   // linked, never defined
        throwMissingItem(getId(), FNC_addToContainers);
    // The reference stays valid while the loop below adds more dynamic items, because the map
    // holds them through unique_ptr.
    DynamicDependencyItem& dynamic = list.getOrCreateDynamicItem(getId());

    SmartItem<Array> note;
    // The note is made only with the debug option on and at least two owner links, since a single
    // link shares nothing.
    if (kvo::debug::storageLogSharing && m_owners.size() >= 2) {
        note = new Array();
        note->disableIdentifierCheck();
        note->reserve(static_cast<unsigned>(m_owners.size()));
    }
    for (const auto& [ownerId, index] : m_owners) {
        // The owner is still in the list: its open count stays above 0 until this link is done,
        // and buildOpenItems erases an item only after processing it.
        StaticDependencyItem* owner = list.getStaticItem(ownerId);
        if (!owner || owner->getArray().isNull())
            throwMissingItem(ownerId, FNC_addToContainers);
        const SmartItem<Array> holder = owner->getArray();
        // The index was registered by addLink without a check against the Array, so it is tested
        // before it is used.
        holder->checkIndex(index, FNC_addToContainers);
        const int flags = holder->getFlags(index);
        holder->setValue(index, new ArrayValue(array, flags), nullptr, kvo::Iid::none());
        holder->setFlags(index, flags, kvo::Iid::none());
        auto* node = dynamic_cast<ArrayElementNode*>(holder->getLink(index));
        if (note.isValid()) {
            const std::wstring path = node ? pathTextOf(node) : std::wstring();
            // An element without an id is noted by its position, such as [3].
            if (holder->hasId(index))
                note->addWString(holder->getId(index), path, kvo::Iid::none());
            else
                note->addWString(L"[" + std::to_wstring(index) + L"]", path, kvo::Iid::none());
        }
        dynamic.addOwner(ownerId, node);
        // One step for each link: an owner with two linked elements starts at static 2 and dynamic
        // 0 and ends at static 0 and dynamic 2. The dynamic count then makes the owner wait in the
        // second pass.
        list.getOrCreateDynamicItem(ownerId).changeOpenCount(1);
        owner->changeOpenCount(-1);
    }
    if (note.isValid() && log) {
        std::wstring identifiers;
        for (unsigned i = 0; i < note->getSize(); ++i) {
            if (i > 0)
                identifiers += L", ";
            identifiers += L"'" + note->getWString(i) + L"'";
        }
        kvo::LogItem item(LogText(msg::DevDataIsShared, {toNoTranslateText(kvo::uidToHexWString(getClassUid())),
                                                         toNoTranslateText(identifiers)}),
                          KVO_HERE(FNC_addToContainers, CLS_StaticDependencyItem), LogType::Development,
                          new LogDataArray(note), LogImportance::Normal, std::wstring());
        log->addItem(item, kvo::Iid::null());
    }
}

DynamicDependencyItem::DynamicDependencyItem(unsigned id, int type, const SmartItem<Array>& array, uint32_t classUid,
                                             unsigned containerId)
    : ArrayDependencyItem(id)
{
    setType(type);
    setArray(array);
    setClassUid(classUid);
    setContainerId(containerId);
}

DynamicDependencyItem::DynamicDependencyItem(const ArrayDependencyItem& source)
    : ArrayDependencyItem(source)
{
    // The base copy brings the source's open count along. The dynamic count must start at 0,
    // because addToContainers raises it link by link.
    resetOpenCount();
}

DynamicDependencyItem::DynamicDependencyItem(const DynamicDependencyItem& other)
    : ArrayDependencyItem(other)
{
    resetOpenCount();
}

DynamicDependencyItem::~DynamicDependencyItem() = default;

// A null node still gets an entry, so the owner is counted and lowered in build although there is
// no element to replace.
void DynamicDependencyItem::addOwner(unsigned ownerId, ArrayElementNode* node)
{
    auto child = std::make_unique<DynamicDependencyLinkChild>(this);
    if (node)
        child->attach(node, true);
    // A multimap, so an owner that holds the Array in two elements has two entries.
    m_owners.emplace(ownerId, std::move(child));
}

// Drops all links to this owner, not just one of them.
void DynamicDependencyItem::removeOwner(unsigned ownerId)
{
    m_owners.erase(ownerId);   // the link children detach as they go
}

// Returns false and leaves the Array's pointer alone when the owner holds no link. With several
// links to the same owner, the one that find returns is used.
bool DynamicDependencyItem::setBackwardPointerToOwner(unsigned ownerId)
{
    const auto found = m_owners.find(ownerId);
    if (found == m_owners.end())
        return false;
    getArray()->set(nodeOf(*found->second));
    return true;
}

// Called by buildOpenItems when the item's open count is 0, so the objects below it are already in
// its Array. Each case that finishes lowers the owners' counts, which lets them become ready in
// turn.
void DynamicDependencyItem::build(ArrayDependencyList& list, LogSequence*)
{
    // Lowers an owner once per link, matching the single steps by which addToContainers raised it.
    const auto lowerOwners = [&] {
        for (const auto& entry : m_owners)
            if (DynamicDependencyItem* owner = list.getItem(entry.first))
                owner->changeOpenCount(-1);
    };
    switch (getType()) {
    case ArrayDependencyItemType::Storable: {
        const SmartItem<Storable> object = list.getStorable(getId());
        // The object is filled before the owners receive it, and all owner elements share this one
        // object.
        object->fromArray(*getArray(), false);
        for (const auto& entry : m_owners)
            if (ArrayElementNode* node = nodeOf(*entry.second))
                replaceValueOf(*node, new StorableValue(object));
        lowerOwners();
        break;
    }
    case ArrayDependencyItemType::Customizable: {
        const SmartItem<Array> object = list.getCustomizable(getId());
        const SmartItem<Array> source = getArray();
        // Remembered now, because putting the object into the owners below changes where it
        // points; it is set again afterwards.
        PathNode* holder = source->get();
        // Whatever pointed at the Array (references among them) points at the object now.
        while (source->getNumberOfChildren() > 0)
            source->getChild(0)->attach(object.get(), true);
        // Taking element 0 each time keeps the order: a, b, c are appended as a, b, c, and the
        // source Array ends up empty.
        while (source->getSize() > 0)
            object->appendElement(source->takeElement(0).release());
        for (const auto& entry : m_owners)
            if (ArrayElementNode* node = nodeOf(*entry.second))
                replaceValueOf(*node, new ArrayValue(object));
        lowerOwners();
        object->set(holder);
        // Comes last, when the object has its elements, its owners and its backward pointer.
        object->initialise();
        break;
    }
    // The Array itself was put into its owners by addToContainers, so only the counts are left to
    // lower.
    case ArrayDependencyItemType::Array:
        lowerOwners();
        break;
    // If such an item has owners, their counts never reach 0 and buildOpenItems ends with
    // ItemNotFound.
    default:   // linked but never defined: the owners keep waiting
        break;
    }
}

} // namespace kvo::base
