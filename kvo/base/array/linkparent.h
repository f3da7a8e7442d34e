// kvo/base/array/linkparent.h
#pragma once

#include "kvo/base/array/pathnode.h"
#include "kvo/base/parameters/typeinfo.h"
#include "kvo/base/smartbodywrapper.h"
#include "kvo/base/smartitem.h"
#include "kvo/identifiable.h"

#include <vector>

namespace kvo::base {

class LinkChildBase;

// The internal paths of a parent's link children.
using LinkPaths = SmartBodyWrapper<std::vector<WStringPath>>;

// The linked-to side of a link: keeps the list of its link children.
class LinkParentBase : public kvo::Identifiable, public PathNode
{
public:
    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    virtual bool addChild(LinkChildBase* child, bool notifyChild) = 0;
    virtual bool removeChild(LinkChildBase* child, bool notifyChild) = 0;
    virtual void removeAllChildren() = 0;
    // Null when index is not below the number of children.
    virtual LinkChildBase* getChild(unsigned index) const = 0;
    virtual int countChildren(int usage) const = 0;
    virtual int getNumberOfChildren() const = 0;
    virtual bool supportsTypeInfo() const;
    virtual TypeInfo getTypeInfo() const;

    PathNode* getParentNode() override;

    // The internal path, from the root, of each child in order.
    SmartItem<LinkPaths> getLinkPaths() const;
};

// A link parent with its list of children and the node that holds it.
class LinkParent : public LinkParentBase, public BackwardPointer
{
public:
    LinkParent() = default;
    explicit LinkParent(PathNode* holder) : BackwardPointer(holder) {}
    LinkParent(const LinkParent&) = delete;
    LinkParent& operator=(const LinkParent&) = delete;
    // Detaches every child first.
    ~LinkParent() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    bool addChild(LinkChildBase* child, bool notifyChild) override;
    bool removeChild(LinkChildBase* child, bool notifyChild) override;
    void removeAllChildren() override;
    LinkChildBase* getChild(unsigned index) const override;
    int countChildren(int usage) const override;
    int getNumberOfChildren() const override;

    PathNode* determineInternalPath(WStringPath& path, const PathNode* base) override;
    void determineDisplayPath(DisplayPath& path, const PathNode* base) override;
    void onNotifyBack(Event* event) override;
    PathNode* getParentNode() override;

    // Logs "Notification busy" when the children are being notified; never throws.
    void checkNotificationBusy() const;

protected:
    bool isBusy() const { return m_busy; }
    void setBusy(bool busy) { m_busy = busy; }

private:
    bool m_busy = false;
    std::vector<LinkChildBase*> m_children;
};

} // namespace kvo::base
