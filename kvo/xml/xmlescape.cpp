// kvo/xml/xmlescape.cpp
#include "kvo/xml/xmlescape.h"

namespace kvo::xml {

namespace {

// Puts characters that XML cannot hold into an escape form and takes them out again. Writing and
// reading agree on a fixed length: the escape character, then exactly four hexadecimal digits. One
// predicate decides for both the quick check and the escaping loop, so the two cannot disagree on
// which characters change. Texts that need no change take an early way out in either direction.
bool needsEscape(wchar_t c)
{
    const auto code = static_cast<uint32_t>(c);
    if (code < 0x20)
        return code != 0x09 && code != 0x0A && code != 0x0D;
    return (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF || c == XmlEscapeCharacter;
}

int hexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

} // namespace

bool isXmlSafe(const std::wstring& text)
{
    for (wchar_t c : text)
        if (needsEscape(c))
            return false;
    return true;
}

std::wstring escapeForbiddenCharacters(const std::wstring& text)
{
    if (isXmlSafe(text))
        return text;
    // Four digits are enough because needsEscape picks no code above 0xFFFF. U+0001, for example,
    // becomes the escape character followed by 0001.
    static const wchar_t hex[] = L"0123456789ABCDEF";
    std::wstring out;
    out.reserve(text.size() + 16);
    for (wchar_t c : text) {
        if (!needsEscape(c)) {
            out.push_back(c);
            continue;
        }
        const auto code = static_cast<uint32_t>(c);
        out.push_back(XmlEscapeCharacter);
        out.push_back(hex[(code >> 12) & 0xF]);
        out.push_back(hex[(code >> 8) & 0xF]);
        out.push_back(hex[(code >> 4) & 0xF]);
        out.push_back(hex[code & 0xF]);
    }
    return out;
}

// Taken by value: the reader hands over fresh texts, which mostly come back unchanged, uncopied.
std::wstring unescapeForbiddenCharacters(std::wstring text)
{
    if (text.find(XmlEscapeCharacter) == std::wstring::npos)
        return text;
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The last digit sits at i + 4, so that index must still lie inside the text.
        if (text[i] == XmlEscapeCharacter && i + 4 < text.size()) {
            int code = 0;
            bool valid = true;
            for (size_t k = 1; k <= 4 && valid; ++k) {
                const int digit = hexDigit(text[i + k]);
                valid = digit >= 0;
                // A digit of -1 spoils the code, but valid is false by then, so the loop ends and
                // the code is dropped.
                code = code * 16 + digit;
            }
            if (valid) {
                out.push_back(static_cast<wchar_t>(code));
                // Skips the four digits; the loop's own increment steps over the escape character.
                i += 4;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

} // namespace kvo::xml
