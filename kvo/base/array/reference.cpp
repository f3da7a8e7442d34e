// kvo/base/array/reference.cpp
#include "kvo/base/array/reference.h"

#include "kvo/autopointer.h"
#include "kvo/base/array/arrayelementnode.h"
#include "kvo/base/array/displaypath.h"
#include "kvo/base/array/linkchild.h"
#include "kvo/base/array/linkparent.h"
#include "kvo/base/messages.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/translate.h"

namespace kvo::base {

namespace {

// The path argument of "Invalid base": the path's text, or the word Empty.
std::wstring pathArgument(const WStringPath& path)
{
    return L"\xE000" + (path.getSize() == 0 ? translate(L"Empty") : path.toWString());
}

// Converts to the PathNode part. A null parent stays null, and as a base that asks
// determineInternalPath for the path from the root.
PathNode* nodeOf(LinkParentBase* parent)
{
    return parent;
}

} // namespace

// ---- ReferenceBase

uint32_t ReferenceBase::getUid() const
{
    return Uid::ReferenceBase;
}

bool ReferenceBase::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ReferenceBase || kvo::Cloneable::isSubclassOf(uid);
}

std::wstring ReferenceBase::getClassName() const
{
    return L"ReferenceBase";
}

// Only kvo exceptions become null; others, such as std::bad_alloc, still reach the caller. On
// success the reference is left linked, just as after getItem.
LinkParentBase* ReferenceBase::getItemNoThrow()
{
    try {
        return getItem();
    } catch (const kvo::Exception&) {
        return nullptr;
    }
}

// ---- Reference

Reference::Reference(LinkParentBase* base, int usage)
    : Reference(new LinkChild(usage, false), new LinkChild(usage, true), base, usage)
{
}

Reference::Reference(LinkChild* baseLink, LinkChild* targetLink, LinkParentBase* base, int usage)
    : Reference(baseLink, targetLink, WStringPath(), base, usage)
{
}

Reference::Reference(LinkChild* baseLink, LinkChild* targetLink, const WStringPath& path, LinkParentBase* base,
                     int usage)
    : ReferenceBase(usage)
    , m_targetLink(targetLink)
    , m_path(path)
    , m_baseLink(baseLink)
{
    // Both links are dereferenced below, so neither may be null.
    if (!m_baseLink || !m_targetLink)
        AutoPointerBase::throwFatalExceptionForInvalidAutoPointer();
    // Usage and flag are overwritten whatever the links were built with. With usage 5 the base
    // link stores 0x85 and the target link 0x05, which is how the two can be told apart.
    m_baseLink->setUsage(usage);
    m_baseLink->setBaseFlag(true);
    m_targetLink->setUsage(usage);
    m_targetLink->setBaseFlag(false);
    // Without a base the reference can still be built, but findItem throws "Invalid base" until
    // setBase supplies one.
    if (base)
        m_baseLink->attach(base, true);
}

// The holder is not copied: BackwardPointer starts out null, so the new reference and its links
// have no holder until set() is called.
Reference::Reference(const Reference& other, bool linked)
    : ReferenceBase(other)
    , PathNode()
    , BackwardPointer()
{
    copyFrom(other, other.getUsage(), linked);
}

// As above, but the copy and both its links take the given usage instead of the other's.
Reference::Reference(const Reference& other, int usage, bool linked)
    : ReferenceBase(usage)
    , PathNode()
    , BackwardPointer()
{
    copyFrom(other, usage, linked);
}

Reference& Reference::operator=(const Reference& other)
{
    // The holder of this reference is kept, since copyFrom points the new links at get(). Both old
    // links are replaced, and the result is linked if the other one is.
    if (this != &other) {
        ReferenceBase::operator=(other);
        copyFrom(other, other.getUsage(), true);
    }
    return *this;
}

Reference::~Reference()
{
    // Fixes the order, base link first, while m_path and the other members still exist.
    m_baseLink.reset();
    m_targetLink.reset();
}

uint32_t Reference::getUid() const
{
    return Uid::Reference;
}

