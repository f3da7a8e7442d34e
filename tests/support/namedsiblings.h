#pragma once

#include "kvo/os/platform/siblings.h"

namespace kvo::test {

// While it lives, new files are written as named siblings, as on a file system without nameless
// files, so that a writer killed in the middle leaves one behind (and a forked child inherits
// the setting).
class NamedSiblings
{
public:
    NamedSiblings() { kvo::os::platform::useNamelessFiles(false); }
    ~NamedSiblings() { kvo::os::platform::useNamelessFiles(true); }
    NamedSiblings(const NamedSiblings&) = delete;
    NamedSiblings& operator=(const NamedSiblings&) = delete;
};

} // namespace kvo::test
