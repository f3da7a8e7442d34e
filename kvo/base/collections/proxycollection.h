// kvo/base/collections/proxycollection.h
#pragma once

#include "kvo/base/collections/collectioninterface.h"
#include "kvo/base/collections/element.h"

#include <string>

namespace kvo::base {

class Array;

// Stands in a mirror for one element of the mirrored collection: names, display names,
// references and default selection go to the source element.
class ProxyCollectionElement : public Element
{
public:
    ProxyCollectionElement() = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Holds the source element; the proxy element becomes active.
    void setSource(CollectionInterface* source, const SmartItem<Element>& sourceElement);

    int getOwnerLinkCount(int usage) const override;
    int getOwnerLinkCount() const override;
    SmartItem<const Element> getTargetElement() const override;
    SmartItem<Element> getTargetElement() override;

    std::wstring getSourceName() const;
    // Makes the source element the source's default.
    void setAsDefault(const kvo::Iid& originator);

protected:
    void determineDisplayPath_L(DisplayPath& path, const PathNode* base) override;
    DisplayName getDisplayName_L() const override;
    std::unique_ptr<ArrayElementReference> getReferenceToThis_L(const ReferenceOptions& options) override;

private:
    Element& sourceElement() const;

    WeakCollection m_sourceCollection;
    SmartItem<Element> m_sourceElement;
};

// Compares two identifiers for a mirror's order; nothing in this program installs one.
class KeyComparator : public SmartBody
{
public:
    virtual int compare(const std::wstring& a, const std::wstring& b) const = 0;
};

// A live mirror of another collection, optionally sorted by name, following the source's change
// events. Writes through it go to the source or change nothing.
class ProxyCollection : public SmartWeakBody, public CollectionInterface, public Modifiable
{
public:
    enum Update : int { NoUpdate = 0, RekeyAndSort = 1, DefaultUpdate = 2, SortOnly = 3, FullRebuild = 4 };

    ProxyCollection();
    ~ProxyCollection() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void setSource(CollectionInterface* source, bool sorted);
    void onSourceChanged(ChangeEvent& event);
    void applyUpdate(int code);

    SmartItem<Element> createElement() override { return {}; }
    int getElementUid() override;
    const kvo::Iid& getIid() const override;
    const Lockable* getLockable() const override { return this; }
    Lockable* getLockable() override { return this; }
    SmartWeakBody* getCollectionBody() const override { return const_cast<ProxyCollection*>(this); }

    // The process-wide key comparator, or an empty item.
    static SmartItem<KeyComparator> getComparator();

protected:
    virtual int classifyChange(const ChangeEvent& event);
    virtual void updateDefaultElement();
    virtual void rekeyElements();
    virtual void rebuildElements();
    virtual void sortElements();
    virtual SmartItem<ProxyCollectionElement> findProxyElement(const Element& sourceElement) const;
    virtual SmartItem<ProxyCollectionElement> getProxyElement(const Element& sourceElement);

    int getNumberOfElements_L() const override;
    bool hasElement_L(const std::wstring& name) const override;
    int getIndex_L(const std::wstring& name) const override;
    SmartItem<const Element> getElement_L(int index) const override;
    SmartItem<Element> getElement_L(int index) override;
    SmartItem<const Element> getElement_L(const ArrayElementReference& reference) const override;
    SmartItem<Element> getElement_L(const ArrayElementReference& reference) override;
    using CollectionInterface::getElement_L;
    void addElement_W(const std::wstring&, const SmartItem<Element>&, const kvo::Iid&) override {}
    void removeElement_W(int, bool, const kvo::Iid&) override {}
    SmartItem<const Element> getDefaultElement_L() const override;
    SmartItem<Element> getDefaultElement_L() override;
    void setDefaultElement_W(int index, const kvo::Iid& originator) override;
    void copyDefaultElement_W(const kvo::Iid&) override {}

private:
    CollectionItem connectedSource() const;
    SmartItem<ProxyCollectionElement> proxyAt(int index) const;

    WeakCollection m_source;
    bool m_sourceSet = false;
    SmartItem<Array> m_elements;
    SmartItem<ProxyCollectionElement> m_defaultElement;
    bool m_sorted = false;
};

} // namespace kvo::base
