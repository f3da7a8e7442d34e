// kvo/base/settings/customizablechangesender.h
#pragma once

#include "kvo/base/events/eventsender.h"
#include "kvo/base/settings/customizablechange.h"

namespace kvo::base {

// The sender of the change notifications of settings objects.
class CustomizableChangeSender : public EventSender<CustomizableChange>
{
};

} // namespace kvo::base
