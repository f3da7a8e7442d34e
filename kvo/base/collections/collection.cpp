// kvo/base/collections/collection.cpp
#include "kvo/base/collections/collection.h"

#include "kvo/base/array/arraychange.h"
#include "kvo/base/settings/customizablechange.h"
#include "kvo/base/threads/deferredcall.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/messages.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/collections/simplenamegenerator.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/storage/storedobject.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"

namespace kvo::base {

namespace {

constexpr LogName FNC_onInitialize{"FNC_onInitialize", &NS_kvo_base};

// Ends a call that lacks an object it can not do without. Being noreturn, it lets callers use the
// object right after their check.
[[noreturn]] void invalidItem()
{
    SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
}

// Elements come from stored data: a record of another class there is damaged data.
SmartItem<Element> asElement(const SmartItem<Array>& array, const std::wstring& identifier)
{
    return storedAs<Element>(array, identifier, KVO_HERE(FNC_getElement, CLS_Collection));
}

} // namespace

// No default element is supported, and the element and change uids stay 0.
Collection::Collection() : CollectionInterface(true, false, 0) {}

Collection::Collection(bool canBeEmpty, bool supportsDefault, int elementUid, int changeUid)
    : CollectionInterface(canBeEmpty, supportsDefault, changeUid), m_elementUid(elementUid)
{
}

// The copy needs a generator of its own, because a generator is tied to one "elements" Array as
// its name space. A source without a generator can not be copied.
Collection::Collection(const Collection& source, CopyInfo* info)
    : Element(source, info), CollectionInterface(source), m_elementUid(source.m_elementUid)
{
    if (!source.m_nameGenerator)
        invalidItem();
    m_nameGenerator = Cast::dynamicPointerCast<SimpleNameGenerator>(source.m_nameGenerator->clone());
    // Without this the cloned generator would not be registered with the copy's elements.
    m_nameGenerator->registerNameSpace(findElements().get());
}

Collection::~Collection() = default;

uint32_t Collection::getUid() const
{
    return Uid::Collection;
}

// CollectionInterface is a second base that Element does not know of, so its uid is tested here.
bool Collection::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Collection || Element::isSubclassOf(uid) || uid == Uid::CollectionInterface;
}

std::wstring Collection::getClassName() const
{
    return L"Collection";
}

// The keys are the names of entries in the collection's own Array and are looked up again after
// loading, so changing one loses touch with data stored under the old text.
const std::wstring& Collection::keyElements()
{
    static const std::wstring key(L"elements");
    return key;
}

const std::wstring& Collection::keyDefault()
{
    static const std::wstring key(L"Default");
    return key;
}

const std::wstring& Collection::keyNameGenerator()
{
    static const std::wstring key(L"Name generator");
    return key;
}

SmartItem<Customizable> Collection::createCopy(CopyInfo* info)
{
    return SmartItem<Customizable>(new Collection(*this, info));
}

// ---- The elements Array

SmartItem<Array> Collection::findElements() const
{
    // The const_cast gives const queries access to the Array's non-const getter; nothing is
    // changed here.
    Array& self = const_cast<Collection&>(*this);
    if (!self.Array::contains(keyElements()))
        return {};
    return self.Array::getArray(keyElements());
}

// The first look takes no write lock, so the lock is needed only while "elements" does not exist
// yet.
SmartItem<Array> Collection::getElements()
{
    if (SmartItem<Array> elements = findElements())
        return elements;
    WriteLockGuard guard(*this);
    // Another thread may have added the Array between the first look and the lock, so the key is
    // tested again.
    if (!Array::contains(keyElements()))
        Array::addArray(keyElements(), SmartItem<Array>(new Array), kvo::Iid::none());
    SmartItem<Array> elements = Array::getArray(keyElements());
    guard.end();
    return elements;
}