bool Reference::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Reference || ReferenceBase::isSubclassOf(uid);
}

std::wstring Reference::getClassName() const
{
    return L"Reference";
}

// A clone of a linked reference is linked to the same target; cloneUnlinked gives one that holds
// the path instead.
Reference* Reference::createClone() const
{
    return new Reference(*this, getUsage(), true);
}

ReferenceBase* Reference::cloneUnlinked(int usage) const
{
    return new Reference(*this, usage, false);
}

ReferenceBase* Reference::cloneUnlinked() const
{
    return new Reference(*this, getUsage(), false);
}

LinkChild& Reference::targetLink() const
{
    if (!m_targetLink)
        AutoPointerBase::throwFatalExceptionForInvalidAutoPointer();
    return *m_targetLink;
}

LinkChild& Reference::baseLink() const
{
    if (!m_baseLink)
        AutoPointerBase::throwFatalExceptionForInvalidAutoPointer();
    return *m_baseLink;
}

// Takes over path and state, then replaces both links. The usage is passed separately because a
// clone may be given another one than its source.
void Reference::copyFrom(const Reference& other, int usage, bool linked)
{
    // An unresolved source has its path in m_path, and a linked copy shares the source's state, so
    // both are copied as they stand. Only an unlinked copy of a linked source needs its path
    // worked out.
    if (!other.isLinked() || linked) {
        m_path = other.m_path;
        m_unresolved = other.m_unresolved;
    } else {
        WStringPath path;
        // A linked source has an empty m_path, so the path is read from the tree, walking from the
        // target up to the base.
        nodeOf(other.targetLink().getParent())->determineInternalPath(path, nodeOf(other.baseLink().getParent()));
        m_path = path;
        m_unresolved = true;
    }
    // The base link is cloned in both modes, because an unlinked copy needs the base to resolve
    // its path later. setUsage leaves the base flag as cloned.
    std::unique_ptr<LinkChild> base(Cast::dynamicPointerCast<LinkChild>(other.baseLink().clone()));
    base->setUsage(usage);
    // The qualified call only stores the holder and bypasses any override of set().
    base->BackwardPointer::set(get());
    m_baseLink = std::move(base);
    // clone keeps the attachment to the target, while makeNew gives an unattached link of the same
    // class, so an ArrayElementReference keeps its ArrayElementChild.
    std::unique_ptr<LinkChild> target(linked ? Cast::dynamicPointerCast<LinkChild>(other.targetLink().clone())
                                             : Cast::dynamicPointerCast<LinkChild>(other.targetLink().makeNew()));
    target->setUsage(usage);
    target->BackwardPointer::set(get());
    m_targetLink = std::move(target);
}

// Reference and links must share one holder, so all three change together. The links are checked
// directly because targetLink() and baseLink() raise a fatal error on null.
void Reference::set(PathNode* target)
{
    BackwardPointer::set(target);
    if (m_baseLink)
        m_baseLink->set(target);
    if (m_targetLink)
        m_targetLink->set(target);
}

// Resolving starts at component index of the path. Failure is always an exception, so the result
// needs no null check.
LinkParentBase* Reference::findItem(LinkParentBase* base, const WStringPath& path, int index) const
{
    // Once resolved, the path has been cleared and there is nothing left to follow.
    if (!m_unresolved)
        throw makeException(msg::ResolvePathIsNotAllowed, {}, KVO_HERE(FNC_resolveItemPath, CLS_Reference));
    if (!base)
        throw makeException(msg::InvalidBase, {pathArgument(path)}, KVO_HERE(FNC_resolveItemPath, CLS_Reference));
    PathNode* node = nodeOf(base)->resolvePathFrom(path, static_cast<unsigned>(index));
    // The path may end at a node that cannot be linked to, so the type is tested before the cast.
    if (!node || !node->isSubclassOf(Uid::LinkParentBase))
        throw makeException(msg::UnableToResolvePath, {}, KVO_HERE(FNC_resolveItemPath, CLS_Reference));
    return Cast::dynamicPointerCast<LinkParentBase>(node);
}

