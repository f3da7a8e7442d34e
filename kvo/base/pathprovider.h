// kvo/base/pathprovider.h
#pragma once

#include "kvo/os/windowspath.h"

namespace kvo::base {

// Supplies the folder against which a StorableWindowsPath keeps relative paths. An object that
// implements it must also be a reference-counted body (SmartWeakBodyTmpl), so that a path can
// keep its provider alive.
class PathProvider
{
public:
    virtual ~PathProvider() = default;
    virtual kvo::os::WindowsPath getBasePath() = 0;
};

} // namespace kvo::base
