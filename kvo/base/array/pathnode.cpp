// kvo/base/array/pathnode.cpp
#include "kvo/base/array/pathnode.h"

#include "kvo/base/messages.h"
#include "kvo/exception.h"

namespace kvo::base {

// Starts at component 0; resolvePathFrom does the work, and later components are reached by
// passing a higher index.
PathNode* PathNode::resolvePath(const WStringPath& path)
{
    return resolvePathFrom(path, 0);
}

void PathNode::determineReferenceDisplayPath(DisplayPath& path, const PathNode* base)
{
    determineDisplayPath(path, base);
}

// Nodes that can receive events from below must override this.
void PathNode::onNotifyBack(Event*)
{
    throw makeException(msg::FunctionMustBeImplementedByASubclass, {}, KVO_HERE(FNC_onNotifyBack, CLS_PathNode));
}

} // namespace kvo::base