// A null generator is accepted, but generating a name, copying the collection and beginning a
// transaction then fail until one is set.
void Collection::setNameGenerator(const SmartItem<SimpleNameGenerator>& generator)
{
    // Fetched first, so that "elements" exists and can be registered as the name space.
    SmartItem<Array> elements = getElements();
    WriteLockGuard guard(*this);
    m_nameGenerator = generator;
    if (m_nameGenerator)
        m_nameGenerator->registerNameSpace(elements.get());
    guard.end();
}

void Collection::attach(PathNode* parent, bool canBeEmpty, bool supportsDefault, int changeUid)
{
    WriteLockGuard guard(*this);
    set(parent);
    // Set under the same guard as the parent, so that other lock holders do not see one without
    // the other.
    setInterfaceMembers(canBeEmpty, supportsDefault, changeUid);
    guard.end();
}

// ---- Queries

int Collection::getNumberOfElements_L() const
{
    // A collection whose "elements" was never created counts as empty here and in hasElement_L,
    // whereas access by name or index treats it as a fatal error.
    const SmartItem<Array> elements = findElements();
    return elements ? static_cast<int>(elements->getSize()) : 0;
}

bool Collection::hasElement_L(const std::wstring& name) const
{
    const SmartItem<Array> elements = findElements();
    return elements && elements->contains(name);
}

int Collection::getIndex_L(const std::wstring& name) const
{
    const SmartItem<Array> elements = findElements();
    if (!elements)
        invalidItem();
    return static_cast<int>(elements->getIndex(name));
}

SmartItem<const Element> Collection::getElement_L(int index) const
{
    return const_cast<Collection*>(this)->getElement_L(index);
}

// The const form forwards here. A negative index turns into a very large unsigned one, so callers
// must pass a position from 0 to the size less one.
SmartItem<Element> Collection::getElement_L(int index)
{
    const SmartItem<Array> elements = findElements();
    if (!elements)
        invalidItem();
    return asElement(elements->getArray(static_cast<unsigned>(index)), elements->getId(static_cast<unsigned>(index)));
}

SmartItem<const Element> Collection::getElement_L(const ArrayElementReference& reference) const
{
    return const_cast<Collection*>(this)->getElement_L(reference);
}

// The element is found through the reference's own value rather than by name or index, so no
// identifier is at hand for asElement.
SmartItem<Element> Collection::getElement_L(const ArrayElementReference& reference)
{
    ValueType* value = const_cast<ArrayElementReference&>(reference).resolveValue();
    if (!value)
        invalidItem();
    return asElement(value->toArray(false), std::wstring());
}

SmartItem<const Element> Collection::getDefaultElement_L() const
{
    return const_cast<Collection*>(this)->getDefaultElement_L();
}

SmartItem<Element> Collection::getDefaultElement_L()
{
    // The type is tested too, because "Default" holds a name instead of an element between
    // storeDefaultAsName and restoreDefaultElement; there is no default element during that time.
    if (!Array::contains(keyDefault()) || Array::getType(keyDefault()) != ValueTypeCode::Array)
        return {};
    return asElement(Array::getArray(keyDefault()), keyDefault());
}

// The empty check comes first, so index 0 is asked for only when an element exists there.
SmartItem<Element> Collection::getDefaultOrFirstElement()
{
    if (getNumberOfElements_L() == 0)
        return {};
    if (SmartItem<Element> current = getDefaultElement_L())
        return current;
    return getElement_L(0);
}

// ---- Names

void Collection::correctElementNameIfNecessary_L(const Element& element, std::wstring& name)
{
    // A name that is given and still free is kept as it is; an empty or taken one goes to the
    // generator.
    if (!name.empty() && !hasElement_L(name))
        return;
    // Kept apart from the result, so that the error can quote the name that was asked for.
    const std::wstring wanted = name;
    try {
        name = generateElementName_L(element, wanted);
    } catch (const kvo::Exception& failure) {
        // The original failure is passed along as the cause of the new error.
        throw makeException(failure, msg::NameCanNotBeGenerated, {toNoTranslateText(wanted)},
                            KVO_HERE(FNC_correctElementNameIfNecessary_L, CLS_Collection));
    }
}

