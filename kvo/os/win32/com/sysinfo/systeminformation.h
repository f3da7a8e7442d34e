// kvo/os/win32/com/sysinfo/systeminformation.h
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kvo::os::win32::com {

// The result of one system-information category: rows of (caption, value) per found object
// (an instance), summary rows of the category as a whole, and the captions of the values that
// failed their requirement check. A value type.
class SystemInformation
{
public:
    using Row = std::pair<std::wstring, std::wstring>;

    // True until the first row of either kind is added.
    bool isEmpty() const { return m_empty; }
    bool areRequirementsMet() const { return m_failedChecks.empty(); }

    int getInstanceCount() const { return static_cast<int>(m_instances.size()); }
    int getRowCount(int instance) const { return static_cast<int>(m_instances[instance].size()); }
    int getSummaryRowCount() const { return static_cast<int>(m_summaryRows.size()); }
    // Indexes are not checked: callers stay within the counts.
    Row getRow(int row, int instance) const { return m_instances[instance][row]; }
    Row getSummaryRow(int index) const { return m_summaryRows[index]; }
    const std::vector<std::wstring>& getFailedChecks() const { return m_failedChecks; }
    // The failed captions, one per line.
    std::wstring getFailedChecksText() const;

    // Makes sure the instance exists (appending empty ones up to it) and reserves its rows.
    void reserveRows(int count, int instance);
    // Appends the row to the instance, which is made when missing; a failed check records the
    // row's caption.
    void addRow(const Row& row, int instance, bool checkPassed);
    void addSummaryRow(const Row& row);

private:
    void makeInstance(int instance);

    std::vector<std::vector<Row>> m_instances;
    std::vector<Row> m_summaryRows;
    bool m_empty = true;
    std::vector<std::wstring> m_failedChecks;
};

} // namespace kvo::os::win32::com
