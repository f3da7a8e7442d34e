// kvo/base/versioning/arraydependencylistconvert.cpp
// The conversion of a read tree and the list operations that conversion steps use.
#include "kvo/base/versioning/arraydependencylist.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/arrayelement.h"
#include "kvo/base/array/arrayelementnode.h"
#include "kvo/base/array/linkchild.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/logs/storablelogdata.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/base/versioning/versiontransitioncontroller.h"
#include "kvo/exception.h"
#include "kvo/exceptionassert.h"
#include "kvo/iid.h"
#include "kvo/log.h"
#include "kvo/notranslate.h"
#include "kvo/versionlines.h"

namespace kvo::base {

namespace {

using Type = ArrayDependencyItemType;

// The empty path is its own parent and stands for root: "a.b.c" gives "a.b", "a" gives the empty
// path.
WStringPath parentOf(const WStringPath& path)
{
    WStringPath parent(path);
    if (parent.getSize() > 0)
        parent.takeLast();
    return parent;
}

// The key under which the parent Array holds the element: "a.b.c" gives "c". The empty path gives
// an empty name instead of asking for component -1.
std::wstring nameOf(const WStringPath& path)
{
    return path.getSize() > 0 ? path.getComponent(static_cast<int>(path.getSize()) - 1) : std::wstring();
}

// A node without a value, or with one that is no Array, yields a null item.
SmartItem<Array> arrayHeldBy(ArrayElementNode& node)
{
    ValueType* value = node.getValue();
    if (!value || value->getType() != ValueTypeCode::Array)
        return SmartItem<Array>();
    return value->toArray(false);
}

ArrayElementNode* nodeAt(Array& array, unsigned index)
{
    return dynamic_cast<ArrayElementNode*>(array.getLink(index));
}

// Array and Customizable items share one value type, so a change between them alters only the
// class uid a reference expects.
int valueTypeOf(int itemType)
{
    switch (itemType) {
    case Type::Array:
    case Type::Customizable: return ValueTypeCode::Array;
    case Type::Storable: return ValueTypeCode::Storable;
    default: return ValueTypeCode::Nil;
    }
}

// References that target the node and expect the old class get the new one.
void replaceReferenceTypes(ArrayElementNode& node, const TypeInfo& oldType, const TypeInfo& newType)
{
    // Only a StrictReference that matches both the old class uid and the old value type is
    // changed; other children and references stay as they are.
    const int count = node.getNumberOfChildren();
    for (int i = 0; i < count; ++i) {
        auto* child = dynamic_cast<LinkChild*>(node.getChild(static_cast<unsigned>(i)));
        if (!child)
            continue;
        auto* reference = dynamic_cast<StrictReference*>(child->get());
        if (reference && reference->getTypeInfo() == oldType)
            reference->setTypeInfo(newType);
    }
}

void writeLog(const LogMessage& message, LogArgumentList arguments, int type, LogDataBase* data, int line)
{
    kvo::LogItem item(LogText(message, arguments),
                      LogLocation(&FNC_convert, &CLS_ArrayDependencyList, KVO_SOURCE_FILE, line), type, data,
                      LogImportance::Normal, std::wstring());
    kvo::Log::write(item);
}

} // namespace

ArrayElementNode* getArrayElementNode(const WStringPath& path, Array& root)
{
    // Root has no key inside itself, so the empty path means the node that holds it. The result is
    // null when root stands alone, and callers then work on root directly.
    if (path.getSize() == 0)
        return dynamic_cast<ArrayElementNode*>(root.get());
    // Failed lookups and the throw in the loop both end at the last line, so the caller gets the
    // same message whichever component was missing.
    try {
        SmartItem<Array> current(&root);
        const unsigned last = path.getSize() - 1;
        // Each component but the last must hold an Array, while the last may hold another value.
        // For "a.b.c" the loop steps through a and b, then c is looked up in b.
        for (unsigned i = 0; i < last; ++i) {
            ValueType* value = current->findElement(path.getComponent(static_cast<int>(i)),
                                                    &FNC_getArrayElementNode)->getValue();
            if (!value || value->getType() != ValueTypeCode::Array)
                throw makeException(msg::PathNotFound, KVO_HERE(FNC_getArrayElementNode, CLS_Global));
            current = value->toArray(false);
        }
        auto* node = dynamic_cast<ArrayElementNode*>(current->getLink(path.getComponent(static_cast<int>(last))));
        if (node)
            return node;
    } catch (const kvo::Exception&) {
    }
    throw makeException(msg::PathNotFound, KVO_HERE(FNC_getArrayElementNode, CLS_Global));
}

void ArrayDependencyList::convert(const VersionNumber& std, const VersionNumber& scd, ConversionHandler* handler,
                                  LogSequence& log, const TransitionContext& context)
{
    // A blacklisted writer version is logged as an internal error but does not stop the
    // conversion.
    if (kvo::isBlackListedDataVersion(scd)) {
        LogDataBase* data = nullptr;
        if (handler) {
            SmartItem<Array> names(new Array());
            names->addWString(L"Filename", handler->getFileName().toWString(), kvo::Iid::none());
            names->addWString(L"Internal Path", handler->getInternalPath().toWString(), kvo::Iid::none());
            data = new LogDataArray(names);
        }
        writeLog(msg::SavedCurrentDataVersionIsOnTheBlackList, {toNoTranslateText(scd.toWString())},
                 LogType::InternalError, data, __LINE__);
    }
    // used supplies the rules, while handler still tells whether the caller gave one: without it,
    // no confirmation is asked for below.
    const SmartItem<ConversionHandler> used = handler ? SmartItem<ConversionHandler>(handler)
                                                      : ConversionHandler::getDefaultHandler();
    const std::pair<int, int> method = used->getConversionMethod(std, scd);
    switch (method.first) {
    case ConversionHandler::NoConversion:
        return;
    case ConversionHandler::RunTransitions:
        if (!performTransitions(std, log, context))
            return;
        if (!handler) {
            writeLog(msg::DevFileConversionWasNeeded, {}, LogType::Development, nullptr, __LINE__);
            return;
        }
        // The question comes after the steps have already changed the tree. A refusal does not
        // restore it but clears the log and throws, so the tree must not be used afterwards.
        if (!used->confirm(std, scd)) {
            log.clear(kvo::Iid::null());
            throw makeException(msg::ConversionAborted, KVO_HERE(FNC_convert, CLS_ArrayDependencyList));
        }
        // Mode 0 suppresses the message; another value is also the log type it is written with.
        if (used->getMode() != 0) {
            const std::wstring file = used->getFileName().toWString();
            const std::wstring where =
                used->hasInternalPath() ? used->getInternalPath().toWString() + L" (" + file + L")" : file;
            writeLog(msg::FileHasBeenConverted, {toNoTranslateText(where)}, used->getMode(), nullptr, __LINE__);
        }
        return;
    case ConversionHandler::Incompatible:
        throw makeException(msg::IncompatibleDataVersion, KVO_HERE(FNC_convert, CLS_ArrayDependencyList));
    case ConversionHandler::Aborted:
        throw makeException(msg::ConversionAborted, KVO_HERE(FNC_convert, CLS_ArrayDependencyList));
    default:
        throw makeException(msg::UnknownConversionMethod, KVO_HERE(FNC_convert, CLS_ArrayDependencyList));
    }
}

ArrayDependencyList::Owner ArrayDependencyList::ownerOfParent(Array& root, const WStringPath& path) const
{
    // Resolves the place an element sits in, so the element itself need not exist yet: for "a.b"
    // this is the Array at a and its item, for "a" it is root. The item can be null, which callers
    // assert against.
    const WStringPath parent = parentOf(path);
    if (ArrayElementNode* node = getArrayElementNode(parent, root))
        return {findItemOfNode(node, true), arrayHeldBy(*node)};
    return {findItemOfArray(&root), SmartItem<Array>(&root)};
}

SmartItem<Array> ArrayDependencyList::getItemArray(Array& root, const WStringPath& path, int type)
{
    ArrayElementNode* node = getArrayElementNode(path, root);
    DynamicDependencyItem* ownerItem = node ? findItemOfNode(node, true) : findItemOfArray(&root);
    // Stops a step whose expected type differs from the type recorded in the item.
    KVO_ASSERT((ownerItem != nullptr) && (ownerItem->getType() == type));
    return node ? arrayHeldBy(*node) : SmartItem<Array>(&root);
}

void ArrayDependencyList::share(Array& root, const WStringPath& from, const WStringPath& to, int type)
{
    insertShared(root, from, to, type, nullptr);
}

// No new item is made: the existing one gets a further owner. Source and target are both resolved
// before the insertion changes the tree.
void ArrayDependencyList::insertShared(Array& root, const WStringPath& from, const WStringPath& to, int,
                                       const unsigned* index)
{
    ArrayElementNode* sourceParentNode = getArrayElementNode(parentOf(from), root);
    const SmartItem<Array> sourceParent = sourceParentNode ? arrayHeldBy(*sourceParentNode) : SmartItem<Array>(&root);
    ArrayElementNode* sourceNode = dynamic_cast<ArrayElementNode*>(sourceParent->getLink(nameOf(from)));
    KVO_ASSERT(nullptr != sourceNode);
    DynamicDependencyItem* shared = findItemOfNode(sourceNode, true);
    KVO_ASSERT(nullptr != shared);
    const SmartItem<Array> sharedArray = arrayHeldBy(*sourceNode);
    const Owner target = ownerOfParent(root, to);
    KVO_ASSERT(nullptr != target.item);

    // The Array stays with the owner that holds it first.
    PathNode* holder = sharedArray->get();
    unsigned position = 0;
    if (index) {
        target.parent->insertArray(*index, nameOf(to), sharedArray, kvo::Iid::none());
        position = *index;
    } else {
        position = static_cast<unsigned>(target.parent->addArray(nameOf(to), sharedArray, kvo::Iid::none()));
    }
    // The insertion can redirect the back pointer to the new element, so the saved holder is put
    // back; remove compares against it to see whether the Array must be handed on.
    sharedArray->set(holder);
    // A new link means an owner entry on the child and plus one on the owner's open count; remove,
    // move and dropItem take both back together.
    shared->addOwner(target.item->getId(), nodeAt(*target.parent, position));
    target.item->changeOpenCount(1);
}

void ArrayDependencyList::move(Array& root, const WStringPath& from, const WStringPath& to, int)
{
    // Both places are resolved first, since the paths describe the tree before the move.
    const Owner source = ownerOfParent(root, from);
    const Owner target = ownerOfParent(root, to);
    KVO_ASSERT(nullptr != source.item && nullptr != target.item);
    const std::wstring name = nameOf(from);
    DynamicDependencyItem* moved = findItemOfNode(nodeAt(*source.parent, source.parent->getIndex(name)), true);
    KVO_ASSERT(nullptr != moved);
    // The old owner goes before the new one is entered, because entries are removed by owner id.
    // Renaming "a.x" to "a.y" has the item of a at both ends, so the reverse order could take out
    // the new entry; the open count goes -1, then +1, and ends unchanged.
    moved->removeOwner(source.item->getId());
    source.item->changeOpenCount(-1);

    // The element moves whole, with its value, and is found by its old name before setId renames
    // it; release hands it over to the target Array.
    std::unique_ptr<ArrayElement> element = source.parent->takeElement(source.parent->getIndex(name));
    element->setId(nameOf(to));
    const unsigned position = target.parent->appendElement(element.release());
    moved->addOwner(target.item->getId(), nodeAt(*target.parent, position));
    target.item->changeOpenCount(1);
}

void ArrayDependencyList::set(Array& root, const WStringPath& path, const SmartItem<Array>& array, int type,
                              LogSequence* log)
{
    insertItem(root, path, array, type, log, nullptr);
}

void ArrayDependencyList::insertItem(Array& root, const WStringPath& path, const SmartItem<Array>& array, int type,
                                     LogSequence* log, const unsigned* index)
{
    const Owner owner = ownerOfParent(root, path);
    KVO_ASSERT(nullptr != owner.item);
    unsigned position = 0;
    if (index) {
        owner.parent->insertArray(*index, nameOf(path), array, kvo::Iid::none());
        position = *index;
    } else {
        position = static_cast<unsigned>(owner.parent->addArray(nameOf(path), array, kvo::Iid::none()));
    }
    // The class uid comes from the Array, so the caller must have set it before the call. A
    // Storable gets container id 0, another type the id of its owner.
    const unsigned id = nextFreeId();
    auto item = std::make_unique<DynamicDependencyItem>(id, type, array, array->getStorableUid(),
                                                        type == Type::Storable ? 0u : owner.item->getId());
    item->addOwner(owner.item->getId(), nodeAt(*owner.parent, position));
    DynamicDependencyItem& entered = *item;
    m_dynamicItems[id] = std::move(item);
    owner.item->changeOpenCount(1);
    addObjectEntry(entered, type, log);
}

// Reserves an empty entry under the item's id, without making the object, and registers the id
// with the controller if there is one. Plain Arrays need neither and return early.
void ArrayDependencyList::addObjectEntry(DynamicDependencyItem& item, int type, LogSequence* log)
{
    if (type == Type::Customizable)
        m_customizables[item.getId()] = SmartItem<Array>();
    else if (type == Type::Storable)
        m_storables[item.getId()] = SmartItem<Storable>();
    else
        return;
    if (m_controller.isValid())
        m_controller->addObject(item.getClassUid(), item.getId(), log);
}

// Undoes addObjectEntry. It reads the class uid from the item, so it has to run while the item
// still carries the uid it was registered with.
void ArrayDependencyList::eraseObjectEntry(DynamicDependencyItem& item, int type)
{
    if (type == Type::Customizable)
        m_customizables.erase(item.getId());
    else if (type == Type::Storable)
        m_storables.erase(item.getId());
    else
        return;
    if (m_controller.isValid())
        m_controller->removeObject(item.getClassUid(), item.getId());
}

void ArrayDependencyList::remove(Array& root, const WStringPath& path, int)
{
    const Owner owner = ownerOfParent(root, path);
    KVO_ASSERT(nullptr != owner.item);
    const std::wstring name = nameOf(path);
    ArrayElementNode* node = nodeAt(*owner.parent, owner.parent->getIndex(name));
    DynamicDependencyItem* item = findItemOfNode(node, true);
    KVO_ASSERT(nullptr != item);
    // Holds the Array beyond the removal of its element, since dropItem still walks it. heldHere
    // is also settled now, while the node is still in place.
    const SmartItem<Array> array = item->getArray();
    const bool heldHere = array->get() == node;
    item->removeOwner(owner.item->getId());
    owner.item->changeOpenCount(-1);
    owner.parent->remove(name, kvo::Iid::none());
    if (!item->hasOwner()) {
        dropItem(item, array);
        return;
    }
    if (heldHere)   // the Array belongs to one of the owners still holding it
        array->set(item->getOwners().begin()->second->getParent());
}

// Expects an item already unlinked from its last owner. A child Array loses this owner and is
// dropped in turn only if none remains: with owners 7 and 9, dropping 7 leaves the child under 9.
// The item is erased last, as the loop still needs it.
void ArrayDependencyList::dropItem(DynamicDependencyItem* item, const SmartItem<Array>& array)
{
    for (unsigned i = 0; i < array->getSize(); ++i) {
        if (array->getType(i) != ValueTypeCode::Array)
            continue;
        DynamicDependencyItem* subItem = findItemOfNode(nodeAt(*array, i), true);
        KVO_ASSERT(nullptr != subItem);
        subItem->removeOwner(item->getId());
        item->changeOpenCount(-1);
        if (!subItem->hasOwner())
            dropItem(subItem, subItem->getArray());
    }
    eraseObjectEntry(*item, item->getType());
    m_dynamicItems.erase(item->getId());
}

void ArrayDependencyList::changeClassUid(Array& root, const WStringPath& path, int oldType, int newType,
                                         uint32_t classUid, LogSequence* log)
{
    ArrayElementNode* node = getArrayElementNode(path, root);
    DynamicDependencyItem* item = node ? findItemOfNode(node, true) : findItemOfArray(&root);
    KVO_ASSERT(nullptr != item);
    // Saved before the item is changed, because references are matched by the old uid.
    const uint32_t oldUid = item->getClassUid();
    item->getArray()->setStorableUid(classUid);
    // The entry is erased under the old type and uid, then the item is changed and registered
    // anew. Changing the uid first would make the controller look for the object under the wrong
    // class.
    eraseObjectEntry(*item, oldType);
    item->setClassUid(classUid);
    item->setType(newType);
    addObjectEntry(*item, newType, log);
    // Going from Storable to Customizable, references to this node that expect the old uid with a
    // Storable value now expect the new uid with an Array value.
    if (node)
        replaceReferenceTypes(*node, TypeInfo(oldUid, valueTypeOf(oldType)), TypeInfo(classUid, valueTypeOf(newType)));
}

} // namespace kvo::base
