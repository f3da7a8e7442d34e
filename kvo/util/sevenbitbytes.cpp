// kvo/util/sevenbitbytes.cpp
#include "kvo/util/sevenbitbytes.h"

namespace kvo::util {

std::vector<char> toSevenBitBytes(const char* setting)
{
    std::vector<char> bytes;
    // The uncut character ends the loop, so 0x80 is stored as 0 and reading continues.
    for (const char* c = setting; *c; ++c)
        bytes.push_back(static_cast<char>(*c & 0x7F));
    return bytes;
}

} // namespace kvo::util
