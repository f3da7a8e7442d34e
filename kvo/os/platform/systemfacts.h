// kvo/os/platform/systemfacts.h
//
// What the system-information provider reads of the running system: small files of /proc and
// /sys, folder listings, the system's names and the network interfaces.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kvo::os::platform {

// Reads a whole regular file, at most maxBytes of it (files of /proc and /sys report no size).
// False when it cannot be read.
bool readSmallFile(const std::string& nativePath, std::string& bytes, size_t maxBytes = 1024 * 1024);

// The names in a folder, sorted, without "." and ".."; empty when it cannot be read.
std::vector<std::string> listFolder(const std::string& nativePath);

// The base name of a symbolic link's target; empty when the path is no link.
std::string readLinkTargetName(const std::string& nativePath);

// uname.
struct SystemNames
{
    std::string systemName;
    std::string nodeName;
    std::string release;
    std::string version;
    std::string machine;
};
bool getSystemNames(SystemNames& names);

// An interface that is up, with its addresses in text form: IPv4 first, then IPv6; each
// address's mask (dotted for IPv4, the prefix length for IPv6) at the same position.
struct NetworkInterface
{
    std::string name;
    bool loopback = false;
    std::vector<std::string> addresses;
    std::vector<std::string> netmasks;
};
std::vector<NetworkInterface> listNetworkInterfaces();

} // namespace kvo::os::platform
