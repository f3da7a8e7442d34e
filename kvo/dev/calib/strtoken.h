// kvo/dev/calib/strtoken.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvo::dev::calib {

namespace detail {
[[noreturn]] void throwNoMoreTokens();
int32_t toInt(const std::string& text);
int32_t toInt(const std::wstring& text);
double toDouble(const std::string& text);
double toDouble(const std::wstring& text);
} // namespace detail

// Cuts one line of a calibration text file into fields separated by runs of blanks and tabs.
template <typename Char>
class TokenizerTmpl
{
public:
    using String = std::basic_string<Char>;

    explicit TokenizerTmpl(const String& text) : m_text(text) {}

    // Moves to the next field; false, leaving no current field, when none is left.
    bool advance()
    {
        size_t start = m_position;
        while (start < m_text.size() && isSeparator(m_text[start]))
            ++start;
        if (start == m_text.size()) {
            m_position = start;
            m_token.clear();
            m_hasToken = false;
            return false;
        }
        size_t end = start;
        while (end < m_text.size() && !isSeparator(m_text[end]))
            ++end;
        m_token = m_text.substr(start, end - start);
        m_position = end;
        m_hasToken = true;
        return true;
    }

    // The current field; "No more tokens." when there is none.
    const String& getToken() const
    {
        if (!m_hasToken)
            detail::throwNoMoreTokens();
        return m_token;
    }

    // True when no field follows the current one.
    bool isAtEnd() const
    {
        for (size_t i = m_position; i < m_text.size(); ++i)
            if (!isSeparator(m_text[i]))
                return false;
        return true;
    }

    // The next field, converted; the converter's errors pass through ('.' is the decimal separator).
    int32_t nextInt()
    {
        advance();
        return detail::toInt(getToken());
    }
    double nextDouble()
    {
        advance();
        return detail::toDouble(getToken());
    }
    String nextString()
    {
        advance();
        return getToken();
    }

private:
    static bool isSeparator(Char c) { return c == Char(' ') || c == Char('\t'); }

    String m_text;
    size_t m_position = 0;   // just after the current field
    String m_token;
    bool m_hasToken = false;
};

} // namespace kvo::dev::calib
