// kvo/base/customizablechangesender.h
#pragma once

#include "kvo/base/customizablechange.h"
#include "kvo/base/eventsender.h"

namespace kvo::base {

// The sender of the change notifications of settings objects.
class CustomizableChangeSender : public EventSender<CustomizableChange>
{
};

} // namespace kvo::base
