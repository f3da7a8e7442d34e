// kvo/base/array/reference.h
#pragma once

#include "kvo/base/array/linkusage.h"
#include "kvo/base/array/pathnode.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/parameters/typeinfo.h"
#include "kvo/cloneable.h"

#include <memory>

namespace kvo::base {

class DisplayPath;
class LinkChild;
class LinkParentBase;
class ValueType;

// A reference to an item of the data tree by path from a base item.
class ReferenceBase : public kvo::Cloneable, public LinkUsage
{
public:
    explicit ReferenceBase(int usage) : LinkUsage(usage, false) {}
    ReferenceBase(const ReferenceBase&) = default;
    ReferenceBase& operator=(const ReferenceBase& other)
    {
        LinkUsage::operator=(other);
        return *this;
    }

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    virtual void setPath(const WStringPath& path) = 0;
    virtual WStringPath getPath() const = 0;
    virtual void setBase(LinkParentBase* base) = 0;
    virtual void adjustBase(LinkParentBase* base) = 0;
    virtual LinkParentBase* getBase() const = 0;
    virtual bool supportsTypeInfo() const = 0;
    virtual TypeInfo getTypeInfo() const = 0;
    virtual LinkParentBase* getItem() = 0;
    virtual LinkParentBase* getLinkedItem() const = 0;
    virtual bool unlinkItem() = 0;
    virtual bool isLinked() const = 0;
    virtual ReferenceBase* cloneUnlinked(int usage) const = 0;
    virtual ReferenceBase* cloneUnlinked() const = 0;

    // getItem, or null when it fails.
    LinkParentBase* getItemNoThrow();
};

// A reference with two links: one to its base, one to its target. Unresolved it holds the path;
// linked it reports the path the tree gives now.
class Reference : public ReferenceBase, public PathNode, public BackwardPointer
{
public:
    Reference(LinkParentBase* base, int usage);
    // Takes both links over.
    Reference(LinkChild* baseLink, LinkChild* targetLink, LinkParentBase* base, int usage);
    Reference(LinkChild* baseLink, LinkChild* targetLink, const WStringPath& path, LinkParentBase* base, int usage);
    Reference(const Reference& other, bool linked);
    Reference(const Reference& other, int usage, bool linked);
    Reference& operator=(const Reference& other);
    ~Reference() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    Reference* createClone() const override;

    void setPath(const WStringPath& path) override;
    WStringPath getPath() const override;
    void setBase(LinkParentBase* base) override;
    void adjustBase(LinkParentBase* base) override;
    LinkParentBase* getBase() const override;
    bool supportsTypeInfo() const override;
    TypeInfo getTypeInfo() const override;
    LinkParentBase* getItem() override;
    LinkParentBase* getLinkedItem() const override;
    bool unlinkItem() override;
    bool isLinked() const override;
    ReferenceBase* cloneUnlinked(int usage) const override;
    ReferenceBase* cloneUnlinked() const override;
    virtual DisplayPath getDisplayPath() const;
    virtual LinkParentBase* advancedLinkItem(LinkParentBase* base, const WStringPath& path, int index,
                                             bool acceptTypeChange);

    LinkParentBase* resolveItemPath(LinkParentBase* base, WStringPath& path, int index);
    LinkParentBase* link(bool acceptTypeChange);
    // False when not linked; otherwise the target link is registered at its target again (a
    // registration that went missing is restored, an existing one left as it is) and true.
    bool confirmLink();
    void copyFrom(const Reference& other, int usage, bool linked);

    bool isUnresolved() const { return m_unresolved; }

    // Path node: the holder's.
    PathNode* resolvePathFrom(const WStringPath& path, unsigned index) override;
    PathNode* determineInternalPath(WStringPath& path, const PathNode* base) override;
    void determineDisplayPath(DisplayPath& path, const PathNode* base) override;
    void onNotifyBack(Event* event) override;
    PathNode* getParentNode() override;
    // Also the holder of both links.
    void set(PathNode* target) override;

protected:
    // The link parent the path leads to from the base; changes nothing.
    LinkParentBase* findItem(LinkParentBase* base, const WStringPath& path, int index) const;
    // Marks the reference resolved and attaches the target link.
    void attachTarget(LinkParentBase* target);
    LinkChild& targetLink() const;
    LinkChild& baseLink() const;

private:
    std::unique_ptr<LinkChild> m_targetLink;
    WStringPath m_path;
    std::unique_ptr<LinkChild> m_baseLink;
    bool m_unresolved = true;
};

// A reference that remembers and checks its target's type information.
class StrictReference : public Reference
{
public:
    StrictReference(LinkParentBase* base, int usage) : Reference(base, usage) {}
    StrictReference(const TypeInfo& typeInfo, LinkChild* baseLink, LinkChild* targetLink, const WStringPath& path,
                    LinkParentBase* base, int usage);
    StrictReference(const StrictReference& other, bool linked);
    StrictReference(const StrictReference& other, int usage, bool linked);
    StrictReference& operator=(const StrictReference& other);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    StrictReference* createClone() const override;
    ReferenceBase* cloneUnlinked(int usage) const override;
    ReferenceBase* cloneUnlinked() const override;

    bool supportsTypeInfo() const override { return true; }
    TypeInfo getTypeInfo() const override { return m_typeInfo; }
    LinkParentBase* advancedLinkItem(LinkParentBase* base, const WStringPath& path, int index,
                                     bool acceptTypeChange) override;

    void setTypeInfo(const TypeInfo& typeInfo) { m_typeInfo = typeInfo; }
    // Links again, taking over the target's present type.
    LinkParentBase* relink() { return link(true); }

private:
    TypeInfo m_typeInfo;
};

// A strict reference to an Array element; its owner hears the element's notifications.
class ArrayElementReference : public StrictReference
{
public:
    ArrayElementReference(LinkParentBase* base, int usage);
    ArrayElementReference(const TypeInfo& typeInfo, const WStringPath& path, LinkParentBase* base, int usage);
    ArrayElementReference(const ArrayElementReference& other, bool linked);
    ArrayElementReference(const ArrayElementReference& other, int usage, bool linked);
    ArrayElementReference& operator=(const ArrayElementReference& other);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    ArrayElementReference* createClone() const override;
    ReferenceBase* cloneUnlinked(int usage) const override;
    ReferenceBase* cloneUnlinked() const override;

    // The value of the linked element.
    ValueType* getValue() const;
    // The same, linking first when needed.
    ValueType* resolveValue();
};

} // namespace kvo::base
