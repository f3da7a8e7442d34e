/*
 * Creates the Array before fillArray runs and holds it in a SmartItem, so it is released if
 * fillArray throws.
 */
#include "kvo/base/storage/arraysupport.h"

#include "kvo/base/array/array.h"

namespace kvo::base {

ArraySupport::~ArraySupport() = default;

SmartItem<Array> ArraySupport::toArray()
{
    SmartItem<Array> array(new Array());
    fillArray(*array);
    return array;
}

} // namespace kvo::base
