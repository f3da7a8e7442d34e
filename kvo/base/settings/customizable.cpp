// kvo/base/settings/customizable.cpp
#include "kvo/base/settings/customizable.h"

#include "kvo/base/array/arrayiterator.h"
#include "kvo/base/array/copyinfo.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/typeinfo.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/threads/functorwrapper.h"
#include "kvo/base/uid.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/tempvalue.h"

namespace kvo::base {

Customizable::Customizable()
{
    setTypeConversionMode(Strict, kvo::Iid::none());
}

// Only the two bases are copied. The listeners, the running operation, the notification list and
// the deep-copy flag start out fresh, so a copy made during a transaction reports NoOperation.
Customizable::Customizable(const Customizable& source, CopyInfo* info) : Array(source, info), Modifiable(source) {}

Customizable::~Customizable() = default;

uint32_t Customizable::getUid() const
{
    return Uid::Customizable;
}

bool Customizable::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Customizable || Array::isSubclassOf(uid);
}

std::wstring Customizable::getClassName() const
{
    return L"Customizable";
}

// ---- Changes

void Customizable::onElementChanged(unsigned index, const kvo::Iid& originator)
{
    if (!isActive())
        return;
    // The thread that writes announces its own changes; any other thread takes the lock (and
    // waits for the writer) before it announces.
    if (isWrittenByCurrentThread())
        return;
    WriteLockGuard guard(*this);
    if (hasId(index)) {
        const std::wstring identifier = getId(index);
        notifyChange(originator, &identifier, 0, true);
    } else {
        notifyChange(originator, nullptr, 0, true);
    }
    guard.end();
}

// Builds the change and leaves its timing to postChange. A null identifier gives a change that
// names no element; the kind becomes its modification number.
void Customizable::notifyChange(const kvo::Iid& originator, const std::wstring* identifier, int kind,
                                bool notifyOwner)
{
    if (originator == kvo::Iid::none())
        return;
    SmartItem<CustomizableChange> change(identifier ? new CustomizableChange(getIid(), originator, *identifier, kind)
                                                    : new CustomizableChange(getIid(), originator, kind));
    postChange(change, notifyOwner);
}

// With a notification list in place the change is queued as a call of deliverChange, without one
// it is sent on the spot. Several posts under one write go out one by one in the order they were
// posted; they are not merged.
void Customizable::postChange(const SmartItem<CustomizableChange>& change, bool notifyOwner)
{
    DeferredNotificationList* list = getDeferredNotifications();
    if (!list) {
        // Raised without the write lock: nothing holds it back, so it goes out at once.
        sendChange(change, notifyOwner);
        return;
    }
    list->append(new FunctorWrapper2<Customizable, void, SmartItem<CustomizableChange>, bool>(
        kvo::AutoPointer<Functor2<void, SmartItem<CustomizableChange>, bool>>(
            makeNormalFunctor(this, &Customizable::deliverChange).release()),
        change, notifyOwner));
}

void Customizable::deliverChange(SmartItem<CustomizableChange> change, bool notifyOwner)
{
    sendChange(change, notifyOwner);
}

void Customizable::sendChangeNow(const kvo::Iid& originator, int kind)
{
    if (originator == kvo::Iid::none())
        return;
    sendChange(SmartItem<CustomizableChange>(new CustomizableChange(getIid(), originator, kind)), true);
}

void Customizable::sendChange(const SmartItem<CustomizableChange>& change, bool notifyOwner)
{
    if (notifyOwner) {
        // The owners get a clone, so whatever the way up does to that event leaves the change for
        // the own listeners as it was.
        std::unique_ptr<kvo::Cloneable> copy(change->clone());
        SmartItem<Event> held(kvo::Cast::dynamicPointerCast<CustomizableChange>(copy.get(), kvo::Cast::Down));
        // Given up only after the SmartItem has taken the clone: earlier, an exception from the
        // cast would leak it; without this, it would be destroyed twice.
        copy.release();
        notifyBack(held.get());
    }
    m_changeSender.send(*change);
}

void Customizable::onNotifyBack(Event* event)
{
    if (!isActive())
        return;
    SmartItem<Event> held(event);
    WriteLockGuard guard(*this);
    onNotifyBack_L(held.get());
    guard.end();
}

// Needs a notification list in place, as there is under the guard of onNotifyBack. A
// CustomizableChange from a child is posted again from here, so this object's listeners hear of it
// as well as its owners; other events only travel on through Array.
void Customizable::onNotifyBack_L(Event* event)
{
    if (event->isSubclassOf(Uid::CustomizableChange)) {
        postChange(SmartItem<CustomizableChange>(kvo::Cast::dynamicPointerCast<CustomizableChange>(event)), true);
        return;
    }
    // The queued call runs after this method has returned, so it works on a clone that it holds
    // itself and not on the event passed in.
    std::unique_ptr<kvo::Cloneable> copy(event->clone());
    SmartItem<Event> clone(kvo::Cast::dynamicPointerCast<Event>(copy.get(), kvo::Cast::Down));
    copy.release();
    getDeferredNotifications()->append(new FunctorWrapper1<Customizable, void, SmartItem<Event>>(
        kvo::AutoPointer<Functor1<void, SmartItem<Event>>>(makeNormalFunctor(this, &Customizable::relayEvent).release()),
        clone));
}

