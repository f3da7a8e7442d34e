/*
 * Feeds invented system objects to the queries and checks both forms of the result: a
 * SystemInformation record of rows and failed checks, and a tree of Arrays. The fixture's data
 * source counts queries by their text and can be made to fail, so caching and failure can be seen
 * from outside. The last three tests need no source, as they work on single values, hand-made
 * records and category numbers.
 */
#include "kvo/os/win32/com/sysinfo/comsysteminformation.h"

#include "kvo/base/array/array.h"
#include "kvo/base/smartitem.h"
#include "kvo/os/win32/com/sysinfo/queries.h"
#include "tests/os/win32/com/sysinfo/fakedatasource.h"

#include <gtest/gtest.h>

namespace {

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::os::win32::com::ComSystemInformation;
using kvo::os::win32::com::PropertyValue;
using kvo::os::win32::com::SystemInformation;
using kvo::os::win32::com::SystemObject;
using kvo::test::rowValue;

using SystemInformationArray = kvo::test::FakeSystemTest;
using SystemInformationRunner = kvo::test::FakeSystemTest;

// Reads the ids by position, so repeated ids stay visible and the order is checked as well.
std::vector<std::wstring> identifiers(Array& array)
{
    std::vector<std::wstring> result;
    for (unsigned i = 0; i < array.getSize(); ++i)
        result.push_back(array.getId(i));
    return result;
}

TEST_F(SystemInformationArray, IsNullForACategoryWithoutQueryOrObjects)
{
    // Category 6 does have a query, for Win32_VideoController; it gives null here because no such
    // object was added.
    for (int category : {-1, 0, 4, 6, 17})
        EXPECT_FALSE(ComSystemInformation::toArray(category)) << category;
}

TEST_F(SystemInformationArray, PutsFailedChecksFirstAndOneSubTreePerInstance)
{
    // Two adapters that share their first value and both lack memory.
    addObject(L"Win32_VideoController", {{L"DeviceID", L"VideoController1"}, {L"Name", L"A"}, {L"AdapterRAM", L"1024"}});
    addObject(L"Win32_VideoController", {{L"DeviceID", L"VideoController1"}, {L"Name", L"B"}, {L"AdapterRAM", L"2048"}});
    const SmartItem<Array> array = ComSystemInformation::toArray(6);
    ASSERT_TRUE(array);
    // The failed checks come first, then one element for each adapter. Both adapters have the same
    // id, so the second is fetched by its position, 2, below.
    EXPECT_EQ(identifiers(*array), (std::vector<std::wstring>{L"Please Verify with System Requirements",
                                                              L"VideoController1", L"VideoController1"}));
    // Each adapter that fails adds a line of its own, so the same check appears twice.
    EXPECT_EQ(array->getWString(0u), L"Adapter RAM (Bytes)\nAdapter RAM (Bytes)");
    const SmartItem<Array> second = array->getArray(2u);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getSize(), 19u);   // every row but the first, which names the instance
    EXPECT_EQ(second->getId(0), L"Adapter Compatibility");
    EXPECT_EQ(second->getWString(L"Name"), L"B");
    EXPECT_EQ(second->getWString(L"Adapter RAM (Bytes)"), L"2048");
}

TEST_F(SystemInformationArray, SingleInstanceCategoriesHoldTheRowsThemselves)
{
    // These values pass the checks. A failed one would put a further element in front, as in the
    // test above, and shift the positions used below.
    addObject(L"Win32_OperatingSystem", {{L"Caption", L"Debian GNU/Linux 12"}, {L"Locale", L"0407"},
                                         {L"OSLanguage", L"1031"}, {L"TotalVisibleMemorySize", L"16000000"},
                                         {L"FreePhysicalMemory", L"8000000"}});
    const SmartItem<Array> array = ComSystemInformation::toArray(11);
    ASSERT_TRUE(array);
    ASSERT_EQ(array->getSize(), 28u);   // the summary row, then the 27 rows
    EXPECT_EQ(array->getId(0), L"Freq. high-res performance counter");
    EXPECT_EQ(array->getWString(0u), L"1000.00000 MHz");
    EXPECT_EQ(array->getId(1), L"OS Version");
    // The query's Caption is stored under the name "OS Version", and further down the code 0407 is
    // written out as language and country.
    EXPECT_EQ(array->getWString(L"OS Version"), L"Debian GNU/Linux 12");
    EXPECT_EQ(array->getWString(L"Locale"), L"German - Germany (0407)");
}

TEST_F(SystemInformationArray, RegionalSettingsAreEightRowsWithoutChecks)
{
    const SmartItem<Array> array = ComSystemInformation::toArray(12);
    ASSERT_TRUE(array);
    EXPECT_EQ(identifiers(*array),
              (std::vector<std::wstring>{L"Negative sign", L"Decimal separator", L"Thousand separator",
                                         L"Positive number", L"Negative number", L"Date format (short)",
                                         L"Date format (long)", L"Time format"}));
    // The settings are read without asking the data source at all.
    EXPECT_EQ(m_source->queryCount(), 0);
}

