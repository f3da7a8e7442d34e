// kvo/base/parameters/text/pathprovider.h
#pragma once

#include "kvo/base/events/eventsender.h"
#include "kvo/base/events/modificationevent.h"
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

    // Those who show paths relative to the base folder listen here; the provider sends a
    // ModificationEvent when its base folder changes. The listener list is made on first use.
    PublicEventSender<ModificationEvent>& getModificationEvents() { return m_modificationEvents; }

private:
    PublicEventSender<ModificationEvent> m_modificationEvents;
};

} // namespace kvo::base
