// kvo/xml/xmlescape.h
#pragma once

#include <string>

namespace kvo::xml {

// Characters that XML 1.0 forbids (C0 controls other than tab, line feed and carriage return,
// surrogate code units, U+FFFE and U+FFFF) cannot stand in a document, not even as character
// references. The writer puts them in as the escape character U+E0FF followed by the code in
// four upper-case hexadecimal digits; the escape character itself is written the same way, so
// the form is unambiguous. The reader turns the form back before handlers see the text.
inline constexpr wchar_t XmlEscapeCharacter = L'\xE0FF';

// True when the text holds nothing that escapeForbiddenCharacters would change.
bool isXmlSafe(const std::wstring& text);
std::wstring escapeForbiddenCharacters(const std::wstring& text);
// The reverse; an escape character without four hexadecimal digits behind it stays as it is.
std::wstring unescapeForbiddenCharacters(std::wstring text);

} // namespace kvo::xml