TEST_F(SystemInformationRunner, AFailedQueryKeepsTheSummaryRows)
{
    // With the source failing, only rows that do not come from it are left: category 11 keeps its
    // counter row, while category 6 has none and stays empty.
    m_source->failing = true;
    const SystemInformation information = ComSystemInformation::queryInformation(11);
    EXPECT_EQ(information.getInstanceCount(), 0);
    EXPECT_EQ(information.getSummaryRowCount(), 1);
    const SmartItem<Array> array = ComSystemInformation::toArray(11);
    ASSERT_TRUE(array);
    EXPECT_EQ(identifiers(*array), std::vector<std::wstring>{L"Freq. high-res performance counter"});
    EXPECT_TRUE(ComSystemInformation::queryInformation(6).isEmpty());
}

TEST_F(SystemInformationRunner, KeepsTheSerialPortsMainboardAndMemoryOnceFound)
{
    addObject(L"Win32_SerialPort", {{L"DeviceID", L"COM1"}});
    addObject(L"Win32_VideoController", {{L"DeviceID", L"VideoController1"}});
    // These texts are the keys under which the source counts, so they must match to the character:
    // the serial port query has two spaces after FROM, the video query one.
    const std::wstring serialPorts = L"SELECT * FROM  Win32_SerialPort";
    const std::wstring video = L"SELECT * FROM Win32_VideoController";
    // The first call queries; the second is answered from the kept record, so the count stays at
    // 1.
    ComSystemInformation::getInformation(5);
    EXPECT_EQ(rowValue(ComSystemInformation::getInformation(5), L"Device-ID"), L"COM1");
    EXPECT_EQ(m_source->queries[serialPorts], 1);
    ComSystemInformation::getInformation(6);
    ComSystemInformation::getInformation(6);
    // The video record is not kept, so two calls mean two queries.
    EXPECT_EQ(m_source->queries[video], 2);
    // An empty record is kept too, but does not stop the next query.
    ComSystemInformation::getInformation(8);
    ComSystemInformation::getInformation(8);
    EXPECT_EQ(m_source->queries[L"SELECT * FROM Win32_BaseBoard"], 2);
    EXPECT_TRUE(ComSystemInformation::getCachedInformation(7).isEmpty());
}

TEST(SystemInformationValues, BecomeTextsByTheirKind)
{
    SystemObject object;
    object.set(L"i", PropertyValue::int32(-5));
    // 4000000000 does not fit a signed 32-bit number, and the next value is the largest of 64
    // bits, so a detour through a smaller or signed type would show in the text.
    object.set(L"u", PropertyValue::uint32(4000000000u));
    object.set(L"l", PropertyValue::uint64(18446744073709551615ull));
    object.set(L"b", PropertyValue::boolean(true));
    object.set(L"f", PropertyValue::boolean(false));
    // 86400 seconds are one day, and 3661 are one hour, one minute and one second, which gives
    // 1970-01-02T01:01:01.
    object.set(L"d", PropertyValue::date(86400 + 3661));
    object.set(L"n", PropertyValue::int32Array({1, -2}));
    // Elements are joined with line feeds and empty ones are left out, so neither a gap in the
    // middle nor an empty first element leaves a blank line.
    object.set(L"t", PropertyValue::textArray({L"a", L"", L"b"}));
    object.set(L"s", PropertyValue::textArray({L"", L"b"}));
    object.set(L"e", PropertyValue());
    // The name e holds an empty value, and "missing" was never set; both give an empty text.
    const struct { const wchar_t* name; const wchar_t* text; } cases[] = {
        {L"i", L"-5"}, {L"u", L"4000000000"}, {L"l", L"18446744073709551615"}, {L"b", L"true"},
        {L"f", L"false"}, {L"d", L"1970-01-02T01:01:01"}, {L"n", L"1\n-2"}, {L"t", L"a\nb"},
        {L"s", L"b"}, {L"e", L""}, {L"missing", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComSystemInformation::getPropertyValue(&object, c.name, L"Caption"),
                  SystemInformation::Row(L"Caption", c.text)) << c.name;
    EXPECT_EQ(ComSystemInformation::getPropertyValue(nullptr, L"i", L"C").second, L"");
}

TEST(SystemInformationRecord, CountsRowsAndFailedChecks)
{
    SystemInformation information;
    EXPECT_TRUE(information.isEmpty());
    // The second argument is the instance, counted from 0, and the third tells whether the check
    // passed. A row for instance 2 makes the count 3, and instance 1 then exists without rows.
    information.addRow({L"a", L"1"}, 2, false);
    information.addRow({L"a", L"2"}, 0, false);
    EXPECT_FALSE(information.isEmpty());
    EXPECT_EQ(information.getInstanceCount(), 3);
    EXPECT_EQ(information.getRowCount(1), 0);
    // The text holds the captions of the failed rows, not their values.
    EXPECT_EQ(information.getFailedChecksText(), L"a\na");
    EXPECT_FALSE(information.areRequirementsMet());
    SystemInformation summaryOnly;
    // A summary row belongs to no instance and carries no check, so it makes the record non-empty
    // without affecting the requirements.
    summaryOnly.addSummaryRow({L"s", L"v"});
    EXPECT_FALSE(summaryOnly.isEmpty());
    EXPECT_TRUE(summaryOnly.areRequirementsMet());
}

TEST(SystemInformationCategories, AreWmiCategoriesButTheLowNumbers)
{
    for (int category : {0, 2, 3, 4})
        EXPECT_FALSE(ComSystemInformation::isWmiCategory(category)) << category;
    // -1 and 17 count as well, although toArray gives null for them above, so a true here does not
    // promise a result.
    for (int category : {-1, 1, 5, 12, 17})
        EXPECT_TRUE(ComSystemInformation::isWmiCategory(category)) << category;
}

} // namespace
