#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "kvo/notranslate.h"

namespace kvo {

class Vrmbc;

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

// The current language of the user interface: its name, code and version. Storing a language
// empties the translation table. Before main it is "English", "en", 0.0.0.0 not finalized.
void setLanguage(const std::wstring& name, const std::wstring& code, const Vrmbc& version);
// setLanguage("English", "en", the default Vrmbc); main calls it once before any library
// registration.
void resetLanguage();
const std::wstring& getLanguageName();
const std::wstring& getLanguageCode();
const Vrmbc& getLanguageVersion();

} // namespace kvo
