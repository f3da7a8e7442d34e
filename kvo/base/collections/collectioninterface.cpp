// kvo/base/collections/collectioninterface.cpp
#include "kvo/base/collections/collectioninterface.h"

#include "kvo/base/collections/element.h"
#include "kvo/base/collections/proxycollection.h"
#include "kvo/base/messages.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/threads/deferredcall.h"
#include "kvo/base/uid.h"
#include "kvo/exception.h"

namespace kvo::base {

// ---- Items

CollectionItem::CollectionItem(CollectionInterface* collection)
{
    // A null collection gives an empty item, which tests false and is not an error until it is
    // dereferenced.
    if (!collection)
        return;
    // The interface itself is not counted, so the reference is taken on the body that implements
    // it. The collection pointer is set only along with a body, which keeps it from being used
    // without a reference behind it.
    m_body = collection->getCollectionBody();
    if (m_body)
        m_collection = collection;
}

CollectionInterface* CollectionItem::operator->() const
{
    CollectionInterface* collection = get();
    if (!collection)
        SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
    return collection;
}

WeakCollection::WeakCollection(CollectionInterface* collection)
{
    if (!collection)
        return;
    SmartWeakBody* body = collection->getCollectionBody();
    // A body that is already dying gets no link, so the result is the same as for a null
    // collection and lock() returns an empty item.
    if (!body || body->isDead())
        return;
    m_link = body->getWeakLink();
    // This plain pointer may outlive the collection. It must be used only in lock(), after the
    // link has been found valid.
    m_collection = collection;
}

CollectionItem WeakCollection::lock() const
{
    if (m_link.isNull())
        return CollectionItem();
    // The mutex stays locked until the returned item has taken its reference. Without it the body
    // could go between the validity test and the count, and the item's constructor would call
    // getCollectionBody() on a destroyed object.
    kvo::os::MutexLock guard(m_link->getMutex());
    if (!m_link->isValid())
        return CollectionItem();
    return CollectionItem(m_collection);
}

// ---- The interface

CollectionInterface::CollectionInterface(bool canBeEmpty, bool supportsDefault, int changeUid)
    : m_canBeEmpty(canBeEmpty), m_supportsDefault(supportsDefault), m_changeUid(changeUid)
{
}

// The change uid is copied raw, so a stored 0 stays 0 and the copy goes on reporting the uid of
// its own class.
CollectionInterface::CollectionInterface(const CollectionInterface& source)
    : kvo::Identifiable(source)
    , LockableFriend(source)
    , m_canBeEmpty(source.m_canBeEmpty)
    , m_supportsDefault(source.m_supportsDefault)
    , m_changeUid(source.m_changeUid)
{
}

CollectionInterface::~CollectionInterface() = default;

uint32_t CollectionInterface::getUid() const
{
    return Uid::CollectionInterface;
}

bool CollectionInterface::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::CollectionInterface;
}

std::wstring CollectionInterface::getClassName() const
{
    return L"CollectionInterface";
}

int CollectionInterface::getNumberOfElements() const
{
    // The pattern of the read operations: the guard lives until the result has been computed, and
    // the _L method relies on it and takes no lock on this object itself.
    ReadLockGuard guard(getLockable());
    return getNumberOfElements_L();
}

bool CollectionInterface::hasElement(const std::wstring& name) const
{
    ReadLockGuard guard(getLockable());
    return hasElement_L(name);
}

int CollectionInterface::getIndex(const std::wstring& name) const
{
    ReadLockGuard guard(getLockable());
    return getIndex_L(name);
}

SmartItem<Element> CollectionInterface::getElement(int index)
{
    // The non-const overloads take the write guard because they hand out a modifiable element. The
    // local item already holds its reference when the guard ends, so the element survives whatever
    // runs after the unlock.
    WriteLockGuard guard(getLockable());
    SmartItem<Element> element = getElement_L(index);
    guard.end();
    return element;
}

SmartItem<const Element> CollectionInterface::getElement(int index) const
{
    ReadLockGuard guard(getLockable());
    return getElement_L(index);
}

SmartItem<Element> CollectionInterface::getElement(const std::wstring& name)
{
    // Finding the index for the name and fetching the element happen under this one guard, so the
    // index cannot go stale in between.
    WriteLockGuard guard(getLockable());
    SmartItem<Element> element = getElement_L(name);
    guard.end();
    return element;
}

SmartItem<const Element> CollectionInterface::getElement(const std::wstring& name) const
{
    ReadLockGuard guard(getLockable());
    return getElement_L(name);
}

SmartItem<Element> CollectionInterface::getElement(const ArrayElementReference& reference)
{
    WriteLockGuard guard(getLockable());
    SmartItem<Element> element = getElement_L(reference);
    guard.end();
    return element;
}

