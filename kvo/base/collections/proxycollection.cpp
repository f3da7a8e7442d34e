// kvo/base/collections/proxycollection.cpp
#include "kvo/base/collections/proxycollection.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/displaypath.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/exitfunctions.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/threads/deferredcall.h"
#include "kvo/base/uid.h"
#include "kvo/base/utf16.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/os/mutex.h"

#include <algorithm>
#include <vector>

namespace kvo::base {

namespace {

// sourceElement() and connectedSource() end here when the object they need is missing, so their
// callers can use the result without a test.
[[noreturn]] void invalidItem()
{
    SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
}

// ---- The process-wide key comparator

struct ComparatorHolder
{
    kvo::os::Mutex lock;
    SmartItem<KeyComparator> comparator;
    // Set by releaseComparator() and not reset afterwards; from then on getComparator() returns an
    // empty item.
    bool releasing = false;
};

// Lets releaseComparator(), which takes no arguments, reach the holder. The null is a constant
// initializer, so it can't overwrite a holder that another file's static initialization has
// already caused to be created.
ComparatorHolder* comparatorHolder = nullptr;

void releaseComparator()
{
    if (!comparatorHolder)
        return;
    // Declared outside the locked block, so if this is the last reference, the comparator is
    // destroyed after the mutex has been released.
    SmartItem<KeyComparator> released;
    {
        kvo::os::MutexLock guard(comparatorHolder->lock);
        comparatorHolder->releasing = true;
        released = std::move(comparatorHolder->comparator);
    }
}

ComparatorHolder& setUpComparatorHolder()
{
    // The holder itself lives to the end of the process; its comparator goes with the exit list.
    static ComparatorHolder* holder = [] {
        // The pointer is set before the exit function is registered, so that function finds the
        // holder. The static initializer runs once even if several threads arrive together.
        comparatorHolder = new ComparatorHolder;
        registerExitFunctionUnlocked(&releaseComparator, 0);
        return comparatorHolder;
    }();
    return *holder;
}

// Creates the holder during static initialization instead of at the first sort; a call that comes
// still earlier creates it on demand.
[[maybe_unused]] const bool comparatorHolderReady = (setUpComparatorHolder(), true);

} // namespace

// ---- Proxy elements

uint32_t ProxyCollectionElement::getUid() const
{
    return Uid::ProxyCollectionElement;
}

bool ProxyCollectionElement::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ProxyCollectionElement || Element::isSubclassOf(uid);
}

std::wstring ProxyCollectionElement::getClassName() const
{
    return L"ProxyCollectionElement";
}

// The collection is held weakly and the element strongly: a proxy keeps its source element alive
// but not the collection around it.
void ProxyCollectionElement::setSource(CollectionInterface* source, const SmartItem<Element>& sourceElement)
{
    m_sourceCollection = WeakCollection(source);
    m_sourceElement = sourceElement;
    setActive(true);
}

Element& ProxyCollectionElement::sourceElement() const
{
    if (!m_sourceElement)
        invalidItem();
    return *m_sourceElement;
}

int ProxyCollectionElement::getOwnerLinkCount(int usage) const
{
    return sourceElement().getOwnerLinkCount(usage);
}

int ProxyCollectionElement::getOwnerLinkCount() const
{
    return sourceElement().getOwnerLinkCount();
}

// Gives an empty item when no source element is set, where the methods that go through
// sourceElement() end in invalidItem().
SmartItem<const Element> ProxyCollectionElement::getTargetElement() const
{
    return SmartItem<const Element>(m_sourceElement.get());
}

SmartItem<Element> ProxyCollectionElement::getTargetElement()
{
    return m_sourceElement;
}

std::wstring ProxyCollectionElement::getSourceName() const
{
    return sourceElement().getName();
}

