// kvo/dev/calib/tables/tablesupport.h
#pragma once

#include "kvo/base/array/array.h"
#include "kvo/base/storage/storable.h"
#include "kvo/cast.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/exception.h"

#include <string>

namespace kvo::dev::calib {
class LineTable2;
}

// Helpers shared by the second-generation tables; not part of the library's interface.
namespace kvo::dev::calib::detail {

inline constexpr const wchar_t* Separator = L"\t";
inline constexpr const wchar_t* LineEnd = L"\r\n";

[[noreturn]] void throwCorrupt(const LogLocation& location);
// With the failure that showed the damage as cause.
[[noreturn]] void throwCorrupt(const LogItemBase& cause, const LogLocation& location);

// Stored data are outside input: an element that holds no Array is damaged data. A missing
// key keeps the getter's error.
base::SmartItem<base::Array> getSubArray(base::Array& array, const std::wstring& key, const LogLocation& location);

// The stored object under the key as a T. An element holding no object, or one of another
// class, is damaged data: "Corrupt calibration file.", never the cast's fatal exception.
template <typename T>
base::SmartItem<T> getStoredObject(base::Array& array, const std::wstring& key, const LogLocation& location)
{
    base::SmartItem<base::Storable> stored = array.getStorable(key);
    if (!stored)
        throwCorrupt(location);
    try {
        return Cast::dynamicPointerCast<T>(stored);
    } catch (const FatalException& cause) {
        throwCorrupt(cause, location);
    }
}

// The settings record under the key as a T, by the same rules.
template <typename T>
base::SmartItem<T> getStoredRecord(base::Array& array, const std::wstring& key, const LogLocation& location)
{
    base::SmartItem<base::Array> stored = getSubArray(array, key, location);
    try {
        return Cast::dynamicPointerCast<T>(stored);
    } catch (const FatalException& cause) {
        throwCorrupt(cause, location);
    }
}

// What follows the last cell of a column row: CR LF when the row ends there, else a tab.
inline const wchar_t* rowEnd(bool endOfRow)
{
    return endOfRow ? LineEnd : Separator;
}

// A copy of the object, of its own class; a missing object is the fatal invalid-pointer error.
template <typename T>
base::SmartItem<T> deepCopy(const base::SmartItem<T>& object)
{
    return Cast::dynamicPointerCast<T>((*object).clone());
}

// Ranges of line tables; a table without samples gives +infinity, -infinity and +infinity, so
// that it drops out of a minimum or maximum.
double firstPositionOf(const LineTable2& table);
double lastPositionOf(const LineTable2& table);
double positionIncrementOf(const LineTable2& table);

// A column title: "prefix:" unless the prefix is empty, "Line:" for a base-line column, the name.
std::wstring columnTitle(const std::wstring& prefix, bool baseLine, const std::wstring& name);

} // namespace kvo::dev::calib::detail
