// kvo/os/win32/com/sysinfo/comsysteminformation.h
#pragma once

#include "kvo/os/win32/com/sysinfo/systeminformation.h"

#include <string>

namespace kvo::base {
class Array;
template <typename T>
class SmartItem;
} // namespace kvo::base

namespace kvo::os::win32::com {

class Query;
class SystemObject;

// The system-information facility: which processors, graphics adapters, monitors, serial ports,
// printers, network adapters, memory modules, mainboard, BIOS and operating system the computer
// has, and whether they meet the application's requirements. A caller asks for one category at a
// time by its number (5 serial ports, 6 video, 7 processors, 8 mainboard, 9 BIOS, 10 memory,
// 11 operating system, 12 regional settings, 13 monitors, 14 USB devices, 15 network, 16
// printers). Used from one thread at a time.
class ComSystemInformation
{
public:
    ComSystemInformation() = delete;

    // Runs a query against the system data source. A failure is logged; the record keeps the
    // rows read so far, and the query's finish runs in any case.
    static SystemInformation getSystemInformation(Query& query);
    // The record of a category, empty for a number without query.
    static SystemInformation queryInformation(int category);
    static bool hasMultipleInstances(int category);
    // False for 0, 2, 3 and 4.
    static bool isWmiCategory(int category);
    // The records of categories 5, 8 and 10 are kept for the process; other numbers have none.
    static SystemInformation getCachedInformation(int category);
    static void setCachedInformation(int category, const SystemInformation& information);
    // The kept record when it is not empty, else a new query (kept for 5, 8 and 10).
    static SystemInformation getInformation(int category);
    // The caption and the property's value as text; empty without object or property.
    static SystemInformation::Row getPropertyValue(const SystemObject* object, const std::wstring& name,
                                                   const std::wstring& caption);
    // The category as a tree of WString elements identified by the captions: first the failed
    // checks ("Please Verify with System Requirements"), then the summary rows, then the rows;
    // with several instances one sub-tree each, named by the value of its first row. Null for an
    // empty record.
    static kvo::base::SmartItem<kvo::base::Array> toArray(int category);
    // Category 12: the user's number, date and time formats.
    static SystemInformation getRegionalSettings();
};

} // namespace kvo::os::win32::com
