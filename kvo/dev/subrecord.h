// kvo/dev/subrecord.h
#pragma once

#include <string>

#include "kvo/base/array/array.h"

namespace kvo {
struct LogLocation;
struct LogMessage;
} // namespace kvo

namespace kvo::dev {

// Raises the message with the identifier, the class of the record found ("no record" for none)
// and the expected class as its arguments.
[[noreturn]] void throwUnexpectedRecordClass(const LogMessage& message, const std::wstring& identifier,
                                             const base::Array* found, const wchar_t* expectedClass,
                                             const LogLocation& location);

// The sub-record under the identifier as its class. Stored data is outside input: a missing
// element fails as the Array getter does, and a record of another class raises the message as a
// kvo::Exception, not as a broken invariant.
template <typename Record>
base::SmartItem<Record> getSubRecord(base::Array& owner, const std::wstring& identifier, const wchar_t* expectedClass,
                                     const LogMessage& message, const LogLocation& location)
{
    const base::SmartItem<base::Array> array = owner.getArray(identifier);
    if (auto* record = dynamic_cast<Record*>(array.get()))
        return base::SmartItem<Record>(record);
    throwUnexpectedRecordClass(message, identifier, array.get(), expectedClass, location);
}

} // namespace kvo::dev
