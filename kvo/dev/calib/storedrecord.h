// kvo/dev/calib/storedrecord.h
#pragma once

#include <string>

#include "kvo/base/array/array.h"
#include "kvo/base/storage/storable.h"

namespace kvo {
class AnsiTime;
struct LogLocation;
}

namespace kvo::dev::calib {

// Stored calibration data is outside input: a sub-record or stored object of another class, or
// an element that holds none, raises "Corrupt calibration file." as a kvo::Exception, never as a
// broken invariant. A missing element fails as the Array getter does.
[[noreturn]] void throwCorruptCalibrationFile(const LogLocation& location);

// The Array under the identifier; empty when the element holds no record (Nil or an empty Array).
base::SmartItem<base::Array> findStoredArray(base::Array& owner, const std::wstring& identifier,
                                             const LogLocation& location);
// The stored object at the index; empty when the element holds none.
base::SmartItem<base::Storable> findStoredObject(base::Array& owner, unsigned index, const LogLocation& location);

// The time as the record that stores it (an AnsiTimeCustomizable).
base::SmartItem<base::Array> makeTimeRecord(const AnsiTime& time);

template <typename Record>
base::SmartItem<Record> getStoredRecord(base::Array& owner, const std::wstring& identifier,
                                        const LogLocation& location)
{
    const base::SmartItem<base::Array> array = findStoredArray(owner, identifier, location);
    if (auto* record = dynamic_cast<Record*>(array.get()))
        return base::SmartItem<Record>(record);
    throwCorruptCalibrationFile(location);
}

// Empty when the element holds no record; a record of another class is corrupt.
template <typename Record>
base::SmartItem<Record> findStoredRecord(base::Array& owner, const std::wstring& identifier,
                                         const LogLocation& location)
{
    const base::SmartItem<base::Array> array = findStoredArray(owner, identifier, location);
    if (!array)
        return base::SmartItem<Record>();
    if (auto* record = dynamic_cast<Record*>(array.get()))
        return base::SmartItem<Record>(record);
    throwCorruptCalibrationFile(location);
}

template <typename Object>
base::SmartItem<Object> getStoredObject(base::Array& owner, unsigned index, const LogLocation& location)
{
    const base::SmartItem<base::Storable> storable = findStoredObject(owner, index, location);
    if (auto* object = dynamic_cast<Object*>(storable.get()))
        return base::SmartItem<Object>(object);
    throwCorruptCalibrationFile(location);
}

} // namespace kvo::dev::calib
