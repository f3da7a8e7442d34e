// kvo/base/collections/collectioninterface.h
#pragma once

#include "kvo/base/events/changeeventsender.h"
#include "kvo/base/settings/lockable.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/smartweakbody.h"
#include "kvo/iid.h"
#include "kvo/identifiable.h"

#include <string>

namespace kvo::base {

class ArrayElementReference;
class CollectionInterface;
class Element;

// A counted reference to a collection reached through its interface (the collection's body is
// an Array, a stored object or a mirror).
class CollectionItem
{
public:
    CollectionItem() = default;
    CollectionItem(CollectionInterface* collection);

    CollectionInterface* get() const { return m_body ? m_collection : nullptr; }
    // An empty item raises the fatal exception for an invalid smart item.
    CollectionInterface* operator->() const;
    CollectionInterface& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const CollectionItem& other) const { return get() == other.get(); }
    bool operator!=(const CollectionItem& other) const { return get() != other.get(); }

private:
    SmartItem<SmartWeakBody> m_body;
    CollectionInterface* m_collection = nullptr;
};

// A reference to a collection that does not keep it alive.
class WeakCollection
{
public:
    WeakCollection() = default;
    WeakCollection(CollectionInterface* collection);

    // Empty when there is none or it has gone.
    CollectionItem lock() const;
    bool isNull() const { return m_link.isNull(); }

private:
    SmartItem<WeakLink<kvo::os::Mutex>> m_link;
    CollectionInterface* m_collection = nullptr;
};

// What every collection of named elements offers: public operations take the guard of the
// implementing object's Lockable and call the protected _L/_W implementations; change events
// wait in the pending list of the outermost write and go out after the unlock.
class CollectionInterface : public kvo::Identifiable, public LockableFriend
{
public:
    // The domain uid of every collection event.
    static constexpr int Domain = 0x2007D;
    // The modification kinds of collection events.
    enum Kind : int {
        ReferenceLinked = 1, ElementAdded = 2, ElementChanged = 3, ElementRemoved = 4, ElementsSwapped = 7,
        DefaultSet = 9, DefaultRemovedAndReplaced = 10, DefaultRemoved = 11, ContentsChanged = 14
    };

    CollectionInterface(bool canBeEmpty, bool supportsDefault, int changeUid);
    // Flags and change uid; no listeners and no mirror.
    CollectionInterface(const CollectionInterface& source);
    CollectionInterface& operator=(const CollectionInterface&) = delete;
    ~CollectionInterface() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    int getNumberOfElements() const;
    bool hasElement(const std::wstring& name) const;
    int getIndex(const std::wstring& name) const;
    SmartItem<Element> getElement(int index);
    SmartItem<const Element> getElement(int index) const;
    SmartItem<Element> getElement(const std::wstring& name);
    SmartItem<const Element> getElement(const std::wstring& name) const;
    SmartItem<Element> getElement(const ArrayElementReference& reference);
    SmartItem<const Element> getElement(const ArrayElementReference& reference) const;
    bool contains(const Element& element) const;
    void addElement(const std::wstring& name, const SmartItem<Element>& element, const kvo::Iid& originator);
    void removeElement(int index, bool releaseLinks, const kvo::Iid& originator);
    void swapElements(int index1, int index2, const kvo::Iid& originator);
    virtual SmartItem<Element> createElement() = 0;
    virtual int getElementUid() = 0;
    SmartItem<Element> getDefaultElement();
    SmartItem<const Element> getDefaultElement() const;
    void setDefaultElement(int index, const kvo::Iid& originator);
    // The element's own index in its owner.
    void setDefaultElement(const Element& element, const kvo::Iid& originator);
    void copyDefaultElement(const kvo::Iid& originator);
    // The shared sorted mirror, built while nobody holds one.
    CollectionItem getProxyCollection();
    virtual const kvo::Iid& getIid() const = 0;
    virtual const Lockable* getLockable() const = 0;
    virtual Lockable* getLockable() = 0;
    // The reference-counted object that implements the interface.
    virtual SmartWeakBody* getCollectionBody() const = 0;

    bool canBeEmpty() const;
    bool supportsDefault() const;
    // The stored change uid, or the class uid when it is 0.
    int getChangeUid() const;

    // Listeners of the collection's change events.
    PublicChangeEventSender& getChangeEventSender() { return m_changeSender; }

protected:
    virtual int getNumberOfElements_L() const = 0;
    virtual bool hasElement_L(const std::wstring& name) const = 0;
    virtual int getIndex_L(const std::wstring& name) const = 0;
    virtual SmartItem<const Element> getElement_L(int index) const = 0;
    virtual SmartItem<Element> getElement_L(int index) = 0;
    virtual SmartItem<const Element> getElement_L(const std::wstring& name) const;
    virtual SmartItem<Element> getElement_L(const std::wstring& name);
    virtual SmartItem<const Element> getElement_L(const ArrayElementReference& reference) const = 0;
    virtual SmartItem<Element> getElement_L(const ArrayElementReference& reference) = 0;
    virtual bool contains_L(const Element& element) const;
    virtual void addElement_W(const std::wstring& name, const SmartItem<Element>& element, const kvo::Iid& originator);
    virtual void removeElement_W(int index, bool releaseLinks, const kvo::Iid& originator);
    virtual void swapElements_W(int index1, int index2, const kvo::Iid& originator);
    virtual SmartItem<const Element> getDefaultElement_L() const;
    virtual SmartItem<Element> getDefaultElement_L();
    virtual void setDefaultElement_W(int index, const kvo::Iid& originator);
    virtual void copyDefaultElement_W(const kvo::Iid& originator);

    // With the write lock held: the event waits in the pending list of the write.
    void postChangeEvent(const kvo::Iid& sender, int senderUid, const kvo::Iid& originator, int kind, int domainUid,
                         const std::wstring& text1, const std::wstring& text2);
    void deliverChangeEvent(const SmartItem<ChangeEvent>& event);

    // Without lock, for implementations that set their flags later.
    bool canBeEmptyUnlocked() const { return m_canBeEmpty; }
    bool supportsDefaultUnlocked() const { return m_supportsDefault; }
    int getChangeUidUnlocked() const { return m_changeUid != 0 ? m_changeUid : static_cast<int>(getUid()); }
    void setInterfaceMembers(bool canBeEmpty, bool supportsDefault, int changeUid);
    void setSupportsDefault(bool supportsDefault) { m_supportsDefault = supportsDefault; }

private:
    PublicChangeEventSender m_changeSender;
    bool m_canBeEmpty;
    bool m_supportsDefault;
    int m_changeUid;
    WeakCollection m_proxyCache;
};

} // namespace kvo::base
