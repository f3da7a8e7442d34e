// kvo/os/platform/systemfacts.cpp
#include "kvo/os/platform/systemfacts.h"

#include <algorithm>
#include <map>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace kvo::os::platform {

namespace {

// Asks the system for small files, folder entries, link targets, uname's names and network
// interfaces, each function on its own and without shared state. Failure shows as false or as an
// empty result, so for folders, links and interfaces a caller cannot tell it from having found
// nothing. For interfaces, addresses and IPv4 netmasks become text through inet_ntop, while an
// IPv6 netmask becomes the count of its set bits, such as 64 for eight bytes of 0xFF followed by
// zeros.
int prefixLength(const in6_addr& mask)
{
    int bits = 0;
    for (unsigned char byte : mask.s6_addr)
        for (int bit = 7; bit >= 0; --bit)
            bits += (byte >> bit) & 1;
    return bits;
}

// A null address or one of another family gives an empty string; the buffer's size for IPv6 text
// also covers IPv4.
std::string addressText(const sockaddr* address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (!address)
        return std::string();
    if (address->sa_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return text;
}

} // namespace

bool readSmallFile(const std::string& nativePath, std::string& bytes, size_t maxBytes)
{
    bytes.clear();
    // Non-blocking, so that a FIFO in place of the file cannot stop the caller.
    const int file = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return false;
    struct stat status{};
    // Regular files only: a FIFO or a folder may open, but is refused here.
    bool ok = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    char buffer[4096];
    // Goes by what read returns, not by st_size, which is 0 for many files in /proc. A longer file
    // is cut without an error: with maxBytes 5000 the reads ask for 4096 and then 904 bytes.
    while (ok && bytes.size() < maxBytes) {
        const ssize_t got = ::read(file, buffer, std::min(sizeof buffer, maxBytes - bytes.size()));
        if (got < 0)
            ok = false;
        else if (got == 0)
            break;
        else
            bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(file);
    // A read that fails midway leaves no partial content behind.
    if (!ok)
        bytes.clear();
    return ok;
}

std::vector<std::string> listFolder(const std::string& nativePath)
{
    std::vector<std::string> names;
    DIR* folder = ::opendir(nativePath.c_str());
    if (!folder)
        return names;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(folder);
    // readdir promises no order; sorted by bytes, "eth10" comes before "eth2".
    std::sort(names.begin(), names.end());
    return names;
}

std::string readLinkTargetName(const std::string& nativePath)
{
    char target[4096];
    const ssize_t length = ::readlink(nativePath.c_str(), target, sizeof target - 1);
    if (length <= 0)
        return std::string();
    const std::string text(target, static_cast<size_t>(length));
    // Without a '/', rfind gives npos and adding 1 wraps to 0, so the whole text is returned;
    // "../bus/pci" gives "pci".
    return text.substr(text.rfind('/') + 1);
}

bool getSystemNames(SystemNames& names)
{
    utsname system{};
    if (::uname(&system) != 0)
        return false;
    // Assigned by position, and only after uname succeeded: on failure names stays as it was.
    names = {system.sysname, system.nodename, system.release, system.version, system.machine};
    return true;
}

std::vector<NetworkInterface> listNetworkInterfaces()
{
    std::vector<NetworkInterface> interfaces;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return interfaces;
    // Maps a name to an index, not a pointer, since the vector may move its elements as it grows.
    std::map<std::string, size_t> byName;
    // Two passes over the same list put an interface's IPv4 addresses before its IPv6 ones.
    for (int family : {AF_INET, AF_INET6}) {
        for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
            // getifaddrs may list an interface without an address; those and interfaces that are
            // down are left out.
            if (!entry->ifa_addr || entry->ifa_addr->sa_family != family || !(entry->ifa_flags & IFF_UP))
                continue;
            auto found = byName.find(entry->ifa_name);
            if (found == byName.end()) {
                found = byName.emplace(entry->ifa_name, interfaces.size()).first;
                interfaces.emplace_back();
                interfaces.back().name = entry->ifa_name;
                interfaces.back().loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
            }
            NetworkInterface& networkInterface = interfaces[found->second];
            networkInterface.addresses.push_back(addressText(entry->ifa_addr));
            if (family == AF_INET)
                networkInterface.netmasks.push_back(addressText(entry->ifa_netmask));
            else if (entry->ifa_netmask)
                networkInterface.netmasks.push_back(
                    std::to_string(prefixLength(reinterpret_cast<const sockaddr_in6*>(entry->ifa_netmask)->sin6_addr)));
            else
                networkInterface.netmasks.emplace_back();
        }
    }
    ::freeifaddrs(list);
    return interfaces;
}

} // namespace kvo::os::platform
