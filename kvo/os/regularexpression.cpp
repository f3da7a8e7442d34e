// kvo/os/regularexpression.cpp
#include "kvo/os/regularexpression.h"

#include <locale>
#include <regex>
#include <vector>

namespace kvo::os {

// The compiled pattern and the captures of the last match. The classic locale keeps \d, \s
// and case folding independent of the user's locale, which the GUI installs at run time.
class RegularExpression::Pimpl
{
public:
    Pimpl(const std::wstring& pattern, bool caseSensitive)
    {
        auto flags = std::regex_constants::ECMAScript;
        if (!caseSensitive)
            flags |= std::regex_constants::icase;
        try {
            m_regex.imbue(std::locale::classic());
            m_regex.assign(pattern, flags);
            m_valid = true;
        } catch (const std::regex_error&) {
            m_valid = false;
        }
    }
    virtual ~Pimpl() = default;

    std::wregex m_regex;
    bool m_valid = false;
    std::vector<std::wstring> m_captures;
};

RegularExpression::RegularExpression(const std::wstring& pattern, bool caseSensitive)
    : m_body(new Pimpl(pattern, caseSensitive))
{
}

RegularExpression::~RegularExpression() = default;

int RegularExpression::indexIn(const std::wstring& text, int offset)
{
    Pimpl& body = *m_body;
    body.m_captures.clear();
    if (!body.m_valid || offset < 0 || static_cast<size_t>(offset) > text.size())
        return -1;
    auto flags = std::regex_constants::match_default;
    if (offset > 0)
        flags |= std::regex_constants::match_prev_avail;   // "^" and "\b" see the text before the offset
    std::wsmatch match;
    if (!std::regex_search(text.begin() + offset, text.end(), match, body.m_regex, flags))
        return -1;
    for (size_t i = 0; i < match.size(); ++i)
        body.m_captures.push_back(match[i].matched ? match[i].str() : std::wstring());
    return static_cast<int>(match.position(0)) + offset;
}

std::wstring RegularExpression::cap(int number) const
{
    const Pimpl& body = *m_body;
    if (number < 0 || static_cast<size_t>(number) >= body.m_captures.size())
        return std::wstring();
    return body.m_captures[static_cast<size_t>(number)];
}

} // namespace kvo::os
