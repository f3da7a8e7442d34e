// kvo/base/array/linkparent.cpp
#include "kvo/base/array/linkparent.h"

#include "kvo/base/array/linkchild.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/messages.h"
#include "kvo/base/uid.h"
#include "kvo/exception.h"
#include "kvo/log.h"

#include <algorithm>

namespace kvo::base {

uint32_t LinkParentBase::getUid() const
{
    return Uid::LinkParentBase;
}

// PathNode declares the same pure isSubclassOf, so this one override also answers for it.
// Reference::findItem relies on that to test whether a node it reached is a link parent.
bool LinkParentBase::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LinkParentBase;
}

std::wstring LinkParentBase::getClassName() const
{
    return L"LinkParentBase";
}

bool LinkParentBase::supportsTypeInfo() const
{
    return false;
}

// Throws unless a derived class overrides it, so callers ask supportsTypeInfo first, as
// Reference::getTypeInfo and StrictReference::advancedLinkItem do.
TypeInfo LinkParentBase::getTypeInfo() const
{
    throw makeException(msg::FunctionMustBeImplementedByASubclass, {}, KVO_HERE(FNC_getTypeInfo, CLS_LinkParentBase));
}

PathNode* LinkParentBase::getParentNode()
{
    return nullptr;
}

SmartItem<LinkPaths> LinkParentBase::getLinkPaths() const
{
    SmartItem<LinkPaths> paths(new LinkPaths(new std::vector<WStringPath>));
    const int count = getNumberOfChildren();
    for (int i = 0; i < count; ++i) {
        WStringPath path;
        // A null child still adds an empty path, which keeps entry i of the result belonging to
        // child i.
        if (LinkChildBase* child = getChild(static_cast<unsigned>(i)))
            child->determineInternalPath(path, nullptr);
        paths->getObject().push_back(path);
    }
    return paths;
}

LinkParent::~LinkParent()
{
    // An exception leaving a destructor would end the program, so any failure while detaching is
    // swallowed. The qualified call names the version that runs here, since overrides of derived
    // classes are already out of reach.
    try {
        LinkParent::removeAllChildren();
    } catch (...) {
    }
}

uint32_t LinkParent::getUid() const
{
    return Uid::LinkParent;
}

bool LinkParent::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LinkParent || LinkParentBase::isSubclassOf(uid);
}

std::wstring LinkParent::getClassName() const
{
    return L"LinkParent";
}

void LinkParent::checkNotificationBusy() const
{
    if (!m_busy)
        return;
    // Only a log entry is made: the caller goes on and changes the list all the same. A failing
    // log is ignored because the destructor comes through here too.
    try {
        Log::write(LogItem(LogText(msg::NotificationBusy), KVO_HERE(FNC_checkNotificationBusy, CLS_LinkParent),
                           LogType::InternalError, nullptr, LogImportance::Normal, std::wstring()));
    } catch (...) {
    }
}

bool LinkParent::addChild(LinkChildBase* child, bool notifyChild)
{
    checkNotificationBusy();
    // A child is listed at most once. A second call returns false without attaching, which lets
    // Reference::confirmLink register its target link repeatedly.
    if (std::find(m_children.begin(), m_children.end(), child) != m_children.end())
        return false;
    m_children.push_back(child);
    // The false tells the child not to register itself here again, as it is already in the list.
    if (notifyChild)
        child->attach(this, false);
    return true;
}

bool LinkParent::removeChild(LinkChildBase* child, bool notifyChild)
{
    checkNotificationBusy();
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end())
        return false;
    // The entry is gone before the child is told, and the false keeps the child from asking for
    // its removal a second time.
    m_children.erase(found);
    if (notifyChild)
        child->detach(false);
    return true;
}

void LinkParent::removeAllChildren()
{
    checkNotificationBusy();
    // Taken out first: a child's detach may reach back into this list.
    std::vector<LinkChildBase*> children;
    children.swap(m_children);
    for (LinkChildBase* child : children)
        child->detach(false);
}

LinkChildBase* LinkParent::getChild(unsigned index) const
{
    return index < m_children.size() ? m_children[index] : nullptr;
}

// getUsage masks out the base flag, so a reference's base link and target link with the same usage
// number both count.
int LinkParent::countChildren(int usage) const
{
    return static_cast<int>(std::count_if(m_children.begin(), m_children.end(),
                                          [usage](const LinkChildBase* child) { return child->getUsage() == usage; }));
}

int LinkParent::getNumberOfChildren() const
{
    return static_cast<int>(m_children.size());
}

PathNode* LinkParent::determineInternalPath(WStringPath& path, const PathNode* base)
{
    // The walk ends at the base. A link parent adds no component of its own; it hands the path on
    // to its holder.
    if (base == this)
        return const_cast<PathNode*>(base);
    if (PathNode* holder = get())
        return holder->determineInternalPath(path, base);
    // Without a holder this node is the root, which is the right end only when no base was asked
    // for. With a base given, the walk has missed it.
    if (!base)
        return this;
    throw makeException(msg::SpecifiedBaseNotFound, {}, KVO_HERE(FNC_determineInternalPath, CLS_LinkParent));
}

void LinkParent::determineDisplayPath(DisplayPath& path, const PathNode* base)
{
    if (base == this)
        return;
    if (PathNode* holder = get()) {
        holder->determineDisplayPath(path, base);
        return;
    }
    if (base)
        throw makeException(msg::SpecifiedBaseNotFound, {}, KVO_HERE(FNC_determineDisplayPath, CLS_LinkParent));
}

// Without a holder the event ends here silently, unlike the PathNode default, which throws.
void LinkParent::onNotifyBack(Event* event)
{
    if (PathNode* holder = get())
        holder->onNotifyBack(event);
}

PathNode* LinkParent::getParentNode()
{
    return get();
}

} // namespace kvo::base
