// kvo/ui/base/globalcustomizableviewfactory.h
#pragma once

#include <map>

#include "kvo/base/smartitem.h"

namespace kvo::base {
class Customizable;
}

namespace kvo::ui::base {

class CustomizableView;

// The process-wide registry of view factories: a library makes the views of its own
// customizable objects, chosen by the namespace part (the upper 16 bits) of their class uids.
// GUI thread only.
class GlobalCustomizableViewFactory
{
public:
    using Factory = kvo::base::SmartItem<CustomizableView> (*)(kvo::base::Customizable& customizable);
    using Registry = std::map<int, Factory>;

    // Made on first use, destroyed at exit.
    static Registry& getRegistry();

    // A namespace that already has a factory is refused (message 5); the registry is unchanged.
    // A null factory registers nothing.
    static void registerFactory(int namespaceId, Factory factory);
    // Forgets the factory of the namespace, if any.
    static void unregisterFactory(int namespaceId);

    // The view of the object; null when its namespace has no factory or the factory gave none,
    // unless mustExist asks for an exception instead (message 4 or 3).
    static kvo::base::SmartItem<CustomizableView> make(kvo::base::Customizable& customizable, bool mustExist);
};

} // namespace kvo::ui::base
