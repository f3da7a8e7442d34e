// kvo/base/collections/collectionfacade.cpp
#include "kvo/base/collections/collectionfacade.h"

#include "kvo/base/collections/collection.h"
#include "kvo/base/messages.h"
#include "kvo/base/settings/customizablechange.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/threads/deferredcall.h"
#include "kvo/base/uid.h"
#include "kvo/cast.h"
#include "kvo/exception.h"

namespace kvo::base {

namespace {

constexpr LogName CLS_CollectionFacade{"CLS_CollectionFacade", &NS_kvo_base};

// Being noreturn lets callers such as inner() dereference straight after their null test without a
// second branch.
[[noreturn]] void invalidItem()
{
    SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
}

} // namespace

// The change uid is passed as 0, so getChangeUidUnlocked() falls back to the virtual getUid() and
// a derived class reports its own uid. No collection exists yet: until fromArray() has set one,
// everything that goes through inner(), getIid() included, raises the fatal exception.
CollectionFacade::CollectionFacade(bool canBeEmpty, bool supportsDefault)
    : CollectionInterface(canBeEmpty, supportsDefault, 0)
{
}

// PathNode is default-constructed on purpose, so the copy does not take over the source's place in
// a path.
CollectionFacade::CollectionFacade(const CollectionFacade& source)
    : Storable(source), PathNode(), CollectionInterface(source), Modifiable(source)
{
    // Copying a facade that has no collection ends in the fatal exception of inner(), so a copy
    // always starts with a collection of its own.
    m_collection = Cast::dynamicPointerCast<Collection>(source.inner().deepCopy(true, false));
    // The uid is asked of the source because a virtual call on this object would stop at
    // CollectionFacade while its constructor runs; the source answers with its most derived class.
    m_collection->attach(this, source.canBeEmpty(), source.supportsDefault(), static_cast<int>(source.getUid()));
}

// The pointer is cleared only while it still names this facade. A collection that has since been
// given another holder keeps that one.
CollectionFacade::~CollectionFacade()
{
    // The inner collection may outlive the facade; it must not point back to it.
    if (m_collection && m_collection->BackwardPointer::get() == static_cast<PathNode*>(this))
        m_collection->set(nullptr);
}

uint32_t CollectionFacade::getUid() const
{
    return Uid::CollectionFacade;
}

bool CollectionFacade::isSubclassOf(uint32_t uid) const
{
    // The interface's uid is compared directly because Storable's chain does not lead through
    // CollectionInterface, which is a separate base.
    return uid == Uid::CollectionFacade || Storable::isSubclassOf(uid) || uid == Uid::CollectionInterface;
}

std::wstring CollectionFacade::getClassName() const
{
    return L"CollectionFacade";
}

const std::wstring& CollectionFacade::keyCollection()
{
    // fillArray() writes and fromArray() reads under this same key, so changing the text makes
    // records that are already stored unreadable.
    static const std::wstring key(L"collection");
    return key;
}

// The way to the collection for code that cannot work without one. It is const yet returns a
// modifiable collection, because const methods such as getIid() and the _L lookups need it too.
Collection& CollectionFacade::inner() const
{
    if (!m_collection)
        invalidItem();
    return *m_collection;
}

// ---- Stored form

void CollectionFacade::fillArray(Array& array)
{
    Collection& collection = inner();
    // The holder is read before addArray(), since adding the collection to the array can change
    // its back pointer. Read afterwards, the test below could no longer tell that the facade had
    // been the holder.
    PathNode* holder = collection.BackwardPointer::get();
    array.addArray(keyCollection(), m_collection, kvo::Iid::none());
    // Outside a storage transaction the collection stays attached to this facade.
    if (holder == static_cast<PathNode*>(this))
        collection.set(this);
}

void CollectionFacade::fromArray(const Array& array, bool)
{
    // Stored data: a sub-record of another class, or none, is damaged data.
    const SmartItem<Array> stored = const_cast<Array&>(array).getArray(keyCollection());
    // The cast gives null both for a missing sub-record and for one of another class, so one test
    // covers both.
    auto* collection = dynamic_cast<Collection*>(stored.get());
    if (!collection)
        throw makeException(msg::IncompatibleTypes, {}, KVO_HERE(FNC_fromArray, CLS_CollectionFacade));
    // The member is replaced only after the check, so a failed read leaves the previous collection
    // in place.
    m_collection = collection;
    m_collection->attach(this, canBeEmptyUnlocked(), supportsDefaultUnlocked(), static_cast<int>(getUid()));
    setActive(true);
}

// ---- Path node

PathNode* CollectionFacade::resolvePathFrom(const WStringPath& path, unsigned index)
{
    return inner().resolvePathFrom(path, index);
}

PathNode* CollectionFacade::determineInternalPath(WStringPath&, const PathNode*)
{
    // The path is left untouched: the facade is the top node, which matches its null parent.
    return this;
}

void CollectionFacade::determineDisplayPath(DisplayPath&, const PathNode*) {}

void CollectionFacade::onNotifyBack(Event* event)
{
    // The facade's own write drops what its inner collection passes up meanwhile; another
    // thread's notification is not dropped.
    if (isWrittenByCurrentThread())
        return;
    // An event that the inner collection has already built is passed on as it is, with its sender,
    // kind and texts unchanged.
    if (event->isSubclassOf(Uid::ChangeEvent)) {
        deliverChangeEvent(SmartItem<ChangeEvent>(Cast::dynamicPointerCast<ChangeEvent>(event)));
        return;
    }
    if (event->isSubclassOf(Uid::CustomizableChange)) {
        auto* change = Cast::dynamicPointerCast<CustomizableChange>(event);
        if (change->getPath() && change->getPath()->getSize() > 0)
            return;   // an element's change, already reported as kind 3
        // A change with no path, or a path of size 0, concerns the collection as a whole and
        // becomes one ContentsChanged event (kind 14) under the facade's Iid and change uid; a
        // path of size 1 has already returned above. The event is delivered directly, not through
        // postChangeEvent(), so it does not wait in a pending list.
        deliverChangeEvent(SmartItem<ChangeEvent>(new ChangeEvent(getIid(), getChangeUidUnlocked(),
                                                                  change->getOriginator(), ContentsChanged, Domain,
                                                                  std::wstring(), std::wstring(), std::wstring(),
                                                                  std::wstring(), std::wstring())));
    }
}

// ---- Operations

void CollectionFacade::takeOverElements(CollectionFacade& other, bool clearFirst, const kvo::Iid& originator)
{
    // Unlike the _W methods, this works on the inner collection while the facade's write lock is
    // held. Whatever the inner collection notifies on this thread meanwhile is dropped by
    // onNotifyBack(), and the single event posted below stands for the whole transfer.
    WriteLockGuard guard(*this);
    inner().takeOverElements(other.inner(), clearFirst, originator);
    postChangeEvent(getIid(), getChangeUidUnlocked(), originator, ContentsChanged, Domain, std::wstring(),
                    std::wstring());
    guard.end();
}

void CollectionFacade::addNewDefaultElement(const kvo::Iid& originator)
{
    // No guard is held across the two steps, and callers must not hold the facade's write lock
    // either. The add is carried out once addElement() has unlocked; only then does the element
    // have the own index that setDefaultElement() reads.
    const SmartItem<Element> element = createElement();
    if (!element)
        invalidItem();
    addElement(std::wstring(), element, originator);
    setDefaultElement(*element, originator);
}

void CollectionFacade::dump(Writer& writer)
{
    // One guard covers the whole output, so contents and flags belong together. The flags are read
    // through the unlocked accessors because the lock is already held.
    ReadLockGuard guard(*this);
    writer << "CollectionFacade" << getIid().toWString() << "\r\n";
    writer << "  Contents:" << "\r\n";
    inner().fill(writer);
    writer << "  Can be empty: " << canBeEmptyUnlocked() << "\r\n";
    writer << "  Supports default: " << supportsDefaultUnlocked() << "\r\n";
}

const kvo::Iid& CollectionFacade::getIid() const
{
    // The facade has no Iid of its own. Events it builds therefore carry the same sender as those
    // it forwards from the collection.
    return inner().getIid();
}

int CollectionFacade::getNumberOfElements_L() const
{
    // A facade without a collection counts as empty here, and contains_L() answers false; the
    // other lookups raise the fatal exception instead.
    return m_collection ? m_collection->asCollection().getNumberOfElements() : 0;
}

bool CollectionFacade::hasElement_L(const std::wstring& name) const
{
    return inner().asCollection().hasElement(name);
}

int CollectionFacade::getIndex_L(const std::wstring& name) const
{
    return inner().asCollection().getIndex(name);
}

SmartItem<const Element> CollectionFacade::getElement_L(int index) const
{
    // The temporary returned by getElement() lives until the end of the full expression, so the
    // const item takes its own reference before the first one is released.
    return SmartItem<const Element>(inner().asCollection().getElement(index).get());
}

SmartItem<Element> CollectionFacade::getElement_L(int index)
{
    return inner().asCollection().getElement(index);
}

SmartItem<const Element> CollectionFacade::getElement_L(const ArrayElementReference& reference) const
{
    return SmartItem<const Element>(inner().asCollection().getElement(reference).get());
}

SmartItem<Element> CollectionFacade::getElement_L(const ArrayElementReference& reference)
{
    return inner().asCollection().getElement(reference);
}

bool CollectionFacade::contains_L(const Element& element) const
{
    return m_collection && m_collection->asCollection().contains(element);
}

SmartItem<const Element> CollectionFacade::getDefaultElement_L() const
{
    return SmartItem<const Element>(inner().asCollection().getDefaultElement().get());
}

SmartItem<Element> CollectionFacade::getDefaultElement_L()
{
    return inner().asCollection().getDefaultElement();
}

void CollectionFacade::addElement_W(const std::wstring& name, const SmartItem<Element>& element,
                                    const kvo::Iid& originator)
{
    // The lambda holds a counted reference to the collection and copies of the arguments, so all
    // of them are still valid when the call runs after the unlock, even if the caller's objects
    // have gone. The other _W methods follow the same pattern.
    SmartItem<Collection> collection(&inner());
    appendOrCall(getDeferredNotifications(), [collection, name, element, originator]() {
        collection->asCollection().addElement(name, element, originator);
    });
}

void CollectionFacade::removeElement_W(int index, bool releaseLinks, const kvo::Iid& originator)
{
    // The index is applied when the deferred call runs: 2 means whatever stands at position 2 at
    // that moment, not when the call was queued.
    SmartItem<Collection> collection(&inner());
    appendOrCall(getDeferredNotifications(), [collection, index, releaseLinks, originator]() {
        collection->asCollection().removeElement(index, releaseLinks, originator);
    });
}

void CollectionFacade::swapElements_W(int index1, int index2, const kvo::Iid& originator)
{
    SmartItem<Collection> collection(&inner());
    appendOrCall(getDeferredNotifications(), [collection, index1, index2, originator]() {
        collection->asCollection().swapElements(index1, index2, originator);
    });
}

void CollectionFacade::setDefaultElement_W(int index, const kvo::Iid& originator)
{
    SmartItem<Collection> collection(&inner());
    appendOrCall(getDeferredNotifications(), [collection, index, originator]() {
        collection->asCollection().setDefaultElement(index, originator);
    });
}

void CollectionFacade::copyDefaultElement_W(const kvo::Iid& originator)
{
    // One deferred call: the inner collection adds the copy and makes it the default under its
    // own lock, so the copy's index is known when the default is set.
    SmartItem<Collection> collection(&inner());
    appendOrCall(getDeferredNotifications(), [collection, originator]() {
        collection->asCollection().copyDefaultElement(originator);
    });
}

} // namespace kvo::base
