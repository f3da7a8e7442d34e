/*
 * Walks through a text with one index and hands out a field per call of next. An index equal to
 * the length still owes an empty field; one beyond it means that none is left and makes next
 * throw.
 */
#include "kvo/base/storage/tokenizer.h"

#include "kvo/base/messages.h"
#include "kvo/exception.h"

namespace kvo::base {

Tokenizer::Tokenizer(const std::wstring& text, wchar_t separator, wchar_t quote)
    : m_separator(separator)
    , m_quote(quote)
{
    setText(text);
}

void Tokenizer::setText(const std::wstring& text)
{
    m_text = text;
    m_length = static_cast<uint32_t>(text.size());
    m_index = 0;
    m_token.clear();
}

std::wstring Tokenizer::next()
{
    m_token.clear();
    if (m_index > m_length)
        throw kvo::makeException(msg::EndOfFileReached, KVO_HERE(FNC_next, CLS_Tokenizer));
    if (m_index == m_length) {
        // Moves beyond the length so that the empty field is given once: "a," yields "a", then
        // this one, then the exception.
        ++m_index;
        return std::wstring();
    }

    bool quoted = false;
    if (m_quote != 0 && m_text[m_index] == m_quote) {
        quoted = true;
        ++m_index;
    }
    uint32_t start = m_index;
    while (m_index < m_length) {
        const wchar_t c = m_text[m_index];
        if (!quoted) {
            if (c == m_separator)
                break;
        } else if (c == m_quote) {
            if (m_index + 1 < m_length && m_text[m_index + 1] == m_quote) {
                // A doubled quote stands for one.
                m_token.append(m_text, start, m_index + 1 - start);
                ++m_index;
                start = m_index + 1;
            } else {
                // The closing quote ends the quoting, but the field runs on to the separator:
                // "ab"c gives abc.
                m_token.append(m_text, start, m_index - start);
                quoted = false;
                start = m_index + 1;
            }
        }
        ++m_index;
    }
    std::wstring field = m_token + m_text.substr(start, m_index - start);
    ++m_index;   // past the separator
    return field;
}

} // namespace kvo::base
