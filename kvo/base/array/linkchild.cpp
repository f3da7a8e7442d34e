// kvo/base/array/linkchild.cpp
#include "kvo/base/array/linkchild.h"

#include "kvo/base/array/linkparent.h"
#include "kvo/base/messages.h"
#include "kvo/base/uid.h"
#include "kvo/exception.h"

#include <memory>

namespace kvo::base {

// Ties a child to a LinkParentBase and passes path and notification calls on to the node that
// get() returns, its holder. attach and detach update m_parent and, if their flag asks for it, the
// parent's side too. Copying and destroying a LinkChild go through these two methods. Path
// resolution goes to the linked parent, whereas path building and backward events go to the
// holder.
uint32_t LinkChildBase::getUid() const
{
    return Uid::LinkChildBase;
}

bool LinkChildBase::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LinkChildBase || kvo::Cloneable::isSubclassOf(uid);
}

std::wstring LinkChildBase::getClassName() const
{
    return L"LinkChildBase";
}

LinkChildBase* LinkChildBase::makeNew() const
{
    std::unique_ptr<LinkChildBase> child(makeNewDerived());
    // Catches a class that has its own uid but inherits makeNewDerived, which would yield an
    // object of the base class. The unique_ptr frees that object when this throws.
    if (!child || child->getUid() != getUid())
        throw makeException(msg::MakeNewDerivedWasNotImplementedCorrectly, {},
                            KVO_HERE(FNC_makeNew, CLS_LinkChildBase));
    return child.release();
}

// The clone registers at the same linked parent, but its BackwardPointer starts fresh instead of
// taking over the original's holder.
LinkChild::LinkChild(const LinkChild& other)
    : LinkChildBase(other)
    , BackwardPointer()
{
    if (other.m_parent)
        attach(other.m_parent, true);
}

LinkChild::~LinkChild()
{
    // An exception leaving a destructor would end the program, so a failure to unregister is
    // swallowed.
    try {
        LinkChild::detach(true);
    } catch (...) {
    }
}

uint32_t LinkChild::getUid() const
{
    return Uid::LinkChild;
}

bool LinkChild::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LinkChild || LinkChildBase::isSubclassOf(uid);
}

std::wstring LinkChild::getClassName() const
{
    return L"LinkChild";
}

LinkChild* LinkChild::createClone() const
{
    return new LinkChild(*this);
}

bool LinkChild::attach(LinkParentBase* parent, bool registerAtParent)
{
    // A null parent changes nothing; it does not detach the child.
    if (!parent || parent == m_parent)
        return false;
    if (m_parent)
        m_parent->removeChild(this, true);
    // Set before addChild, so that a call back into attach with this parent would return false at
    // once.
    m_parent = parent;
    if (registerAtParent)
        parent->addChild(this, false);
    return true;
}

bool LinkChild::detach(bool unregisterAtParent)
{
    if (!m_parent)
        return false;
    LinkParentBase* parent = m_parent;
    // Cleared before removeChild, so that a nested detach would find no parent and stop.
    m_parent = nullptr;
    if (unregisterAtParent)
        parent->removeChild(this, false);
    return true;
}

void LinkChild::onNotify(Event*)
{
}

LinkChildBase* LinkChild::makeNewDerived() const
{
    return new LinkChild(1, false);
}

PathNode* LinkChild::resolvePathFrom(const WStringPath& path, unsigned index)
{
    // The index is passed on unchanged: the child itself uses up no component of the path.
    return m_parent ? m_parent->resolvePathFrom(path, index) : nullptr;
}

PathNode* LinkChild::determineInternalPath(WStringPath& path, const PathNode* base)
{
    if (base == this)
        return const_cast<PathNode*>(base);
    if (PathNode* holder = get())
        return holder->determineInternalPath(path, base);
    // At the top of the chain a null base is a normal end, while a base that was asked for and not
    // met on the way up is an error.
    if (!base)
        return nullptr;
    throw makeException(msg::SpecifiedBaseNotFound, {}, KVO_HERE(FNC_determineInternalPath, CLS_LinkChild));
}

void LinkChild::determineDisplayPath(DisplayPath& path, const PathNode* base)
{
    if (base == this)
        return;
    if (PathNode* holder = get()) {
        holder->determineDisplayPath(path, base);
        return;
    }
    if (base)
        throw makeException(msg::SpecifiedBaseNotFound, {}, KVO_HERE(FNC_determineDisplayPath, CLS_LinkChild));
}

void LinkChild::onNotifyBack(Event* event)
{
    if (PathNode* holder = get())
        holder->onNotifyBack(event);
}

PathNode* LinkChild::getParentNode()
{
    // The parent node is the holder, not the linked parent in m_parent.
    return get();
}

void LinkChild::notifyOwner(Event* event)
{
    if (PathNode* holder = get())
        holder->onNotifyBack(event);
}

uint32_t DynamicDependencyLinkChild::getUid() const
{
    return Uid::DynamicDependencyLinkChild;
}

bool DynamicDependencyLinkChild::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::DynamicDependencyLinkChild || LinkChild::isSubclassOf(uid);
}

std::wstring DynamicDependencyLinkChild::getClassName() const
{
    return L"DynamicDependencyLinkChild";
}

DynamicDependencyLinkChild* DynamicDependencyLinkChild::createClone() const
{
    // Without this override a clone would be a plain LinkChild.
    return new DynamicDependencyLinkChild(*this);
}

} // namespace kvo::base
