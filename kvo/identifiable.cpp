// kvo/identifiable.cpp
#include "kvo/identifiable.h"

#include "kvo/stringconverter.h"

namespace kvo {

std::wstring Identifiable::getClassName() const
{
    // The cast makes the number signed: 0xB0005 prints as 720901, while uids from 0x80000000 print
    // negative.
    return StringConverter::format(L"Identifiable (Uid=%1)", StringConverter::intToWString(static_cast<int32_t>(getUid())));
}

} // namespace kvo
