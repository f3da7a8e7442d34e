// kvo/base/values/valuetypefactory.h
#pragma once

namespace kvo::base {

class ValueType;

// Makes value objects by type code; the caller owns what it returns.
class ValueTypeFactory
{
public:
    ValueTypeFactory() = delete;

    // A value of the type with its default content.
    static ValueType* make(int typeCode);
    // A value of the type whose content is converted from the source; the source is only read.
    static ValueType* make(int typeCode, const ValueType& source, bool force);
};

} // namespace kvo::base
