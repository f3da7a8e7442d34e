// kvo/os/win32/com/sysinfo/systeminformation.cpp
#include "kvo/os/win32/com/sysinfo/systeminformation.h"

#include "kvo/stringconverter.h"

namespace kvo::os::win32::com {

std::wstring SystemInformation::getFailedChecksText() const
{
    std::wstring text;
    for (size_t i = 0; i < m_failedChecks.size(); ++i)
        text += StringConverter::format(i == 0 ? L"%1" : L"\n%1", m_failedChecks[i]);
    return text;
}

void SystemInformation::makeInstance(int instance)
{
    // The list only grows: index 2 on an empty list creates instances 0, 1 and 2. A negative index
    // changes nothing here, yet both callers subscript with it right afterwards, so they need
    // instance >= 0.
    if (instance >= 0 && static_cast<size_t>(instance) >= m_instances.size())
        m_instances.resize(static_cast<size_t>(instance) + 1);
}

void SystemInformation::reserveRows(int count, int instance)
{
    makeInstance(instance);
    // A negative count must not reach the cast, where it would become a huge size. Reserving
    // leaves isEmpty() true.
    m_instances[instance].reserve(count > 0 ? static_cast<size_t>(count) : 0);
}

void SystemInformation::addRow(const Row& row, int instance, bool checkPassed)
{
    makeInstance(instance);
    m_instances[instance].push_back(row);
    m_empty = false;
    if (!checkPassed)
        m_failedChecks.push_back(row.first);
}

void SystemInformation::addSummaryRow(const Row& row)
{
    m_summaryRows.push_back(row);
    m_empty = false;
}

} // namespace kvo::os::win32::com
