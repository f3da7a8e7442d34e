// kvo/base/array/pathnode.h
#pragma once

#include <cstdint>

namespace kvo::base {

class WStringPath;
class DisplayPath;
class Event;

// A node of the data tree: resolves paths downwards, names its place upwards and relays
// notifications to the node that holds it.
class PathNode
{
public:
    virtual ~PathNode() = default;

    virtual PathNode* resolvePath(const WStringPath& path);
    // Answered by the object that contains the node.
    virtual bool isSubclassOf(uint32_t uid) const = 0;
    // The node that the components from `index` on lead to, or null.
    virtual PathNode* resolvePathFrom(const WStringPath& path, unsigned index) = 0;
    // Puts the components between `base` and this node in front of `path`; returns the node
    // where the walk ended.
    virtual PathNode* determineInternalPath(WStringPath& path, const PathNode* base) = 0;
    virtual void determineDisplayPath(DisplayPath& path, const PathNode* base) = 0;
    virtual void determineReferenceDisplayPath(DisplayPath& path, const PathNode* base);
    // A notification coming up from below.
    virtual void onNotifyBack(Event* event);
    virtual PathNode* getParentNode() = 0;
};

class BackwardPointerBase
{
public:
    virtual ~BackwardPointerBase() = default;
};

// Points back to the node that holds this object; never owns it.
class BackwardPointer : public BackwardPointerBase
{
public:
    explicit BackwardPointer(PathNode* target = nullptr) : m_target(target) {}

    virtual void set(PathNode* target) { m_target = target; }
    // Stores the target only, whatever a derived set() does.
    virtual void setOwn(PathNode* target) { m_target = target; }
    virtual PathNode* get() const { return m_target; }

private:
    PathNode* m_target;
};

} // namespace kvo::base
