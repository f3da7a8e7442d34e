// kvo/os/productversiontext.h
#pragma once

#include <cstdint>
#include <string>

#include "kvo/autopointer.h"

namespace kvo {

class ProductVersion;

// Reads the first product version such as "1.5.2-8 RC1" out of a text, anywhere in it; null
// when the text holds none. The caller owns the result.
AutoPointer<ProductVersion> parseProductVersion(const std::wstring& text, int16_t productId, uint16_t firstYear,
                                                uint16_t lastYear);

} // namespace kvo
