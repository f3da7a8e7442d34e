// kvo/base/array/copyinfo.h
#pragma once

#include "kvo/base/array/wstringpath.h"
#include "kvo/base/weakpointer.h"

#include <vector>

namespace kvo::base {

class Array;
class PathNode;
class ReferenceValue;

// What one deep copy of an Array tree hands to every clone, so that references inside the
// copied tree end up pointing inside the copy.
class CopyInfo
{
public:
    Array* source = nullptr;
    // The root node of the source's tree and the source's path from it.
    PathNode* base = nullptr;
    WStringPath path;
    bool relinkExternal = false;
    bool acceptOutsideBase = false;
    // New reference values that point inside the copied tree / outside it (to be linked again).
    std::vector<ReferenceValue*> internalReferences;
    std::vector<ReferenceValue*> externalReferences;
    // Every Array that a clone made during this copy, held weakly.
    std::vector<WeakPointer<Array>> clones;
};

} // namespace kvo::base
