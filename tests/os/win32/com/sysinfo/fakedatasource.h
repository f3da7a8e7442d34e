#pragma once

#include "kvo/debugoptions.h"
#include "kvo/exception.h"
#include "kvo/os/win32/com/messages.h"
#include "kvo/os/win32/com/sysinfo/comsysteminformation.h"
#include "kvo/os/win32/com/sysinfo/systemdatasource.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace kvo::test {

using kvo::os::win32::com::PropertyValue;
using kvo::os::win32::com::SystemInformation;
using kvo::os::win32::com::SystemObject;

// A system data source with the objects a test gives it, by WMI class, counting its queries.
class FakeDataSource final : public kvo::os::win32::com::SystemDataSource
{
public:
    std::vector<SystemObject> query(const std::wstring&, const std::wstring& wql) override
    {
        ++queries[wql];
        if (failing)
            throw kvo::makeException(kvo::os::win32::com::msg::ErrorWhileExecutingQuery,
                                     KVO_HERE(kvo::os::win32::com::FNC_getSystemInformation,
                                              kvo::os::win32::com::CLS_ComSystemInformation));
        return objects[kvo::os::win32::com::getWqlClassName(wql)];
    }

    std::vector<uint8_t> readMonitorEdid(const std::wstring& pnpDeviceId) override
    {
        return edids[pnpDeviceId];
    }

    int queryCount() const
    {
        int count = 0;
        for (const auto& entry : queries)
            count += entry.second;
        return count;
    }

    std::map<std::wstring, std::vector<SystemObject>> objects;
    std::map<std::wstring, std::vector<uint8_t>> edids;
    std::map<std::wstring, int> queries;
    bool failing = false;
};

// Puts a fake source in place of the system's and leaves no kept record or debug switch behind.
class FakeSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearCache();
        kvo::os::win32::com::setSystemDataSource(m_source);
    }

    void TearDown() override
    {
        kvo::os::win32::com::setSystemDataSource(nullptr);
        clearCache();
        kvo::debug::systemRequirementChecksFail = false;
    }

    static void clearCache()
    {
        for (int category : {5, 8, 10})
            kvo::os::win32::com::ComSystemInformation::setCachedInformation(category, SystemInformation());
    }

    // One object of the class with text values.
    void addObject(const std::wstring& className, const std::map<std::wstring, std::wstring>& texts)
    {
        SystemObject object;
        for (const auto& entry : texts)
            object.set(entry.first, PropertyValue::text(entry.second));
        m_source->objects[className].push_back(object);
    }

    std::shared_ptr<FakeDataSource> m_source = std::make_shared<FakeDataSource>();
};

// The value of the row with that caption in an instance; "<no row>" when there is none.
inline std::wstring rowValue(const SystemInformation& information, const std::wstring& caption, int instance = 0)
{
    if (instance >= information.getInstanceCount())
        return L"<no row>";
    for (int row = 0; row < information.getRowCount(instance); ++row)
        if (information.getRow(row, instance).first == caption)
            return information.getRow(row, instance).second;
    return L"<no row>";
}

inline bool hasFailed(const SystemInformation& information, const std::wstring& caption)
{
    for (const std::wstring& failed : information.getFailedChecks())
        if (failed == caption)
            return true;
    return false;
}

} // namespace kvo::test
