// kvo/base/collections/collectionfacade.h
#pragma once

#include "kvo/base/array/pathnode.h"
#include "kvo/base/collections/collectioninterface.h"
#include "kvo/base/storage/storable.h"

#include <string>

namespace kvo::base {

class Collection;
class Writer;

// A stored object that offers the collection interface over a collection it owns. Writes are
// carried out on the inner collection after the facade has been unlocked, so the two locks are
// never held together by them.
class CollectionFacade : public Storable, public PathNode, public CollectionInterface, public Modifiable
{
public:
    CollectionFacade(bool canBeEmpty, bool supportsDefault);
    // A deep copy of the source's inner collection, attached to this facade.
    CollectionFacade(const CollectionFacade& source);
    CollectionFacade& operator=(const CollectionFacade&) = delete;
    ~CollectionFacade() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void fillArray(Array& array) override;
    void fromArray(const Array& array, bool notify) override;

    virtual void takeOverElements(CollectionFacade& other, bool clearFirst, const kvo::Iid& originator);
    virtual void dump(Writer& writer);
    // Adds a new element of the facade's class and makes it the default; takes effect at once.
    virtual void addNewDefaultElement(const kvo::Iid& originator);

    SmartItem<Collection> getCollection() const { return m_collection; }

    const kvo::Iid& getIid() const override;
    const Lockable* getLockable() const override { return this; }
    Lockable* getLockable() override { return this; }
    SmartWeakBody* getCollectionBody() const override { return const_cast<CollectionFacade*>(this); }

    // Path node: lookups go to the inner collection; its notifications arrive here.
    PathNode* resolvePathFrom(const WStringPath& path, unsigned index) override;
    PathNode* determineInternalPath(WStringPath& path, const PathNode* base) override;
    void determineDisplayPath(DisplayPath& path, const PathNode* base) override;
    void onNotifyBack(Event* event) override;
    PathNode* getParentNode() override { return nullptr; }

    static const std::wstring& keyCollection();

protected:
    int getNumberOfElements_L() const override;
    bool hasElement_L(const std::wstring& name) const override;
    int getIndex_L(const std::wstring& name) const override;
    SmartItem<const Element> getElement_L(int index) const override;
    SmartItem<Element> getElement_L(int index) override;
    SmartItem<const Element> getElement_L(const ArrayElementReference& reference) const override;
    SmartItem<Element> getElement_L(const ArrayElementReference& reference) override;
    using CollectionInterface::getElement_L;
    bool contains_L(const Element& element) const override;
    SmartItem<const Element> getDefaultElement_L() const override;
    SmartItem<Element> getDefaultElement_L() override;
    void addElement_W(const std::wstring& name, const SmartItem<Element>& element, const kvo::Iid& originator) override;
    void removeElement_W(int index, bool releaseLinks, const kvo::Iid& originator) override;
    void swapElements_W(int index1, int index2, const kvo::Iid& originator) override;
    void setDefaultElement_W(int index, const kvo::Iid& originator) override;
    void copyDefaultElement_W(const kvo::Iid& originator) override;

private:
    Collection& inner() const;

    SmartItem<Collection> m_collection;
};

} // namespace kvo::base
