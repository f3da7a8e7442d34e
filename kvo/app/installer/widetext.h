// kvo/app/installer/widetext.h
#pragma once

#include <string>

namespace kvo {

// Each byte of the text as one UTF-16 unit of the same value (0 to 255), no code page involved.
// The text must not be null.
std::wstring toWString(const char* text);

} // namespace kvo
