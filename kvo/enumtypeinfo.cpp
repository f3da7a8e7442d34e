/*
 * Raises the exceptions for failed look-ups in the EnumTypeInfo template, one message for each
 * kind of failure. The functions do not depend on the enumeration type, so all instantiations
 * share them, and they never return, so the template can use its iterator right after the check.
 */
#include "kvo/enumtypeinfo.h"

#include "kvo/exception.h"
#include "kvo/messages.h"

namespace kvo {

void EnumTypeInfoBase::throwExceptionForMissingInternalString()
{
    throw makeException(msg::EnumValueHasNoInternalString,
                        KVO_HERE(FNC_toInternalWString, CLS_EnumTypeInfo));
}

void EnumTypeInfoBase::throwExceptionForMissingDisplayString()
{
    throw makeException(msg::EnumValueHasNoDisplayString,
                        KVO_HERE(FNC_toDisplayWString, CLS_EnumTypeInfo));
}

void EnumTypeInfoBase::throwExceptionForUnknownInternalString()
{
    throw makeException(msg::InternalStringHasNoEnumValue,
                        KVO_HERE(FNC_fromInternalWString, CLS_EnumTypeInfo));
}

} // namespace kvo
