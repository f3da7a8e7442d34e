// kvo/identifiable.cpp
#include "kvo/identifiable.h"

#include <charconv>

namespace kvo {

std::wstring Identifiable::getClassName() const
{
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<int32_t>(getUid()));
    std::wstring text = L"Identifiable (Uid=";
    for (const char* c = digits; c != result.ptr; ++c)
        text += static_cast<wchar_t>(*c);
    text += L")";
    return text;
}

} // namespace kvo
