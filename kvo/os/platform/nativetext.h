#pragma once

#include <string>

namespace kvo::os::platform {

// Native names are UTF-8 bytes; the framework's texts hold code points.
std::string toNativeText(const std::wstring& text);
std::wstring fromNativeText(const std::string& text);

// Letter case folding for name lookups, from a fixed table (ASCII and Latin-1 letters),
// so that it never depends on the C library's locale.
wchar_t foldCase(wchar_t c);
bool equalNoCase(const std::wstring& a, const std::wstring& b);

} // namespace kvo::os::platform
