// kvo/os/win32/com/sysinfo/queries.cpp
#include "kvo/os/win32/com/sysinfo/queries.h"

#include "kvo/debugoptions.h"
#include "kvo/exception.h"
#include "kvo/os/performancecounter.h"
#include "kvo/os/win32/com/sysinfo/systeminformation.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"

namespace kvo::os::win32::com {

namespace {

// Defines the WMI queries of the hardware and software categories as data plus a few checks. Each
// constructor hands a property table, a WQL text and a flag for several objects to TableQuery,
// which answers the questions about names, captions and query text from them. Where a category has
// requirements, checkValue turns the property name into its table index, compares that with an
// enum constant and lets other properties pass. Some checks also rewrite the value or add to a
// running total. The memory and operating-system queries add their summary rows in finish, after
// the values have been seen.
const PropertyEntry serialPortProperties[] = {
    {L"DeviceID", L"Device-ID"},
    {L"Name", L"Name"},
    {L"MaxBaudRate", L"Max Baud Rate"},
    {L"ProviderType", L"Provider Type"},
    {L"SupportsDTRDSR", L"Supports DTR and DSR Signals"},
    {L"SupportsRLSD", L"Supports Received Line Signal Detect (RLSD)"},
    {L"SupportsRTSCTS", L"Supports RTS CTS"},
    {L"SupportsXOnXOff", L"Supports XOn XOff Flow-control"},
    {L"PNPDeviceID", L"PNP Device-ID"},
};
// Zero-based row numbers in the table above, here the fifth and the seventh row. A row inserted,
// removed or moved before them shifts the check to another property without a compile error, so
// table and enum must change together. The same holds for the other enums below.
enum SerialPortProperty { SupportsDTRDSR = 4, SupportsRTSCTS = 6 };

const PropertyEntry videoProperties[] = {
    {L"DeviceID", L"Device ID"},
    {L"AdapterCompatibility", L"Adapter Compatibility"},
    {L"Name", L"Name"},
    {L"Caption", L"Caption"},
    {L"Description", L"Description"},
    {L"VideoModeDescription", L"Video Mode Description"},
    {L"VideoProcessor", L"Video Processor"},
    {L"DriverVersion", L"Driver Version"},
    {L"InfFilename", L"Inf Filename"},
    {L"InfSection", L"Inf Section"},
    {L"InstalledDisplayDrivers", L"Installed Display Drivers"},
    {L"PNPDeviceID", L"PNP Device ID"},
    {L"AdapterRAM", L"Adapter RAM (Bytes)"},
    {L"CapabilityDescriptions", L"Capability Descriptions"},
    {L"CurrentRefreshRate", L"Current Refresh Rate (Hz)"},
    {L"ErrorDescription", L"Error Description"},
    {L"DriverDate", L"Driver Date"},
    {L"CurrentHorizontalResolution", L"Current Horizontal Resolution (pixel)"},
    {L"CurrentVerticalResolution", L"Current Vertical Resolution (pixel)"},
    {L"CurrentBitsPerPixel", L"Current bits per Pixel"},
};
// The enums here are unscoped and share one namespace, so a constant's name may occur in only one
// of them.
enum VideoProperty { AdapterRAM = 12 };

const PropertyEntry processorProperties[] = {
    {L"DeviceID", L"Device-ID"},
    {L"Manufacturer", L"Manufacturer"},
    {L"Name", L"Name"},
    {L"Description", L"Description"},
    {L"CurrentClockSpeed", L"Current Clock Speed (MHz)"},
    {L"MaxClockSpeed", L"Max Clock Speed (MHz)"},
    {L"NumberOfCores", L"Number of Cores"},
    {L"NumberOfLogicalProcessors", L"Number of Logical Processors"},
    {L"AddressWidth", L"Address Width (bits)"},
    {L"DataWidth", L"Data Width (bits)"},
    {L"SocketDesignation", L"Socket Designation"},
};
enum ProcessorProperty { MaxClockSpeed = 5 };

const PropertyEntry mainboardProperties[] = {
    {L"Manufacturer", L"Manufacturer"},
    {L"Product", L"Product"},
    {L"SerialNumber", L"Serial Number"},
    {L"Version", L"Version"},
};

const PropertyEntry biosProperties[] = {
    {L"BIOSVersion", L"BIOS Version"},
    {L"Version", L"Version"},
    {L"BuildNumber", L"Build Number"},
    {L"CodeSet", L"Code Set"},
    {L"CurrentLanguage", L"Current Language"},
    {L"IdentificationCode", L"Identification Code"},
    {L"InstallableLanguages", L"Installable Languages"},
    {L"InstallDate", L"Install Date"},
    {L"LanguageEdition", L"Language Edition"},
    {L"ListOfLanguages", L"List Of Languages"},
    {L"Manufacturer", L"Manufacturer"},
    {L"Name", L"Name"},
    {L"OtherTargetOS", L"Other Target OS"},
    {L"PrimaryBIOS", L"Primary BIOS"},
    {L"ReleaseDate", L"Release Date"},
    {L"SerialNumber", L"Serial Number"},
    {L"SMBIOSBIOSVersion", L"SMBIOS BIOS Version"},
    {L"SMBIOSMajorVersion", L"SMBIOS Major Version"},
    {L"SMBIOSMinorVersion", L"SMBIOS Minor Version"},
    {L"SMBIOSPresent", L"SMBIOS Present"},
    {L"Status", L"Status"},
    {L"TargetOperatingSystem", L"Target Operating System"},
};

const PropertyEntry memoryProperties[] = {
    {L"BankLabel", L"Memory Bank Label"},
    {L"Capacity", L"Capacity (Bytes)"},
    {L"DeviceLocator", L"Device Locator"},
    {L"Manufacturer", L"Manufacturer"},
    {L"PartNumber", L"Part Number"},
    {L"SerialNumber", L"Serial Number"},
    {L"DataWidth", L"Data Width (bits)"},
    {L"Speed", L"Speed"},
};
enum MemoryProperty { Capacity = 1 };

const PropertyEntry osProperties[] = {
    {L"Caption", L"OS Version"},
    {L"CSDVersion", L"Service Pack Version"},
    {L"CSName", L"Computer Name"},
    {L"Version", L"Version"},
    {L"BuildNumber", L"Build Number"},
    {L"Description", L"Description"},
    {L"Locale", L"Locale"},
    {L"Manufacturer", L"Manufacturer"},
    {L"Organization", L"Organization"},
    {L"OSArchitecture", L"OS Architecture"},
    {L"RegisteredUser", L"Registered User"},
    {L"BootDevice", L"Boot Device"},
    {L"BuildType", L"Build Type"},
    {L"CodeSet", L"Code Set"},
    {L"CountryCode", L"Country Code"},
    {L"SystemDevice", L"System Device"},
    {L"SystemDirectory", L"System Directory"},
    {L"SystemDrive", L"System Drive"},
    {L"WindowsDirectory", L"Windows Directory"},
    {L"TotalVisibleMemorySize", L"Total Visible Memory Size (kByte)"},
    {L"FreePhysicalMemory", L"Free Physical Memory (kByte)"},
    {L"FreeVirtualMemory", L"Free Virtual Memory (kByte)"},
    {L"InstallDate", L"Install Date"},
    {L"LastBootUpTime", L"Date and Time last reboot"},
    {L"LocalDateTime", L"Local Date and Time"},
    {L"MUILanguages", L"Multilingual User Interface Languages"},
    {L"OSLanguage", L"Language Version of OS"},
};
// Just the rows that checkValue treats specially are named; the numbers in between belong to rows
// that pass unchecked.
enum OsProperty { Locale = 6, TotalVisibleMemorySize = 19, FreePhysicalMemory = 20, OSLanguage = 26 };

const PropertyEntry usbDeviceProperties[] = {
    {L"Name", L"Name"},
    {L"Description", L"Description"},
    {L"Manufacturer", L"Manufacturer"},
    {L"CompatibleID", L"Compatible ID"},
    {L"HardwareID", L"Hardware ID"},
    {L"PNPDeviceID", L"PNP Device ID"},
    {L"Service", L"Service"},
    {L"Status", L"Status"},
};

const PropertyEntry networkProperties[] = {
    {L"Caption", L"Caption"},
    {L"Description", L"Description"},
    {L"DatabasePath", L"Database Path"},
    {L"DefaultIPGateway", L"Default IP Gateway"},
    {L"DNSDomain", L"DNS Domain"},
    {L"DNSDomainSuffixSearchOrder", L"DNS Domain Suffix Search Order"},
    {L"DNSHostName", L"DNS Host Name"},
    {L"DNSServerSearchOrder", L"DNS Server Search Order"},
    {L"DHCPEnabled", L"DHCP Enabled"},
    {L"DHCPLeaseExpires", L"DHCP Lease Expires"},
    {L"DHCPLeaseObtained", L"DHCP Lease Obtained"},
    {L"DHCPServer", L"DHCP Server"},
    {L"MTU", L"MTU"},
    {L"IPAddress", L"IP Address"},
    {L"IPSubnet", L"IP Subnet"},
    {L"MACAddress", L"MAC Address"},
    {L"ServiceName", L"Service Name"},
    {L"WINSPrimaryServer", L"WINS Primary Server"},
    {L"WINSSecondaryServer", L"WINS Secondary Server"},
};

const PropertyEntry printerProperties[] = {
    {L"DeviceID", L"Device ID"},
    {L"Name", L"Name"},
    {L"CapabilityDescriptions", L"Capability Descriptions"},
    {L"Comment", L"Comment"},
    {L"Location", L"Location"},
    {L"CurrentPaperType", L"Current Paper Type"},
    {L"PaperTypesAvailable", L"Paper Types available"},
    {L"PrinterPaperNames", L"Supported Paper Sizes"},
    {L"Description", L"Description"},
    {L"DriverName", L"Driver Name"},
    {L"ErrorDescription", L"Error Description"},
    {L"ErrorInformation", L"Error Information"},
    {L"HorizontalResolution", L"Horizontal Resolution (dpi)"},
    {L"VerticalResolution", L"Vertical Resolution (dpi)"},
    {L"PrintJobDataType", L"Print Job Data Type"},
    {L"Queued", L"Queued"},
    {L"PortName", L"Port Name"},
    {L"SystemName", L"System Name"},
    {L"Network", L"Network"},
    {L"ServerName", L"Server Name"},
    {L"ShareName", L"Share Name"},
};

// The value as a 64-bit number: digits after optional blanks and a sign, up to the first other
// character; no digits read as 0. False only for a number beyond the 64-bit range.
bool readInt64(const std::wstring& value, int64_t& number)
{
    try {
        // When the conversion throws, the assignment does not happen and number keeps what the
        // caller put there.
        number = StringConverter::wstringToInt64(value, false);
        return true;
    } catch (const kvo::Exception&) {
        // Only the project's own exception type counts as an unreadable number; others travel on
        // to the caller.
        return false;
    }
}

// A requirement on a number: fails at once under the debug option, passes a number that cannot
// be read.
template <typename Requirement>
bool checkNumber(const std::wstring& value, Requirement isMet)
{
    // Tested before the value is read, so with the option set even an unreadable number fails.
    if (debug::systemRequirementChecksFail)
        return false;
    int64_t number = 0;
    // The requirement runs only on a number that was read. Text without digits reads as 0 and is
    // therefore put to the requirement, unlike a number out of range, which passes.
    return !readInt64(value, number) || isMet(number);
}

// Replaces a language code by "<language name> (<value>)"; false for an unknown code.
bool nameLanguage(uint32_t code, std::wstring& value)
{
    // Null means that the table has no such code; value is then left as it was.
    const wchar_t* name = findLanguageName(code);
    if (!name)
        return false;
    // The old text is an argument of the new one, which is complete before it is assigned. Code
    // 0x0407 with the value "0407" becomes "German - Germany (0407)".
    value = StringConverter::format(L"%1 (%2)", name, value);
    return true;
}

} // namespace

// The last argument says that the category can list several objects. The two blanks after FROM do
// not matter to getWqlClassName, which skips all blanks before the class name.
SerialPortQuery::SerialPortQuery()
    : TableQuery(serialPortProperties, L"SELECT * FROM  Win32_SerialPort", true)
{
}

bool SerialPortQuery::checkValue(const std::wstring& name, std::wstring& value)
{
    const int index = indexOf(name);
    // A name that is not in the table has index -1, which equals neither constant, so it passes as
    // well.
    if (index != SupportsDTRDSR && index != SupportsRTSCTS)
        return true;
    // Comes after the property test, so the debug option fails only the two checked properties and
    // not the whole category.
    if (debug::systemRequirementChecksFail)
        return false;
    // Compares with the converter's own text for true, so the value must have been written in
    // exactly that form.
    return value == StringConverter::boolToWString(true);
}

VideoQuery::VideoQuery()
    : TableQuery(videoProperties, L"SELECT * FROM Win32_VideoController", true)
{
}

// Only the adapter memory is checked. The limit 1 << 28 is 268435456 bytes, which passes, while
// 268435455 fails. A negative number passes too; 2 GiB held in a signed 32-bit integer, for
// instance, reads as -2147483648.
bool VideoQuery::checkValue(const std::wstring& name, std::wstring& value)
{
    if (indexOf(name) != AdapterRAM)
        return true;
    // 256 MiB at least.
    return checkNumber(value, [](int64_t bytes) { return bytes < 0 || bytes >= (int64_t(1) << 28); });
}

ProcessorQuery::ProcessorQuery()
    : TableQuery(processorProperties, L"SELECT * FROM Win32_Processor", true)
{
}

bool ProcessorQuery::checkValue(const std::wstring& name, std::wstring& value)
{
    // The current clock speed is a row of its own and passes unchecked; only the maximum has to
    // meet the limit.
    if (indexOf(name) != MaxClockSpeed)
        return true;
    return checkNumber(value, [](int64_t megahertz) {
        const uint64_t bits = static_cast<uint64_t>(megahertz);
        // Both halves together make an unsigned 64-bit comparison with 2000: 1999 fails and 2000
        // passes. A number with any upper bit set passes whatever its lower half holds, and so
        // does a negative one, as -1 has all upper bits set.
        return (bits >> 32) != 0 || static_cast<uint32_t>(bits) >= 2000;
    });
}

// The false marks a category with a single object. Without a checkValue of its own, the class
// takes over the base's, which passes every value.
MainboardQuery::MainboardQuery()
    : TableQuery(mainboardProperties, L"SELECT * FROM Win32_BaseBoard", false)
{
}

BiosQuery::BiosQuery()
    : TableQuery(biosProperties, L"SELECT * FROM Win32_BIOS", false)
{
}

MemoryQuery::MemoryQuery()
    : TableQuery(memoryProperties, L"SELECT * FROM Win32_PhysicalMemory", true)
{
}

// Collects rather than checks: each call for a capacity adds one module to the total, and the
// result is always true, also under the debug option.
bool MemoryQuery::checkValue(const std::wstring& name, std::wstring& value)
{
    int64_t bytes = 0;
    // The index is tested first, so other properties are never parsed as numbers. A capacity
    // beyond the 64-bit range adds nothing to the total.
    if (indexOf(name) == Capacity && readInt64(value, bytes))
        m_total += static_cast<uint64_t>(bytes);
    return true;
}

// Relies on checkValue having seen all modules before. The total is never reset, so one object can
// serve only one run.
void MemoryQuery::finish(SystemInformation& information)
{
    constexpr uint64_t GiB = uint64_t(1) << 30;
    // Below 1 GiB there is no row at all, rather than one that says 0. The division drops the
    // remainder: two modules of 8589934592 bytes give "16 GByte", while a total of 1.5 GiB gives
    // "1 GByte".
    if (m_total >= GiB)
        information.addSummaryRow({L"Total Memory Size",
                                   StringConverter::format(L"%1 GByte", StringConverter::uint64ToWString(m_total / GiB))});
}

OsQuery::OsQuery()
    : TableQuery(osProperties, L"SELECT * FROM Win32_OperatingSystem", false)
{
}

// Rewrites the two language values and puts limits on the two memory values. A language code that
// the table does not know counts as a failed check and leaves the value as it was.
bool OsQuery::checkValue(const std::wstring& name, std::wstring& value)
{
    switch (indexOf(name)) {
    case Locale:
        // The locale is read as hexadecimal and the OS language below as decimal, so "0407" here
        // and "1031" there both lead to German - Germany.
        return nameLanguage(StringConverter::hexWStringToUInt(value), value);
    case OSLanguage:
        try {
            return nameLanguage(StringConverter::wstringToUInt(value, false), value);
        } catch (const kvo::Exception&) {
            // A text that the conversion rejects is treated like an unknown language code.
            return false;
        }
    case TotalVisibleMemorySize:
        // The limit itself is not enough: 2000000 fails and 2000001 passes. The cast makes a
        // negative number very large, so it passes.
        return checkNumber(value, [](int64_t kiB) { return static_cast<uint64_t>(kiB) > 2000000; });
    case FreePhysicalMemory:
        // Same scheme with a lower limit: 100000 fails and 100001 passes.
        return checkNumber(value, [](int64_t kiB) { return static_cast<uint64_t>(kiB) > 100000; });
    default:
        return true;
    }
}

// Adds its row on every run, whatever values were read. The division by 1e6 turns Hz into MHz, so
// 10000000 becomes 10, and the decimal point is passed explicitly instead of being taken from the
// locale.
void OsQuery::finish(SystemInformation& information)
{
    information.addSummaryRow(
        {translate(toNoTranslateText(L"Freq. high-res performance counter")),
         StringConverter::format(L"%1 MHz", StringConverter::doubleToFixedWString(performanceFrequency / 1e6, 5, L'.'))});
}

// Win32_PnPEntity covers Plug and Play devices of all kinds, so the condition picks out those
// whose ID contains "VID" and later "&PID", such as "USB\VID_1234&PID_5678". In LIKE, % stands for
// any run of characters.
UsbDeviceQuery::UsbDeviceQuery()
    : TableQuery(usbDeviceProperties, L"SELECT * FROM Win32_PnPEntity WHERE PNPDeviceID LIKE '%VID%&PID%'", true)
{
}

// Limits the list to adapters with IP enabled; without the condition, configurations that have no
// IP address would be listed too.
NetworkQuery::NetworkQuery()
    : TableQuery(networkProperties, L"SELECT * FROM Win32_NetworkAdapterConfiguration WHERE IPEnabled = 'TRUE'", true)
{
}

PrinterQuery::PrinterQuery()
    : TableQuery(printerProperties, L"SELECT * FROM  Win32_Printer", true)
{
}

} // namespace kvo::os::win32::com