std::wstring Collection::generateElementName_L(const Element&, const std::wstring& wantedName)
{
    // The generator is needed only here, so elements with free names can be added without one.
    if (!m_nameGenerator)
        invalidItem();
    return m_nameGenerator->generateName(wantedName, 2);
}

// ---- Changes

void Collection::addElement_W(const std::wstring& name, const SmartItem<Element>& element,
                              const kvo::Iid& originator)
{
    if (!element)
        invalidItem();
    // From here on the corrected name counts: it is the key in "elements" and the text of the
    // event, and may differ from the one passed in.
    std::wstring n = name;
    correctElementNameIfNecessary_L(*element, n);
    getElements()->addArray(n, element, originator);
    Element::queueNameChangedNotification(element, std::wstring(), originator, getDeferredNotifications());
    postCollectionChange(originator, ElementAdded, Domain, n, std::wstring());
    // The index can be asked for only now that the element has its place in "elements".
    onElementAdded_W(static_cast<int>(element->getOwnIndex()), originator);
}

void Collection::onElementAdded_W(int, const kvo::Iid& originator)
{
    adoptSingleDefault_W(originator);
}

void Collection::onElementSetChanged_W(int, const kvo::Iid& originator)
{
    adoptSingleDefault_W(originator);
}

// Makes a lone element the default. With two or more elements nothing happens, so adding a second
// one leaves the default as it was.
void Collection::adoptSingleDefault_W(const kvo::Iid& originator)
{
    if (!supportsDefaultUnlocked() || getNumberOfElements_L() != 1)
        return;
    setDefaultElement_W(static_cast<int>(getDefaultOrFirstElement()->getOwnIndex()), originator);
}

// Does nothing for an empty collection. If a default is already held, setDefaultElement_W finds
// the same element and returns without an event.
void Collection::ensureDefaultElement_W(const kvo::Iid& originator)
{
    if (const SmartItem<Element> element = getDefaultOrFirstElement())
        setDefaultElement_W(static_cast<int>(element->getOwnIndex()), originator);
}

void Collection::holdAsDefault(const SmartItem<Element>& element)
{
    // The second holder must not take the element's place: its name is its place in "elements".
    PathNode* holder = element->BackwardPointer::get();
    // An existing entry is overwritten and a missing one added, so "Default" occurs once at most.
    if (Array::contains(keyDefault()))
        Array::setArray(keyDefault(), element, kvo::Iid::none());
    else
        Array::addArray(keyDefault(), element, kvo::Iid::none());
    // Puts back the holder noted above, since placing the element under "Default" can change it;
    // getName_L and getOwnIndex rely on the place in "elements".
    element->set(holder);
}

void Collection::removeDefaultEntry()
{
    Array::remove(keyDefault(), kvo::Iid::none());
}

void Collection::setDefaultElement_W(int index, const kvo::Iid& originator)
{
    const SmartItem<Element> element = getElement_L(index);
    const SmartItem<Element> current = getDefaultElement_L();
    // The same object is compared, not the name, so choosing the present default again posts no
    // event and calls no hook.
    if (current && current.get() == element.get())
        return;
    holdAsDefault(element);
    postCollectionChange(originator, DefaultSet, Domain, element->getName_L(), std::wstring());
    onDefaultElementSet_W(index, originator);
}

