// kvo/base/array/arrayelementnode.h
#pragma once

#include "kvo/base/array/arrayelement.h"
#include "kvo/base/array/linkchild.h"
#include "kvo/base/array/linkparent.h"

namespace kvo::base {

class Array;

// An Array element that is also a link parent and a path node: its value points back to it,
// references link to it, and it relays notifications from below to its Array.
class ArrayElementNode : public ArrayElement, public LinkParent
{
public:
    // Takes the value over; the node points back to the owner's node.
    ArrayElementNode(Array* owner, ValueType* value, int index);
    ~ArrayElementNode() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    void moveFrom(ArrayElement& other) override;
    // The same, pointing back to the given owner.
    void moveFrom(ArrayElement& other, Array* owner);
    bool isNode() const override { return true; }
    void setValue(ValueType* value) override;

    bool addChild(LinkChildBase* child, bool notifyChild) override;
    bool removeChild(LinkChildBase* child, bool notifyChild) override;
    bool supportsTypeInfo() const override { return true; }
    TypeInfo getTypeInfo() const override;

    PathNode* resolvePathFrom(const WStringPath& path, unsigned index) override;
    PathNode* determineInternalPath(WStringPath& path, const PathNode* base) override;
    void determineDisplayPath(DisplayPath& path, const PathNode* base) override;
    void determineReferenceDisplayPath(DisplayPath& path, const PathNode* base) override;
    void onNotifyBack(Event* event) override;
    PathNode* getParentNode() override;

    // Passes the event to every link child.
    void notifyChildren(Event* event);
    // Null without owner or while the owner is being destroyed.
    SmartItem<Array> getArray() const;
    // The index as the owning Array reports it.
    int getIndex() const;

private:
    static bool isAnnounced(int usage) { return usage == 1 || usage == 2 || usage == 4 || usage == 5; }
    Array* ownerArray() const;
    // The identifier, or the index text with the index the Array reports.
    std::wstring currentPathComponent() const;
};

// The link child by which an element reference links to an element node.
class ArrayElementChild : public LinkChild
{
public:
    ArrayElementChild(int usage, bool baseFlag) : LinkChild(usage, baseFlag) {}
    ArrayElementChild(const ArrayElementChild& other) = default;

    ArrayElementChild* createClone() const override;
    LinkChildBase* makeNewDerived() const override;
    // Passes a relayed clone of the event to the owner.
    void onNotify(Event* event) override;
    // Tells the owner with an Unlink change when the link went away.
    bool detach(bool unregisterAtParent) override;
};

} // namespace kvo::base
