// kvo/os/win32/com/sysinfo/query.h
#pragma once

#include <memory>
#include <string>

namespace kvo::os::win32::com {

class SystemInformation;

// One system-information category as a WMI query: the class to read, the properties with the
// caption shown for each, and the requirement checks of their values. Lives for one run.
class Query
{
public:
    virtual ~Query();

    // The WMI name and the caption of a property; an index outside the table leaves both as
    // they were.
    virtual void getProperty(int index, std::wstring& name, std::wstring& caption) const = 0;
    // The WQL text; the namespace to connect to is written to nameSpace.
    virtual std::wstring getQuery(std::wstring& nameSpace) const = 0;
    // Whether the category lists several objects (one sub-tree each in the Array form).
    virtual bool hasMultipleInstances() const = 0;
    virtual int getPropertyCount() const = 0;
    // Checks one value and may rewrite it; the base passes every value unchanged.
    virtual bool checkValue(const std::wstring& name, std::wstring& value);
    // Called once after all objects were read, also after a failure; may add summary rows.
    virtual void finish(SystemInformation& information);
};

// The query of a category number, null for a number without one.
std::unique_ptr<Query> createQuery(int category);

// A WMI name and the caption shown for it.
struct PropertyEntry
{
    const wchar_t* name;
    const wchar_t* caption;
};

// A query over a fixed table of properties of one WMI class in "ROOT\CIMV2".
class TableQuery : public Query
{
public:
    void getProperty(int index, std::wstring& name, std::wstring& caption) const override;
    std::wstring getQuery(std::wstring& nameSpace) const override;
    bool hasMultipleInstances() const override { return m_multipleInstances; }
    int getPropertyCount() const override { return m_count; }

protected:
    template <int N>
    TableQuery(const PropertyEntry (&table)[N], const wchar_t* wql, bool multipleInstances)
        : m_table(table)
        , m_count(N)
        , m_wql(wql)
        , m_multipleInstances(multipleInstances)
    {
    }

    // The index of a WMI property name, -1 when the table has none.
    int indexOf(const std::wstring& name) const;

private:
    const PropertyEntry* m_table;
    int m_count;
    const wchar_t* m_wql;
    bool m_multipleInstances;
};

} // namespace kvo::os::win32::com
