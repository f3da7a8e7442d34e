// kvo/app/install/payloadpassword.cpp
#include "kvo/app/install/payloadpassword.h"

#include "kvo/base/utf16.h"
#include "kvo/buildsecrets.h"
#include "kvo/os/windowspath.h"

namespace kvo::app::install {

namespace {

// The lower-case hexadecimal digits of the digest's first digitCount / 2 bytes.
template <typename Out>
void putHexDigits(const Sha256::Digest& digest, size_t digitCount, Out out)
{
    static const char digits[] = "0123456789abcdef";
    // Two digits come from each byte, high half first: byte 0x3A gives '3' for even i and 'a' for
    // the odd i after it. digitCount must not exceed twice the digest's size.
    for (size_t i = 0; i < digitCount; ++i)
        *out++ = digits[(digest[i / 2] >> (i % 2 == 0 ? 4 : 0)) & 0x0F];
}

} // namespace

PayloadPasswords::PayloadPasswords(const std::string& key)
    : m_mac(key)
{
}

std::vector<char> PayloadPasswords::get(const kvo::os::WindowsPath& entry) const
{
    const std::wstring path = entry.toWString();
    // Up to four bytes per character; the usual path fits on the stack.
    char onStack[1024];
    std::string onHeap;
    char* message = onStack;
    // 256 characters need at most 1024 bytes and still fit the stack buffer; from 257 on the heap
    // string is used. It must stay unchanged while message points into it.
    if (path.size() > sizeof(onStack) / 4) {
        onHeap.resize(4 * path.size());
        message = &onHeap[0];
    }
    const size_t length = kvo::base::putUtf16Le(message, path.data(), path.size());
    std::vector<char> password(32);
    // The 32 digits cover the first 16 bytes of the digest.
    putHexDigits(m_mac.sign(message, length), password.size(), password.begin());
    return password;
}

std::string hmacSha256Hex(const std::string& key, const std::string& message)
{
    std::string digits(64, '0');
    putHexDigits(HmacSha256(key).sign(message.data(), message.size()), digits.size(), digits.begin());
    return digits;
}

std::vector<char> getPayloadEntryPassword(const kvo::os::WindowsPath& entry)
{
    // Built on the first call and then shared; the language ensures a single construction even
    // when threads arrive together.
    static const PayloadPasswords passwords(kvo::buildsecrets::payloadKey);
    return passwords.get(entry);
}

} // namespace kvo::app::install
