/*
 * Throws the capacity error for the Cache template from one ordinary function.
 */
#include "kvo/base/cache.h"

#include "kvo/base/messages.h"
#include "kvo/exception.h"

namespace kvo::base {

void throwInvalidCacheCapacity()
{
    throw kvo::makeException(msg::InvalidArgument, KVO_HERE(FNC_Cache, CLS_Cache));
}

} // namespace kvo::base