// The caller must have found the target already, since the path that leads to it is dropped here.
void Reference::attachTarget(LinkParentBase* target)
{
    m_unresolved = false;
    m_path.clear();
    targetLink().attach(target, true);
}

// findItem throws before anything changes, so after a failure the path can be tried again. After
// success the path is gone and the target link is still unattached; the caller must attach it, as
// advancedLinkItem does.
LinkParentBase* Reference::resolveItemPath(LinkParentBase* base, WStringPath& path, int index)
{
    LinkParentBase* target = findItem(base, path, index);
    m_unresolved = false;
    m_path.clear();
    return target;
}

// The last argument has no effect here, as a plain reference knows no type; StrictReference
// overrides this to use it.
LinkParentBase* Reference::advancedLinkItem(LinkParentBase* base, const WStringPath& path, int index, bool)
{
    // link() passes m_path itself, which resolveItemPath clears, so the work is done on a copy.
    WStringPath copy = path;
    LinkParentBase* target = resolveItemPath(base, copy, index);
    targetLink().attach(target, true);
    return target;
}

// A linked reference gives its target at once. Otherwise the virtual advancedLinkItem resolves the
// stored path from its first component, which is where StrictReference adds its type check.
LinkParentBase* Reference::link(bool acceptTypeChange)
{
    if (LinkParentBase* target = targetLink().getParent())
        return target;
    return advancedLinkItem(baseLink().getParent(), m_path, 0, acceptTypeChange);
}

LinkParentBase* Reference::getItem()
{
    return link(false);
}

LinkParentBase* Reference::getLinkedItem() const
{
    return targetLink().getParent();
}

bool Reference::isLinked() const
{
    return targetLink().getParent() != nullptr;
}

bool Reference::confirmLink()
{
    LinkParentBase* const target = targetLink().getParent();
    if (!target)
        return false;
    // The link already knows its parent, so it is not notified. The result is ignored because an
    // existing registration is just as good.
    target->addChild(&targetLink(), false);
    return true;
}

LinkParentBase* Reference::getBase() const
{
    return baseLink().getParent();
}

// While linked, the path is computed on each call, so it follows changes in the tree. Otherwise
// the stored path is returned, even without a base.
WStringPath Reference::getPath() const
{
    LinkParentBase* target = targetLink().getParent();
    if (!target)
        return m_path;
    LinkParentBase* base = baseLink().getParent();
    if (!base)
        throw makeException(msg::InvalidBase, {pathArgument(m_path)}, KVO_HERE(FNC_getPath, CLS_Reference));
    WStringPath path;
    nodeOf(target)->determineInternalPath(path, nodeOf(base));
    return path;
}

void Reference::setPath(const WStringPath& path)
{
    if (path == m_path)
        return;
    // The old target must go first: link() returns an attached target without looking at the path,
    // so the new path would never be used.
    targetLink().detach(true);
    m_path = path;
    m_unresolved = true;
}

void Reference::setBase(LinkParentBase* base)
{
    // Setting the same base again must not drop the target link.
    if (baseLink().getParent() == base)
        return;
    targetLink().detach(true);
    if (base)
        baseLink().attach(base, true);
    else
        baseLink().detach(true);
}

// Exchanges the base but keeps the target, unlike setBase. getPath then reports the path from the
// new base. An unlinked reference is left alone, because its stored path is relative to the
// present base.
void Reference::adjustBase(LinkParentBase* base)
{
    if (!isLinked() || baseLink().getParent() == base)
        return;
    baseLink().attach(base, true);
}

bool Reference::unlinkItem()
{
    LinkParentBase* target = targetLink().getParent();
    if (!target)
        return false;
    // The path has to be read before detaching, as it is found by walking up from the target.
    // Storing it and marking the reference unresolved lets the next getItem link again.
    WStringPath path;
    nodeOf(target)->determineInternalPath(path, nodeOf(baseLink().getParent()));
    m_path = path;
    m_unresolved = true;
    return targetLink().detach(true);
}

