/*
 * Widens bytes by value; the unsigned char step keeps bytes above 127 from being sign-extended.
 */
#include "kvo/app/installer/widetext.h"

namespace kvo {

std::wstring toWString(const char* text)
{
    const std::string narrow(text);
    std::wstring wide;
    wide.reserve(narrow.size());
    for (const char c : narrow)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

} // namespace kvo
