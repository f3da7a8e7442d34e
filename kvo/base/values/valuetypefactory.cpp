// kvo/base/values/valuetypefactory.cpp
#include "kvo/base/values/valuetypefactory.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/values/stringvalues.h"
#include "kvo/exception.h"

#include <memory>

namespace kvo::base {

namespace {

// Creates value objects from type codes, either with default content or filled from another value.
// The converting overload first makes a default value through the plain one, then switches on the
// source's own type to pick the matching pair of calls: one reads the source, the other stores
// into the new value. After that the quantity id is carried over where the target can take one.
// Codes outside the listed cases end in the same TypeNotSupported exception, whether they name the
// target or come from the source.
[[noreturn]] void throwTypeNotSupported()
{
    throw makeException(msg::TypeNotSupported, {}, KVO_HERE(FNC_make, CLS_ValueTypeFactory));
}

} // namespace

ValueType* ValueTypeFactory::make(int typeCode)
{
    switch (typeCode) {
    case ValueTypeCode::Nil: return new Nil;
    case ValueTypeCode::Bool: return new Bool(false);
    case ValueTypeCode::Char: return new Char;
    case ValueTypeCode::UChar: return new UChar;
    case ValueTypeCode::WChar: return new WChar;
    case ValueTypeCode::Short: return new Short;
    case ValueTypeCode::Long: return new Long;
    case ValueTypeCode::ULong: return new ULong;
    case ValueTypeCode::Float: return new Float;
    case ValueTypeCode::Int: return new Int;
    case ValueTypeCode::UInt: return new UInt;
    case ValueTypeCode::Double: return new Double;
    case ValueTypeCode::String: return new String;
    case ValueTypeCode::WString: return new WString;
    case ValueTypeCode::Array: return new ArrayValue;
    default: throwTypeNotSupported();
    }
}

ValueType* ValueTypeFactory::make(int typeCode, const ValueType& source, bool force)
{
    // Held by a unique_ptr because the conversions below may throw; the half-made value is then
    // freed.
    std::unique_ptr<ValueType> value(make(typeCode));
    switch (source.getType()) {
    // A Nil source has no content to convert, so the new value keeps its default content, yet the
    // quantity step still runs.
    case ValueTypeCode::Nil: break;
    // The source is read as its own type and the target does the converting: an Int source and a
    // String target give toInt on the source, then fromInt on the String.
    case ValueTypeCode::Bool: value->fromBool(source.toBool(false), force); break;
    case ValueTypeCode::Char: value->fromChar(source.toChar(false), force); break;
    case ValueTypeCode::UChar: value->fromUChar(source.toUChar(false), force); break;
    case ValueTypeCode::WChar: value->fromWChar(source.toWChar(false), force); break;
    case ValueTypeCode::Short: value->fromShort(source.toShort(false), force); break;
    case ValueTypeCode::Long: value->fromLong(source.toLong(false), force); break;
    case ValueTypeCode::ULong: value->fromULong(source.toULong(false), force); break;
    case ValueTypeCode::Float: value->fromFloat(source.toFloat(false), force); break;
    case ValueTypeCode::Int: value->fromInt(source.toInt(false), force); break;
    case ValueTypeCode::UInt: value->fromUInt(source.toUInt(false), force); break;
    case ValueTypeCode::Double: value->fromDouble(source.toDouble(false), force); break;
    case ValueTypeCode::String: value->fromString(source.toString(), force); break;
    case ValueTypeCode::WString: value->fromWString(source.toWString(), force); break;
    case ValueTypeCode::Array:
        // A copy, so that the quantity step below never touches the source's Array.
        value->fromArray(*source.toArray(false)->deepCopy(true, false), force);
        break;
    default: throwTypeNotSupported();
    }
    // An Array value passes the id on to its Array, and only if that reports it can be quantified;
    // other values take the id themselves.
    if (value->getType() == ValueTypeCode::Array) {
        const SmartItem<Array> array = value->toArray(false);
        if (array->isQuantifiable(0))
            array->setQuantityId(0u, source.getQuantityId(), kvo::Iid::null());
    } else if (value->isQuantifiable()) {
        value->setQuantityId(source.getQuantityId());
    }
    return value.release();
}

} // namespace kvo::base