// An unresolved reference is resolved through a temporary clone, so this const call leaves it
// unresolved. A path that cannot be resolved counts as no type information.
bool Reference::supportsTypeInfo() const
{
    LinkParentBase* target = targetLink().getParent();
    if (!target) {
        std::unique_ptr<Reference> copy(createClone());
        target = copy->getItemNoThrow();
        return target && target->supportsTypeInfo();
    }
    return target->supportsTypeInfo();
}

TypeInfo Reference::getTypeInfo() const
{
    LinkParentBase* target = targetLink().getParent();
    // Declared outside the branch so that the clone and its link last until the type has been
    // read.
    std::unique_ptr<Reference> copy;
    if (!target) {
        copy.reset(createClone());
        try {
            target = copy->getItem();
        } catch (const kvo::Exception& cause) {
            // The original failure is kept as the cause, so the log shows why resolving failed.
            throw makeException(cause, msg::TypeInformationUnavailable, {}, KVO_HERE(FNC_getTypeInfo, CLS_Reference));
        }
    }
    if (!target->supportsTypeInfo())
        throw makeException(msg::TypeInformationIsNotSupported, {}, KVO_HERE(FNC_getTypeInfo, CLS_Reference));
    return target->getTypeInfo();
}

// Needs a linked target: unlike getPath, there is no stored form to fall back on.
DisplayPath Reference::getDisplayPath() const
{
    LinkParentBase* target = targetLink().getParent();
    if (!target)
        throw makeException(msg::DisplayPathIsNotAvailable, {}, KVO_HERE(FNC_getDisplayPath, CLS_Reference));
    LinkParentBase* base = baseLink().getParent();
    if (!base)
        throw makeException(msg::InvalidBase, {pathArgument(m_path)}, KVO_HERE(FNC_getDisplayPath, CLS_Reference));
    DisplayPath path;
    // By default this is the node's ordinary display path, but a node may override it to appear
    // differently in references.
    nodeOf(target)->determineReferenceDisplayPath(path, nodeOf(base));
    return path;
}

// No path leads below a reference; a path that tries ends in null, which findItem reports as
// unresolvable.
PathNode* Reference::resolvePathFrom(const WStringPath&, unsigned)
{
    return nullptr;
}

// The reference adds no component of its own, so its place is that of its holder. Without a holder
// the path is left untouched and the result is null.
PathNode* Reference::determineInternalPath(WStringPath& path, const PathNode* base)
{
    PathNode* holder = get();
    return holder ? holder->determineInternalPath(path, base) : nullptr;
}

void Reference::determineDisplayPath(DisplayPath& path, const PathNode* base)
{
    if (PathNode* holder = get())
        holder->determineDisplayPath(path, base);
}

void Reference::onNotifyBack(Event* event)
{
    if (PathNode* holder = get())
        holder->onNotifyBack(event);
}

PathNode* Reference::getParentNode()
{
    return get();
}

// ---- StrictReference

StrictReference::StrictReference(const TypeInfo& typeInfo, LinkChild* baseLink, LinkChild* targetLink,
                                 const WStringPath& path, LinkParentBase* base, int usage)
    : Reference(baseLink, targetLink, path, base, usage)
    , m_typeInfo(typeInfo)
{
}

// The type is copied for unlinked copies too, so their next linking is checked against the same
// type.
StrictReference::StrictReference(const StrictReference& other, bool linked)
    : Reference(other, linked)
    , m_typeInfo(other.m_typeInfo)
{
}

StrictReference::StrictReference(const StrictReference& other, int usage, bool linked)
    : Reference(other, usage, linked)
    , m_typeInfo(other.m_typeInfo)
{
}

StrictReference& StrictReference::operator=(const StrictReference& other)
{
    Reference::operator=(other);
    m_typeInfo = other.m_typeInfo;
    return *this;
}

uint32_t StrictReference::getUid() const
{
    return Uid::StrictReference;
}

bool StrictReference::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StrictReference || Reference::isSubclassOf(uid);
}

std::wstring StrictReference::getClassName() const
{
    return L"StrictReference";
}

StrictReference* StrictReference::createClone() const
{
    return new StrictReference(*this, getUsage(), true);
}