SmartItem<const Element> CollectionInterface::getElement(const ArrayElementReference& reference) const
{
    ReadLockGuard guard(getLockable());
    return getElement_L(reference);
}

bool CollectionInterface::contains(const Element& element) const
{
    ReadLockGuard guard(getLockable());
    return contains_L(element);
}

void CollectionInterface::addElement(const std::wstring& name, const SmartItem<Element>& element,
                                     const kvo::Iid& originator)
{
    // The pattern of the write operations: guard.end() is reached only when the _W method has
    // returned normally. If it throws, the guard is left to its destructor.
    WriteLockGuard guard(getLockable());
    addElement_W(name, element, originator);
    guard.end();
}

void CollectionInterface::removeElement(int index, bool releaseLinks, const kvo::Iid& originator)
{
    WriteLockGuard guard(getLockable());
    removeElement_W(index, releaseLinks, originator);
    guard.end();
}

void CollectionInterface::swapElements(int index1, int index2, const kvo::Iid& originator)
{
    WriteLockGuard guard(getLockable());
    swapElements_W(index1, index2, originator);
    guard.end();
}

SmartItem<Element> CollectionInterface::getDefaultElement()
{
    WriteLockGuard guard(getLockable());
    SmartItem<Element> element = getDefaultElement_L();
    guard.end();
    return element;
}

SmartItem<const Element> CollectionInterface::getDefaultElement() const
{
    ReadLockGuard guard(getLockable());
    return getDefaultElement_L();
}

void CollectionInterface::setDefaultElement(int index, const kvo::Iid& originator)
{
    WriteLockGuard guard(getLockable());
    setDefaultElement_W(index, originator);
    guard.end();
}

void CollectionInterface::setDefaultElement(const Element& element, const kvo::Iid& originator)
{
    WriteLockGuard guard(getLockable());
    // Only the index is passed on, and it is the element's position in its own owner. The element
    // must therefore belong to this collection, or the default would go to whatever stands at that
    // position here.
    setDefaultElement_W(static_cast<int>(element.getOwnIndex()), originator);
    guard.end();
}

void CollectionInterface::copyDefaultElement(const kvo::Iid& originator)
{
    WriteLockGuard guard(getLockable());
    copyDefaultElement_W(originator);
    guard.end();
}

CollectionItem CollectionInterface::getProxyCollection()
{
    // The cache is weak, so the mirror lives only as long as some caller holds an item. While one
    // does, further calls return the same mirror; after the last has let go, the next call builds
    // a new one.
    if (CollectionItem cached = m_proxyCache.lock())
        return cached;
    SmartItem<ProxyCollection> proxy(new ProxyCollection);
    proxy->setSource(this, true);
    // The item takes a reference before the local proxy goes out of scope; the cache alone would
    // not keep the new mirror alive.
    CollectionItem item(proxy.get());
    m_proxyCache = WeakCollection(proxy.get());
    return item;
}

bool CollectionInterface::canBeEmpty() const
{
    ReadLockGuard guard(getLockable());
    // Code that already holds the guard uses canBeEmptyUnlocked() and its siblings instead of
    // these public getters.
    return m_canBeEmpty;
}

bool CollectionInterface::supportsDefault() const
{
    ReadLockGuard guard(getLockable());
    return m_supportsDefault;
}

int CollectionInterface::getChangeUid() const
{
    ReadLockGuard guard(getLockable());
    return getChangeUidUnlocked();
}

// Takes no lock. The caller must hold the write lock or be the only user of the object, since the
// public getters read the three values under the guard.
void CollectionInterface::setInterfaceMembers(bool canBeEmpty, bool supportsDefault, int changeUid)
{
    m_canBeEmpty = canBeEmpty;
    m_supportsDefault = supportsDefault;
    m_changeUid = changeUid;
}

// ---- Defaults of the implementations

SmartItem<const Element> CollectionInterface::getElement_L(const std::wstring& name) const
{
    // The index is passed on unchecked, so what an unknown name leads to is decided by the
    // implementation's getIndex_L() and getElement_L().
    return getElement_L(getIndex_L(name));
}

SmartItem<Element> CollectionInterface::getElement_L(const std::wstring& name)
{
    return getElement_L(getIndex_L(name));
}

