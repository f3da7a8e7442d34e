/*
 * Converts names between wide text and UTF-8 and compares them without regard to case. Both
 * fromNativeText and isValidUtf8 step through the bytes with decodeSequence, but the first keeps
 * whatever it finds while the second rejects malformed forms. Text that passes isValidUtf8 comes
 * back byte for byte from fromNativeText followed by toNativeText; other bytes may not.
 */
#include "kvo/os/platform/nativetext.h"

namespace kvo::os::platform {

std::string toNativeText(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        auto c = static_cast<uint32_t>(wc);
        // UTF-8 has no valid form for surrogates or values above U+10FFFF, so they become the
        // replacement character U+FFFD.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+20AC gives 0xE2, 0x82, 0xAC: the top four bits, then two groups of six.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {

// The length of the UTF-8 sequence at text[i] with its code point, or 0 where the bytes there do
// not form one (a stray byte, a cut sequence). Overlong forms and surrogates pass: that is the
// caller's question.
size_t decodeSequence(const std::string& text, size_t i, uint32_t& c)
{
    const auto b = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    if (b < 0x80) {
        c = b;
        return 1;
    }
    if ((b & 0xE0) == 0xC0) {
        length = 2;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4;
        c = b & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop, which would otherwise read past a sequence cut off by the end of
    // the text.
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (next & 0x3F);
    }
    return length;
}

} // namespace

std::wstring fromNativeText(const std::string& text)
{
    std::wstring out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        uint32_t c = 0;
        const size_t length = decodeSequence(text, i, c);
        if (length == 0) {
            // Not UTF-8: keep the byte as a Latin-1 character rather than lose the name.
            out += static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
            // Only one byte is passed over, so a whole sequence right after a stray byte is still
            // decoded.
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i += length;
    }
    return out;
}

bool isValidUtf8(const std::string& text)
{
    // The smallest code point that needs each sequence length, indexed by that length: 0xC0 0xAF
    // decodes to 0x2F, below 0x80, so it is overlong.
    static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < text.size()) {
        uint32_t c = 0;
        const size_t length = decodeSequence(text, i, c);
        if (length == 0 || c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

wchar_t foldCase(wchar_t c)
{
    if (c >= L'A' && c <= L'Z')
        return static_cast<wchar_t>(c + 0x20);
    // 0xC9 folds to 0xE9. 0xD7 is the multiplication sign, and adding 0x20 would turn it into the
    // division sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<wchar_t>(c + 0x20);
    return c;
}

bool equalNoCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldCase(a[i]) != foldCase(b[i]))
            return false;
    return true;
}

} // namespace kvo::os::platform
