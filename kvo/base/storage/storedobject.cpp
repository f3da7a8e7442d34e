// kvo/base/storage/storedobject.cpp
#include "kvo/base/storage/storedobject.h"

#include "kvo/base/messages.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace kvo::base {

namespace {

// The class's own name, without its namespaces, as the classes name themselves.
std::wstring className(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle hands back a buffer from malloc, which the caller must release with free, so
    // the unique_ptr gets std::free as its deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // Demangling can fail, and then the raw name from type_info still gives the message something
    // to show.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // What stands after the last "::" is kept, so "kvo::base::Array" becomes "Array"; a name
    // without a namespace stays whole.
    const size_t last = name.rfind("::");
    if (last != std::string::npos)
        name.erase(0, last + 2);
    return std::wstring(name.begin(), name.end());
}

} // namespace

void throwUnexpectedStoredClass(const std::wstring& identifier, const std::wstring& found,
                                const std::type_info& expected, const LogLocation& location)
{
    throw makeException(msg::UnexpectedStoredClass,
                        {toNoTranslateText(identifier), toNoTranslateText(found.empty() ? L"nothing" : found),
                         toNoTranslateText(className(expected))},
                        location);
}

} // namespace kvo::base
