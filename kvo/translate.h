#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "kvo/notranslate.h"

namespace kvo {

// The length of the marker U+E000 (NoTranslateMarker) in front of texts that a lookup leaves
// alone: developer texts and texts already built from translated parts.
constexpr std::size_t NoTranslateMarkerLength = 1;

// The separator after which a source text carries a note for translators.
extern const wchar_t* const TranslationContextSeparator;

bool isNoTranslateText(const std::wstring& text);

// The one lookup of every user-visible text.
std::wstring translate(const std::wstring& text);

// The text up to the first "|^|".
std::wstring cutTranslationContext(const std::wstring& text);

// The process-wide table from source text (context note included) to translated text.
// Filled at start-up only; nothing in this system loads translations.
std::map<std::wstring, std::wstring>& getTranslationTable();

} // namespace kvo