// Changes the source only. The mirror's own m_defaultElement stays as it is until
// updateDefaultElement() runs.
void ProxyCollectionElement::setAsDefault(const kvo::Iid& originator)
{
    Element& element = sourceElement();
    const CollectionItem source = m_sourceCollection.lock();
    source->setDefaultElement(element, originator);
}

void ProxyCollectionElement::determineDisplayPath_L(DisplayPath& path, const PathNode* base)
{
    sourceElement().determineDisplayPath(path, base);
}

DisplayName ProxyCollectionElement::getDisplayName_L() const
{
    return sourceElement().getDisplayName();
}

std::unique_ptr<ArrayElementReference> ProxyCollectionElement::getReferenceToThis_L(const ReferenceOptions& options)
{
    return sourceElement().getReferenceToThis(options);
}

// ---- The mirror

ProxyCollection::ProxyCollection() : CollectionInterface(true, false, 0), m_elements(new Array) {}

// m_sourceSet becomes true only after the listener has been added, so a mirror that was never
// fully connected has nothing to remove. If the source has already gone, there is no sender left
// to remove it from.
ProxyCollection::~ProxyCollection()
{
    if (!m_sourceSet)
        return;
    if (const CollectionItem source = m_source.lock())
        source->getChangeEventSender().removeListener(this, &ProxyCollection::onSourceChanged);
}

uint32_t ProxyCollection::getUid() const
{
    return Uid::ProxyCollection;
}

bool ProxyCollection::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ProxyCollection || uid == Uid::CollectionInterface;
}

std::wstring ProxyCollection::getClassName() const
{
    return L"ProxyCollection";
}

// The caller gets its own reference, so a comparator in use outlives a release that happens
// meanwhile.
SmartItem<KeyComparator> ProxyCollection::getComparator()
{
    ComparatorHolder& holder = setUpComparatorHolder();
    kvo::os::MutexLock guard(holder.lock);
    if (holder.releasing)
        return {};
    return holder.comparator;
}

// Returns a strong reference, which keeps the source alive while the caller works with it.
CollectionItem ProxyCollection::connectedSource() const
{
    CollectionItem source = m_source.lock();
    if (!source)
        invalidItem();
    return source;
}

// m_source and m_sorted must be set before applyUpdate(), because the rebuild and the sort read
// them. The listener comes after the first fill, and m_sourceSet last, as the destructor relies on
// it.
void ProxyCollection::setSource(CollectionInterface* source, bool sorted)
{
    m_source = WeakCollection(source);
    m_sorted = sorted;
    const CollectionItem connected = connectedSource();
    setSupportsDefault(connected->supportsDefault());
    applyUpdate(FullRebuild);
    setActive(true);
    connected->getChangeEventSender().addListener(this, &ProxyCollection::onSourceChanged);
    m_sourceSet = true;
}

void ProxyCollection::onSourceChanged(ChangeEvent& event)
{
    if (m_source.isNull())
        return;
    // Only the writer's own re-entry is dropped; another thread's event waits for the write to end.
    if (isWrittenByCurrentThread())
        return;
    // One write lock spans classification and update. Readers that take the lock thus don't see
    // the mirror between the clearing and the refilling in rebuildElements().
    WriteLockGuard guard(*this);
    applyUpdate(classifyChange(event));
    guard.end();
}

// Picks the update for an event and posts the event again in the mirror's name. Events whose
// sender class is not the source's own are dropped without posting. Kind 5, for example, is posted
// and gives RekeyAndSort; a kind not listed is posted and gives FullRebuild.
int ProxyCollection::classifyChange(const ChangeEvent& event)
{
    const CollectionItem source = connectedSource();
    if (event.getSenderClassUid() != static_cast<int>(source->getUid()))
        return NoUpdate;
    const int kind = event.getModification();
    int code = FullRebuild;
    switch (kind) {
    case 1:
    case 3:
    case 12:
        code = NoUpdate;
        break;
    case 5:
    case 13:
        code = RekeyAndSort;
        break;
    case 9:
        code = DefaultUpdate;
        break;
    case 7:
    case 8:
        // In a sorted mirror these two kinds neither change it nor reach its listeners, as this
        // return comes before postChangeEvent(). An unsorted mirror posts them and rebuilds.
        if (m_sorted)
            return NoUpdate;
        break;
    default:
        break;
    }
    // Kind, originator and both texts are those of the source's event, and getIid() is the
    // source's too. This runs before applyUpdate(), still within the write.
    postChangeEvent(getIid(), getChangeUidUnlocked(), event.getOriginator(), kind, event.getModificationUid(),
                    event.getText(1), event.getText(2));
    return code;
}

