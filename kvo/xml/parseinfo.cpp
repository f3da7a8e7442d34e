// kvo/xml/parseinfo.cpp
#include "kvo/xml/parseinfo.h"

#include "kvo/stringconverter.h"

namespace kvo::xml {

// Keeps the details of one parse report and turns them into text with a labelled line for each
// detail that is known.
ParseInfo::ParseInfo(const std::wstring& message, int32_t column, int32_t line, const std::wstring& publicId,
                     const std::wstring& systemId)
    : m_message(message)
    , m_column(column)
    , m_line(line)
    , m_publicId(publicId)
    , m_systemId(systemId)
{
}

std::wstring ParseInfo::toText() const
{
    std::wstring text;
    if (!m_message.empty())
        text += L"Message ... = " + m_message + L"\n";
    if (m_line >= 0)
        text += L"Line ..... = " + StringConverter::intToWString(m_line) + L"\n";
    if (m_column >= 0)
        text += L"Column ... = " + StringConverter::intToWString(m_column) + L"\n";
    if (!m_publicId.empty())
        text += L"Public ID ... = " + m_publicId + L"\n";
    if (!m_systemId.empty())
        text += L"System ID ... = " + m_systemId + L"\n";
    // Reached only when all five details are unset, so the result is never empty.
    if (text.empty())
        text = L"There is no information available.\n";
    return text;
}

} // namespace kvo::xml
