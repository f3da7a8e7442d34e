/*
 * Checks the catalogue of system queries: the text and properties of each category, the pass or
 * fail rules on the values, the summary rows and the language tables. The requirement tests put
 * objects into the fake data source under their WMI class, run a category by number and look at
 * the shown value and the list of failed captions. The catalogue and language tests call their
 * functions directly and need no data source.
 */
#include "kvo/os/win32/com/sysinfo/queries.h"

#include "kvo/os/win32/com/sysinfo/systeminformation.h"
#include "tests/os/win32/com/sysinfo/fakedatasource.h"

#include <gtest/gtest.h>

namespace {

using kvo::os::win32::com::ComSystemInformation;
using kvo::os::win32::com::createQuery;
using kvo::os::win32::com::SystemInformation;
using kvo::test::hasFailed;
using kvo::test::rowValue;

using RequirementChecks = kvo::test::FakeSystemTest;

// Each case sets one property on one object and looks at one caption, because other checks of the
// same category may fail for want of their properties. The value shown stays the same whether a
// check passes or fails, except that a recognised language code gains its name.
TEST_F(RequirementChecks, PassOrFailByTheValuesOfTheProperties)
{
    const struct {
        int category;
        const wchar_t* className;
        const wchar_t* property;   // null: the object lacks the checked property
        const wchar_t* value;
        const wchar_t* caption;
        bool passes;
        // The text expected in the row, which is the raw value for codes that cannot be resolved.
        const wchar_t* shown;
    } cases[] = {
        {6, L"Win32_VideoController", L"AdapterRAM", L"268435455", L"Adapter RAM (Bytes)", false, L"268435455"},
        {6, L"Win32_VideoController", L"AdapterRAM", L"268435456", L"Adapter RAM (Bytes)", true, L"268435456"},
        {6, L"Win32_VideoController", nullptr, L"", L"Adapter RAM (Bytes)", false, L""},
        {6, L"Win32_VideoController", L"AdapterRAM", L"99999999999999999999", L"Adapter RAM (Bytes)", true, L"99999999999999999999"},
        {6, L"Win32_VideoController", L"AdapterRAM", L"-1", L"Adapter RAM (Bytes)", true, L"-1"},
        {7, L"Win32_Processor", L"MaxClockSpeed", L"1999", L"Max Clock Speed (MHz)", false, L"1999"},
        {7, L"Win32_Processor", L"MaxClockSpeed", L"2000", L"Max Clock Speed (MHz)", true, L"2000"},
        {11, L"Win32_OperatingSystem", L"TotalVisibleMemorySize", L"2000000", L"Total Visible Memory Size (kByte)", false, L"2000000"},
        {11, L"Win32_OperatingSystem", L"TotalVisibleMemorySize", L"2000001", L"Total Visible Memory Size (kByte)", true, L"2000001"},
        {11, L"Win32_OperatingSystem", L"FreePhysicalMemory", L"100000", L"Free Physical Memory (kByte)", false, L"100000"},
        {11, L"Win32_OperatingSystem", L"FreePhysicalMemory", L"100001", L"Free Physical Memory (kByte)", true, L"100001"},
        {11, L"Win32_OperatingSystem", L"Locale", L"0407", L"Locale", true, L"German - Germany (0407)"},
        {11, L"Win32_OperatingSystem", L"Locale", L"ffff", L"Locale", false, L"ffff"},
        {11, L"Win32_OperatingSystem", L"OSLanguage", L"1031", L"Language Version of OS", true, L"German - Germany (1031)"},
        {11, L"Win32_OperatingSystem", L"OSLanguage", L"10x", L"Language Version of OS", false, L"10x"},
        {5, L"Win32_SerialPort", L"SupportsRTSCTS", L"true", L"Supports RTS CTS", true, L"true"},
        {5, L"Win32_SerialPort", L"SupportsRTSCTS", L"TRUE", L"Supports RTS CTS", false, L"TRUE"},
    };
    for (const auto& c : cases) {
        // addObject appends and rowValue reads instance 0, so without this an earlier case of the
        // same class would answer for the current one.
        m_source->objects.clear();
        // The device id keeps the object from being empty when the case leaves the checked
        // property out.
        std::map<std::wstring, std::wstring> texts{{L"DeviceID", L"X"}};
        if (c.property)
            texts[c.property] = c.value;
        addObject(c.className, texts);
        const SystemInformation information = ComSystemInformation::queryInformation(c.category);
        // The value is joined to the label in all cases, so it must be an empty string, not null,
        // where the property is null.
        const std::wstring label = std::wstring(c.caption) + L"=" + c.value;
        EXPECT_EQ(rowValue(information, c.caption), c.shown) << label;
        EXPECT_EQ(!hasFailed(information, c.caption), c.passes) << label;
    }
}

// All values here would pass on their own, so the failures come from the switch alone. The
// language checks resolve a name instead of comparing with a limit, and they stay unaffected.
TEST_F(RequirementChecks, AllFailUnderTheDebugOptionExceptTheLanguages)
{
    // A global switch; the fixture's TearDown turns it off again for the tests that follow.
    kvo::debug::systemRequirementChecksFail = true;
    addObject(L"Win32_SerialPort", {{L"SupportsDTRDSR", L"true"}, {L"SupportsRTSCTS", L"true"}});
    addObject(L"Win32_VideoController", {{L"AdapterRAM", L"4294967296"}});
    addObject(L"Win32_Processor", {{L"MaxClockSpeed", L"3600"}});
    addObject(L"Win32_OperatingSystem", {{L"TotalVisibleMemorySize", L"16000000"},
                                         {L"FreePhysicalMemory", L"8000000"},
                                         {L"Locale", L"0409"},
                                         {L"OSLanguage", L"1033"}});
    // The lists are compared whole, so the order of the captions counts and an additional failure
    // would show up too.
    const struct { int category; std::vector<std::wstring> failed; } cases[] = {
        {5, {L"Supports DTR and DSR Signals", L"Supports RTS CTS"}},
        {6, {L"Adapter RAM (Bytes)"}},
        {7, {L"Max Clock Speed (MHz)"}},
        {11, {L"Total Visible Memory Size (kByte)", L"Free Physical Memory (kByte)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComSystemInformation::queryInformation(c.category).getFailedChecks(), c.failed) << c.category;
    const SystemInformation os = ComSystemInformation::queryInformation(11);
    // 0409 in hexadecimal and 1033 in decimal are the same code.
    EXPECT_EQ(rowValue(os, L"Locale"), L"English - United States (0409)");
    EXPECT_EQ(rowValue(os, L"Language Version of OS"), L"English - United States (1033)");
}

// The total is a summary row beside the instances, not a property of one of them: 2 * 4294967296
// bytes = 8 GByte.
TEST_F(RequirementChecks, MemoryModulesAddUpToTheTotalSize)
{
    addObject(L"Win32_PhysicalMemory", {{L"BankLabel", L"A"}, {L"Capacity", L"4294967296"}});
    addObject(L"Win32_PhysicalMemory", {{L"BankLabel", L"B"}, {L"Capacity", L"4294967296"}});
    SystemInformation information = ComSystemInformation::queryInformation(10);
    ASSERT_EQ(information.getSummaryRowCount(), 1);
    EXPECT_EQ(information.getSummaryRow(0), SystemInformation::Row(L"Total Memory Size", L"8 GByte"));
    EXPECT_TRUE(information.areRequirementsMet());

    m_source->objects.clear();
    // One byte short of 1 GByte (1073741824): the total row is left out, while the module itself
    // is still listed. The new figures also show that the second query does not repeat the first
    // result.
    addObject(L"Win32_PhysicalMemory", {{L"Capacity", L"1073741823"}});
    information = ComSystemInformation::queryInformation(10);
    EXPECT_EQ(information.getSummaryRowCount(), 0);
    EXPECT_EQ(information.getInstanceCount(), 1);
}

// The frequency comes from the running system, not from the object, which has only a caption.
// 1000.00000 MHz is a counter of 1000000000 ticks per second.
TEST_F(RequirementChecks, TheOperatingSystemNamesTheCounterFrequency)
{
    addObject(L"Win32_OperatingSystem", {{L"Caption", L"Debian"}});
    const SystemInformation information = ComSystemInformation::queryInformation(11);
    ASSERT_EQ(information.getSummaryRowCount(), 1);
    EXPECT_EQ(information.getSummaryRow(0),
              SystemInformation::Row(L"Freq. high-res performance counter", L"1000.00000 MHz"));
}

// Pins the table for each category: query text, whether several instances are possible, the number
// of properties and the first one. Adding or removing a property means changing the count here.
TEST(QueryCatalogue, NamesTheClassesAndProperties)
{
    const struct {
        int category;
        const wchar_t* wql;
        bool multiple;
        int count;
        const wchar_t* firstName;
        const wchar_t* firstCaption;
    } cases[] = {
        {5, L"SELECT * FROM  Win32_SerialPort", true, 9, L"DeviceID", L"Device-ID"},
        {6, L"SELECT * FROM Win32_VideoController", true, 20, L"DeviceID", L"Device ID"},
        {7, L"SELECT * FROM Win32_Processor", true, 11, L"DeviceID", L"Device-ID"},
        {8, L"SELECT * FROM Win32_BaseBoard", false, 4, L"Manufacturer", L"Manufacturer"},
        {9, L"SELECT * FROM Win32_BIOS", false, 22, L"BIOSVersion", L"BIOS Version"},
        {10, L"SELECT * FROM Win32_PhysicalMemory", true, 8, L"BankLabel", L"Memory Bank Label"},
        {11, L"SELECT * FROM Win32_OperatingSystem", false, 27, L"Caption", L"OS Version"},
        {13, L"SELECT * FROM Win32_PnPEntity WHERE PNPDeviceID LIKE 'DISPLAY%'", true, 21, L"Name", L"Name"},
        {14, L"SELECT * FROM Win32_PnPEntity WHERE PNPDeviceID LIKE '%VID%&PID%'", true, 8, L"Name", L"Name"},
        {15, L"SELECT * FROM Win32_NetworkAdapterConfiguration WHERE IPEnabled = 'TRUE'", true, 19, L"Caption", L"Caption"},
        {16, L"SELECT * FROM  Win32_Printer", true, 21, L"DeviceID", L"Device ID"},
    };
    for (const auto& c : cases) {
        const auto query = createQuery(c.category);
        // Stops the test on a null query, since the lines below dereference it.
        ASSERT_TRUE(query) << c.category;
        std::wstring nameSpace;
        // One call returns the query text and fills in the namespace through its argument.
        EXPECT_EQ(query->getQuery(nameSpace), c.wql);
        EXPECT_EQ(nameSpace, L"ROOT\\CIMV2");
        EXPECT_EQ(query->hasMultipleInstances(), c.multiple) << c.category;
        EXPECT_EQ(query->getPropertyCount(), c.count) << c.category;
        std::wstring name, caption;
        query->getProperty(0, name, caption);
        EXPECT_EQ(name, c.firstName);
        EXPECT_EQ(caption, c.firstCaption);
        // An index outside the table leaves the outputs as they were.
        query->getProperty(c.count, name, caption);
        EXPECT_EQ(name, c.firstName);
    }
    // 4 and 17 lie just outside the categories listed above and 12 is a gap between them; an
    // unknown number gives a null query instead of an exception.
    for (int category : {-1, 0, 4, 12, 17})
        EXPECT_FALSE(createQuery(category)) << category;
}

// Tests the lookup in both directions. A code without an entry gives a null pointer, so callers
// must check before using the name; the reverse lookup returns 0 for the default C locale name.
TEST(LanguageNames, CoverTheWindowsCodes)
{
    // A code may also name a language without a country.
    EXPECT_STREQ(kvo::os::win32::com::findLanguageName(0x0001), L"Arabic");
    EXPECT_STREQ(kvo::os::win32::com::findLanguageName(0x0407), L"German - Germany");
    // Compares the characters, as the function returns a plain pointer and comparing pointers
    // would say nothing about the text.
    EXPECT_STREQ(kvo::os::win32::com::findLanguageName(0x500a), L"Spanish - Puerto Rico");
    EXPECT_EQ(kvo::os::win32::com::findLanguageName(0x0428), nullptr);
    EXPECT_EQ(kvo::os::win32::com::findLanguageName(0xffff), nullptr);
    EXPECT_EQ(kvo::os::win32::com::findLanguageCode(L"German - Germany"), 0x0407u);
    EXPECT_EQ(kvo::os::win32::com::findLanguageCode(L"English - United States"), 0x0409u);
    EXPECT_EQ(kvo::os::win32::com::findLanguageCode(L"C - Default"), 0u);
}

} // namespace