// The order within a case matters: sorting reads the identifiers, so rekeying or rebuilding comes
// first, and the default is looked up by name, so it needs the new entries. Codes without a case
// of their own rebuild everything.
void ProxyCollection::applyUpdate(int code)
{
    try {
        switch (code) {
        case NoUpdate:
            break;
        case RekeyAndSort:
            rekeyElements();
            sortElements();
            break;
        case DefaultUpdate:
            updateDefaultElement();
            break;
        case SortOnly:
            sortElements();
            break;
        default:
            rebuildElements();
            sortElements();
            updateDefaultElement();
            break;
        }
    } catch (const kvo::Exception&) {
        // The mirror may stay out of date until the next event.
    }
}

// Clears before asking for the source, so if the source has gone, the mirror is left empty.
// Otherwise the proxies are created in the source's order, each stored under its source element's
// current name.
void ProxyCollection::rebuildElements()
{
    m_elements->clear(kvo::Iid::none());
    const CollectionItem source = connectedSource();
    const int n = source->getNumberOfElements();
    for (int i = 0; i < n; ++i) {
        const SmartItem<Element> sourceElement = source->getElement(i);
        SmartItem<ProxyCollectionElement> proxy(new ProxyCollectionElement);
        proxy->setSource(source.get(), sourceElement);
        m_elements->addArray(proxy->getSourceName(), proxy, kvo::Iid::none());
    }
}

void ProxyCollection::rekeyElements()
{
    // The check is off because names can clash halfway. If the source exchanged "A" and "B", entry
    // 0 becomes "B" while entry 1 is still called "B"; only after the loop are both different
    // again.
    m_elements->disableIdentifierCheck();
    const unsigned n = m_elements->getSize();
    for (unsigned i = 0; i < n; ++i)
        m_elements->setId(i, proxyAt(static_cast<int>(i))->getSourceName(), kvo::Iid::none());
    m_elements->enableIdentifierCheck();
}

// Sorts a copy of the identifiers and then moves the Array's entries to match, so the proxies
// themselves stay the same objects.
void ProxyCollection::sortElements()
{
    if (!m_sorted)
        return;
    const SmartItem<KeyComparator> comparator = getComparator();
    const unsigned n = m_elements->getSize();
    std::vector<std::wstring> order;
    order.reserve(n);
    for (unsigned i = 0; i < n; ++i)
        order.push_back(m_elements->getId(i));
    if (comparator) {
        std::stable_sort(order.begin(), order.end(), [&](const std::wstring& a, const std::wstring& b) {
            return comparator->compare(a, b) < 0;
        });
    } else {
        // Ordinal: UTF-16 code units one by one, letter case significant ("C" before "a").
        std::stable_sort(order.begin(), order.end(),
                         [](const std::wstring& a, const std::wstring& b) { return compareUtf16(a, b) < 0; });
    }
    // Entries before j are final, so the search starts at j. With C, A, B and the order A, B, C: j
    // = 0 swaps 0 and 1 to give A, C, B; j = 1 swaps 1 and 2 to give A, B, C; j = 2 is already in
    // place.
    for (unsigned j = 0; j < n; ++j) {
        unsigned found = j;
        while (found < n && m_elements->getId(found) != order[j])
            ++found;
        if (found < n && found != j)
            m_elements->swapArrayElements(j, found, kvo::Iid::none());
    }
}

