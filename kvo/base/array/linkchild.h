// kvo/base/array/linkchild.h
#pragma once

#include "kvo/base/array/linkusage.h"
#include "kvo/base/array/pathnode.h"
#include "kvo/cloneable.h"

namespace kvo::base {

class LinkParentBase;
class DynamicDependencyItem;

// The linking side of a link.
class LinkChildBase : public kvo::Cloneable, public PathNode, public LinkUsage
{
public:
    LinkChildBase(int usage, bool baseFlag) : LinkUsage(usage, baseFlag) {}
    LinkChildBase(const LinkChildBase& other) = default;
    LinkChildBase& operator=(const LinkChildBase&) = delete;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    virtual bool attach(LinkParentBase* parent, bool registerAtParent) = 0;
    virtual bool detach(bool unregisterAtParent) = 0;
    virtual LinkParentBase* getParent() const = 0;
    // A notification from the parent.
    virtual void onNotify(Event* event) = 0;
    // A new, unattached child of the same class.
    virtual LinkChildBase* makeNewDerived() const = 0;

    // makeNewDerived, checked to give an object of this class.
    LinkChildBase* makeNew() const;
};

// A link child that points to its parent and back to the node of the object that owns it.
class LinkChild : public LinkChildBase, public BackwardPointer
{
public:
    LinkChild(int usage, bool baseFlag) : LinkChildBase(usage, baseFlag) {}
    // Attached to the other's parent when it has one.
    LinkChild(const LinkChild& other);
    ~LinkChild() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    LinkChild* createClone() const override;

    bool attach(LinkParentBase* parent, bool registerAtParent) override;
    bool detach(bool unregisterAtParent) override;
    LinkParentBase* getParent() const override { return m_parent; }
    void onNotify(Event* event) override;
    LinkChildBase* makeNewDerived() const override;

    PathNode* resolvePathFrom(const WStringPath& path, unsigned index) override;
    PathNode* determineInternalPath(WStringPath& path, const PathNode* base) override;
    void determineDisplayPath(DisplayPath& path, const PathNode* base) override;
    void onNotifyBack(Event* event) override;
    PathNode* getParentNode() override;

    // Passes the event to the node of the object that owns this child.
    void notifyOwner(Event* event);

private:
    LinkParentBase* m_parent = nullptr;
};

// A link of stored data's dependency items; always usage 3.
class DynamicDependencyLinkChild : public LinkChild
{
public:
    explicit DynamicDependencyLinkChild(DynamicDependencyItem* owner) : LinkChild(3, false), m_owner(owner) {}
    DynamicDependencyLinkChild(const DynamicDependencyLinkChild& other) = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    DynamicDependencyLinkChild* createClone() const override;

    DynamicDependencyItem* getOwner() const { return m_owner; }

private:
    DynamicDependencyItem* m_owner;
};

} // namespace kvo::base
