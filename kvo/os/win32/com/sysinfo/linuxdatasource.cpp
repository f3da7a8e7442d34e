// kvo/os/win32/com/sysinfo/linuxdatasource.cpp
#include "kvo/os/win32/com/sysinfo/linuxdatasource.h"

#include "kvo/ansitime.h"
#include "kvo/os/platform/nativetext.h"
#include "kvo/os/platform/shellfolders.h"
#include "kvo/os/platform/systemfacts.h"
#include "kvo/os/win32/com/sysinfo/regionalsettings.h"
#include "kvo/stringconverter.h"

#include <charconv>
#include <cmath>
#include <map>

namespace kvo::os::win32::com {

namespace {

using Fields = std::map<std::string, std::string>;

// Answers the WMI queries of the system information on Linux by building objects with the Windows
// class and property names from files under proc, sys and etc. query picks a method by the WQL
// class name, and that method reads small files below m_root, parses them with the helpers here
// and fills SystemObject instances. A fact that cannot be read is left out of its object and does
// not raise an error here. Monitors take two steps: monitors puts the connector name in the device
// id, and readMonitorEdid takes it out again to find the EDID file.
std::wstring wide(const std::string& text)
{
    return platform::fromNativeText(text);
}

// Text of nothing but blanks gives an empty string; without that early return the npos start would
// make substr throw.
std::string trim(const std::string& text)
{
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos)
        return std::string();
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

// A final line feed adds no empty line, but blank lines in between are kept, and processors relies
// on them to tell its blocks apart. A carriage return stays in the line for the caller to trim.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Succeeds only when the whole trimmed text is a number, so "12 kB", a sign, a "0x" prefix or an
// overflow all fail. Use value only after a true result: "12 kB" has already stored 12 when the
// end check fails.
bool readNumber(const std::string& text, uint64_t& value, int base = 10)
{
    const std::string digits = trim(text);
    if (digits.empty())
        return false;
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, value, base);
    return result.ec == std::errc() && result.ptr == end;
}

// A number with decimals such as "2399.998": its whole part, rounded.
bool readMegahertz(const std::string& text, uint64_t& value)
{
    const std::string digits = trim(text);
    const size_t point = digits.find('.');
    // Without a point, substr up to npos takes the whole text, so plain whole numbers work as
    // well.
    if (!readNumber(digits.substr(0, point), value))
        return false;
    // Looking at the first decimal is enough for rounding: "2399.998" gives 2399 and then 2400,
    // while "2399.4" stays 2399.
    if (point != std::string::npos && point + 1 < digits.size() && digits[point + 1] >= '5')
        ++value;
    return true;
}

// Leaves the property out when there is no value. The callers depend on this: they pass on
// whatever a file gave, and isEmpty later tells whether anything was found.
void setText(SystemObject& object, const wchar_t* name, const std::string& value)
{
    if (!value.empty())
        object.set(name, PropertyValue::text(wide(value)));
}

// Text that is not a number sets nothing. Values up to 4294967295 become uint32 and larger ones
// uint64, so the kind depends on the size of the value.
void setNumber(SystemObject& object, const wchar_t* name, const std::string& text)
{
    uint64_t value = 0;
    if (readNumber(text, value))
        object.set(name, value <= UINT32_MAX ? PropertyValue::uint32(static_cast<uint32_t>(value)) : PropertyValue::uint64(value));
}

// Changes ASCII letters only, so the result does not depend on the process locale.
std::string upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// "KEY=value" lines; values may be quoted as in /etc/os-release.
Fields readAssignments(const std::string& text)
{
    Fields fields;
    for (const std::string& line : splitLines(text)) {
        const size_t equals = line.find('=');
        // The search for the equals sign also protects line[0], because an empty line has none and
        // is left before the second test.
        if (equals == std::string::npos || line[0] == '#')
            continue;
        std::string value = trim(line.substr(equals + 1));
        // Quotes are removed only as a matching pair; the length test keeps a single quote
        // character from being taken for both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        std::string unescaped;
        // A backslash is dropped and the character after it is kept, so an escaped quote becomes a
        // plain one. A backslash at the very end has nothing to escape and stays.
        for (size_t i = 0; i < value.size(); ++i)
            unescaped += (value[i] == '\\' && i + 1 < value.size()) ? value[++i] : value[i];
        fields[trim(line.substr(0, equals))] = unescaped;
    }
    return fields;
}

// "key : value" lines, as in /proc/cpuinfo and /proc/meminfo.
Fields readColonFields(const std::vector<std::string>& lines)
{
    Fields fields;
    for (const std::string& line : lines) {
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            fields.emplace(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return fields;
}

// A missing key and an empty value look the same to the caller. Code that must tell them apart
// uses count on the map.
std::string field(const Fields& fields, const std::string& key)
{
    const auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
}

// A text shorter than the prefix compares as different, so no length check is needed.
bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// An empty text is not a number here, which matters to videoControllers: "card" without a number
// is refused.
bool isDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string shellFolder(int csidl)
{
    std::wstring folder;
    return platform::getShellFolder(csidl, folder) ? platform::toNativeText(folder) : std::string();
}

// A "MM/DD/YYYY" date of the firmware as local midnight.
bool readFirmwareDate(const std::string& text, int64_t& seconds)
{
    uint64_t month = 0, day = 0, year = 0;
    if (text.size() != 10 || text[2] != '/' || text[5] != '/' || !readNumber(text.substr(0, 2), month)
        || !readNumber(text.substr(3, 2), day) || !readNumber(text.substr(6, 4), year) || month < 1 || month > 12
        || day < 1 || day > 31 || year < 1970)
        return false;
    seconds = kvo::AnsiTime(0, 0, 0, static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)).getTime();
    return seconds >= 0;
}

// String number n (from 1) of an SMBIOS structure's string set; empty for 0 or a missing one.
std::string smbiosString(const std::string& raw, size_t formattedLength, uint8_t number)
{
    if (number == 0)
        return std::string();
    size_t start = formattedLength;
    for (uint8_t i = 1; start < raw.size() && raw[start] != '\0'; ++i) {
        const size_t end = raw.find('\0', start);
        if (end == std::string::npos)
            return std::string();
        if (i == number)
            return trim(raw.substr(start, end - start));
        start = end + 1;
    }
    return std::string();
}

// Accepts names such as "card0-HDMI-A-1". The hyphen separates outputs from the card itself, and
// the limited character set rules out slashes and dots, because readMonitorEdid makes the name a
// part of a path.
bool isConnectorName(const std::string& name)
{
    return startsWith(name, "card") && name.find('-') != std::string::npos
        && name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") == std::string::npos;
}

// Upper case also changes the prefix: "0x12ab" becomes "0X12AB", which is why videoControllers
// looks for "0X".
std::string hexId(const std::string& text)
{
    return upper(trim(text));
}

} // namespace

// Makes the root end in a slash, with an empty root becoming "/". Relative paths are therefore
// written without a leading slash, and another root can hold a copy of the tree.
LinuxDataSource::LinuxDataSource(const std::string& root)
    : m_root(root.empty() || root.back() != '/' ? root + "/" : root)
{
}

std::string LinuxDataSource::path(const std::string& relative) const
{
    return m_root + relative;
}

// The result of the read is not passed on; callers take empty text to mean that the file has
// nothing to offer.
std::string LinuxDataSource::readFile(const std::string& relative) const
{
    std::string bytes;
    platform::readSmallFile(path(relative), bytes);
    return bytes;
}

// Files in sysfs usually hold one value and a line feed. Without a line feed, find gives npos and
// the whole text is taken.
std::string LinuxDataSource::readLine(const std::string& relative) const
{
    const std::string bytes = readFile(relative);
    return trim(bytes.substr(0, bytes.find('\n')));
}

// The namespace plays no part. Class names are compared without regard to case, and a class not
// listed gives an empty list, which the caller sees as no instances.
std::vector<SystemObject> LinuxDataSource::query(const std::wstring&, const std::wstring& wql)
{
    const std::wstring className = wql.empty() ? std::wstring() : getWqlClassName(wql);
    const auto is = [&className](const wchar_t* name) { return platform::equalNoCase(className, name); };
    if (is(L"Win32_Processor"))
        return processors();
    if (is(L"Win32_OperatingSystem"))
        return operatingSystem();
    if (is(L"Win32_BaseBoard"))
        return baseBoard();
    if (is(L"Win32_BIOS"))
        return bios();
    if (is(L"Win32_PhysicalMemory"))
        return memoryModules();
    if (is(L"Win32_VideoController"))
        return videoControllers();
    if (is(L"Win32_SerialPort"))
        return serialPorts();
    if (is(L"Win32_NetworkAdapterConfiguration"))
        return networkAdapters();
    // Monitors and USB devices share one class, so the condition text tells them apart. This
    // search does respect case, and DISPLAY is tried first.
    if (is(L"Win32_PnPEntity")) {
        const std::wstring condition = getWqlCondition(wql);
        if (condition.find(L"DISPLAY") != std::wstring::npos)
            return monitors();
        if (condition.find(L"VID") != std::wstring::npos)
            return usbDevices();
    }
    return {};
}

std::vector<SystemObject> LinuxDataSource::processors() const
{
    // One object per physical package, as Windows counts processors.
    struct Package
    {
        Fields fields;
        uint32_t logicalProcessors = 0;
    };
    // Keeps the packages in the order in which they first appear, since the map sorts its keys as
    // text and would put "10" before "2".
    std::vector<std::string> order;
    std::map<std::string, Package> packages;
    std::vector<std::string> block;
    std::vector<std::string> lines = splitLines(readFile("proc/cpuinfo"));
    // A block is handled when a blank line follows it; the added empty line makes sure that the
    // last one is handled too.
    lines.emplace_back();
    for (const std::string& line : lines) {
        if (!trim(line).empty()) {
            block.push_back(line);
            continue;
        }
        const Fields fields = readColonFields(block);
        block.clear();
        // Skips blocks that describe no processor, including the empty block that two blank lines
        // in a row produce.
        if (fields.count("processor") == 0)
            continue;
        std::string id = field(fields, "physical id");
        // Where the kernel gives no package number, all logical processors are counted as one
        // package.
        if (id.empty())
            id = "0";
        // The fields come from the first logical processor of the package and later ones only
        // raise the count: two packages with 16 threads each give two objects with 16 logical
        // processors.
        if (packages.count(id) == 0) {
            order.push_back(id);
            packages[id].fields = fields;
        }
        ++packages[id].logicalProcessors;
    }

    platform::SystemNames names;
    platform::getSystemNames(names);
    const std::string width = names.machine.find("64") != std::string::npos ? "64" : "32";
    std::vector<SystemObject> objects;
    for (const std::string& id : order) {
        const Package& package = packages[id];
        const Fields& fields = package.fields;
        SystemObject object;
        setText(object, L"DeviceID", "CPU" + id);
        setText(object, L"Manufacturer", field(fields, "vendor_id"));
        setText(object, L"Name", field(fields, "model name"));
        if (fields.count("cpu family") && fields.count("model") && fields.count("stepping"))
            setText(object, L"Description", names.machine + " Family " + field(fields, "cpu family") + " Model "
                                                + field(fields, "model") + " Stepping " + field(fields, "stepping"));
        uint64_t current = 0;
        const bool hasCurrent = readMegahertz(field(fields, "cpu MHz"), current);
        if (hasCurrent)
            object.set(L"CurrentClockSpeed", PropertyValue::uint32(static_cast<uint32_t>(current)));
        // The rated maximum where the kernel knows it, else the clock it reports.
        uint64_t maximum = 0;
        // The entry belongs to the package's first logical processor. The file counts in kHz, so
        // 3600000 becomes 3600 MHz below.
        const std::string cpu = "sys/devices/system/cpu/cpu" + field(fields, "processor") + "/cpufreq/cpuinfo_max_freq";
        if (readNumber(readLine(cpu), maximum))
            object.set(L"MaxClockSpeed", PropertyValue::uint32(static_cast<uint32_t>(maximum / 1000)));
        else if (hasCurrent)
            object.set(L"MaxClockSpeed", PropertyValue::uint32(static_cast<uint32_t>(current)));
        setNumber(object, L"NumberOfCores", field(fields, "cpu cores"));
        object.set(L"NumberOfLogicalProcessors", PropertyValue::uint32(package.logicalProcessors));
        // The width was derived from the machine name, so it says nothing when that name could not
        // be read.
        if (!names.machine.empty()) {
            setNumber(object, L"AddressWidth", width);
            setNumber(object, L"DataWidth", width);
        }
        objects.push_back(object);
    }
    return objects;
}

std::vector<SystemObject> LinuxDataSource::operatingSystem() const
{
    SystemObject object;
    // The copy in etc takes precedence, and the one under usr/lib serves as the fallback.
    std::string release = readFile("etc/os-release");
    if (release.empty())
        release = readFile("usr/lib/os-release");
    const Fields osRelease = readAssignments(release);
    const std::string caption = field(osRelease, "PRETTY_NAME");
    setText(object, L"Caption", caption.empty() ? field(osRelease, "NAME") : caption);

    platform::SystemNames names;
    if (platform::getSystemNames(names)) {
        setText(object, L"CSName", names.nodeName);
        setText(object, L"Version", names.release);
        setText(object, L"BuildNumber", names.version);
        setText(object, L"OSArchitecture", names.machine.find("64") != std::string::npos ? "64-bit" : "32-bit");
    }
    // The user's locale stands for the system's. One without a Windows code shows its own name,
    // which the language check then names as not met.
    if (const uint32_t code = getLocaleCode()) {
        object.set(L"Locale", PropertyValue::text(StringConverter::uintToHexWString(code, false, 4)));
        object.set(L"OSLanguage", PropertyValue::uint32(code));
    } else {
        object.set(L"Locale", PropertyValue::text(getLocaleName()));
        object.set(L"OSLanguage", PropertyValue::text(getLocaleName()));
    }
    setText(object, L"SystemDirectory", shellFolder(platform::CsidlSystem));
    const std::string windows = shellFolder(platform::CsidlWindows);
    setText(object, L"WindowsDirectory", windows);
    // Takes the first two characters as the drive. An unknown folder is empty, and then substr
    // gives an empty text that setText leaves out.
    setText(object, L"SystemDrive", windows.substr(0, 2));

    const Fields memory = readColonFields(splitLines(readFile("proc/meminfo")));
    uint64_t total = 0, available = 0, swapFree = 0;
    // "MemTotal: 16318500 kB": the number before the unit.
    const auto kiB = [&memory](const char* key, uint64_t& value) {
        const std::string text = field(memory, key);
        return readNumber(text.substr(0, text.find(' ')), value);
    };
    if (kiB("MemTotal", total))
        object.set(L"TotalVisibleMemorySize", PropertyValue::uint64(total));
    // Kernels before MemAvailable was introduced offer only MemFree, so that is the second choice.
    // Like the file itself, the values stay in kB.
    if (kiB("MemAvailable", available) || kiB("MemFree", available)) {
        object.set(L"FreePhysicalMemory", PropertyValue::uint64(available));
        // Counts available memory and free swap together: 8000000 kB and 2000000 kB give 10000000
        // kB.
        if (kiB("SwapFree", swapFree))
            object.set(L"FreeVirtualMemory", PropertyValue::uint64(available + swapFree));
    }

    // Read once, so that the local time and the boot time derived from it belong together.
    const int64_t now = kvo::AnsiTime().getTime();
    object.set(L"LocalDateTime", PropertyValue::date(now));
    const std::string uptime = readLine("proc/uptime");
    uint64_t seconds = 0;
    // For "12345.67 54321.00" the part before the first point, 12345, is subtracted from the
    // present time. An uptime longer than the clock's own value would give a negative date, as
    // happens when the clock is not set, and is left out.
    if (readNumber(uptime.substr(0, uptime.find('.')), seconds) && static_cast<int64_t>(seconds) <= now)
        object.set(L"LastBootUpTime", PropertyValue::date(now - static_cast<int64_t>(seconds)));
    return {object};
}

// Without any DMI value the list is empty, so no instance is reported instead of one with blank
// rows. The serial number is normally readable by root only and is then the one property left out.
std::vector<SystemObject> LinuxDataSource::baseBoard() const
{
    SystemObject object;
    setText(object, L"Manufacturer", readLine("sys/class/dmi/id/board_vendor"));
    setText(object, L"Product", readLine("sys/class/dmi/id/board_name"));
    setText(object, L"SerialNumber", readLine("sys/class/dmi/id/board_serial"));
    setText(object, L"Version", readLine("sys/class/dmi/id/board_version"));
    if (object.isEmpty())
        return {};
    return {object};
}

std::vector<SystemObject> LinuxDataSource::bios() const
{
    SystemObject object;
    const std::string vendor = readLine("sys/class/dmi/id/bios_vendor");
    const std::string version = readLine("sys/class/dmi/id/bios_version");
    setText(object, L"Manufacturer", vendor);
    setText(object, L"Version", version);
    // The same text serves three properties, of which BIOSVersion is an array as in WMI.
    setText(object, L"SMBIOSBIOSVersion", version);
    if (!version.empty())
        object.set(L"BIOSVersion", PropertyValue::textArray({wide(version)}));
    setText(object, L"SerialNumber", readLine("sys/class/dmi/id/product_serial"));
    int64_t released = 0;
    if (readFirmwareDate(readLine("sys/class/dmi/id/bios_date"), released))
        object.set(L"ReleaseDate", PropertyValue::date(released));
    // This test must come before SMBIOSPresent is set, because afterwards the object would never
    // be empty.
    if (object.isEmpty())
        return {};
    object.set(L"SMBIOSPresent", PropertyValue::boolean(true));
    return {object};
}

// Each entry file starts with the structure's type and the length of its formatted part, followed
// by the strings. For users who may not read the files the texts are empty, every entry is skipped
// and the list is empty.
std::vector<SystemObject> LinuxDataSource::memoryModules() const
{
    // SMBIOS structures of type 17, one per memory device (readable by the administrator only).
    std::vector<SystemObject> objects;
    for (const std::string& entry : platform::listFolder(path("sys/firmware/dmi/entries"))) {
        if (!startsWith(entry, "17-"))
            continue;
        const std::string raw = readFile("sys/firmware/dmi/entries/" + entry + "/raw");
        // 0x15 bytes cover the fields that are read without a further check, up to the bank
        // label's string number at 0x11.
        if (raw.size() < 0x15 || static_cast<uint8_t>(raw[0]) != 17)
            continue;
        const size_t length = static_cast<uint8_t>(raw[1]);
        if (length < 0x15 || length > raw.size())
            continue;
        // Offsets past the formatted part read as 0, since shorter structures lack the later
        // fields and string text starts there. For a string number, 0 means no string, so such
        // properties drop out by themselves.
        const auto byte = [&raw, length](size_t at) -> uint32_t { return at < length ? static_cast<uint8_t>(raw[at]) : 0; };
        // Joins two bytes with the lower one first; the shift binds tighter than the bitwise or.
        const auto word = [&byte](size_t at) { return byte(at) | byte(at + 1) << 8; };
        const uint32_t size = word(0x0C);
        if (size == 0 || size == 0xFFFF)
            continue;   // an empty slot, or a size the firmware does not know
        uint64_t bytes = 0;
        // 0x7FFF says that the size did not fit and stands in the 32-bit field at 0x1C, in MiB
        // with the top bit ignored. Otherwise bit 15 selects the unit: 0x2000 is 8192 MiB, or
        // 8589934592 bytes, and 0x8200 is 512 KiB, or 524288 bytes.
        if (size == 0x7FFF)
            bytes = uint64_t((word(0x1C) | (word(0x1E) << 16)) & 0x7FFFFFFF) << 20;
        else if (size & 0x8000)
            bytes = uint64_t(size & 0x7FFF) << 10;
        else
            bytes = uint64_t(size) << 20;
        // Catches a size of 0x7FFF in a structure too short to have the extended field, which then
        // reads as 0.
        if (bytes == 0)
            continue;
        SystemObject object;
        setText(object, L"DeviceLocator", smbiosString(raw, length, static_cast<uint8_t>(byte(0x10))));
        setText(object, L"BankLabel", smbiosString(raw, length, static_cast<uint8_t>(byte(0x11))));
        object.set(L"Capacity", PropertyValue::uint64(bytes));
        object.set(L"DataWidth", PropertyValue::uint32(word(0x0A)));
        // The speed takes the bytes 0x15 and 0x16, so both must lie within the formatted part.
        if (length > 0x16)
            object.set(L"Speed", PropertyValue::uint32(word(0x15)));
        setText(object, L"Manufacturer", smbiosString(raw, length, static_cast<uint8_t>(byte(0x17))));
        setText(object, L"SerialNumber", smbiosString(raw, length, static_cast<uint8_t>(byte(0x18))));
        setText(object, L"PartNumber", smbiosString(raw, length, static_cast<uint8_t>(byte(0x1A))));
        objects.push_back(object);
    }
    return objects;
}

std::vector<SystemObject> LinuxDataSource::videoControllers() const
{
    std::vector<SystemObject> objects;
    // One listing holds both cards and their connectors, so it is searched again for the outputs
    // of each card.
    const std::vector<std::string> entries = platform::listFolder(path("sys/class/drm"));
    for (const std::string& card : entries) {
        // Keeps "card0" and drops "card0-HDMI-A-1", whose rest is not all digits.
        if (!startsWith(card, "card") || !isDigits(card.substr(4)))
            continue;
        const std::string device = "sys/class/drm/" + card + "/device/";
        SystemObject object;
        // Counts the objects found and not the card number, so the ids run from 1 without gaps
        // even when the first card is "card1".
        setText(object, L"DeviceID", "VideoController" + std::to_string(objects.size() + 1));
        // The driver is a symbolic link, and the last part of its target is the driver's name; it
        // stands in for the product name that Windows would show.
        const std::string driver = platform::readLinkTargetName(path(device + "driver"));
        setText(object, L"Name", driver);
        setText(object, L"Description", driver);
        setText(object, L"InstalledDisplayDrivers", driver);
        const std::string vendor = hexId(readLine(device + "vendor"));
        const std::string product = hexId(readLine(device + "device"));
        // Only ids with the hexadecimal prefix are used, which is then cut off: 0x1234 and 0x1111
        // give "PCI\VEN_1234&DEV_1111". Adapters without these files get no device id.
        if (startsWith(vendor, "0X") && startsWith(product, "0X"))
            setText(object, L"PNPDeviceID", "PCI\\VEN_" + vendor.substr(2) + "&DEV_" + product.substr(2));
        uint64_t memory = 0;
        if (readNumber(readLine(device + "mem_info_vram_total"), memory))
            object.set(L"AdapterRAM", PropertyValue::uint64(memory));
        // The resolution of the first connected output of the card.
        for (const std::string& connector : entries) {
            // The hyphen belongs to the comparison, as otherwise "card1" would also match the
            // outputs of "card10".
            if (!startsWith(connector, card + "-") || readLine("sys/class/drm/" + connector + "/status") != "connected")
                continue;
            const std::string mode = readLine("sys/class/drm/" + connector + "/modes");
            const size_t cross = mode.find('x');
            if (cross != std::string::npos) {
                setNumber(object, L"CurrentHorizontalResolution", mode.substr(0, cross));
                // Stops at the first character that is not a digit, so "1920x1080i" gives 1080.
                // When digits run to the end, npos makes the length huge and substr cuts it to
                // what is there.
                setNumber(object, L"CurrentVerticalResolution", mode.substr(cross + 1, mode.find_first_not_of("0123456789", cross + 1) - cross - 1));
            }
            // Ends at the first connected output even when it lists no mode; the resolution is
            // then left out.
            break;
        }
        objects.push_back(object);
    }
    return objects;
}

std::vector<SystemObject> LinuxDataSource::serialPorts() const
{
    std::vector<SystemObject> objects;
    for (const std::string& name : platform::listFolder(path("sys/class/tty"))) {
        const bool uart = startsWith(name, "ttyS");
        if (!uart && !startsWith(name, "ttyUSB") && !startsWith(name, "ttyACM"))
            continue;
        const std::string port = "sys/class/tty/" + name + "/";
        // Every possible UART has an entry; one that is there has a type other than 0.
        if (platform::readLinkTargetName(path(port + "device")).empty() || (uart && (readLine(port + "type").empty() || readLine(port + "type") == "0")))
            continue;
        SystemObject object;
        setText(object, L"DeviceID", name);
        setText(object, L"Name", name);
        if (uart) {
            setText(object, L"ProviderType", "RS232 Serial Port");
            // The 16550 family has all modem lines.
            object.set(L"SupportsDTRDSR", PropertyValue::boolean(true));
            object.set(L"SupportsRTSCTS", PropertyValue::boolean(true));
        }
        // A modem's link leads to a USB interface, whose parent is the device, while a serial
        // adapter's link leads one level deeper. The dots are resolved after the link has been
        // followed, so these paths must not be shortened beforehand. A port that is not on USB
        // normally finds neither file and gets no device id.
        for (const char* up : {"device/../", "device/../../"}) {
            const std::string vendor = hexId(readLine(port + up + "idVendor"));
            const std::string product = hexId(readLine(port + up + "idProduct"));
            if (!vendor.empty() && !product.empty()) {
                setText(object, L"PNPDeviceID", "USB\\VID_" + vendor + "&PID_" + product);
                break;
            }
        }
        objects.push_back(object);
    }
    return objects;
}

// Looks at connectors that report "connected". The connector after "DISPLAY\" is what
// readMonitorEdid needs to find the file, so both methods must agree on this form.
std::vector<SystemObject> LinuxDataSource::monitors() const
{
    std::vector<SystemObject> objects;
    for (const std::string& connector : platform::listFolder(path("sys/class/drm"))) {
        if (!isConnectorName(connector) || readLine("sys/class/drm/" + connector + "/status") != "connected")
            continue;
        SystemObject object;
        // Cuts at the first hyphen only, so "card0-HDMI-A-1" is shown as "HDMI-A-1".
        setText(object, L"Name", connector.substr(connector.find('-') + 1));
        setText(object, L"Description", "Monitor");
        setText(object, L"PNPDeviceID", "DISPLAY\\" + connector);
        setText(object, L"Status", "OK");
        objects.push_back(object);
    }
    return objects;
}

// Undoes the id built by monitors. An id of another form or a connector with unexpected characters
// gives no bytes, which Edid treats as a monitor without a valid block.
std::vector<uint8_t> LinuxDataSource::readMonitorEdid(const std::wstring& pnpDeviceId)
{
    const std::wstring prefix = L"DISPLAY\\";
    if (pnpDeviceId.compare(0, prefix.size(), prefix) != 0)
        return {};
    const std::string connector = platform::toNativeText(pnpDeviceId.substr(prefix.size()));
    if (!isConnectorName(connector))
        return {};
    std::string bytes;
    // The limit of 32768 bytes has room for 256 blocks of 128 bytes, the base block and its
    // extensions.
    platform::readSmallFile(path("sys/class/drm/" + connector + "/edid"), bytes, 32768);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<SystemObject> LinuxDataSource::usbDevices() const
{
    std::vector<SystemObject> objects;
    for (const std::string& name : platform::listFolder(path("sys/bus/usb/devices"))) {
        const std::string device = "sys/bus/usb/devices/" + name + "/";
        const std::string vendor = hexId(readLine(device + "idVendor"));
        const std::string product = hexId(readLine(device + "idProduct"));
        if (vendor.empty() || product.empty())
            continue;   // an interface, not a device
        // This stem is shared by the instance id and the hardware ids, so they cannot differ in
        // vendor or product.
        const std::string id = "USB\\VID_" + vendor + "&PID_" + product;
        SystemObject object;
        std::string title = readLine(device + "product");
        if (title.empty())
            title = "USB device " + vendor + ":" + product;
        setText(object, L"Name", title);
        setText(object, L"Description", title);
        setText(object, L"Manufacturer", readLine(device + "manufacturer"));
        const std::string serial = readLine(device + "serial");
        // The last part tells equal devices apart: the serial number if there is one, else the bus
        // position such as "1-2".
        setText(object, L"PNPDeviceID", id + "\\" + (serial.empty() ? name : serial));
        const std::string revision = hexId(readLine(device + "bcdDevice"));
        // Ordered from the most specific to the most general, as Windows lists them: first with
        // the revision, then without.
        std::vector<std::wstring> hardwareIds;
        if (!revision.empty())
            hardwareIds.push_back(wide(id + "&REV_" + revision));
        hardwareIds.push_back(wide(id));
        object.set(L"HardwareID", PropertyValue::textArray(hardwareIds));
        const std::string deviceClass = hexId(readLine(device + "bDeviceClass"));
        if (!deviceClass.empty()) {
            // Each id extends the one before it, and the list names the longest first: class 09,
            // subclass 00 and protocol 01 start with "USB\Class_09&SubClass_00&Prot_01" and end
            // with "USB\Class_09".
            const std::string classId = "USB\\Class_" + deviceClass;
            const std::string subClass = classId + "&SubClass_" + hexId(readLine(device + "bDeviceSubClass"));
            object.set(L"CompatibleID", PropertyValue::textArray({wide(subClass + "&Prot_" + hexId(readLine(device + "bDeviceProtocol"))),
                                                                  wide(subClass), wide(classId)}));
        }
        setText(object, L"Service", platform::readLinkTargetName(path(device + "driver")));
        setText(object, L"Status", "OK");
        objects.push_back(object);
    }
    return objects;
}

// Collects the name servers, search domains and default gateways first and then joins them to the
// interfaces. The resolver settings hold for the whole system, so every reported adapter gets the
// same ones, while gateways are matched by interface name.
std::vector<SystemObject> LinuxDataSource::networkAdapters() const
{
    std::vector<std::wstring> nameServers;
    std::vector<std::wstring> searchDomains;
    for (const std::string& line : splitLines(readFile("etc/resolv.conf"))) {
        const std::string text = trim(line);
        if (startsWith(text, "nameserver "))
            nameServers.push_back(wide(trim(text.substr(11))));
        else if (startsWith(text, "search "))
            for (size_t start = 7; start < text.size();) {
                const size_t end = std::min(text.find(' ', start), text.size());
                if (end > start)
                    searchDomains.push_back(wide(text.substr(start, end - start)));
                start = end + 1;
            }
    }
    // The default routes of IPv4: "Iface Destination Gateway ..." with the gateway in hexadecimal,
    // in the byte order of the address.
    std::map<std::string, std::vector<std::wstring>> gateways;
    for (const std::string& line : splitLines(readFile("proc/net/route"))) {
        std::vector<std::string> columns;
        for (size_t start = 0; start < line.size();) {
            const size_t begin = line.find_first_not_of(" \t", start);
            if (begin == std::string::npos)
                break;
            const size_t end = std::min(line.find_first_of(" \t", begin), line.size());
            columns.push_back(line.substr(begin, end - begin));
            start = end;
        }
        uint64_t gateway = 0;
        // A destination of zeros marks a default route; the test also drops the heading line. A
        // gateway of 0 means a route without a router, so there is nothing to report.
        if (columns.size() < 3 || columns[1] != "00000000" || !readNumber(columns[2], gateway, 16) || gateway == 0)
            continue;
        // The lowest byte is the first part of the address: 0101A8C0 starts with C0, or 192,
        // followed by A8, or 168, and then twice 1. An interface may collect several gateways.
        gateways[columns[0]].push_back(wide(std::to_string(gateway & 0xFF) + "." + std::to_string(gateway >> 8 & 0xFF) + "."
                                            + std::to_string(gateway >> 16 & 0xFF) + "." + std::to_string(gateway >> 24 & 0xFF)));
    }

    platform::SystemNames names;
    platform::getSystemNames(names);
    std::vector<SystemObject> objects;
    for (const platform::NetworkInterface& adapter : platform::listNetworkInterfaces()) {
        // Leaves out the loopback and interfaces without an address, so a port with no cable
        // usually does not appear.
        if (adapter.loopback || adapter.addresses.empty())
            continue;
        const std::string net = "sys/class/net/" + adapter.name + "/";
        SystemObject object;
        setText(object, L"Caption", adapter.name);
        setText(object, L"Description", adapter.name);
        std::vector<std::wstring> addresses, masks;
        for (const std::string& address : adapter.addresses)
            addresses.push_back(wide(address));
        for (const std::string& mask : adapter.netmasks)
            masks.push_back(wide(mask));
        object.set(L"IPAddress", PropertyValue::textArray(addresses));
        object.set(L"IPSubnet", PropertyValue::textArray(masks));
        setText(object, L"MACAddress", upper(readLine(net + "address")));
        setNumber(object, L"MTU", readLine(net + "mtu"));
        // Virtual interfaces such as bridges have no device link, and so the service name is left
        // out for them.
        setText(object, L"ServiceName", platform::readLinkTargetName(path(net + "device/driver")));
        setText(object, L"DNSHostName", names.nodeName);
        if (!nameServers.empty())
            object.set(L"DNSServerSearchOrder", PropertyValue::textArray(nameServers));
        if (!searchDomains.empty())
            object.set(L"DNSDomainSuffixSearchOrder", PropertyValue::textArray(searchDomains));
        const auto gateway = gateways.find(adapter.name);
        if (gateway != gateways.end())
            object.set(L"DefaultIPGateway", PropertyValue::textArray(gateway->second));
        objects.push_back(object);
    }
    return objects;
}

} // namespace kvo::os::win32::com