void Customizable::relayEvent(SmartItem<Event> event)
{
    // The qualified call is needed: the object's own onNotifyBack would queue the event again
    // instead of passing it on.
    Array::onNotifyBack(event.get());
}

int Customizable::update(Array& updates, bool addMissing, bool removeObsolete, bool ignoreUnmatched,
                         const kvo::Iid& originator)
{
    WriteLockGuard guard(*this);
    const int changed = Array::update(updates, addMissing, removeObsolete, ignoreUnmatched, originator);
    // One change without an identifier covers the whole update, and it is raised even when the
    // count is 0.
    notifyChange(originator, nullptr, 0, true);
    guard.end();
    return changed;
}

// The write lock must be held, and then onElementChanged stays silent for the writing thread; the
// change has to be raised here, after the value is in place. The Int and UInt forms work the same
// way.
void Customizable::setBoolAndNotify(const std::wstring& identifier, bool value, const kvo::Iid& originator)
{
    setBool(identifier, value, originator);
    notifyChange(originator, &identifier, 0, true);
}

void Customizable::setIntAndNotify(const std::wstring& identifier, int32_t value, const kvo::Iid& originator)
{
    setInt(identifier, value, originator);
    notifyChange(originator, &identifier, 0, true);
}

void Customizable::setUIntAndNotify(const std::wstring& identifier, uint32_t value, const kvo::Iid& originator)
{
    setUInt(identifier, value, originator);
    notifyChange(originator, &identifier, 0, true);
}

int Customizable::addDouble(const std::wstring& identifier, int16_t quantityId, double value,
                            const kvo::Iid& originator)
{
    // The value is taken as being in the default unit already; nothing is converted here.
    return Array::addDouble(identifier, value, *UnitManager::getDefaultUnit(quantityId), originator);
}

int Customizable::addLength(const std::wstring& identifier, double value, const kvo::Iid& originator)
{
    return addDouble(identifier, int16_t(1), value, originator);
}

int Customizable::addPositiveLength(const std::wstring& identifier, double value, const kvo::Iid& originator)
{
    return addDouble(identifier, int16_t(8), value, originator);
}

// ---- Copying

SmartItem<Array> Customizable::clone(CopyInfo* info)
{
    // deepCopy sets the flag while Array::deepCopy runs under its write guard, so a clone call
    // from there takes no second guard.
    if (m_deepCopy)
        return Array::clone(info);   // the deep copy of this object already writes it
    WriteLockGuard guard(*this);
    SmartItem<Array> copy = Array::clone(info);
    guard.end();
    return copy;
}

SmartItem<Array> Customizable::makeNew(CopyInfo* info)
{
    SmartItem<Customizable> copy = createCopy(info);
    return SmartItem<Array>(copy.get());
}

// A derived class that does not override this is copied as a plain Customizable and loses its own
// type.
SmartItem<Customizable> Customizable::createCopy(CopyInfo* info)
{
    return SmartItem<Customizable>(new Customizable(*this, info));
}

void Customizable::beginClone()
{
    // Set before the hook, and reset only after the one in endClone, so both hooks see
    // CloneOperation from getOperation.
    m_operation = CloneOperation;
    onBeginClone();
}

void Customizable::endClone()
{
    onEndClone();
    m_operation = NoOperation;
}

SmartItem<Array> Customizable::deepCopy(bool relinkExternal, bool acceptOutsideBase)
{
    WriteLockGuard guard(*this);
    SmartItem<Array> copy;
    {
        kvo::TempValue<bool> deep(m_deepCopy, true);
        copy = Array::deepCopy(relinkExternal, acceptOutsideBase);
    }
    guard.end();
    return copy;
}

void Customizable::beginDeepCopy()
{
    m_ownList.reset(new DeferredNotificationList);
    m_operation = DeepCopyOperation;
    setDeferredNotifications(m_ownList.get());
    onBeginDeepCopy();
}

void Customizable::endDeepCopy()
{
    // The hook still runs with the list installed, so what it raises joins the batch. The list is
    // then detached and moved to a local before delivery: a listener that starts another deep copy
    // replaces m_ownList without destroying the list being delivered.
    onEndDeepCopy();
    clearDeferredNotifications();
    m_operation = NoOperation;
    kvo::AutoPointer<DeferredNotificationList> list(m_ownList.release());
    if (list)
        list->deliver();
}

// ---- Transactions and initialisation

void Customizable::beginTransaction()
{
    // The lock comes first, since the list and the operation belong to the thread that writes. It
    // stays held when this method returns, so each begin needs its endTransaction.
    getLock()->lockWrite();
    m_ownList.reset(new DeferredNotificationList);
    m_operation = TransactionOperation;
    setDeferredNotifications(m_ownList.get());
    onBeginTransaction();
}

