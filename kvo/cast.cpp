// kvo/cast.cpp
#include "kvo/cast.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "kvo/exception.h"
#include "kvo/messages.h"
#include "kvo/stringconverter.h"

namespace kvo {

namespace {

// Builds the error text for failed dynamic casts and throws it as a fatal exception. The two
// throwing functions are reached from the cast templates in the header once a cast has failed, and
// they share the helpers here, which turn type names, addresses and the cast kind into wide text.
// The bytes of narrow text are widened one to one, with no decoding, and a null pointer gives an
// empty string.
std::wstring widen(const char* text)
{
    std::wstring wide;
    // The step through unsigned char keeps bytes from 0x80 up positive where char is signed: 0xE9
    // becomes the character 0xE9, not a sign-extended value.
    for (const char* c = text; c && *c; ++c)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return wide;
}

// The readable form of a run-time type name.
std::wstring typeName(const std::type_info& type)
{
    int status = 0;
    // With no buffer passed in, the function allocates the result with malloc, so it has to be
    // released with free and not with delete.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // If demangling fails, the raw type name is used, so the message still names the type. The
    // text is copied here, before the buffer is released.
    std::wstring name = widen(status == 0 && demangled ? demangled : type.name());
    // After a failed demangling the pointer is null, and free does nothing with it.
    std::free(demangled);
    return name;
}

// All bits of the address in upper-case hexadecimal.
std::wstring pointerText(const void* object)
{
    static const wchar_t digits[] = L"0123456789ABCDEF";
    const uintptr_t value = reinterpret_cast<uintptr_t>(object);
    // Two digits per byte, prefilled with zeros: 16 digits where an address has 8 bytes. A null
    // pointer therefore gives a row of zeros.
    std::wstring text(sizeof(uintptr_t) * 2, L'0');
    // Fills from the right, four bits per digit: for 0x1A2B, i = 0 puts B in the last place and i
    // = 3 puts 1 in the fourth from the end.
    for (size_t i = 0; i < text.size(); ++i)
        text[text.size() - 1 - i] = digits[(value >> (4 * i)) & 0xF];
    return text;
}

// Any value other than Side reads as "down". The word is joined to "cast" in the message, giving
// "downcast" or "sidecast".
std::wstring kindText(int kind)
{
    return kind == Cast::Side ? L"side" : L"down";
}

} // namespace

// The templates pass the address of the complete object, which can differ from the pointer that
// was cast, and the static pointer types, so the source type shown is the declared one and not the
// object's run-time type.
void Cast::throwFatalExceptionForInvalidDynamicPointerCast(int kind, const void* object,
                                                           const std::type_info& source,
                                                           const std::type_info& target)
{
    const std::wstring comment = StringConverter::format(
        L"Pointer %1cast failed:\nPointer to object = %2.\nSource type = %3.\nTarget pointer type = %4.",
        kindText(kind), pointerText(object), typeName(source), typeName(target));
    // Must leave by throwing: the function is declared noreturn and the templates rely on it not
    // coming back with a null result.
    throw makeFatalException(msg::InternalError, KVO_HERE(FNC_throwFatalExceptionForInvalidDynamicPointerCast, CLS_Cast),
                             comment);
}

// Differs from the pointer form in that the standard library has already thrown: the text of that
// bad_cast goes in as %2, which moves the address and the two type names one place on.
void Cast::throwFatalExceptionForInvalidDynamicReferenceCast(int kind, const std::bad_cast& error,
                                                             const void* object, const std::type_info& source,
                                                             const std::type_info& target)
{
    const std::wstring comment = StringConverter::format(
        L"Reference %1cast failed:\nbad_cast exception: %2.\nPointer to object = %3.\nSource type = %4.\n"
        L"Target reference type = %5.",
        kindText(kind), widen(error.what()), pointerText(object), typeName(source), typeName(target));
    throw makeFatalException(msg::InternalError,
                             KVO_HERE(FNC_throwFatalExceptionForInvalidDynamicReferenceCast, CLS_Cast), comment);
}

} // namespace kvo
