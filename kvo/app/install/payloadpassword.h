// kvo/app/install/payloadpassword.h
//
// The password of a payload file entry, shared by the installer and the payload builder:
// the first 32 lower-case hexadecimal digits of HMAC-SHA-256, keyed with the build setting
// payloadKey, over the entry's path text (separator "\") in UTF-16LE. The digits, each taken as
// its 7-bit character code, are the 32 password bytes, as with "__info__".
#pragma once

#include "kvo/app/install/hmacsha256.h"

#include <string>
#include <vector>

namespace kvo::os {
class WindowsPath;
}

namespace kvo::app::install {

// The entry passwords under one key; the key is taken once, so each entry costs only its own
// path's hashing.
class PayloadPasswords
{
public:
    explicit PayloadPasswords(const std::string& key);

    std::vector<char> get(const kvo::os::WindowsPath& entry) const;

private:
    HmacSha256 m_mac;
};

// The password under the build's payloadKey.
std::vector<char> getPayloadEntryPassword(const kvo::os::WindowsPath& entry);
// The same for any key; the digest's 64 hexadecimal digits, for checks against other tools.
std::string hmacSha256Hex(const std::string& key, const std::string& message);

} // namespace kvo::app::install
