// kvo/globalobjectfactory.cpp
#include "kvo/globalobjectfactory.h"

#include "kvo/exception.h"
#include "kvo/identifiable.h"
#include "kvo/messages.h"
#include "kvo/notranslate.h"

namespace kvo {

namespace {

// Filled on the start-up thread before other threads make objects, so it takes no lock.
// Zero-initialised before any code runs, so registration from static initialisers is safe.
GlobalObjectFactory::FactoryFunction factories[GlobalObjectFactory::MaximumFactoryId + 1];

// Eight digits with leading zeros, filled from the right: 0xB0004 gives "000B0004", the lowest
// four bits landing in text[7].
std::wstring hexText(uint32_t value)
{
    static const wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring text(8, L'0');
    for (int i = 0; i < 8; ++i)
        text[7 - i] = digits[(value >> (4 * i)) & 0xF];
    return text;
}

} // namespace

int GlobalObjectFactory::checkFactoryId(int factoryId, const LogName& function)
{
    // The array has a slot for each id up to the maximum; slot 0 stays unused because ids start at
    // 1.
    if (factoryId < 1 || factoryId > MaximumFactoryId)
        throw makeException(msg::InvalidFactoryId, {factoryId}, KVO_HERE(function, CLS_GlobalObjectFactory));
    return factoryId;
}

void GlobalObjectFactory::registerPredefinedFactory(FactoryFunction function, int factoryId)
{
    // The check throws before the array is indexed, so a bad id changes nothing.
    factories[checkFactoryId(factoryId, FNC_registerPredefinedFactory)] = function;
}

Identifiable* GlobalObjectFactory::make(uint32_t uid, bool throwIfMissing)
{
    // For uid 0xB0004 the shift gives library 11. A uid whose high half is 0 or above 170 throws
    // here even when throwIfMissing is false.
    const int factoryId = checkFactoryId(static_cast<int>(uid >> 16), FNC_make);
    // An empty slot and a factory that returns null both count as missing and fall through.
    if (FactoryFunction function = factories[factoryId])
        if (Identifiable* object = function(uid))
            return object;
    if (!throwIfMissing)
        return nullptr;
    // For 0xB0004 the arguments are 720900, "000B0004", the name of namespace 11 and the class
    // number 4.
    throw makeException(msg::UnableToMakeTheSpecifiedObject,
                        {static_cast<int32_t>(uid), toNoTranslateText(hexText(uid)),
                         toNoTranslateText(getNamespaceName(factoryId)), static_cast<int>(uid & 0xFFFF)},
                        KVO_HERE(FNC_make, CLS_GlobalObjectFactory), LogType::InternalError);
}

} // namespace kvo