// The commit flag goes to the hook alone; this method delivers the queued calls for either value.
// Example: two changes posted between begin and end wait in the list, the lock is released, then
// both go out in their order.
void Customizable::endTransaction(bool commit)
{
    onEndTransaction(commit);
    clearDeferredNotifications();
    m_operation = NoOperation;
    // Taken while the lock is held: the next transaction may begin as soon as it is released.
    kvo::AutoPointer<DeferredNotificationList> list(m_ownList.release());
    getLock()->unlockWrite();
    if (list)
        list->deliver();
}

void Customizable::initialise()
{
    // The list lives on the stack, so it must be detached before this method ends, also when
    // onInitialize throws. After such a failure the object is not switched active here, and the
    // queued calls are destroyed unsent with the list.
    DeferredNotificationList list;
    m_operation = InitialisationOperation;
    setDeferredNotifications(&list);
    try {
        onInitialize();
    } catch (...) {
        clearDeferredNotifications();
        m_operation = NoOperation;
        throw;
    }
    // Active before delivery, so that child events and element changes caused by listeners are no
    // longer dropped.
    setActive(true);
    clearDeferredNotifications();
    m_operation = NoOperation;
    list.deliver();
}

// ---- Copy and paste

SmartItem<Array> Customizable::makeCopy()
{
    WriteLockGuard guard(*this);
    SmartItem<Array> copy = makeCopy_L();
    guard.end();
    return copy;
}

// The base pastes nothing and returns false, while its isPasteAllowed_L agrees to everything; a
// class that supports pasting overrides pasteFrom_L and can narrow the check.
bool Customizable::pasteFrom(Array& source, int context)
{
    WriteLockGuard guard(*this);
    const bool pasted = pasteFrom_L(source, context);
    guard.end();
    return pasted;
}

bool Customizable::isPasteAllowed(const Array& source, int context) const
{
    ReadLockGuard guard(*this);
    return isPasteAllowed_L(source, context);
}

bool Customizable::isPasteAllowed(unsigned index, const Reference& reference) const
{
    ReadLockGuard guard(*this);
    return isPasteAllowed_L(index, reference);
}

// ---- Reading

void Customizable::fill(Writer& writer)
{
    ReadLockGuard guard(*this);
    fill_L(writer);
}

bool Customizable::hasOwnerElement()
{
    ReadLockGuard guard(*this);
    return hasOwnId() || getOwner();
}

SmartItem<Array> Customizable::getOwnerLocked()
{
    WriteLockGuard guard(*this);
    SmartItem<Array> owner = getOwner();
    guard.end();
    return owner;
}

int Customizable::countUnlinkedReferences(bool usage1, bool usage4, bool usage5, bool usage2, bool usage3)
{
    // Sorts the flags from their parameter order into a table indexed by usage. Called with
    // (false, true, false, false, false), only counted[4] is set, so only unlinked references of
    // usage 4 count; entry 0 just fills the place.
    const bool counted[] = {false, usage1, usage2, usage3, usage4, usage5};
    int count = 0;
    for (NestedArrayIterator it(*this, ValueTypeCode::Reference, true); !it.isEnd(); ++it) {
        Reference& reference = it.getReference();
        const int usage = reference.getUsage();
        // The range check must come before the table lookup; a usage outside 1 to 5 is skipped.
        if (usage >= 1 && usage <= 5 && counted[usage] && !reference.isLinked())
            ++count;
    }
    return count;
}

// ---- References

std::unique_ptr<ArrayElementReference> Customizable::getReferenceToThis(const ReferenceOptions& options)
{
    WriteLockGuard guard(*this);
    std::unique_ptr<ArrayElementReference> reference = getReferenceToThis_L(options);
    guard.end();
    return reference;
}

std::unique_ptr<ArrayElementReference> Customizable::referTo(const TypeInfo& typeInfo, const ReferenceOptions& options)
{
    WriteLockGuard guard(*this);
    std::unique_ptr<ArrayElementReference> reference = referTo_W(typeInfo, options);
    guard.end();
    return reference;
}

std::unique_ptr<ArrayElementReference> Customizable::getReferenceToThis_L(const ReferenceOptions& options)
{
    SmartItem<Array> owner = getOwner();
    if (!owner)
        throw makeException(msg::CustomizableMustHaveOwner, {}, KVO_HERE(FNC_getReferenceToThis_L, CLS_Customizable));
    return owner->getReferenceTo(getOwnIndex(), options);
}

std::unique_ptr<ArrayElementReference> Customizable::referTo_W(const TypeInfo& typeInfo, const ReferenceOptions& options)
{
    // Checked before the owner: an object with the wrong type and no owner reports the type. The
    // call goes on to getReferenceToThis_L because referTo already holds the guard.
    if (!(Array::getTypeInfo() == typeInfo))
        throw makeException(msg::UnmatchingTypes, {}, KVO_HERE(FNC_referTo_W, CLS_Customizable));
    return getReferenceToThis_L(options);
}

} // namespace kvo::base