// Removes the element and, if it was the default, chooses a successor. One event reports the
// outcome: with A as default and B left over, it is DefaultRemovedAndReplaced with the texts A and
// B. Once B goes too, it is DefaultRemoved with the text B.
void Collection::removeElement_W(int index, bool releaseLinks, const kvo::Iid& originator)
{
    const SmartItem<Element> element = getElement_L(index);
    if (!element)
        invalidItem();
    if (releaseLinks) {
        // References to the element and into it let go of it.
        element->removeOwnerLinks();
        element->removeAllLinks(true);
    }
    // Name and default state are read before the removal, while the element still has its place.
    const std::wstring name = element->getName_L();
    const bool wasDefault = getDefaultElement_L().get() == element.get();
    getElements()->remove(static_cast<unsigned>(index), originator);
    if (supportsDefaultUnlocked() && wasDefault) {
        if (Array::contains(keyDefault())) {
            // The old entry must go first, or ensureDefaultElement_W would find the removed
            // element there and ask for its index.
            removeDefaultEntry();
            onDefaultElementCleared_W(kvo::Iid::none());
        }
        // The none originator keeps setDefaultElement_W from posting a DefaultSet event besides
        // the one below.
        ensureDefaultElement_W(kvo::Iid::none());
        if (const SmartItem<Element> next = getDefaultElement_L())
            postCollectionChange(originator, DefaultRemovedAndReplaced, Domain, name, next->getName_L());
        else
            postCollectionChange(originator, DefaultRemoved, Domain, name, std::wstring());
        return;
    }
    postCollectionChange(originator, ElementRemoved, Domain, name, std::wstring());
}

void Collection::swapElements_W(int index1, int index2, const kvo::Iid& originator)
{
    if (index1 == index2)
        return;
    const SmartItem<Array> elements = getElements();
    // The event names the elements in index order whatever the argument order: swapping 5 and 2
    // reports the name at 2 first. Both names are read before the swap.
    const unsigned low = static_cast<unsigned>(std::min(index1, index2));
    const unsigned high = static_cast<unsigned>(std::max(index1, index2));
    const std::wstring text1 = elements->getId(low);
    const std::wstring text2 = elements->getId(high);
    elements->swapArrayElements(static_cast<unsigned>(index1), static_cast<unsigned>(index2), originator);
    postCollectionChange(originator, ElementsSwapped, Domain, text1, text2);
}

void Collection::removeAllElements_W(const kvo::Iid& originator)
{
    const int n = getNumberOfElements_L();
    // Runs from the last element to the first, for three elements 2, 1, 0, so the remaining
    // indexes stay valid.
    for (int i = 0; i < n; ++i)
        removeElement_W(n - i - 1, true, originator);
}

void Collection::takeOverElements(Collection& other, bool clearFirst, const kvo::Iid& originator)
{
    WriteLockGuard guard(*this);
    WriteLockGuard otherGuard(other);
    takeOverElements_W(other, clearFirst, originator);
    notifyChange(originator, nullptr, 0, true);
    otherGuard.end();
    guard.end();
}

// Moves the elements one by one, then settles the default, which the removals and additions may
// have changed on the way.
void Collection::takeOverElements_W(Collection& other, bool clearFirst, const kvo::Iid& originator)
{
    std::wstring own;
    std::wstring theirs;
    const bool withDefault = supportsDefaultUnlocked();
    // Both default names are noted now, because clearing this collection and emptying the other
    // one drop the default entries.
    if (withDefault) {
        if (const SmartItem<Element> current = getDefaultElement_L())
            own = current->getName_L();
        if (const SmartItem<Element> current = other.getDefaultElement_L())
            theirs = current->getName_L();
    }
    if (clearFirst)
        removeAllElements_W(originator);
    const int count = other.getNumberOfElements_L();
    for (int i = 0; i < count; ++i) {
        // Index 0 every time: each removal moves the next element to the front, and the count was
        // taken before the loop.
        const SmartItem<Element> element = other.getElement_L(0);
        // Read before the removal, because the name depends on the place in "elements".
        const std::wstring name = element->getName_L();
        other.removeElement_W(0, true, kvo::Iid::null());
        // Lets go of the old holder before the element is added here.
        element->set(nullptr);
        addElement_W(name, element, originator);
    }
    if (withDefault)
        restoreDefaultAfterTakeOver_W(own, theirs, originator);
}

