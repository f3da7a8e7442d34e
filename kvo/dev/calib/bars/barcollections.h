// kvo/dev/calib/bars/barcollections.h
#pragma once

#include "kvo/base/settings/structured.h"
#include "kvo/dev/calib/bars/barconfiguration.h"
#include "kvo/dev/calib/bars/calibrationbar.h"
#include "kvo/dev/calib/recordcollection.h"
#include "kvo/dev/calib/storedonlyrecord.h"
#include "kvo/dev/calib/uid.h"

namespace kvo::dev::calib {

// The calibration bars of a machine: it may be empty and has no default element.
class CalibrationBarCollection : public RecordCollection<CalibrationBarCollection, CalibrationBar>
{
public:
    static constexpr uint32_t ClassUid = Uid::CalibrationBarCollection;
    static constexpr const wchar_t* ClassName = L"CalibrationBarCollection";
    static constexpr uint32_t ElementUid = Uid::CalibrationBar;
    static constexpr bool SupportsDefault = false;

    CalibrationBarCollection() = default;
    CalibrationBarCollection(const CalibrationBarCollection& source, base::CopyInfo* info)
        : RecordCollection(source, info)
    {
    }
};

// The bar configurations of a machine: it may be empty and has a default element.
class BarConfigurationCollection : public RecordCollection<BarConfigurationCollection, BarConfiguration>
{
public:
    static constexpr uint32_t ClassUid = Uid::BarConfigurationCollection;
    static constexpr const wchar_t* ClassName = L"BarConfigurationCollection";
    static constexpr uint32_t ElementUid = Uid::BarConfiguration;
    static constexpr bool SupportsDefault = true;

    BarConfigurationCollection() = default;
    BarConfigurationCollection(const BarConfigurationCollection& source, base::CopyInfo* info)
        : RecordCollection(source, info)
    {
    }
};

// Both collections of a machine's bar data, "configs" (BarConfigurationCollection) and "bars"
// (CalibrationBarCollection); it holds what its stored tree brings.
class CalibrationBars : public StoredOnlyRecord<base::Structured, CalibrationBars>
{
public:
    static constexpr uint32_t ClassUid = Uid::CalibrationBars;
    static constexpr const wchar_t* ClassName = L"CalibrationBars";

    CalibrationBars() = default;
    CalibrationBars(const CalibrationBars& source, base::CopyInfo* info) : StoredOnlyRecord(source, info) {}
};

} // namespace kvo::dev::calib
