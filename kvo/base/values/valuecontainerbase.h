// kvo/base/values/valuecontainerbase.h
#pragma once

#include "kvo/iid.h"

namespace kvo::base {

class ValueType;

// An object that can stand for a single value held inside it ("container").
class ValueContainerBase
{
public:
    virtual ~ValueContainerBase() = default;

    virtual bool isContainer() const = 0;
    // Takes the value over.
    virtual void setContainerValue(ValueType* value, const kvo::Iid& originator) = 0;
    virtual ValueType* getContainerValue() const = 0;
    virtual int getContainerValueType() const = 0;
    virtual int getContainerValueLinkCount(int usage) const = 0;
    virtual bool removeContainerValue(ValueType* value) = 0;
};

} // namespace kvo::base