// The other collection's default wins, then this one's earlier default if an element of that name
// is present, and last the first element.
void Collection::restoreDefaultAfterTakeOver_W(const std::wstring& ownDefault, const std::wstring& otherDefault,
                                               const kvo::Iid& originator)
{
    if (!otherDefault.empty()) {
        setDefaultElement_W(getIndex_L(otherDefault), originator);
    } else if (!ownDefault.empty() && hasElement_L(ownDefault)) {
        setDefaultElement_W(getIndex_L(ownDefault), originator);
    } else {
        // During the additions a lone element may have become the default. Dropping the entry
        // makes ensureDefaultElement_W choose the first element instead of keeping that one.
        if (Array::contains(keyDefault())) {
            removeDefaultEntry();
            onDefaultElementCleared_W(originator);
        }
        ensureDefaultElement_W(originator);
    }
}

// The generic Array update runs on "elements" directly, so the hooks and events of addElement_W
// and removeElement_W are not used; one change notification follows at the end.
int Collection::update(Array& updates, bool addMissing, bool removeObsolete, bool ignoreUnmatched,
                       const kvo::Iid& originator)
{
    WriteLockGuard guard(*this);
    const int changed = getElements()->update(updates, addMissing, removeObsolete, ignoreUnmatched, originator);
    notifyChange(originator, nullptr, 0, true);
    guard.end();
    return changed;
}

// ---- Copies, transactions, initialisation

void Collection::storeDefaultAsName()
{
    // While a clone is made, "Default" holds the element's name in place of the element, so the
    // element is present only once, in "elements". restoreDefaultElement turns the name back.
    const SmartItem<Element> current = getDefaultElement_L();
    if (!current)
        return;
    const std::wstring name = current->getName_L();
    // The key is still taken by the element, so that entry goes before the name is added under it.
    removeDefaultEntry();
    Array::addWString(keyDefault(), name, kvo::Iid::none());
}

void Collection::restoreDefaultElement()
{
    // Only a name needs restoring; an absent entry or one that already holds an element is left
    // alone, so a repeated call does no harm.
    if (!Array::contains(keyDefault()) || Array::getType(keyDefault()) != ValueTypeCode::WString)
        return;
    // Read before the entry is removed. The name is then looked up in this collection's own
    // elements, so a copy points to its own element.
    const std::wstring name = Array::getWString(keyDefault());
    const SmartItem<Element> element = CollectionInterface::getElement_L(name);
    removeDefaultEntry();
    holdAsDefault(element);
}

// Prepares the collection's Array for the transaction: the generator, otherwise only a member,
// becomes an entry of it, and a parent that is not an ArrayElementNode is detached.
// onEndTransaction undoes both.
void Collection::onBeginTransaction()
{
    PathNode* parent = BackwardPointer::get();
    if (parent && !parent->isSubclassOf(Uid::ArrayElementNode)) {
        // Remembered in a member, since onEndTransaction has no other way to find the parent
        // again.
        m_detachedParent = parent;
        set(nullptr);
    }
    if (!m_nameGenerator)
        invalidItem();
    Array::addStorable(keyNameGenerator(), m_nameGenerator, kvo::Iid::none());
}

void Collection::onEndTransaction(bool)
{
    // The entry may be absent, so it is tested before the removal; the member m_nameGenerator
    // keeps the generator.
    if (Array::contains(keyNameGenerator()))
        Array::remove(keyNameGenerator(), kvo::Iid::none());
    if (m_detachedParent) {
        set(m_detachedParent);
        // Cleared so that a later transaction without a detached parent does not set an old one.
        m_detachedParent = nullptr;
    }
}

