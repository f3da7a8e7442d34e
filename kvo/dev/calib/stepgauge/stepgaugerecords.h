// kvo/dev/calib/stepgauge/stepgaugerecords.h
#pragma once

#include "kvo/base/settings/structured.h"
#include "kvo/dev/calib/storedonlyrecord.h"
#include "kvo/dev/calib/uid.h"

namespace kvo::dev::calib {

// The step-gauge records whose content is what their stored trees hold.

class StepGaugeBrandCtm : public StoredOnlyRecord<base::Customizable, StepGaugeBrandCtm>
{
public:
    // The class passes itself to StoredOnlyRecord as a template argument, which lets the base
    // reach this id and the name below without a virtual call. The other records here follow the
    // same pattern.
    static constexpr uint32_t ClassUid = Uid::StepGaugeBrandCtm;
    static constexpr const wchar_t* ClassName = L"StepGaugeBrandCtm";

    // Has to be declared because the constructor below stops the compiler from supplying a default
    // one.
    StepGaugeBrandCtm() = default;
    // Passes everything to the base, which suffices because the class has no data members of its
    // own. A member added later would have to be copied here.
    StepGaugeBrandCtm(const StepGaugeBrandCtm& source, base::CopyInfo* info) : StoredOnlyRecord(source, info) {}
};

// "Offset Orientation" holds "AlongAxis" or "OppositeToAxis".
class StepGaugeAlignmentCtm : public StoredOnlyRecord<base::Customizable, StepGaugeAlignmentCtm>
{
public:
    // Separate from the id of StepGaugeAlignment: this record builds on Customizable, that one on
    // Structured, and the two are not interchangeable.
    static constexpr uint32_t ClassUid = Uid::StepGaugeAlignmentCtm;
    static constexpr const wchar_t* ClassName = L"StepGaugeAlignmentCtm";

    StepGaugeAlignmentCtm() = default;
    StepGaugeAlignmentCtm(const StepGaugeAlignmentCtm& source, base::CopyInfo* info) : StoredOnlyRecord(source, info)
    {
    }
};

class StepGaugeData : public StoredOnlyRecord<base::Structured, StepGaugeData>
{
public:
    // This record builds on Structured, so its constructors go through StoredOnlyRecord to a
    // different base than those of the two records above.
    static constexpr uint32_t ClassUid = Uid::StepGaugeData;
    static constexpr const wchar_t* ClassName = L"StepGaugeData";

    StepGaugeData() = default;
    StepGaugeData(const StepGaugeData& source, base::CopyInfo* info) : StoredOnlyRecord(source, info) {}
};

// Its elements are named after the internal names of machine types.
class StepGaugeAlignment : public StoredOnlyRecord<base::Structured, StepGaugeAlignment>
{
public:
    static constexpr uint32_t ClassUid = Uid::StepGaugeAlignment;
    static constexpr const wchar_t* ClassName = L"StepGaugeAlignment";

    StepGaugeAlignment() = default;
    StepGaugeAlignment(const StepGaugeAlignment& source, base::CopyInfo* info) : StoredOnlyRecord(source, info) {}
};

class StepGaugeMeasurementDirectionCtm : public StoredOnlyRecord<base::Customizable, StepGaugeMeasurementDirectionCtm>
{
public:
    // Identifies the stored record, not the StepGaugeMeasurementDirection enum, which has a
    // similar name but carries no id.
    static constexpr uint32_t ClassUid = Uid::StepGaugeMeasurementDirectionCtm;
    static constexpr const wchar_t* ClassName = L"StepGaugeMeasurementDirectionCtm";

    StepGaugeMeasurementDirectionCtm() = default;
    StepGaugeMeasurementDirectionCtm(const StepGaugeMeasurementDirectionCtm& source, base::CopyInfo* info)
        : StoredOnlyRecord(source, info)
    {
    }
};

} // namespace kvo::dev::calib