bool CollectionInterface::contains_L(const Element& element) const
{
    // An element with neither an own id nor an owner is in no collection, so the index lookup is
    // skipped.
    if (!element.hasOwnId() && !element.getOwner())
        return false;
    int index = -1;
    try {
        // An element that cannot tell its index raises an exception, which here simply means that
        // it is not contained.
        index = static_cast<int>(element.getOwnIndex());
    } catch (const kvo::Exception&) {
        return false;
    }
    // The index may come from another collection, so the object itself is compared. With own index
    // 2 and four elements here, the element at 2 is fetched and must be the same object; with two
    // elements, 2 < 2 fails first and no fetch beyond the end is tried.
    return index < getNumberOfElements_L() && getElement_L(index).get() == &element;
}

void CollectionInterface::addElement_W(const std::wstring&, const SmartItem<Element>&, const kvo::Iid&)
{
    // The modifying operations are not pure virtual, so a collection that does not offer them can
    // leave them out; a call then fails with this message.
    throw makeException(msg::CollectionFunctionMustBeImplementedInDerivedClass, {},
                        KVO_HERE(FNC_addElement, CLS_CollectionInterface));
}

void CollectionInterface::removeElement_W(int, bool, const kvo::Iid&)
{
    throw makeException(msg::CollectionFunctionMustBeImplementedInDerivedClass, {},
                        KVO_HERE(FNC_removeElement, CLS_CollectionInterface));
}

void CollectionInterface::swapElements_W(int, int, const kvo::Iid&)
{
    throw makeException(msg::CollectionFunctionMustBeImplementedInDerivedClass, {},
                        KVO_HERE(FNC_swapElements, CLS_CollectionInterface));
}

SmartItem<const Element> CollectionInterface::getDefaultElement_L() const
{
    // The flag picks the message: true means that the class announces a default but does not
    // implement it, false that the collection has no default at all. It is read directly because
    // the caller holds the guard.
    throw makeException(m_supportsDefault ? msg::CollectionFunctionMustBeImplementedInDerivedClass
                                          : msg::CollectionDoesNotHaveDefaultFunctionality,
                        {}, KVO_HERE(FNC_getDefaultElement, CLS_CollectionInterface));
}

SmartItem<Element> CollectionInterface::getDefaultElement_L()
{
    throw makeException(m_supportsDefault ? msg::CollectionFunctionMustBeImplementedInDerivedClass
                                          : msg::CollectionDoesNotHaveDefaultFunctionality,
                        {}, KVO_HERE(FNC_getDefaultElement, CLS_CollectionInterface));
}

void CollectionInterface::setDefaultElement_W(int, const kvo::Iid&)
{
    throw makeException(m_supportsDefault ? msg::CollectionFunctionMustBeImplementedInDerivedClass
                                          : msg::CollectionDoesNotHaveDefaultFunctionality,
                        {}, KVO_HERE(FNC_setDefaultElement_W, CLS_CollectionInterface));
}

// Works only where addElement_W() inserts at once. The copy's own index is read right after the
// add: if it landed at 3, then 3 becomes the default. An implementation that defers its adds must
// override this, as CollectionFacade does.
void CollectionInterface::copyDefaultElement_W(const kvo::Iid& originator)
{
    SmartItem<Element> source = getDefaultElement_L();
    SmartItem<Array> copied = source->deepCopy(true, false);
    // The copy takes its own reference to the object that deepCopy() returned as an Array, so both
    // items share one element.
    SmartItem<Element> copy(kvo::Cast::dynamicPointerCast<Element>(copied.get()));
    addElement_W(std::wstring(), copy, originator);
    setDefaultElement_W(static_cast<int>(copy->getOwnIndex()), originator);
}

// ---- Events

void CollectionInterface::postChangeEvent(const kvo::Iid& sender, int senderUid, const kvo::Iid& originator, int kind,
                                          int domainUid, const std::wstring& text1, const std::wstring& text2)
{
    // An originator of none() makes the write silent: no event is built and listeners hear nothing
    // of the change.
    if (originator == kvo::Iid::none())
        return;
    // The event is built now, under the lock, so it describes the state at the time of the write
    // even though it goes out later.
    SmartItem<ChangeEvent> event(new ChangeEvent(sender, senderUid, originator, kind, domainUid, text1, text2,
                                                 std::wstring(), std::wstring(), std::wstring()));
    // The lambda shares ownership of the event but holds the collection only as a plain pointer,
    // so the collection must still exist when the pending list runs.
    appendOrCall(getLockable()->getDeferredNotifications(), [this, event]() { deliverChangeEvent(event); });
}

// Sends at once to the registered listeners, without queueing and without testing the originator.
// Both the deferred call of postChangeEvent() and the forwarding in
// CollectionFacade::onNotifyBack() end here; an empty item is a fatal error.
void CollectionInterface::deliverChangeEvent(const SmartItem<ChangeEvent>& event)
{
    if (!event)
        SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
    m_changeSender.send(*event);
}

} // namespace kvo::base
