// kvo/base/storage/storedobject.h
//
// Objects the class factories made from stored data, taken as the class their place holds. The
// class uid came from the data, so an object of another class, or none where one must be, is
// damaged data: a kvo::Exception naming the element and both classes, never the cast's fatal
// exception.
#pragma once

#include "kvo/base/smartitem.h"

#include <string>
#include <typeinfo>

namespace kvo {
struct LogLocation;
}

namespace kvo::base {

// Raises "The stored element '<identifier>' holds <found> where <expected> is expected.";
// found is "nothing" when it is empty.
[[noreturn]] void throwUnexpectedStoredClass(const std::wstring& identifier, const std::wstring& found,
                                             const std::type_info& expected, const LogLocation& location);

template <typename Target, typename Source>
SmartItem<Target> storedAs(const SmartItem<Source>& object, const std::wstring& identifier,
                           const LogLocation& location)
{
    if (Target* typed = dynamic_cast<Target*>(object.get()))
        return SmartItem<Target>(typed);
    throwUnexpectedStoredClass(identifier, object ? object->getClassName() : std::wstring(), typeid(Target),
                               location);
}

template <typename Target, typename Source>
Target& storedAs(Source* object, const std::wstring& identifier, const LogLocation& location)
{
    if (Target* typed = dynamic_cast<Target*>(object))
        return *typed;
    throwUnexpectedStoredClass(identifier, object ? object->getClassName() : std::wstring(), typeid(Target),
                               location);
}

} // namespace kvo::base
