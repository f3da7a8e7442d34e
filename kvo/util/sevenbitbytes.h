// kvo/util/sevenbitbytes.h
#pragma once

#include <vector>

namespace kvo::util {

// The key or password bytes of a built-in setting for the traditional ZIP cipher: the code of
// each character of the text, cut to its low 7 bits.
std::vector<char> toSevenBitBytes(const char* setting);

} // namespace kvo::util