// The mirror's default becomes empty when the source has none or when no entry carries its name.
void ProxyCollection::updateDefaultElement()
{
    const CollectionItem source = connectedSource();
    const SmartItem<Element> current = source->getDefaultElement();
    m_defaultElement = current ? findProxyElement(*current) : SmartItem<ProxyCollectionElement>();
}

// Matches by current name and not by object. After a rename in the source, the entry is found
// under the new name only once rekeyElements() or rebuildElements() has run.
SmartItem<ProxyCollectionElement> ProxyCollection::findProxyElement(const Element& sourceElement) const
{
    const std::wstring name = sourceElement.getName();
    if (!m_elements->contains(name))
        return {};
    return Cast::dynamicPointerCast<ProxyCollectionElement>(m_elements->getArray(name));
}

// Goes to getArray() without asking contains() first, so a name not held is left to the Array to
// handle, whereas findProxyElement() returns an empty item.
SmartItem<ProxyCollectionElement> ProxyCollection::getProxyElement(const Element& sourceElement)
{
    return Cast::dynamicPointerCast<ProxyCollectionElement>(m_elements->getArray(sourceElement.getName()));
}

SmartItem<ProxyCollectionElement> ProxyCollection::proxyAt(int index) const
{
    return Cast::dynamicPointerCast<ProxyCollectionElement>(m_elements->getArray(static_cast<unsigned>(index)));
}

// ---- The interface

int ProxyCollection::getElementUid()
{
    return connectedSource()->getElementUid();
}

// The mirror has no iid of its own and answers with the source's, which needs the source to be
// alive.
const kvo::Iid& ProxyCollection::getIid() const
{
    return connectedSource()->getIid();
}

int ProxyCollection::getNumberOfElements_L() const
{
    return static_cast<int>(m_elements->getSize());
}

bool ProxyCollection::hasElement_L(const std::wstring& name) const
{
    return m_elements->contains(name);
}

int ProxyCollection::getIndex_L(const std::wstring& name) const
{
    return static_cast<int>(m_elements->getIndex(name));
}

SmartItem<const Element> ProxyCollection::getElement_L(int index) const
{
    return SmartItem<const Element>(proxyAt(index).get());
}

SmartItem<Element> ProxyCollection::getElement_L(int index)
{
    return proxyAt(index);
}

SmartItem<const Element> ProxyCollection::getElement_L(const ArrayElementReference& reference) const
{
    const SmartItem<Element> sourceElement = connectedSource()->getElement(reference);
    return SmartItem<const Element>(const_cast<ProxyCollection*>(this)->getProxyElement(*sourceElement).get());
}

SmartItem<Element> ProxyCollection::getElement_L(const ArrayElementReference& reference)
{
    // The source resolves the reference, since it points into the source; the element found is
    // then translated to its proxy by name.
    const SmartItem<Element> sourceElement = connectedSource()->getElement(reference);
    return findProxyElement(*sourceElement);
}

SmartItem<const Element> ProxyCollection::getDefaultElement_L() const
{
    return SmartItem<const Element>(m_defaultElement.get());
}

SmartItem<Element> ProxyCollection::getDefaultElement_L()
{
    return m_defaultElement;
}

void ProxyCollection::setDefaultElement_W(int index, const kvo::Iid& originator)
{
    const SmartItem<ProxyCollectionElement> proxy = proxyAt(index);
    // The index counts in the mirror's order, which sorting can make differ from the source's, so
    // the proxy is fetched now and passed on in its place. The call is deferred because
    // onSourceChanged() drops events raised by a thread that is still writing the mirror, and the
    // new default would then be missed.
    appendOrCall(getDeferredNotifications(), [proxy, originator]() { proxy->setAsDefault(originator); });
}

} // namespace kvo::base
