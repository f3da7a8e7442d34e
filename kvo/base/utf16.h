#pragma once

#include <cstddef>
#include <string>

namespace kvo::base {

// UTF-16LE bytes of wide text, as Windows stores it. Code points above U+FFFF become
// surrogate pairs; surrogate code units already in the text are kept as they are; a value
// above U+10FFFF, which no UTF-16 text can hold, becomes U+FFFD.
void appendUtf16Le(std::string& bytes, const wchar_t* text, size_t length);

// The same bytes into a buffer of at least 4 × length bytes; returns their number.
size_t putUtf16Le(char* bytes, const wchar_t* text, size_t length);
// The number of bytes appendUtf16Le writes for the text.
size_t utf16LeSize(const wchar_t* text, size_t length);

// The UTF-16 code units of wide text, as appendUtf16Le writes them.
std::u16string toUtf16(const std::wstring& text);

// Orders two texts by their UTF-16 code units compared as unsigned numbers, as Windows orders
// them ordinally: negative, 0 or positive. A code point above U+FFFF counts as its surrogate
// pair, so it sorts below U+E000..U+FFFF.
int compareUtf16(const std::wstring& a, const std::wstring& b);

// Wide text from UTF-16LE bytes: surrogate pairs are joined, unpaired surrogates are kept as
// code units, and an odd last byte is left out.
std::wstring fromUtf16Le(const void* bytes, size_t size);

} // namespace kvo::base