void Collection::onInitialize()
{
    // The generator comes from stored data: one of another class is damaged data.
    const SmartItem<Storable> stored = Array::getStorable(keyNameGenerator());
    // A null entry fails the cast as well and ends in the same error.
    auto* generator = dynamic_cast<SimpleNameGenerator*>(stored.get());
    if (!generator)
        throw makeException(msg::IncompatibleTypes, {}, KVO_HERE(FNC_onInitialize, CLS_Collection));
    m_nameGenerator = generator;
    // The loaded generator is registered with this collection's elements, which getElements
    // creates if there are none.
    m_nameGenerator->registerNameSpace(getElements().get());
    // Outside a transaction the generator is held by the member alone, so its entry is dropped
    // once it is taken over.
    Array::remove(keyNameGenerator(), kvo::Iid::none());
    Element::onInitialize();
}

// ---- Events

void Collection::postCollectionChange(const kvo::Iid& originator, int kind, int domainUid, const std::wstring& text1,
                                      const std::wstring& text2)
{
    // The none originator means a silent change: no event is made at all.
    if (originator == kvo::Iid::none())
        return;
    // Built at once, so the texts describe the state at the time of the change even if delivery
    // comes later.
    SmartItem<ChangeEvent> event(new ChangeEvent(Array::getIid(), getChangeUidUnlocked(), originator, kind, domainUid,
                                                 text1, text2, std::wstring(), std::wstring(), std::wstring()));
    // The lambda holds the event by its smart item, which keeps it alive until it is delivered.
    appendOrCall(getDeferredNotifications(), [this, event]() { deliverCollectionChange(event); });
}

void Collection::deliverCollectionChange(const SmartItem<ChangeEvent>& event)
{
    deliverChangeEvent(event);
    onNotifyBack(event.get());
}

// Turns a change inside an element into a change of the collection, then passes the original event
// on to the base. The second path component names the element: a path elements, A, x is reported
// with the text A.
void Collection::onNotifyBack(Event* event)
{
    if (isActive()) {
        if (event->isSubclassOf(Uid::CustomizableChange)) {
            auto* change = Cast::dynamicPointerCast<CustomizableChange>(event);
            const WStringPath* path = change->getPath();
            // More than one component is required, as component 1 is read below.
            if (path && path->getSize() > 1 && change->getModification() != 2) {
                // postCollectionChange needs the write lock, which is taken just for the posting
                // and ended before the event goes up.
                WriteLockGuard guard(*this);
                postCollectionChange(change->getOriginator(), ElementChanged, Domain, path->getComponent(1),
                                     std::to_wstring(change->getUid()));
                guard.end();
            }
        } else if (event->isSubclassOf(Uid::ArrayChange)) {
            auto* change = Cast::dynamicPointerCast<ArrayChange>(event);
            const WStringPath* path = change->getPath();
            const int kind = change->getKind();
            // Exactly two components means that the link concerns the element itself; deeper links
            // are not reported as ReferenceLinked.
            if (path && path->getSize() == 2 && (kind == ArrayChange::Link || kind == ArrayChange::Unlink)) {
                WriteLockGuard guard(*this);
                postCollectionChange(change->getOriginator(), ReferenceLinked, Domain, path->getComponent(1),
                                     std::wstring());
                guard.end();
            }
        }
    }
    // Runs for every event, whether or not a collection change was posted for it.
    Element::onNotifyBack(event);
}

// Writes the base part first, then each element between two marker lines, preceded by its index
// from 0.
void Collection::fill_L(Writer& writer)
{
    Element::fill_L(writer);
    writer << "*** Collection elements (start) ***" << "\r\n";
    const int n = getNumberOfElements_L();
    for (int i = 0; i < n; ++i) {
        writer << "[" << static_cast<unsigned>(i) << "] ";
        getElement_L(i)->fill(writer);
        writer << "\r\n";
    }
    writer << "*** Collection elements (end) *** " << "\r\n";
}

} // namespace kvo::base
