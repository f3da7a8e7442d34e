// kvo/base/collections/collection.h
#pragma once

#include "kvo/base/collections/collectioninterface.h"
#include "kvo/base/collections/element.h"
#include "kvo/base/collections/simplenamegenerator.h"

namespace kvo::base {


// The collection that stores its elements itself: an element whose "elements" Array holds every
// element under its name, with the default element held a second time under "Default".
class Collection : public Element, public CollectionInterface
{
public:
    Collection();
    Collection(bool canBeEmpty, bool supportsDefault, int elementUid, int changeUid);
    Collection(const Collection& source, CopyInfo* info);
    ~Collection() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // The name clashes of the two bases are settled for users of a Collection.
    using Array::contains;
    using CollectionInterface::contains;
    using Array::addElement;
    using CollectionInterface::addElement;
    // The interface's form; the Array's is reached through Array&.
    int getIndex(const std::wstring& name) const { return CollectionInterface::getIndex(name); }
    CollectionInterface& asCollection() { return *this; }
    const CollectionInterface& asCollection() const { return *this; }

    // The updates apply to "elements".
    int update(Array& updates, bool addMissing, bool removeObsolete, bool ignoreUnmatched,
               const kvo::Iid& originator) override;
    void onNotifyBack(Event* event) override;

    SmartItem<Element> createElement() override { return {}; }
    int getElementUid() override { return m_elementUid; }
    const kvo::Iid& getIid() const override { return Array::getIid(); }
    const Lockable* getLockable() const override { return this; }
    Lockable* getLockable() override { return this; }
    SmartWeakBody* getCollectionBody() const override { return const_cast<Collection*>(this); }

    // Moves every element of the other collection here; both write-locked, this one first.
    virtual void takeOverElements(Collection& other, bool clearFirst, const kvo::Iid& originator);

    // Under a write guard: the parent and the interface members a facade gives its collection.
    void attach(PathNode* parent, bool canBeEmpty, bool supportsDefault, int changeUid);
    // The "elements" Array itself; a collection built by code gets an empty one on first use.
    SmartItem<Array> getElements();
    // A collection built by code gets its generator here; "elements" becomes its name space.
    void setNameGenerator(const SmartItem<SimpleNameGenerator>& generator);
    SmartItem<SimpleNameGenerator> getNameGenerator() const { return m_nameGenerator; }

    // With the write lock held.
    void correctElementNameIfNecessary_L(const Element& element, std::wstring& name);
    void postCollectionChange(const kvo::Iid& originator, int kind, int domainUid, const std::wstring& text1,
                              const std::wstring& text2);

    static const std::wstring& keyElements();
    static const std::wstring& keyDefault();
    static const std::wstring& keyNameGenerator();

protected:
    SmartItem<Customizable> createCopy(CopyInfo* info) override;
    void onBeginClone() override { storeDefaultAsName(); }
    void onEndClone() override { restoreDefaultElement(); }
    void onEndDeepCopy() override { restoreDefaultElement(); }
    void onBeginTransaction() override;
    void onEndTransaction(bool commit) override;
    void onInitialize() override;
    void fill_L(Writer& writer) override;

    int getNumberOfElements_L() const override;
    bool hasElement_L(const std::wstring& name) const override;
    int getIndex_L(const std::wstring& name) const override;
    SmartItem<const Element> getElement_L(int index) const override;
    SmartItem<Element> getElement_L(int index) override;
    SmartItem<const Element> getElement_L(const ArrayElementReference& reference) const override;
    SmartItem<Element> getElement_L(const ArrayElementReference& reference) override;
    using CollectionInterface::getElement_L;
    SmartItem<const Element> getDefaultElement_L() const override;
    SmartItem<Element> getDefaultElement_L() override;
    void addElement_W(const std::wstring& name, const SmartItem<Element>& element, const kvo::Iid& originator) override;
    void removeElement_W(int index, bool releaseLinks, const kvo::Iid& originator) override;
    void swapElements_W(int index1, int index2, const kvo::Iid& originator) override;
    void setDefaultElement_W(int index, const kvo::Iid& originator) override;

    virtual void takeOverElements_W(Collection& other, bool clearFirst, const kvo::Iid& originator);
    virtual std::wstring generateElementName_L(const Element& element, const std::wstring& wantedName);
    virtual void onElementAdded_W(int index, const kvo::Iid& originator);
    virtual void onElementSetChanged_W(int index, const kvo::Iid& originator);
    virtual void onDefaultElementSet_W(int, const kvo::Iid&) {}
    virtual void onDefaultElementCleared_W(const kvo::Iid&) {}

    void storeDefaultAsName();
    void restoreDefaultElement();
    SmartItem<Element> getDefaultOrFirstElement();
    void ensureDefaultElement_W(const kvo::Iid& originator);
    void adoptSingleDefault_W(const kvo::Iid& originator);
    void removeAllElements_W(const kvo::Iid& originator);
    void restoreDefaultAfterTakeOver_W(const std::wstring& ownDefault, const std::wstring& otherDefault,
                                       const kvo::Iid& originator);

private:
    // "elements", or an empty item while there is none.
    SmartItem<Array> findElements() const;
    // Puts the element under "Default"; it keeps pointing back to its place in "elements".
    void holdAsDefault(const SmartItem<Element>& element);
    void removeDefaultEntry();
    // After the collection's write: to the listeners, then up to the owner.
    void deliverCollectionChange(const SmartItem<ChangeEvent>& event);

    PathNode* m_detachedParent = nullptr;
    int m_elementUid = 0;
    SmartItem<SimpleNameGenerator> m_nameGenerator;
};

} // namespace kvo::base