ReferenceBase* StrictReference::cloneUnlinked(int usage) const
{
    return new StrictReference(*this, usage, false);
}

ReferenceBase* StrictReference::cloneUnlinked() const
{
    return new StrictReference(*this, getUsage(), false);
}

// With acceptTypeChange false, as from getItem, a target of another type is refused; with true, as
// from relink, its type replaces the remembered one.
LinkParentBase* StrictReference::advancedLinkItem(LinkParentBase* base, const WStringPath& path, int index,
                                                  bool acceptTypeChange)
{
    // Checked before the path is given up, so that a refused target leaves it resolvable.
    LinkParentBase* target = nullptr;
    try {
        target = findItem(base, path, index);
    } catch (const kvo::Exception& cause) {
        throw makeException(cause, msg::UnableToResolvePath, {}, KVO_HERE(FNC_advancedLinkItem, CLS_StrictReference));
    }
    // A target that cannot tell its type can never be compared, so it is refused even when a type
    // change would be accepted.
    if (!target->supportsTypeInfo())
        throw makeException(msg::TypeInformationUnavailable, {}, KVO_HERE(FNC_advancedLinkItem, CLS_StrictReference));
    const TypeInfo found = target->getTypeInfo();
    if (!(found == m_typeInfo)) {
        if (!acceptTypeChange)
            throw makeException(msg::TypesAreIncompatible, {}, KVO_HERE(FNC_advancedLinkItem, CLS_StrictReference));
        m_typeInfo = found;
    }
    // Last step, since it clears the path; each throw above leaves the reference unresolved with
    // its path intact.
    attachTarget(target);
    return target;
}

// ---- ArrayElementReference

ArrayElementReference::ArrayElementReference(LinkParentBase* base, int usage)
    : StrictReference(TypeInfo(), new LinkChild(usage, true), new ArrayElementChild(usage, false), WStringPath(), base,
                      usage)
{
}

// The path is only stored here; type and existence of the element are checked at the first
// linking. The target link is an ArrayElementChild, while the base needs just a LinkChild.
ArrayElementReference::ArrayElementReference(const TypeInfo& typeInfo, const WStringPath& path, LinkParentBase* base,
                                             int usage)
    : StrictReference(typeInfo, new LinkChild(usage, true), new ArrayElementChild(usage, false), path, base, usage)
{
}

ArrayElementReference::ArrayElementReference(const ArrayElementReference& other, bool linked)
    : StrictReference(other, linked)
{
}

ArrayElementReference::ArrayElementReference(const ArrayElementReference& other, int usage, bool linked)
    : StrictReference(other, usage, linked)
{
}

ArrayElementReference& ArrayElementReference::operator=(const ArrayElementReference& other)
{
    StrictReference::operator=(other);
    return *this;
}

uint32_t ArrayElementReference::getUid() const
{
    return Uid::ArrayElementReference;
}

bool ArrayElementReference::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ArrayElementReference || StrictReference::isSubclassOf(uid);
}

std::wstring ArrayElementReference::getClassName() const
{
    return L"ArrayElementReference";
}

ArrayElementReference* ArrayElementReference::createClone() const
{
    return new ArrayElementReference(*this, getUsage(), true);
}

ReferenceBase* ArrayElementReference::cloneUnlinked(int usage) const
{
    return new ArrayElementReference(*this, usage, false);
}

ReferenceBase* ArrayElementReference::cloneUnlinked() const
{
    return new ArrayElementReference(*this, getUsage(), false);
}

// Never links by itself. getLinkedItem is null while unresolved, so call this only on a linked
// reference.
ValueType* ArrayElementReference::getValue() const
{
    return Cast::dynamicPointerCast<ArrayElementNode>(getLinkedItem())->getValue();
}

// Linking may throw, either because the path leads nowhere or because the element's type differs
// from the remembered one.
ValueType* ArrayElementReference::resolveValue()
{
    return Cast::dynamicPointerCast<ArrayElementNode>(getItem())->getValue();
}

} // namespace kvo::base
