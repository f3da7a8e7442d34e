/*
 * Maps the namespace part of a class uid to the function that makes views for objects of that
 * namespace. A library registers its factory before make is called for its objects; make then
 * derives the key from the object's uid, calls the factory and checks what it gave. All methods
 * share the one registry.
 */
#include "kvo/ui/base/globalcustomizableviewfactory.h"

#include "kvo/base/settings/customizable.h"
#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/ui/base/customizableview.h"
#include "kvo/ui/base/messages.h"

namespace kvo::ui::base {

GlobalCustomizableViewFactory::Registry& GlobalCustomizableViewFactory::getRegistry()
{
    // A function-local static is constructed at the first call, so registration works even during
    // the static initialisation of another source file.
    static Registry registry;
    return registry;
}

void GlobalCustomizableViewFactory::registerFactory(int namespaceId, Factory factory)
{
    if (!factory)
        return;
    Registry& registry = getRegistry();
    // Tested first because emplace on an existing key would keep the old factory without a word.
    if (registry.count(namespaceId) != 0)
        throw makeException(msg::CustomizableViewFactoryAlreadyRegistered, {namespaceId},
                            KVO_HERE(FNC_registerFactory, CLS_GlobalCustomizableViewFactory));
    registry.emplace(namespaceId, factory);
}

void GlobalCustomizableViewFactory::unregisterFactory(int namespaceId)
{
    getRegistry().erase(namespaceId);
}

kvo::base::SmartItem<CustomizableView> GlobalCustomizableViewFactory::make(kvo::base::Customizable& customizable,
                                                                            bool mustExist)
{
    const uint32_t uid = customizable.getUid();
    // For uid 0xA00003 the shift leaves 0xA0, so the key is 160.
    const int namespaceId = int(uid >> 16);
    const Registry& registry = getRegistry();
    const auto found = registry.find(namespaceId);
    if (found == registry.end()) {
        if (mustExist)
            throw makeException(msg::CustomizableViewFactoryNotRegistered, {namespaceId},
                                KVO_HERE(FNC_make, CLS_GlobalCustomizableViewFactory));
        return nullptr;
    }
    // A view already being destroyed is taken as none by the counted reference.
    kvo::base::SmartItem<CustomizableView> view = found->second(customizable);
    // The factory was found but gave nothing, so the exception carries the whole uid, not just the
    // namespace.
    if (!view && mustExist)
        throw makeException(msg::UnableToMakeACustomizableView, {uid},
                            KVO_HERE(FNC_make, CLS_GlobalCustomizableViewFactory));
    return view;
}

} // namespace kvo::ui::base
