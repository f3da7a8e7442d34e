// kvo/cast.cpp
#include "kvo/cast.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "kvo/exception.h"
#include "kvo/messages.h"

namespace kvo {

namespace {

std::wstring widen(const char* text)
{
    std::wstring wide;
    for (const char* c = text; c && *c; ++c)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return wide;
}

// The readable form of a run-time type name.
std::wstring typeName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::wstring name = widen(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    return name;
}

// All bits of the address in upper-case hexadecimal.
std::wstring pointerText(const void* object)
{
    static const wchar_t digits[] = L"0123456789ABCDEF";
    const uintptr_t value = reinterpret_cast<uintptr_t>(object);
    std::wstring text(sizeof(uintptr_t) * 2, L'0');
    for (size_t i = 0; i < text.size(); ++i)
        text[text.size() - 1 - i] = digits[(value >> (4 * i)) & 0xF];
    return text;
}

std::wstring kindText(int kind)
{
    return kind == Cast::Side ? L"side" : L"down";
}

} // namespace

void Cast::throwFatalExceptionForInvalidDynamicPointerCast(int kind, const void* object,
                                                           const std::type_info& source,
                                                           const std::type_info& target)
{
    const std::wstring comment = L"Pointer " + kindText(kind) + L"cast failed:\nPointer to object = " +
                                 pointerText(object) + L".\nSource type = " + typeName(source) +
                                 L".\nTarget pointer type = " + typeName(target) + L".";
    throw makeFatalException(msg::InternalError, KVO_HERE(FNC_throwFatalExceptionForInvalidDynamicPointerCast, CLS_Cast),
                             comment);
}

void Cast::throwFatalExceptionForInvalidDynamicReferenceCast(int kind, const std::bad_cast& error,
                                                             const void* object, const std::type_info& source,
                                                             const std::type_info& target)
{
    const std::wstring comment = L"Reference " + kindText(kind) + L"cast failed:\nbad_cast exception: " +
                                 widen(error.what()) + L".\nPointer to object = " + pointerText(object) +
                                 L".\nSource type = " + typeName(source) + L".\nTarget reference type = " +
                                 typeName(target) + L".";
    throw makeFatalException(msg::InternalError,
                             KVO_HERE(FNC_throwFatalExceptionForInvalidDynamicReferenceCast, CLS_Cast), comment);
}

} // namespace kvo
