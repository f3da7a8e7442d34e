// kvo/dev/calib/storedrecord.cpp
#include "kvo/dev/calib/storedrecord.h"

#include "kvo/base/settings/ansitimecustomizable.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/exception.h"

namespace kvo::dev::calib {

// Reads sub-records and stored objects so that a failure surfaces as the one corrupt-file error,
// with the underlying exception kept as its cause, and wraps times as records for writing. The two
// find functions return an empty pointer for a Nil element; the typed templates built on them then
// decide whether empty is acceptable.
void throwCorruptCalibrationFile(const LogLocation& location)
{
    throw makeException(msg::CorruptCalibrationFile, location);
}

base::SmartItem<base::Array> makeTimeRecord(const AnsiTime& time)
{
    base::SmartItem<base::AnsiTimeCustomizable> record(new base::AnsiTimeCustomizable);
    record->setTime(time);
    return base::SmartItem<base::Array>(record.get());
}

base::SmartItem<base::Array> findStoredArray(base::Array& owner, const std::wstring& identifier,
                                             const LogLocation& location)
{
    if (!owner.contains(identifier))
        return owner.getArray(identifier);   // the Array's own "Item not found."
    // Nil is answered before getArray is asked, so an absent record is told apart from one that
    // cannot be read.
    if (owner.getType(identifier) == base::ValueTypeCode::Nil)
        return base::SmartItem<base::Array>();
    try {
        return owner.getArray(identifier);
    } catch (const kvo::Exception& cause) {
        throw makeException(cause, msg::CorruptCalibrationFile, {}, location);
    }
}

base::SmartItem<base::Storable> findStoredObject(base::Array& owner, unsigned index, const LogLocation& location)
{
    // The type query sits inside the try too, so an index it rejects with a kvo::Exception is
    // reported as corruption, unlike a missing identifier in findStoredArray.
    try {
        if (owner.getType(index) == base::ValueTypeCode::Nil)
            return base::SmartItem<base::Storable>();
        return owner.getStorable(index);
    } catch (const kvo::Exception& cause) {
        throw makeException(cause, msg::CorruptCalibrationFile, {}, location);
    }
}

} // namespace kvo::dev::calib
