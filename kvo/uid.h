// kvo/uid.h
#pragma once

#include <cstdint>
#include <string>

namespace kvo {

// Class uids of the core library: library number 1 in the high 16 bits, class number below.
// Other libraries keep their own Uid in their namespace (kvo::base::Uid, ...).
struct Uid
{
    static constexpr uint32_t FatalException = 0x10001;
    static constexpr uint32_t Exception = 0x10002;
    static constexpr uint32_t LogItemBase = 0x10003;
    static constexpr uint32_t LogItem = 0x10004;
    static constexpr uint32_t Cloneable = 0x10005;
    static constexpr uint32_t LogDataBase = 0x10006;
    static constexpr uint32_t LogDataWString = 0x10007;
    static constexpr uint32_t LogArgumentsBase = 0x10008;
    static constexpr uint32_t LogArguments = 0x10009;
};

// The library number of a class uid.
constexpr uint32_t uidLibrary(uint32_t uid) { return uid >> 16; }
// The class number of a class uid within its library.
constexpr uint32_t uidClass(uint32_t uid) { return uid & 0xFFFF; }
constexpr uint32_t makeUid(uint32_t library, uint32_t classNumber) { return library << 16 | classNumber; }
// "0x" and the class uid as 8 upper-case hexadecimal digits, as messages and dumps show it.
std::wstring uidToHexWString(uint32_t uid);

} // namespace kvo
