/*
 * Runs the Linux data source against small made-up proc, sys and etc trees and checks the rows
 * that the Windows-style queries produce from them. Each test writes the files it needs below a
 * temporary root, then run installs a LinuxDataSource for that root and queries one category by
 * number. The base fixture starts with a fake source and resets the global source and the kept
 * records afterwards, so a test may replace the source freely. The last test leaves the temporary
 * tree aside and asks the real machine.
 */
#include "kvo/os/win32/com/sysinfo/linuxdatasource.h"

#include "tests/os/oscheck.h"
#include "tests/os/win32/com/sysinfo/fakedatasource.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using kvo::os::win32::com::ComSystemInformation;
using kvo::os::win32::com::LinuxDataSource;
using kvo::os::win32::com::SystemInformation;
using kvo::test::rowValue;

// A system tree of its own below a temporary folder.
class LinuxSystemTree : public kvo::test::FakeSystemTest
{
protected:
    // Takes a path relative to the made-up root, without a leading slash, and creates the folders
    // on the way. The bytes may contain zeros, which the DMI and EDID files need.
    void write(const std::string& relative, const std::string& bytes)
    {
        const std::string path = m_dir.file("root/" + relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        kvo::test::writeNativeFile(path, bytes);
    }

    // Makes a new source for each call, replacing the fake one from SetUp, so files written
    // between two calls belong to the second query.
    SystemInformation run(int category)
    {
        kvo::os::win32::com::setSystemDataSource(std::make_shared<LinuxDataSource>(m_dir.file("root")));
        return ComSystemInformation::queryInformation(category);
    }

    // Its root folder stands in for the file system root of the source.
    kvo::test::TempDir m_dir;
};

// Three logical processors with physical ids 0, 0 and 1 make two instances, numbered by package.
// The logical count is the number of blocks sharing an id, hence 2 and 1, while the core count is
// read from the block.
TEST_F(LinuxSystemTree, ProcessorsArePackagesOfCpuinfo)
{
    const std::string processor =
        "vendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 85\nmodel name\t: Intel(R) Xeon(R) CPU\n"
        "stepping\t: 7\ncpu MHz\t\t: 2399.998\ncpu cores\t: 2\n";
    write("proc/cpuinfo", "processor\t: 0\nphysical id\t: 0\n" + processor + "\nprocessor\t: 1\nphysical id\t: 0\n"
                              + processor + "\nprocessor\t: 2\nphysical id\t: 1\n" + processor + "\n");
    // The file is in kHz, so 3500000 becomes 3500 MHz. Processor 2 belongs to the second package,
    // so only that one gets a rated maximum.
    write("sys/devices/system/cpu/cpu2/cpufreq/cpuinfo_max_freq", "3500000\n");
    const SystemInformation information = run(7);
    ASSERT_EQ(information.getInstanceCount(), 2);
    EXPECT_EQ(rowValue(information, L"Device-ID", 0), L"CPU0");
    EXPECT_EQ(rowValue(information, L"Manufacturer", 0), L"GenuineIntel");
    EXPECT_EQ(rowValue(information, L"Name", 0), L"Intel(R) Xeon(R) CPU");
    // 2399.998 is rounded, not cut off.
    EXPECT_EQ(rowValue(information, L"Current Clock Speed (MHz)", 0), L"2400");
    EXPECT_EQ(rowValue(information, L"Max Clock Speed (MHz)", 0), L"2400");   // no rated maximum: the clock
    EXPECT_EQ(rowValue(information, L"Number of Cores", 0), L"2");
    EXPECT_EQ(rowValue(information, L"Number of Logical Processors", 0), L"2");
    EXPECT_EQ(rowValue(information, L"Device-ID", 1), L"CPU1");
    EXPECT_EQ(rowValue(information, L"Max Clock Speed (MHz)", 1), L"3500");
    EXPECT_EQ(rowValue(information, L"Number of Logical Processors", 1), L"1");
    EXPECT_TRUE(information.areRequirementsMet());
}

TEST_F(LinuxSystemTree, OperatingSystemComesFromOsReleaseAndMeminfo)
{
    // Both names are present to show that PRETTY_NAME wins over NAME.
    write("etc/os-release", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    write("proc/meminfo", "MemTotal:       16318500 kB\nMemFree:         1000000 kB\nMemAvailable:    8000000 kB\n"
                          "SwapFree:        2000000 kB\n");
    const SystemInformation information = run(11);
    ASSERT_EQ(information.getInstanceCount(), 1);
    EXPECT_EQ(rowValue(information, L"OS Version"), L"Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(rowValue(information, L"Total Visible Memory Size (kByte)"), L"16318500");
    // Free memory is MemAvailable, not the smaller MemFree. Free virtual memory adds the swap:
    // 8000000 + 2000000 = 10000000.
    EXPECT_EQ(rowValue(information, L"Free Physical Memory (kByte)"), L"8000000");
    EXPECT_EQ(rowValue(information, L"Free Virtual Memory (kByte)"), L"10000000");
    EXPECT_EQ(rowValue(information, L"Windows Directory"), L"C:\\Windows");
    EXPECT_EQ(rowValue(information, L"System Drive"), L"C:");
    // What this system cannot tell reads empty. The language codes come from the user's locale,
    // and fail as unreadable values do where Windows has no code for it.
    EXPECT_EQ(rowValue(information, L"Service Pack Version"), L"");
    // The two memory checks must pass, as 16318500 and 8000000 lie above their limits; only the
    // language rows may depend on the machine.
    for (const std::wstring& failed : information.getFailedChecks())
        EXPECT_TRUE(failed == L"Locale" || failed == L"Language Version of OS") << failed;
}

// An absent file is no error. Most categories then have no instance, but the operating system
// keeps its single one with empty values.
TEST_F(LinuxSystemTree, MissingFilesGiveEmptyValues)
{
    // The root itself exists, so what is tested is the absence of the files below it.
    std::filesystem::create_directories(m_dir.file("root"));
    for (int category : {5, 6, 7, 8, 9, 10, 13, 14, 16})
        EXPECT_EQ(run(category).getInstanceCount(), 0) << category;
    const SystemInformation os = run(11);
    ASSERT_EQ(os.getInstanceCount(), 1);
    EXPECT_EQ(rowValue(os, L"OS Version"), L"");
    EXPECT_EQ(rowValue(os, L"Total Visible Memory Size (kByte)"), L"");
    EXPECT_FALSE(rowValue(os, L"Computer Name").empty());   // uname needs no file
}

TEST_F(LinuxSystemTree, FirmwareAndMemoryModulesComeFromDmi)
{
    write("sys/class/dmi/id/board_vendor", "ACME\n");
    write("sys/class/dmi/id/board_name", "X99\n");
    write("sys/class/dmi/id/bios_vendor", "ACME BIOS\n");
    write("sys/class/dmi/id/bios_version", "1.2.3\n");
    write("sys/class/dmi/id/bios_date", "12/31/2020\n");
    // Two memory devices of type 17: 8192 MB and an empty slot; then a damaged one.
    std::string device(0x22, '\0');
    // Byte 0 is the structure type and byte 1 the length of the fixed part. The strings follow
    // directly after those 0x22 bytes and are referred to by number, counting from 1.
    device[0] = 17;
    device[1] = 0x22;
    device[0x0A] = 64;
    device[0x0C] = 0x00;
    // The size is a word with the low byte first: 0x2000 = 8192 MB, which the capacity row shows
    // as 8192 * 1048576 = 8589934592 bytes.
    device[0x0D] = 0x20;   // 0x2000 MB
    device[0x10] = 1;      // locator: string 1
    device[0x11] = 2;
    device[0x15] = static_cast<char>(0x80);   // 3200
    // Together with the byte before it this is 0x0C80 = 3200.
    device[0x16] = 0x0C;
    device[0x17] = 3;
    // Only three strings follow, so number 9 has to read as an empty part number.
    device[0x1A] = 9;      // no such string
    // The explicit length is needed: without it the string would end at the first zero byte, after
    // the first locator.
    write("sys/firmware/dmi/entries/17-0/raw", device + std::string("DIMM 0\0BANK 0\0Samsung\0\0", 24));
    std::string empty = device;
    // A size of 0 means no module is fitted, so this entry yields no instance.
    empty[0x0C] = 0;
    empty[0x0D] = 0;
    write("sys/firmware/dmi/entries/17-1/raw", empty + std::string("\0\0", 2));
    // Claims a length of 255 but holds only four bytes, so the entry is dropped.
    write("sys/firmware/dmi/entries/17-2/raw", std::string("\x11\xff\0\0", 4));
    // The fixed part is whole but the string area lacks its closing zeros. The module still
    // counts, only without its texts.
    write("sys/firmware/dmi/entries/17-3/raw", device.substr(0, 0x22) + "unterminated");

    const SystemInformation board = run(8);
    EXPECT_EQ(rowValue(board, L"Manufacturer"), L"ACME");
    EXPECT_EQ(rowValue(board, L"Product"), L"X99");
    const SystemInformation bios = run(9);
    EXPECT_EQ(rowValue(bios, L"Version"), L"1.2.3");
    EXPECT_EQ(rowValue(bios, L"Release Date"), L"2020-12-31T00:00:00");
    const SystemInformation memory = run(10);
    // Entries 17-0 and 17-3 remain, which makes 17-3 instance 1. Both carry 8192 MB, hence the
    // total of 16 GByte.
    ASSERT_EQ(memory.getInstanceCount(), 2);
    EXPECT_EQ(rowValue(memory, L"Device Locator", 0), L"DIMM 0");
    EXPECT_EQ(rowValue(memory, L"Memory Bank Label", 0), L"BANK 0");
    EXPECT_EQ(rowValue(memory, L"Capacity (Bytes)", 0), L"8589934592");
    EXPECT_EQ(rowValue(memory, L"Manufacturer", 0), L"Samsung");
    EXPECT_EQ(rowValue(memory, L"Part Number", 0), L"");
    EXPECT_EQ(rowValue(memory, L"Speed", 0), L"3200");
    EXPECT_EQ(rowValue(memory, L"Manufacturer", 1), L"");   // its strings never end
    ASSERT_EQ(memory.getSummaryRowCount(), 1);
    EXPECT_EQ(memory.getSummaryRow(0).second, L"16 GByte");
}

TEST_F(LinuxSystemTree, MonitorsAreConnectedOutputsWithTheirEdid)
{
    // A minimal block for version 1.4. The header pattern is absent, so validity rests here on the
    // length and the sum: 1 + 4 + 251 = 256.
    std::vector<uint8_t> block(128, 0);
    block[18] = 1;
    block[19] = 4;
    block[127] = static_cast<uint8_t>(256 - 5);
    write("sys/class/drm/card0-HDMI-A-1/status", "connected\n");
    write("sys/class/drm/card0-HDMI-A-1/edid", std::string(block.begin(), block.end()));
    // Has a status but nothing plugged in, so it must not appear as a monitor.
    write("sys/class/drm/card0-DP-1/status", "disconnected\n");
    write("sys/class/drm/card0/device/vendor", "0x8086\n");
    write("sys/class/drm/card0/device/device", "0x3e92\n");
    const SystemInformation monitors = run(13);
    ASSERT_EQ(monitors.getInstanceCount(), 1);
    // The output name is the folder name without its card prefix.
    EXPECT_EQ(rowValue(monitors, L"Name"), L"HDMI-A-1");
    EXPECT_EQ(rowValue(monitors, L"EDID"), L"1.4");
    const SystemInformation video = run(6);
    ASSERT_EQ(video.getInstanceCount(), 1);
    // The 0x prefixes are dropped and the digits turned to upper case. The output folders do not
    // count as further video adapters.
    EXPECT_EQ(rowValue(video, L"PNP Device ID"), L"PCI\\VEN_8086&DEV_3E92");

    LinuxDataSource source(m_dir.file("root"));
    // An id must be the DISPLAY prefix followed by a single plain folder name. The first id would
    // lead to the existing folder and is still refused because of its path parts; the last lacks
    // the prefix.
    for (const wchar_t* id : {L"DISPLAY\\card0-HDMI-A-1/../card0-HDMI-A-1", L"DISPLAY\\..", L"card0-HDMI-A-1"})
        EXPECT_TRUE(source.readMonitorEdid(id).empty()) << id;
    EXPECT_EQ(source.readMonitorEdid(L"DISPLAY\\card0-HDMI-A-1").size(), 128u);
}

TEST_F(LinuxSystemTree, UsbDevicesAndSerialPortsComeFromSysfs)
{
    write("sys/bus/usb/devices/1-1/idVendor", "0403\n");
    write("sys/bus/usb/devices/1-1/idProduct", "6001\n");
    write("sys/bus/usb/devices/1-1/product", "FT232R USB UART\n");
    write("sys/bus/usb/devices/1-1/manufacturer", "FTDI\n");
    write("sys/bus/usb/devices/1-1/bcdDevice", "0600\n");
    // An interface of the device above, without vendor or product files, so it adds no second
    // instance.
    write("sys/bus/usb/devices/1-1:1.0/bInterfaceClass", "ff\n");
    const SystemInformation usb = run(14);
    ASSERT_EQ(usb.getInstanceCount(), 1);
    EXPECT_EQ(rowValue(usb, L"Name"), L"FT232R USB UART");
    EXPECT_EQ(rowValue(usb, L"PNP Device ID"), L"USB\\VID_0403&PID_6001\\1-1");
    // Two ids on separate lines, the more specific one with the revision first.
    EXPECT_EQ(rowValue(usb, L"Hardware ID"), L"USB\\VID_0403&PID_6001&REV_0600\nUSB\\VID_0403&PID_6001");

    write("sys/class/tty/ttyS0/type", "4\n");
    // Type 0 stands for no usable port. Both entries get the same device link below, so the type
    // alone decides that ttyS1 is left out.
    write("sys/class/tty/ttyS1/type", "0\n");
    std::filesystem::create_directories(m_dir.file("root/sys/devices/serial0"));
    // The link's parent folder must exist already; writing the type files created it.
    std::filesystem::create_directory_symlink(m_dir.file("root/sys/devices/serial0"), m_dir.file("root/sys/class/tty/ttyS0/device"));
    std::filesystem::create_directory_symlink(m_dir.file("root/sys/devices/serial0"), m_dir.file("root/sys/class/tty/ttyS1/device"));
    const SystemInformation ports = run(5);
    ASSERT_EQ(ports.getInstanceCount(), 1);
    EXPECT_EQ(rowValue(ports, L"Device-ID"), L"ttyS0");
    EXPECT_EQ(rowValue(ports, L"Supports RTS CTS"), L"true");
    EXPECT_TRUE(ports.areRequirementsMet());
}

// The machine the tests run on.
TEST_F(LinuxSystemTree, TheRunningSystemHasProcessorsAndAnOperatingSystem)
{
    // Null brings back the system's own source; otherwise the empty fake from SetUp would answer.
    kvo::os::win32::com::setSystemDataSource(nullptr);
    const SystemInformation processors = ComSystemInformation::queryInformation(7);
    ASSERT_GE(processors.getInstanceCount(), 1);
    EXPECT_FALSE(rowValue(processors, L"Number of Logical Processors").empty());
    const SystemInformation os = ComSystemInformation::queryInformation(11);
    ASSERT_EQ(os.getInstanceCount(), 1);
    // Values differ from machine to machine, so only their presence is checked.
    EXPECT_FALSE(rowValue(os, L"OS Version").empty());
    EXPECT_FALSE(rowValue(os, L"Total Visible Memory Size (kByte)").empty());
    EXPECT_FALSE(rowValue(os, L"Date and Time last reboot").empty());
}

} // namespace
