// kvo/base/storage/tokenizer.h
#pragma once

#include "kvo/base/smartbody.h"

#include <cstdint>
#include <string>

namespace kvo::base {

// Cuts one line into fields at a separator character. With a quote character, a field that
// begins with it may hold the separator, and a doubled quote inside it stands for one.
class Tokenizer : public SmartBody
{
public:
    // A quote character of 0 means no quoting.
    Tokenizer(const std::wstring& text, wchar_t separator, wchar_t quote);

    // Starts again on a new text.
    void setText(const std::wstring& text);
    // The next field; a text that ends with a separator, and the empty text, end with an empty
    // field. Fails with "End of file reached." when no field is left.
    std::wstring next();

private:
    uint32_t m_index = 0;
    uint32_t m_length = 0;
    std::wstring m_text;
    wchar_t m_separator;
    wchar_t m_quote;
    std::wstring m_token;
};

} // namespace kvo::base
