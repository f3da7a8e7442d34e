// kvo/os/win32/com/sysinfo/query.cpp
#include "kvo/os/win32/com/sysinfo/query.h"

#include "kvo/os/win32/com/sysinfo/monitorquery.h"
#include "kvo/os/win32/com/sysinfo/queries.h"
#include "kvo/translate.h"

namespace kvo::os::win32::com {

// Supplies the defaults of a query, creates the query that belongs to a category number and
// answers the table-based questions from the array given to the constructor. A derived checkValue
// uses indexOf to turn a WMI name back into the row number that getProperty works with.
Query::~Query() = default;

bool Query::checkValue(const std::wstring&, std::wstring&)
{
    return true;
}

void Query::finish(SystemInformation&)
{
}

std::unique_ptr<Query> createQuery(int category)
{
    switch (category) {
    case 5:
        return std::make_unique<SerialPortQuery>();
    case 6:
        return std::make_unique<VideoQuery>();
    case 7:
        return std::make_unique<ProcessorQuery>();
    case 8:
        return std::make_unique<MainboardQuery>();
    case 9:
        return std::make_unique<BiosQuery>();
    case 10:
        return std::make_unique<MemoryQuery>();
    case 11:
        return std::make_unique<OsQuery>();
    case 13:
        return std::make_unique<MonitorQuery>();
    case 14:
        return std::make_unique<UsbDeviceQuery>();
    case 15:
        return std::make_unique<NetworkQuery>();
    case 16:
        return std::make_unique<PrinterQuery>();
    // Numbers without a query, 12 among them, give null, so the caller has to test the result.
    default:
        return nullptr;
    }
}

void TableQuery::getProperty(int index, std::wstring& name, std::wstring& caption) const
{
    // Guards the plain array, which has no bounds check of its own.
    if (index < 0 || index >= m_count)
        return;
    name = m_table[index].name;
    // Captions are never translated.
    caption = translate(toNoTranslateText(m_table[index].caption));
}

std::wstring TableQuery::getQuery(std::wstring& nameSpace) const
{
    nameSpace = L"ROOT\\CIMV2";
    return m_wql;
}

int TableQuery::indexOf(const std::wstring& name) const
{
    // Matches the exact spelling, including case.
    for (int i = 0; i < m_count; ++i)
        if (name == m_table[i].name)
            return i;
    return -1;
}

} // namespace kvo::os::win32::com
