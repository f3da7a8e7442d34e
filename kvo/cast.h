// kvo/cast.h
#pragma once

#include <typeinfo>

#include "kvo/base/smartitem.h"

namespace kvo {

// Dynamic casts whose failure is a fatal error naming both types.
class Cast
{
public:
    enum Kind : int { Down = 0, Side = 1 };

    // Null stays null; an object of another type is fatal.
    template <typename Target, typename Source>
    static Target* dynamicPointerCast(Source* object, int kind = Down)
    {
        if (!object)
            return nullptr;
        Target* result = dynamic_cast<Target*>(object);
        if (!result)
            throwFatalExceptionForInvalidDynamicPointerCast(kind, dynamic_cast<const void*>(object),
                                                            typeid(Source*), typeid(Target*));
        return result;
    }

    // The reference moves from the source to the result unchanged: an empty or dead source gives
    // an empty result; a body of another type is fatal.
    template <typename Target, typename Source>
    static base::SmartItem<Target> dynamicPointerCast(base::SmartItem<Source> source, int kind = Down)
    {
        Source* body = source.get();
        if (!body)
            return base::SmartItem<Target>();
        Target* result = dynamic_cast<Target*>(body);
        if (!result)
            throwFatalExceptionForInvalidDynamicPointerCast(kind, dynamic_cast<const void*>(body),
                                                            typeid(Source*), typeid(Target*));
        source.detachBody();
        base::SmartItem<Target> target;
        target.adoptBody(result);
        return target;
    }

    template <typename Target, typename Source>
    static Target& dynamicReferenceCast(Source& object, int kind = Down)
    {
        try {
            return dynamic_cast<Target&>(object);
        } catch (const std::bad_cast& error) {
            throwFatalExceptionForInvalidDynamicReferenceCast(kind, error, dynamic_cast<const void*>(&object),
                                                              typeid(Source), typeid(Target));
        }
    }

    [[noreturn]] static void throwFatalExceptionForInvalidDynamicPointerCast(int kind, const void* object,
                                                                             const std::type_info& source,
                                                                             const std::type_info& target);
    [[noreturn]] static void throwFatalExceptionForInvalidDynamicReferenceCast(int kind, const std::bad_cast& error,
                                                                               const void* object,
                                                                               const std::type_info& source,
                                                                               const std::type_info& target);
};

} // namespace kvo
