// kvo/os/win32/com/sysinfo/linuxdatasource.h
#pragma once

#include "kvo/os/win32/com/sysinfo/systemdatasource.h"

#include <string>

namespace kvo::os::win32::com {

// The system data source of this platform: the WMI classes of the queries answered from /proc,
// /sys, /etc/os-release, /etc/resolv.conf and the network interfaces. What the system does not
// tell is left out, so its property reads empty; a class without source has no objects.
class LinuxDataSource final : public SystemDataSource
{
public:
    // Reads the files below the root folder: "/" for the running system.
    explicit LinuxDataSource(const std::string& root = "/");

    std::vector<SystemObject> query(const std::wstring& nameSpace, const std::wstring& wql) override;
    // The block of a connected monitor, by the id its object gave ("DISPLAY\<connector>").
    std::vector<uint8_t> readMonitorEdid(const std::wstring& pnpDeviceId) override;

private:
    std::string path(const std::string& relative) const;
    // The file's first line without trailing blanks; empty when it cannot be read.
    std::string readLine(const std::string& relative) const;
    std::string readFile(const std::string& relative) const;

    std::vector<SystemObject> processors() const;
    std::vector<SystemObject> operatingSystem() const;
    std::vector<SystemObject> baseBoard() const;
    std::vector<SystemObject> bios() const;
    std::vector<SystemObject> memoryModules() const;
    std::vector<SystemObject> videoControllers() const;
    std::vector<SystemObject> serialPorts() const;
    std::vector<SystemObject> monitors() const;
    std::vector<SystemObject> usbDevices() const;
    std::vector<SystemObject> networkAdapters() const;

    std::string m_root;
};

} // namespace kvo::os::win32::com
