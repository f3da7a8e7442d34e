// kvo/base/storage/arraysupport.h
#pragma once

#include "kvo/base/smartitem.h"

namespace kvo::base {

class Array;

// An object that writes itself into an Array and reads itself back.
class ArraySupport
{
public:
    virtual ~ArraySupport();

    // A new Array filled by fillArray.
    virtual SmartItem<Array> toArray();
    virtual void fillArray(Array& array) = 0;
    // With notify set the object sends its change notifications, if it has any.
    virtual void fromArray(const Array& array, bool notify) = 0;
};

} // namespace kvo::base
