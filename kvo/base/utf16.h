#pragma once

#include <cstddef>
#include <string>

namespace kvo::base {

// UTF-16LE bytes of wide text, as Windows stores it. Code points above U+FFFF become
// surrogate pairs; surrogate code units already in the text are kept as they are; a value
// above U+10FFFF, which no UTF-16 text can hold, becomes U+FFFD.
void appendUtf16Le(std::string& bytes, const wchar_t* text, size_t length);

// The number of bytes appendUtf16Le writes for the text.
size_t utf16LeSize(const wchar_t* text, size_t length);

// Wide text from UTF-16LE bytes: surrogate pairs are joined, unpaired surrogates are kept as
// code units, and an odd last byte is left out.
std::wstring fromUtf16Le(const void* bytes, size_t size);

} // namespace kvo::base
