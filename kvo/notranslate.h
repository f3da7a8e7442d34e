// kvo/notranslate.h
#pragma once

#include <string>

namespace kvo {

// A text that begins with this private-use character is a developer text: the
// translation lookup returns it without the marker and untranslated.
constexpr wchar_t NoTranslateMarker = L'\xE000';

// The marker followed by the text.
std::wstring toNoTranslateText(const std::wstring& text);

} // namespace kvo
