/*
 * Turns a class uid into text, such as 0x0001000A for 0x1000A.
 */
#include "kvo/uid.h"

#include "kvo/stringconverter.h"

namespace kvo {

std::wstring uidToHexWString(uint32_t uid)
{
    return L"0x" + StringConverter::uintToHexWString(uid, true, 8);
}

} // namespace kvo
