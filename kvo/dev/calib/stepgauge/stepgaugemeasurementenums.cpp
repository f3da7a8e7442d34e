// kvo/dev/calib/stepgauge/stepgaugemeasurementenums.cpp
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementenums.h"

#include "kvo/enumtypeinfo.h"

namespace kvo::dev::calib {

// Translates the directions and categories of a run into internal and display names, and internal
// names back into values. Each getTypeInfo builds its table on the first call and returns that
// same table afterwards, and the conversion methods all look things up there. A new enum value
// therefore needs a table entry as well as a higher Count.
const EnumTypeInfo<StepGaugeMeasurementDirection::Enum>& StepGaugeMeasurementDirection::getTypeInfo()
{
    // The lambda runs while the static is initialised, which C++ does once even if several threads
    // arrive together, so no caller sees a half-filled table.
    static const EnumTypeInfo<Enum> info = [] {
        static const struct
        {
            Enum value;
            const wchar_t* internalName;
            // Every display name in these rows starts with the private-use character U+E000, and
            // the numbered ones have a space before the digit: XY1 is "XY1" internally and "XY 1"
            // after that character for display.
            const wchar_t* displayName;
        } rows[] = {
            {XX, L"XX", L"\uE000XX"},         {YY, L"YY", L"\uE000YY"},         {ZZ, L"ZZ", L"\uE000ZZ"},
            {XY1, L"XY1", L"\uE000XY 1"},     {XY2, L"XY2", L"\uE000XY 2"},     {XZ1, L"XZ1", L"\uE000XZ 1"},
            {XZ2, L"XZ2", L"\uE000XZ 2"},     {YZ1, L"YZ1", L"\uE000YZ 1"},     {YZ2, L"YZ2", L"\uE000YZ 2"},
            {XYZ1, L"XYZ1", L"\uE000XYZ 1"},  {XYZ2, L"XYZ2", L"\uE000XYZ 2"},  {XYZ3, L"XYZ3", L"\uE000XYZ 3"},
            {XYZ4, L"XYZ4", L"\uE000XYZ 4"},
        };
        EnumTypeInfo<Enum> table;
        for (const auto& row : rows)
            table.addValue(row.value, row.internalName, row.displayName);
        return table;
    }();
    return info;
}

const std::wstring& StepGaugeMeasurementDirection::toInternalWString(int value)
{
    // The cast checks nothing, so a value outside 0 to 12 reaches the table lookup as it is.
    return getTypeInfo().toInternalWString(static_cast<Enum>(value));
}

const std::wstring& StepGaugeMeasurementDirection::toDisplayWString(int value)
{
    return getTypeInfo().toDisplayWString(static_cast<Enum>(value));
}

StepGaugeMeasurementDirection::Enum StepGaugeMeasurementDirection::fromInternalWString(const std::wstring& name)
{
    return getTypeInfo().fromInternalWString(name);
}

const EnumTypeInfo<StepGaugeMeasurementCategory::Enum>& StepGaugeMeasurementCategory::getTypeInfo()
{
    static const EnumTypeInfo<Enum> info = [] {
        EnumTypeInfo<Enum> table;
        // The one category whose two names differ, in the case of the L; stored data needs the
        // "BaseLine" spelling.
        table.addValue(BaseLine, L"BaseLine", L"Baseline");
        table.addValue(Normal, L"Normal", L"Normal");
        table.addValue(Verification, L"Verification", L"Verification");
        table.addValue(Alignment, L"Alignment", L"Alignment");
        table.addValue(Diagnostic, L"Diagnostic", L"Diagnostic");
        return table;
    }();
    return info;
}

const std::wstring& StepGaugeMeasurementCategory::toInternalWString(int value)
{
    return getTypeInfo().toInternalWString(static_cast<Enum>(value));
}

const std::wstring& StepGaugeMeasurementCategory::toDisplayWString(int value)
{
    return getTypeInfo().toDisplayWString(static_cast<Enum>(value));
}

StepGaugeMeasurementCategory::Enum StepGaugeMeasurementCategory::fromInternalWString(const std::wstring& name)
{
    return getTypeInfo().fromInternalWString(name);
}

} // namespace kvo::dev::calib
