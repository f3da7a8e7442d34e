#pragma once

#include <string>

namespace kvo::os::platform {

// Native names are UTF-8 bytes; the framework's texts hold code points.
std::string toNativeText(const std::wstring& text);
std::wstring fromNativeText(const std::string& text);
// True when the bytes are well-formed UTF-8 (no overlong form, no surrogate, nothing above
// U+10FFFF). Only such a name has a case to fold: another one matches only itself.
bool isValidUtf8(const std::string& text);

// Letter case folding for name lookups, from a fixed table (ASCII and Latin-1 letters),
// so that it never depends on the C library's locale.
wchar_t foldCase(wchar_t c);
bool equalNoCase(const std::wstring& a, const std::wstring& b);

} // namespace kvo::os::platform
